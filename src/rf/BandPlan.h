// The amateur HF bands of the three IARU regions, and how much of each a sweep covers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Analysis.h"

constexpr int FirstRegion = 1, LastRegion = 3, DefaultRegion = 1;

struct HamBand
{
    std::string Name; // "20 m", as the analyser's band list names it
    double FromKHz = 0, ToKHz = 0;
    double WidthKHz() const { return ToKHz - FromKHz; }
};

// The bands of `region` (1..3; any other number reads as region 1), rising.
std::vector<HamBand> HamBands(int region);
// The bands of `region` that overlap `fromKHz`..`toKHz` (touching at an edge is no overlap).
std::vector<HamBand> BandsOverlapping(int region, double fromKHz, double toKHz);

// How much of one band lies under SWR 2 in a sweep.
struct BandCoverage
{
    HamBand Band;
    double InSweepKHz = 0; // the part of the band inside the sweep
    double CoveredKHz = 0; // the part of the band inside the sweep's SWR <= 2 ranges
    double Fraction = 0;   // CoveredKHz over the whole band's width
    bool WholeInSweep = false;
    std::vector<std::pair<double, double>> Covered; // the covered pieces, rising, in kHz
    bool Whole() const { return WholeInSweep && CoveredKHz >= Band.WidthKHz() * (1 - 1e-9); }
};

// Every band of `region` that overlaps the analysed sweep, with the SWR <= 2 ranges of the
// analysis (edges interpolated) clipped to it.
std::vector<BandCoverage> CoverageOf(const SweepAnalysis& analysis, int region);

// The frequency an antenna in this sweep is tuned for by default: the centre of the ham band
// nearest its resonance (the one nearest the sweep's centre; without one, the SWR minimum),
// among the bands the sweep overlaps; without such a band, the centre of the sweep.
double DefaultTargetKHz(const SweepAnalysis& analysis, int region);
