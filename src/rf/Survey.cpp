// A survey of a multiband antenna: one row per ham band, from that band's sweep.
#include "Survey.h"

#include "Failure.h"
#include "Figures.h"

#include <charconv>
#include <cmath>

// Turns the sweep of one ham band into a survey row, and a list of rows into CSV text. Raw points
// go through Analyse first. The row then takes its minimum from the analysis, its edges from the
// region's plan, and its covered pieces and verdict from CoverageOf. The band's label ties these
// together, so it must match the plan's name exactly.
const std::vector<std::string>& SurveyBands()
{
    static const std::vector<std::string> bands = {"160 m", "80 m", "40 m", "30 m", "20 m",
                                                   "17 m",  "15 m", "12 m", "10 m"};
    return bands;
}

SurveyRow SurveyRowOf(const std::string& band, const SweepAnalysis& analysis, int region)
{
    SurveyRow row;
    row.Band = band;
    row.MinimumIndex = analysis.MinimumIndex;
    row.MinimumSwr = analysis.MinimumSwr;
    row.MinimumKHz = analysis.MinimumKHz;
    // Independent of the coverage loop below, so the edges are filled in whether or not that loop
    // finds the band. A label the region's plan lacks leaves width and edges at 0.
    for (const HamBand& ham : HamBands(region))
        if (ham.Name == band) {
            row.BandKHz = ham.WidthKHz();
            row.FromKHz = ham.FromKHz;
            row.ToKHz = ham.ToKHz;
        }
    for (const BandCoverage& c : CoverageOf(analysis, region)) {
        if (c.Band.Name != band)
            continue;
        for (double f : analysis.ResonancesKHz)
            if (f >= c.Band.FromKHz && f <= c.Band.ToKHz)
                row.ResonancesKHz.push_back(f);
        row.CoveredKHz = c.CoveredKHz;
        row.Covered = c.Covered;
        row.Percent = 100 * c.Fraction;
        row.BeyondSweep = !c.WholeInSweep;
        row.SweptKHz = c.InSweepKHz;
        // The relative 1e-9 absorbs rounding in the covered sum: with 200 kHz swept, 199.9999999
        // still counts as all of it. Requiring a swept width above 0 keeps 0 >= 0 from passing as
        // covered.
        const bool sweptCovered = c.InSweepKHz > 0 && c.CoveredKHz >= c.InSweepKHz * (1 - 1e-9);
        // The order matters, as a wholly covered band also has CoveredKHz above 0. With 300 of 350
        // kHz swept, 300 covered gives WholeSwept, 120 gives Partly and 0 gives None.
        row.Says = c.Whole()                         ? SurveyRow::Whole
                   : row.BeyondSweep && sweptCovered ? SurveyRow::WholeSwept
                   : c.CoveredKHz > 0                ? SurveyRow::Partly
                                                     : SurveyRow::None;
    }
    return row;
}

SurveyRow SurveyRowOf(const std::string& band, const std::vector<SweepPoint>& sweep, int region)
{
    std::vector<AnalysisPoint> points;
    points.reserve(sweep.size());
    for (const SweepPoint& p : sweep)
        points.push_back({double(p.FrequencyKHz), p.Swr, double(p.R), double(p.X)});
    return SurveyRowOf(band, Analyse(points), region);
}

const char* VerdictText(SurveyRow::Verdict verdict)
{
    switch (verdict) {
    case SurveyRow::Whole:
        return TAVRIK_TEXT("Survey", "весь диапазон");
    case SurveyRow::Partly:
        return TAVRIK_TEXT("Survey", "частично");
    case SurveyRow::WholeSwept:
        return TAVRIK_TEXT("Survey", "весь сканированный участок");
    case SurveyRow::None:
        break;
    }
    return TAVRIK_TEXT("Survey", "нет");
}

namespace {

// Always ".": the file is comma-separated.
std::string Number(double value, int decimals)
{
    return FixedText(value, decimals);
}

} // namespace

std::string SurveyCsv(const std::vector<SurveyRow>& rows)
{
    std::string text = "band,resonances_khz,min_swr,min_swr_khz,swr2_khz,swr2_percent,verdict\n";
    for (const SurveyRow& row : rows) {
        std::string resonances;
        for (double f : row.ResonancesKHz)
            resonances += (resonances.empty() ? "" : " ") + Number(f, 1);
        // A sweep without points leaves both minimum fields empty, so its default 0 is not read as
        // an SWR.
        const bool any = row.MinimumIndex >= 0;
        // The percentage is cut to a tenth, not rounded: 99.96 becomes 999 tenths and prints 99.9,
        // so 100.0 is not shown for a band with a gap.
        text += row.Band + "," + resonances + "," + (any ? Number(row.MinimumSwr, 2) : "") + "," +
                (any ? Number(row.MinimumKHz, 1) : "") + "," + Number(row.CoveredKHz, 1) + "," +
                Number(std::floor(row.Percent * 10 + 1e-9) / 10, 1) + "," + VerdictText(row.Says) +
                "\n";
    }
    return text;
}
