// The graph build at the largest sweep: 30005 points, with a previous sweep as long.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "Analysis.h"
#include "CableMeasure.h"
#include "ChartOps.h"
#include "Convert.h"
#include "Feedline.h"
#include "Matching.h"
#include "Survey.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "TChart.h"

namespace {

const std::string& LargestSweep()
{
    static const std::string text = SweepText({10000, 4, SweepCapacity});
    return text;
}

// Parses a fresh copy of the largest sweep per iteration; the copy is not timed.
void RunParse(benchmark::State& state, int (*parse)(std::string&, SweepStore&))
{
    SweepStore store;
    store.BeginSweep();
    std::string text; // one buffer throughout, so each iteration reads the same memory
    for (auto _ : state) {
        state.PauseTiming();
        text.assign(LargestSweep());
        state.ResumeTiming();
        benchmark::DoNotOptimize(parse(text, store));
    }
    state.SetItemsProcessed(state.iterations() * SweepCapacity);
}

void BM_ParseSweep(benchmark::State& state)
{
    RunParse(state, ParseSweep);
}
BENCHMARK(BM_ParseSweep)->Unit(benchmark::kMillisecond);

// The loop read literally: 17 characters erased from the front of the text per record.
// Kept only as the reference the parser is measured against.
int ParseErasingFront(std::string& text, SweepStore& store)
{
    StrToInt(text.substr(3, 6));
    StrToInt(text.substr(11, 6));
    StrToInt(text.substr(19, 2));
    text.erase(0, 23);
    int i = 0;
    while (text.size() > 17 && i < SweepCapacity) {
        SweepPoint& p = store.CurrentSweep.Points[i];
        p.Swr = static_cast<float>(StrToFloat(text.substr(0, 4)));
        p.R = StrToInt(text.substr(5, 4));
        p.X = StrToInt(text.substr(10, 3));
        p.FrequencyKHz = 1000 + i;
        ++i;
        text.erase(0, 17);
    }
    return i;
}

void BM_ParseSweepErasingFront(benchmark::State& state)
{
    RunParse(state, ParseErasingFront);
}
BENCHMARK(BM_ParseSweepErasingFront)->Unit(benchmark::kMillisecond);

// Parse, clear, plot all six series, and draw the chart at its design size.
void BM_GraphBuild(benchmark::State& state)
{
    SweepStore store;
    store.BeginSweep();
    std::string previous = LargestSweep();
    ParseSweep(previous, store);
    store.RecordBuild(SweepCapacity);
    store.BeginSweep();
    TChart chart;
    chart.resize(1017, 633);
    QImage image(1017, 633, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = LargestSweep();
        state.ResumeTiming();
        const int count = ParseSweep(text, store);
        ClearAllSeries(chart);
        PlotSweeps(chart, store, count, {});
        QCoreApplication::processEvents(); // the redraw the build queued
        QPainter painter(&image);
        chart.render(&painter);
        painter.end();
        store.RecordBuild(count);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (chart.Series(6).Count() != SweepCapacity)
        state.SkipWithError("the previous sweep was not plotted");
}
BENCHMARK(BM_GraphBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Two sweeps of 30005 points in the store, the later one current; returns its count.
int TwoLargestSweeps(SweepStore& store)
{
    store.BeginSweep();
    std::string previous = LargestSweep();
    ParseSweep(previous, store);
    store.BeginSweep();
    std::string current = LargestSweep();
    return ParseSweep(current, store);
}

// What one mouse move over the chart costs with two sweeps of 30005 points shown: the nearest
// points by binary search, the read-out text, and a redraw of the cursor's own layer.
void BM_CursorReadout(benchmark::State& state)
{
    SweepStore store;
    const int count = TwoLargestSweeps(store);
    TChart chart;
    chart.resize(1017, 633);
    chart.show();
    PlotSweeps(chart, store, count, {});
    const QRect area = chart.axisRect()->rect();
    int step = 0;
    for (auto _ : state) {
        const QPoint at(area.left() + (step++ * 37) % area.width(), area.center().y());
        QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
    }
    if (!chart.ItemsForTests().CursorBox->visible())
        state.SkipWithError("no read-out shown");
}
BENCHMARK(BM_CursorReadout)->Unit(benchmark::kMicrosecond);

// The lookup and the text alone.
void BM_ReadoutLookup(benchmark::State& state)
{
    SweepStore store;
    const int count = TwoLargestSweeps(store);
    TChart chart;
    PlotSweeps(chart, store, count, {});
    double f = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart.ReadoutAt(f));
        f = f > 31000 ? 1000 : f + 7.3;
    }
}
BENCHMARK(BM_ReadoutLookup)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The analysis of the largest sweep: resonances, minimum and both SWR ranges in one pass.
void BM_Analysis(benchmark::State& state)
{
    SweepStore store;
    TwoLargestSweeps(store);
    const std::vector<AnalysisPoint> points = AnalysisPointsOf(store.CurrentSweep, SweepCapacity);
    for (auto _ : state)
        benchmark::DoNotOptimize(Analyse(points));
}
BENCHMARK(BM_Analysis)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The largest sweep seen through 25 m of RG-213: one complex tanh and division per point.
void BM_FeedlineCorrection(benchmark::State& state)
{
    SweepStore store;
    TwoLargestSweeps(store);
    const std::vector<AnalysisPoint> points = AnalysisPointsOf(store.CurrentSweep, SweepCapacity);
    const Feedline line = ParseFeedline("RG-213:25");
    for (auto _ : state)
        benchmark::DoNotOptimize(AntennaSide(line, points));
    state.SetItemsProcessed(state.iterations() * SweepCapacity);
}
BENCHMARK(BM_FeedlineCorrection)->Unit(benchmark::kMillisecond);

// 30005 points of 10 - j30 ohm, 1 kHz apart from 1 MHz: four networks at 14 MHz, each SWR 2
// range some thousands of points wide.
std::vector<AnalysisPoint> SteadyLoad()
{
    std::vector<AnalysisPoint> points;
    for (int i = 0; i < SweepCapacity; ++i)
        points.push_back({1000.0 + i, 6.1, 10, -30});
    return points;
}

// The four networks and their SWR 2 ranges, as tavrik-cli match gives them.
void BM_MatchNetworks(benchmark::State& state)
{
    const std::vector<AnalysisPoint> points = SteadyLoad();
    for (auto _ : state) {
        const SweepMatch match = MatchSweep(points, 14000);
        if (match.Networks.size() != 4)
            state.SkipWithError("not four networks");
        benchmark::DoNotOptimize(match);
    }
}
BENCHMARK(BM_MatchNetworks)->Unit(benchmark::kMillisecond);

// The predicted SWR of all four networks at every point, as the window would draw them.
void BM_MatchedSwrCurves(benchmark::State& state)
{
    const std::vector<AnalysisPoint> points = SteadyLoad();
    const std::vector<LNetwork> networks = DesignLNetworks({10, -30}, 14e6);
    for (auto _ : state)
        for (const LNetwork& n : networks)
            benchmark::DoNotOptimize(MatchedSwr(points, n));
    state.SetItemsProcessed(state.iterations() * SweepCapacity * 4);
}
BENCHMARK(BM_MatchedSwrCurves)->Unit(benchmark::kMillisecond);

// What a survey does after each band, for the largest sweep: the analysis, the band's coverage
// and its row.
void BM_SurveyRow(benchmark::State& state)
{
    SweepStore store;
    TwoLargestSweeps(store);
    const std::vector<SweepPoint> sweep(store.CurrentSweep.Points.get(),
                                        store.CurrentSweep.Points.get() + SweepCapacity);
    const std::string band = HamBands(1).front().Name;
    for (auto _ : state)
        benchmark::DoNotOptimize(SurveyRowOf(band, sweep, 1));
}
BENCHMARK(BM_SurveyRow)->Unit(benchmark::kMillisecond);

} // namespace

// A coax measured from two sweeps of 30005 points each (open and shorted, 30 m of line: 24
// resonances between 1 and 31 MHz).
void BM_MeasureCable(benchmark::State& state)
{
    const SweepPlan plan{10000, 4, 30005};
    const SimCable line{50, 0.66, 30, 4};
    auto points = [&](SimLoad load) {
        SweepStreamReader reader;
        reader.Feed(CableSweepText(plan, load, line));
        std::vector<AnalysisPoint> result;
        for (const SweepPoint& p : reader.Points())
            result.push_back({double(p.FrequencyKHz), p.Swr, double(p.R), double(p.X)});
        return result;
    };
    const std::vector<AnalysisPoint> open = points(SimLoad::Open), shorted = points(SimLoad::Short);
    for (auto _ : state) {
        CableMeasurement m = MeasureCable(open, shorted, 30);
        benchmark::DoNotOptimize(m);
    }
    state.counters["resonances"] =
        static_cast<double>(MeasureCable(open, shorted, 30).Resonances.size());
}
BENCHMARK(BM_MeasureCable)->Unit(benchmark::kMillisecond);
