// The sweep drawn while it arrives: the largest sweep fed in 960-byte chunks (one second of
// the analyser each).
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>

#include "LiveDrawing.h"
#include "SweepText.h"
#include "TChart.h"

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
