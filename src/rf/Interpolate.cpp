// A sweep's values between its points.
#include "Interpolate.h"

#include <algorithm>
#include <cmath>

ValuesAt InterpolateAt(const std::vector<AnalysisPoint>& points, double khz)
{
    if (points.empty() || !(khz >= points.front().KHz) || !(khz <= points.back().KHz))
        return {};
    const auto above = std::lower_bound(points.begin(), points.end(), khz,
                                        [](const AnalysisPoint& p, double f) { return p.KHz < f; });
    if (above->KHz == khz || above == points.begin())
        return {true, above->Swr, above->R, above->X};
    const AnalysisPoint& a = *(above - 1);
    const AnalysisPoint& b = *above;
    const double t = (khz - a.KHz) / (b.KHz - a.KHz);
    // Beside an infinite value (an open or a short in a file) the nearer point's value stands:
    // a blend would be inf - inf.
    auto mix = [t](double u, double v) {
        if (!std::isfinite(u) || !std::isfinite(v))
            return t < 0.5 ? u : v;
        return u + (v - u) * t;
    };
    return {true, mix(a.Swr, b.Swr), mix(a.R, b.R), mix(a.X, b.X)};
}
