// The amateur HF bands of the three IARU regions, and how much of each a sweep covers.
#include "BandPlan.h"

#include <algorithm>
#include <cmath>

namespace {

// The IARU HF allocations in kHz, regions 1, 2 and 3 (IARU Region 1, 2 and 3 band plans; the
// 60 m band as allocated by WRC-15).
struct Row
{
    const char* Name;
    // Both arrays are indexed by region number minus one, so region 2 reads element 1.
    double From[3], To[3];
};
// Rows must stay in rising frequency: the functions below keep this order in their results and do
// not sort.
const Row Rows[] = {
    {"160 m", {1810, 1800, 1800}, {2000, 2000, 2000}},
    {"80 m", {3500, 3500, 3500}, {3800, 4000, 3900}},
    {"60 m", {5351.5, 5351.5, 5351.5}, {5366.5, 5366.5, 5366.5}},
    {"40 m", {7000, 7000, 7000}, {7200, 7300, 7300}},
    {"30 m", {10100, 10100, 10100}, {10150, 10150, 10150}},
    {"20 m", {14000, 14000, 14000}, {14350, 14350, 14350}},
    {"17 m", {18068, 18068, 18068}, {18168, 18168, 18168}},
    {"15 m", {21000, 21000, 21000}, {21450, 21450, 21450}},
    {"12 m", {24890, 24890, 24890}, {24990, 24990, 24990}},
    {"10 m", {28000, 28000, 28000}, {29700, 29700, 29700}},
};

} // namespace

std::vector<HamBand> HamBands(int region)
{
    // A region outside 1..3 falls back to index 0, which keeps the reads of From and To within
    // their three elements.
    const int r = region >= FirstRegion && region <= LastRegion ? region - 1 : 0;
    std::vector<HamBand> bands;
    for (const Row& row : Rows)
        bands.push_back({row.Name, row.From[r], row.To[r]});
    return bands;
}

std::vector<HamBand> BandsOverlapping(int region, double fromKHz, double toKHz)
{
    std::vector<HamBand> bands;
    for (const HamBand& band : HamBands(region))
        if (band.FromKHz < toKHz && band.ToKHz > fromKHz)
            bands.push_back(band);
    return bands;
}

std::vector<BandCoverage> CoverageOf(const SweepAnalysis& analysis, int region)
{
    std::vector<BandCoverage> result;
    if (analysis.Points == 0)
        return result;
    for (const HamBand& band : BandsOverlapping(region, analysis.StartKHz, analysis.StopKHz)) {
        BandCoverage c;
        c.Band = band;
        // A sweep of 13900..14200 kHz over the band 14000..14350 gives 14200 - 14000 = 200 kHz.
        c.InSweepKHz =
            std::min(band.ToKHz, analysis.StopKHz) - std::max(band.FromKHz, analysis.StartKHz);
        c.WholeInSweep = analysis.StartKHz <= band.FromKHz && analysis.StopKHz >= band.ToKHz;
        for (const SwrRange& range : analysis.Ranges) {
            // Only the ranges for SWR 2 count; adding those of another limit could count the same
            // kHz twice. The value 2.0 is exact in a double, so it can be compared directly.
            if (range.SwrMax != 2.0)
                continue;
            const double from = std::max(range.FromKHz, band.FromKHz);
            const double to = std::min(range.ToKHz, band.ToKHz);
            // A range that misses the band gives to <= from and would otherwise subtract from the
            // sum.
            if (to > from) {
                c.Covered.emplace_back(from, to);
                c.CoveredKHz += to - from;
            }
        }
        // The divisor is the whole band, swept or not: 200 kHz covered of 350 gives 0.57.
        c.Fraction = c.CoveredKHz / band.WidthKHz();
        result.push_back(c);
    }
    return result;
}

double DefaultTargetKHz(const SweepAnalysis& analysis, int region)
{
    const double centre = (analysis.StartKHz + analysis.StopKHz) / 2;
    double at = analysis.MinimumKHz;
    if (!analysis.ResonancesKHz.empty()) {
        at = analysis.ResonancesKHz.front();
        // On a tie the resonance listed first stays.
        for (double f : analysis.ResonancesKHz)
            if (std::abs(f - centre) < std::abs(at - centre))
                at = f;
    }
    double target = centre, best = INFINITY;
    for (const HamBand& band : BandsOverlapping(region, analysis.StartKHz, analysis.StopKHz)) {
        // Zero inside the band, else the gap to its nearer edge: 14400 kHz against 14000..14350
        // gives max(-400, 50, 0) = 50.
        const double distance = std::max({band.FromKHz - at, at - band.ToKHz, 0.0});
        // With the strict comparison, the lower of two equally near bands wins.
        if (distance < best) {
            best = distance;
            target = (band.FromKHz + band.ToKHz) / 2;
        }
    }
    return target;
}
