// The journal: keeping the largest sweep, a journal of ten years' daily sweeps listed and
// followed, its window opened, and twelve traces drawn beside a graph build.
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "ChartOps.h"
#include "Journal.h"
#include "JournalWindow.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "TChart.h"

namespace {

std::string LargestSweep()
{
    return SweepText(SweepPlan{10000, 1, 30005});
}

void BM_KeepLargestSweep(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("journal.sqlite").toStdString();
    Journal journal(path);
    const std::string text = LargestSweep();
    for (auto _ : state) {
        // The keeper's whole work: the points and figures from the bytes, then the write.
        JournalSweep sweep = SweepFromBytes(text, "1-31 MHz", QDateTime::currentMSecsSinceEpoch(),
                                            JournalSource::Analyser, false);
        benchmark::DoNotOptimize(journal.Keep(sweep));
    }
    state.counters["bytes_per_sweep"] =
        static_cast<double>(QFileInfo(dir.filePath("journal.sqlite")).size() +
                            QFileInfo(dir.filePath("journal.sqlite-wal")).size()) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeepLargestSweep)->Unit(benchmark::kMillisecond);

// 100 000 sweeps: ten years of a daily run over nine bands, kept once for every benchmark.
// TAVRIK_BENCH_JOURNAL names a file to keep it in (made when absent, reused when there), for
// measuring tavrik-cli journal against the same journal.
const std::string& BigJournal()
{
    static QTemporaryDir dir;
    static const std::string path =
        qEnvironmentVariableIsEmpty("TAVRIK_BENCH_JOURNAL")
            ? dir.filePath("journal.sqlite").toStdString()
            : qEnvironmentVariable("TAVRIK_BENCH_JOURNAL").toStdString();
    static bool made = false;
    if (made)
        return path;
    made = true;
    if (QFileInfo::exists(QString::fromStdString(path)))
        return path;
    Journal journal(path);
    const char* bands[] = {"160 m", "80 m", "40 m", "30 m", "20 m", "17 m", "15 m", "12 m", "10 m"};
    // Sweeps that differ, as a real journal's do: each its own bytes, resonance and figures.
    const qint64 start = QDateTime(QDate(2016, 1, 1), QTime(8, 0)).toMSecsSinceEpoch();
    std::vector<JournalSweep> batch;
    for (int i = 0; i < 100000; ++i) {
        JournalSweep sweep = SweepFromBytes(
            SweepText(SweepPlan{140000, 4, 51}, (i % 2003) * 0.1 - 100), bands[i % 9],
            start + static_cast<qint64>(i) * 3600 * 1000, JournalSource::Analyser, i % 97 == 0);
        sweep.Antenna = i % 3 ? "dipole" : "vertical";
        if (i % 11 == 0)
            sweep.Note = "after the rain " + std::to_string(i);
        batch.push_back(sweep);
        if (batch.size() == 5000) {
            journal.KeepAll(batch);
            batch.clear();
        }
    }
    return path;
}

void BM_ListOneBand(benchmark::State& state)
{
    Journal journal(BigJournal());
    JournalFilter filter;
    filter.Band = "20 m";
    filter.Brief = true; // as journal list and the window list them
    size_t rows = 0;
    for (auto _ : state)
        rows = journal.List(filter).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ListOneBand)->Unit(benchmark::kMillisecond);

void BM_TrendOfABand(benchmark::State& state)
{
    Journal journal(BigJournal());
    size_t points = 0;
    for (auto _ : state)
        points = journal.Trend("20 m", "").size();
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TrendOfABand)->Unit(benchmark::kMillisecond);

// Opened on the chart's band, as the window does; and on every band at once.
void BM_OpenJournalWindow(benchmark::State& state)
{
    const std::string path = BigJournal();
    const std::string band = state.range(0) ? "20 m" : "";
    int rows = 0;
    for (auto _ : state) {
        auto window = std::make_unique<JournalWindow>(path, nullptr, nullptr, band);
        window->show();
        QCoreApplication::processEvents();
        rows = window->Model->rowCount();
        // Until the list shows: closing it (which waits for its check of the file) is not.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenJournalWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A graph build of two 30005-point sweeps with twelve 30005-point traces beside them.
void BM_GraphBuildWithTwelveTraces(benchmark::State& state)
{
    SweepStore store;
    store.BeginSweep();
    std::string first = LargestSweep();
    ParseSweep(first, store);
    store.RecordBuild(SweepCapacity);
    store.BeginSweep();
    TChart chart;
    chart.resize(1017, 633);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<ChartTrace> traces;
    {
        std::string text = LargestSweep();
        SweepStore one;
        one.BeginSweep();
        const int n = ParseSweep(text, one);
        for (int t = 0; t < 12; ++t)
            traces.push_back({QString("trace %1").arg(t), AnalysisPointsOf(one.CurrentSweep, n)});
    }
    chart.SetTraces(traces, {});
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = LargestSweep();
        state.ResumeTiming();
        const int count = ParseSweep(text, store);
        ClearAllSeries(chart);
        PlotSweeps(chart, store, count, {});
        QCoreApplication::processEvents();
        QPainter painter(&image);
        chart.render(&painter);
        painter.end();
        store.RecordBuild(count);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (chart.TraceGraphs().size() != 36)
        state.SkipWithError("the traces were not drawn");
}
BENCHMARK(BM_GraphBuildWithTwelveTraces)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

} // namespace
