// The sweep drawn while it arrives: the largest sweep fed in 960-byte chunks (one second of
// the analyser each).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <pty.h>
#include <unistd.h>

#include "LiveDrawing.h"
#include "SweepText.h"
#include "TApdComPort.h"
#include "TChart.h"
#include "Unit1.h"

namespace {

constexpr size_t Chunk = 960;

const std::string& LargestSweep()
{
    static const std::string text = SweepText({10000, 4, SweepCapacity});
    return text;
}

// Two earlier sweeps, so that the dotted series grow too.
SweepStore& StoreWithPrevious()
{
    static SweepStore store = [] {
        SweepStore s;
        s.BeginSweep();
        std::string text = LargestSweep();
        s.RecordBuild(ParseSweep(text, s));
        s.BeginSweep();
        return s;
    }();
    return store;
}

// Every update of one whole feed: parse the new records, append them, refit the axes.
// Reports the total and the longest single update; the drawing is measured on its own below.
void BM_LiveUpdates(benchmark::State& state)
{
    TChart chart;
    chart.resize(1017, 633);
    LiveDrawing live(chart);
    const std::string& text = LargestSweep();
    double total = 0, longest = 0;
    for (auto _ : state) {
        live.Begin(StoreWithPrevious(), {});
        double feed = 0;
        for (size_t end = Chunk; end < text.size() + Chunk; end += Chunk) {
            const auto start = std::chrono::steady_clock::now();
            live.Update({}, std::string_view(text).substr(0, std::min(end, text.size())));
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            feed += ms;
            longest = std::max(longest, ms);
        }
        total = feed;
        live.Stop();
    }
    if (chart.Series(6).Count() != SweepCapacity)
        state.SkipWithError("not every point was drawn");
    state.counters["total_ms"] = total;
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_LiveUpdates)->Unit(benchmark::kMillisecond)->Iterations(5);

// One drawing of the chart with all six series at full length: the cost of each of the at
// most ten redraws a second.
void BM_LiveRedrawAtFullLength(benchmark::State& state)
{
    TChart chart;
    chart.resize(1017, 633);
    LiveDrawing live(chart);
    live.Begin(StoreWithPrevious(), {});
    live.Update({}, LargestSweep());
    QImage image(1017, 633, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.render(&painter);
    }
}
BENCHMARK(BM_LiveRedrawAtFullLength)->Unit(benchmark::kMillisecond);

// The feed through the event loop as fast as it goes, each chunk an update with its queued
// redraw, beside a 10 ms timer: the worst lateness of that timer.
void BM_LiveTimerDelay(benchmark::State& state)
{
    TChart chart;
    chart.resize(1017, 633);
    chart.show();
    LiveDrawing live(chart);
    const std::string& text = LargestSweep();
    double worst = 0;
    for (auto _ : state) {
        live.Begin(StoreWithPrevious(), {});
        QEventLoop loop;
        size_t end = 0;
        QTimer feeder;
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            end = std::min(end + Chunk, text.size());
            live.Update({}, std::string_view(text).substr(0, end));
            if (end == text.size())
                loop.quit();
        });
        QElapsedTimer clock;
        qint64 expected = 10;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double late = static_cast<double>(clock.elapsed() - expected);
            worst = std::max(worst, late);
            expected = clock.elapsed() + 10;
        });
        clock.start();
        ticker.start(10);
        feeder.start(0);
        loop.exec();
        live.Stop();
    }
    state.counters["worst_timer_delay_ms"] = worst;
}
BENCHMARK(BM_LiveTimerDelay)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// The real window on the simulator's largest sweep at full speed, drawn as it arrives: the
// worst lateness of a 10 ms timer beside it, as a click would wait, from "Старт" until every
// byte is counted and drawn.
void BM_WindowDuringFullSpeedSweep(benchmark::State& state)
{
    QTemporaryDir dir;
    QProcess sim;
    sim.start(ANALYSER_SIM, {"--full-speed", "--points", "30005"});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        state.SkipWithError("no simulator");
        return;
    }
    const QByteArray device = sim.readLine().trimmed();
    QFile config(dir.filePath("config.ini"));
    config.open(QIODevice::WriteOnly);
    config.write("[ports]\r\nCOM2=" + device + "\r\n[band]\r\nline=20 m\r\n");
    config.close();
    const qint64 total = 23 + 30005 * 17 + 2;
    double worst = 0, seconds = 0;
    for (auto _ : state) {
        TForm1 form(dir.filePath("config.ini").toStdString());
        form.show();
        QTimer closer; // answers the scanning notice
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        closer.start(50);
        QElapsedTimer clock;
        qint64 expected = 10;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QEventLoop loop;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            worst = std::max(worst, static_cast<double>(clock.elapsed() - expected));
            expected = clock.elapsed() + 10;
            // Every byte arrived and counted (at most 20 left for "График"), every point drawn.
            const bool counted =
                form.ForTests().Received.ReceivedByteCount + form.Com1->InBuffUsed() >= total &&
                form.Com1->InBuffUsed() <= 20;
            if (counted && form.Chart1->Series(1).Count() == 30005)
                loop.quit();
            if (clock.elapsed() > 60000)
                loop.quit();
        });
        clock.start();
        ticker.start(10);
        QTimer::singleShot(0, form.Button1, &QPushButton::click);
        loop.exec();
        seconds = clock.elapsed() / 1000.0;
        if (form.Chart1->Series(1).Count() != 30005)
            state.SkipWithError("the sweep was not drawn whole");
    }
    sim.kill();
    sim.waitForFinished();
    state.counters["worst_timer_delay_ms"] = worst;
    state.counters["sweep_s"] = seconds;
}
BENCHMARK(BM_WindowDuringFullSpeedSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

namespace {

// What a run of repeated sweeps does the moment a 30005-point sweep is complete: the graph
// build (parse, six series, analysis, summary, render), the trend's new point and its strip,
// and the next sweep's start (the command, the last sweep dotted under the live drawing),
// with the redraws those queue.
// state.range(0) 1: the chart shows the antenna end of 25 m of RG-213.
void BM_EndOfSweepInARun(benchmark::State& state)
{
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    QTemporaryDir dir;
    QFile config(dir.filePath("config.ini"));
    config.open(QIODevice::WriteOnly);
    config.write(
        QByteArray("[ports]\r\nCOM2=") + name +
        "\r\n[band]\r\nline=1-10 MHz\r\n[sweep]\r\nrepeat=1\r\n" +
        (state.range(0) ? "[feedline]\r\ncable=RG-213\r\nlength=25\r\nantenna_side=1\r\n" : ""));
    config.close();
    {
        TForm1 form(dir.filePath("config.ini").toStdString());
        form.show();
        form.Button1Click(); // a run begins: no notice
        char drained[4096];
        for (auto _ : state) {
            state.PauseTiming();
            [[maybe_unused]] const ssize_t n = read(master, drained, sizeof drained);
            auto& received = form.ForTests().Received;
            received.ReceivedText = LargestSweep();
            received.ReceivedByteCount = static_cast<int64_t>(received.ReceivedText.size());
            state.ResumeTiming();
            emit form.Session->End.Ended();    // the silence after the last record
            QCoreApplication::processEvents(); // the queued redraws
        }
        if (form.ForTests().Store.LastPointIndex != SweepCapacity - 1 ||
            form.ForTests().Trend.Points().empty())
            state.SkipWithError("the sweep was not built");
    }
    close(slave);
    close(master);
}
BENCHMARK(BM_EndOfSweepInARun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
