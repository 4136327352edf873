// The report to share of the largest sweep: the HTML with its curves reduced, and the PDF.
#include <benchmark/benchmark.h>

#include "ShareReport.h"
#include "SweepParser.h"
#include "SweepStore.h"
#include "SweepText.h"

namespace {

// Times turning one report, its sweep filled to SweepCapacity points, into HTML and into PDF. Both
// benchmarks build the report with LargestReport before their loop, so parsing the sweep text
// stays out of the time.
ShareReport LargestReport()
{
    SweepStore store;
    store.BeginSweep();
    std::string text = SweepText({10000, 1, SweepCapacity});
    const int count = ParseSweep(text, store);
    ShareReport report;
    report.Current = AnalysisPointsOf(store.CurrentSweep, count);
    // A second curve as long as the first, so both outputs carry two full sweeps.
    report.Previous = report.Current;
    report.MarkersKHz = {14000, 20000, 30000};
    report.TargetKHz = 14175;
    report.Version = "bench";
    return report;
}

void BM_ReportHtmlLargestSweep(benchmark::State& state)
{
    const ShareReport report = LargestReport();
    size_t bytes = 0;
    for (auto _ : state)
        bytes = ReportHtml(report).toUtf8().size();
    // The size of the last output is given next to the time, as a slower run may simply have
    // written more.
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportHtmlLargestSweep)->Unit(benchmark::kMillisecond);

void BM_ReportPdfLargestSweep(benchmark::State& state)
{
    const ShareReport report = LargestReport();
    size_t bytes = 0;
    for (auto _ : state)
        bytes = static_cast<size_t>(ReportPdf(report).size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportPdfLargestSweep)->Unit(benchmark::kMillisecond);

} // namespace
