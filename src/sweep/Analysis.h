// What an antenna builder reads from a sweep: resonances, minimum, SWR ranges, figures.
#pragma once

#include <cmath>

#include <cstddef>
#include <vector>

#include "SweepStore.h"

// What an antenna builder reads from a sweep, against the analyser's 50 ohm. A pure function
// of the points; the chart and tavrik-cli report only present it.

struct AnalysisPoint
{
    double KHz, Swr, R, X;
    // A point no load can have (R below 0, as the antenna end of a line whose loss is more
    // than the mismatch measured): a gap, never a figure.
    bool Impossible() const { return R < 0 || std::isnan(R); }
};

// Below this a measured R (an analyser's, a file's) is no calibration noise but a fault of the
// instrument's calibration.
constexpr double MeasuredRNoiseOhms = -1;
// A point as measured: R a hair below 0 (a VNA's -1e-8 on a short) is calibration noise and
// reads as 0, so that the point keeps its place; R further below stays a gap.
AnalysisPoint MeasuredPoint(double khz, double swr, double r, double x);

// The figures of one point. Infinite where the physics says so (the return loss of a perfect
// match, the reflection of Z = -50 ohm); never NaN.
struct PointFigures
{
    double GammaRe = 0, GammaIm = 0, GammaMagnitude = 0;
    double ReturnLossDb = 0;
    double ZMagnitude = 0, PhaseDegrees = 0;
    bool HasQ = false; // R > 0
    double Q = 0;      // |X| / R
    enum Reactance {
        Neither,
        Inductive, // X > 0: Nanohenry
        Capacitive // X < 0: Picofarad
    } Kind = Neither;
    double Nanohenry = 0, Picofarad = 0;
};
PointFigures FiguresOf(double khz, double r, double x);

struct SwrRange
{
    double SwrMax;  // 2.0 or 1.5
    double FromKHz; // low edge, interpolated, or the sweep's start when open
    double ToKHz;   // high edge, likewise
    bool OpenLow;   // the range reaches the start of the sweep
    bool OpenHigh;  // the range reaches its end
    double WidthKHz() const { return ToKHz - FromKHz; }
};

struct SweepAnalysis
{
    size_t Points = 0;
    double StartKHz = 0, StopKHz = 0;
    // The lowest SWR: where |Γ| worked out from R and X is least (as every file keeps it),
    // the middle of a run of points tied there; its SWR the reading at that point.
    int MinimumIndex = -1;
    double MinimumSwr = 0, MinimumKHz = 0;
    // Where X crosses 0 and stays beyond the reading's resolution for three points on each
    // side (or to the sweep's end or a gap), rising: noise about 0 makes no resonance.
    std::vector<double> ResonancesKHz;
    std::vector<SwrRange> Ranges; // those at 2.0, then those at 1.5, each rising
};

constexpr double SwrThresholds[] = {2.0, 1.5};

// The minimum's rule, the one every view follows, fed point by point in rising frequency:
// the least |Γ| from R and X; points tied with it side by side (the same whole ohms) are one
// run, and the minimum is the run's middle (the lower of two middles); the first run wins.
class LowestReflection
{
public:
    // A point that no load can have, or without R and X, breaks a run and is never the minimum.
    void Add(int index, double r, double x);
    int Index() const { return best_ < 0 ? -1 : (best_ + bestEnd_) / 2; }

private:
    double least_ = 0;
    int best_ = -1, bestEnd_ = -1; // the run of the least
    int last_ = -2;                // the index added before
};
// Index of the lowest SWR among points 0 .. n - 1 of a sweep in rising frequency, or -1.
int LowestSwrIndex(const SweepPoint* points, int n);
int LowestSwrIndex(const std::vector<AnalysisPoint>& points);

// One pass over the points, in rising frequency.
SweepAnalysis Analyse(const std::vector<AnalysisPoint>& points);
// The resolution of the points' X: the step of its last digit (1 ohm for the analyser's whole
// ohms), or three times its noise as measured from the sweep where that is more.
double XResolution(const std::vector<AnalysisPoint>& points);
// The resonances by that resolution.
std::vector<double> ResonancesOf(const std::vector<AnalysisPoint>& points, double resolution);
// Slots 0 .. count - 1 of a sweep array.
std::vector<AnalysisPoint> AnalysisPointsOf(const SweepArray& sweep, int count);

// How far a resonant element is from its target frequency, and how much to cut. A resonant
// wire's length scales as 1/f: the change is ΔL = L (1 - f_res / f_target), positive when the
// resonance is below the target (too long: shorten), negative above it (lengthen).
struct CutAdvice
{
    bool Valid = false;      // the sweep has a resonance and the target is a frequency
    double ResonanceKHz = 0; // the resonance nearest the target
    double TargetKHz = 0;
    double OffsetKHz = 0;    // resonance - target
    double Fraction = 0;     // 1 - f_res / f_target: > 0 shorten, < 0 lengthen
    double ChangeMetres = 0; // Fraction x the element's length; 0 without one
};
// The resonance nearest `khz`; the analysis must have one.
double NearestResonance(const SweepAnalysis& analysis, double khz);
// `elementMetres` 0: no length entered.
CutAdvice AdviceFor(const SweepAnalysis& analysis, double targetKHz, double elementMetres);
