// L networks that match a load to the analyser's 50 ohm at one frequency, and the sweep as it
// would read through each. Plain C++ with <complex>.
#pragma once

#include <optional>
#include <vector>

#include "Analysis.h"
#include "RfMath.h"

struct MatchElement
{
    enum Type { Absent, Inductor, Capacitor } Kind = Absent;
    double Value = 0; // henries or farads
    // 2πfL or -1/(2πfC); 0 when absent.
    double ReactanceAt(double hz) const;
};

// One series and one shunt element between the load and the analyser.
struct LNetwork
{
    // The shunt element next to the load (the series one toward the analyser), or next to the
    // analyser. Means nothing when either element is absent.
    enum Side { AtLoad, AtSource } ShuntAt = AtLoad;
    MatchElement Series, Shunt;
    std::optional<SwrRange> Swr2; // filled by MatchSweep
};

// A load at or under this SWR needs no network.
constexpr double AlreadyMatchedSwr = 1.05;

// Every L network that turns `load` into 50 ohm at `hz`: the shunt at the load, then at the
// source, each with its two solutions where they exist (one where the two coincide); a network
// of a single element appears once, whichever side found it. Empty for a load at SWR <= 1.05.
// A Failure for R <= 0, a part that is not finite, or a frequency that is not above 0.
std::vector<LNetwork> DesignLNetworks(Complex load, double hz);

// What the analyser would read through `network` with `load` at `hz`. An open circuit (R
// infinite, X 0) in and out, as files keep it.
Complex MatchedImpedance(const LNetwork& network, Complex load, double hz);

// The SWR against 50 ohm at every point of `sweep` through `network`, each reactance scaled with
// the point's frequency.
std::vector<double> MatchedSwr(const std::vector<AnalysisPoint>& sweep, const LNetwork& network);

// The SWR <= 2 range of MatchedSwr that holds `khz`, edges interpolated between points as
// Analyse finds them. None when the SWR is above 2 at the points around `khz` (a match
// narrower than the sweep's step) or `khz` lies outside the sweep.
std::optional<SwrRange> MatchedRange(const std::vector<AnalysisPoint>& sweep,
                                     const LNetwork& network, double khz);

struct SweepMatch
{
    double KHz = 0;
    Complex Load;                   // linear between the points around KHz
    std::vector<LNetwork> Networks; // with their Swr2
};
// The networks for the sweep's load at `khz` with their SWR <= 2 ranges. A Failure outside the
// sweep and as DesignLNetworks.
SweepMatch MatchSweep(const std::vector<AnalysisPoint>& sweep, double khz);
