// The feedline between the analyser and the antenna, and the antenna end of what the analyser
// measured through it. Plain C++ with <complex>.
#pragma once

#include <string>
#include <vector>

#include "Analysis.h"
#include "RfMath.h"

constexpr double SpeedOfLight = 299792458;  // m/s
constexpr double DbPerNeper = 8.685889638;  // 20 / ln 10
constexpr double LossReferenceHz = 10e6;    // where a cable's matched loss is quoted
constexpr double LossReferenceMetres = 100; // the length it is quoted for

struct Feedline
{
    std::string Name = "custom"; // the cable's name in Cables(), or "custom"
    double Z0 = ReferenceOhms;   // characteristic impedance, ohm, taken as real
    double VelocityFactor = 1;
    double LengthMetres = 0;
    double LossDbPer100mAt10MHz = 0; // matched loss
};

struct Cable
{
    const char* Name;
    double Z0, VelocityFactor, LossDbPer100mAt10MHz;
};
// The cables ParseFeedline knows by name, with the figures of the usual datasheets.
const std::vector<Cable>& Cables();

// γ = α + jβ per metre at `hz`. The matched loss is taken as the conductor's, growing as √f:
// α = A10 / 100 / 8.685889638 · √(f / 10 MHz) Np/m, β = 2πf / (VF c) rad/m.
Complex PropagationPerMetre(const Feedline& line, double hz);

// The impedance at the antenna end of `line` that the analyser, at the other end, measures as
// `measured`: Z0 (Zm - Z0 tanh γl) / (Z0 - Zm tanh γl). Where the denominator is 0 (or the
// result overflows) the antenna end is an open circuit, returned as R infinite and X 0, the
// value files keep for it and ReflectionOf takes as Γ 1: never NaN. A measured open circuit
// (a part infinite or NaN) gives -Z0 / tanh γl; a measured Z0 gives Z0.
Complex AntennaImpedance(const Feedline& line, double hz, Complex measured);

// The sweep at the antenna end: each point's AntennaImpedance and its SWR against 50 ohm (an
// open circuit's SWR is infinite). The measured SWR is not used.
std::vector<AnalysisPoint> AntennaSide(const Feedline& line,
                                       const std::vector<AnalysisPoint>& measured);

// Points [0, n) of a sweep moved to the antenna end in place, as the chart draws them: R and X
// rounded to whole ohms like the analyser's own and held within ±1e6 ohm (an open circuit at
// R 1e6, X 0), the SWR from the unrounded impedance held at MostDrawnSwr (a curve on the
// scale of R and X stays readable); NaN where it has none (|Γ| >= 1).
constexpr double MostDrawnSwr = 99;
void MoveToAntennaSide(const Feedline& line, SweepPoint* points, int n);
// One point of AntennaSide as MoveToAntennaSide draws it, and a whole sweep of them.
SweepPoint DrawnPoint(const AnalysisPoint& exact);
SweepArray DrawnArray(const std::vector<AnalysisPoint>& exact);

// Both sweeps of `store` moved to the antenna end as MoveToAntennaSide does, in new arrays.
SweepStore AntennaSideStore(const Feedline& line, const SweepStore& store);

// "RG-213:25" (a cable of Cables(), case, hyphens and blanks ignored, and its length in metres)
// or "z0=50,vf=0.66,length=25,loss=2.0" (all four, in any order; loss is the matched loss in
// dB per 100 m at 10 MHz). A Failure names the part that is wrong.
Feedline ParseFeedline(const std::string& text);
