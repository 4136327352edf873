// Where the antenna went, sweep after sweep: the points of a trend.
#include "Trend.h"

#include <cmath>

void SweepTrend::Add(const SweepAnalysis& analysis, double time, long long sweep)
{
    if (analysis.MinimumIndex < 0)
        return;
    if (!points_.empty() && points_.back().Sweep == sweep)
        points_.pop_back();
    TrendPoint point;
    point.Time = time;
    point.Sweep = sweep;
    point.MinimumSwr = analysis.MinimumSwr;
    point.KHz = analysis.MinimumKHz;
    const double followed = points_.empty() ? analysis.MinimumKHz : points_.back().KHz;
    for (double f : analysis.ResonancesKHz)
        if (!point.Resonant || std::abs(f - followed) < std::abs(point.KHz - followed)) {
            point.KHz = f;
            point.Resonant = true;
        }
    points_.push_back(point);
    if (points_.size() > Most)
        points_.pop_front();
}
