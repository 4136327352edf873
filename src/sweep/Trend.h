// Where the antenna went, sweep after sweep: the points of a trend.
#pragma once

#include <cstddef>
#include <deque>

#include "Analysis.h"

// One sweep on the trend.
struct TrendPoint
{
    double Time = 0;       // when the sweep was built, seconds since the epoch
    double KHz = 0;        // the resonance followed, or the minimum-SWR frequency without one
    bool Resonant = false; // KHz is a resonance
    double MinimumSwr = 0;
    long long Sweep = 0; // which sweep it came from
};

// The last sweeps of one band. The resonance followed is the one nearest the previous point's
// frequency (the first point: nearest the SWR minimum), so a second resonance elsewhere in the
// span does not make the trend jump.
class SweepTrend
{
public:
    static constexpr size_t Most = 50;

    // Adds the sweep's point; a second build of the same sweep replaces it. A sweep without
    // points adds nothing.
    void Add(const SweepAnalysis& analysis, double time, long long sweep);
    void Clear() { points_.clear(); }
    const std::deque<TrendPoint>& Points() const { return points_; }

private:
    std::deque<TrendPoint> points_;
};
