// What an antenna builder reads from a sweep: resonances, minimum, SWR ranges, figures.
#include "Analysis.h"

#include <algorithm>
#include <cmath>

#include "RfMath.h"

namespace {

// Where a quantity crosses `level` between (f1, v1) and (f2, v2), linearly.
double Crossing(double f1, double v1, double f2, double v2, double level)
{
    if (!std::isfinite(v1) || !std::isfinite(v2) || v1 == v2)
        return std::isfinite(v1) ? f1 : f2;
    return f1 + (f2 - f1) * (level - v1) / (v2 - v1);
}

bool AtOrUnder(double swr, double threshold)
{
    return swr <= threshold; // NaN is never under
}

} // namespace

PointFigures FiguresOf(double khz, double r, double x)
{
    PointFigures p;
    const Complex gamma = ReflectionOf({r, x});
    p.GammaRe = gamma.real();
    p.GammaIm = gamma.imag();
    p.GammaMagnitude = std::abs(gamma);
    p.ReturnLossDb = ReturnLossDb(p.GammaMagnitude);
    p.ZMagnitude = std::hypot(r, x);
    p.PhaseDegrees = (r == 0 && x == 0) ? 0 : std::atan2(x, r) * 180 / Pi;
    if (r > 0) {
        p.HasQ = true;
        p.Q = std::fabs(x) / r;
    }
    const double omega = 2 * Pi * khz * 1e3;
    if (omega > 0 && x > 0) {
        p.Kind = PointFigures::Inductive;
        p.Nanohenry = x / omega * 1e9;
    } else if (omega > 0 && x < 0) {
        p.Kind = PointFigures::Capacitive;
        p.Picofarad = -1 / (omega * x) * 1e12;
    }
    return p;
}

void LowestReflection::Add(int index, double r, double x)
{
    const double gamma =
        r < 0 || !std::isfinite(r) || !std::isfinite(x) ? NAN : std::abs(ReflectionOf({r, x}));
    const bool next = index == last_ + 1;
    last_ = std::isnan(gamma) ? -2 : index;
    if (std::isnan(gamma))
        return;
    // Tied: the same to the last bits a division leaves (whole ohms give equal values).
    const bool tied = best_ >= 0 && std::fabs(gamma - least_) <= 1e-12 * std::max(1.0, least_);
    if (best_ < 0 || (gamma < least_ && !tied)) {
        least_ = gamma;
        best_ = bestEnd_ = index;
    } else if (tied && next && bestEnd_ == index - 1) {
        bestEnd_ = index;
    }
}

int LowestSwrIndex(const SweepPoint* points, int n)
{
    std::vector<AnalysisPoint> all;
    for (int i = 0; i < n; ++i)
        all.push_back({double(points[i].FrequencyKHz), points[i].Swr, double(points[i].R),
                       double(points[i].X)});
    return LowestSwrIndex(all);
}

namespace {

// At the analyser's field limits R and X are no measurement: their reflection is not the
// load's (R 50, X -99 reads SWR 9.99, not 5.7).
bool AtLimit(double r, double x)
{
    return r >= 9999 || x <= -99 || x >= 999;
}

} // namespace

int LowestSwrIndex(const std::vector<AnalysisPoint>& points)
{
    LowestReflection lowest, clipped;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].Impossible())
            continue;
        (AtLimit(points[i].R, points[i].X) ? clipped : lowest)
            .Add(static_cast<int>(i), points[i].R, points[i].X);
    }
    // Every point at a limit: the lowest SWR reading says more than their reflections.
    if (lowest.Index() < 0 && clipped.Index() >= 0) {
        int least = -1;
        for (size_t i = 0; i < points.size(); ++i)
            if (!points[i].Impossible() && !std::isnan(points[i].Swr) &&
                (least < 0 || points[i].Swr < points[size_t(least)].Swr))
                least = static_cast<int>(i);
        return least;
    }
    return lowest.Index();
}

double XResolution(const std::vector<AnalysisPoint>& points)
{
    std::vector<double> xs;
    for (const AnalysisPoint& p : points)
        if (!p.Impossible() && std::isfinite(p.X))
            xs.push_back(p.X);
    if (xs.empty())
        return 0;
    // The coarsest decimal step every value lies on: whole ohms, tenths, ... a millionth.
    double digit = 0;
    for (double step = 1; step >= 1e-6 && digit == 0; step /= 10) {
        bool on = true;
        for (size_t i = 0; i < xs.size() && on; ++i) {
            const double q = xs[i] / step;
            on = std::fabs(q - std::round(q)) <= 1e-6 + 1e-12 * std::fabs(q);
        }
        if (on)
            digit = step;
    }
    // Noise from the second differences, which a smooth X keeps near 0: σ = 1.4826 MAD / √6.
    // A short sweep's few differences are its curve, not its noise.
    double noise = 0;
    if (xs.size() >= 20) {
        std::vector<double> d;
        for (size_t i = 1; i + 1 < xs.size(); ++i)
            d.push_back(std::fabs(xs[i - 1] - 2 * xs[i] + xs[i + 1]));
        std::nth_element(d.begin(), d.begin() + static_cast<long>(d.size() / 2), d.end());
        noise = 3 * 1.4826 * d[d.size() / 2] / std::sqrt(6.0);
    }
    return std::max(digit, noise);
}

std::vector<double> ResonancesOf(const std::vector<AnalysisPoint>& points, double resolution)
{
    // Each point's side of 0: beyond the resolution below (-1) or above (+1), or within it (0);
    // a run of one side is kept when it has three points or reaches the sweep's end or a gap.
    struct Run
    {
        int side;
        size_t from, to; // inclusive
        bool bounded;    // at the sweep's end or a gap on either side
    };
    std::vector<double> found;
    const size_t n = points.size();
    size_t start = 0;
    while (start < n) {
        // One stretch between gaps.
        while (start < n && points[start].Impossible())
            ++start;
        size_t end = start;
        while (end < n && !points[end].Impossible())
            ++end;
        std::vector<Run> runs;
        for (size_t i = start; i < end; ++i) {
            const double x = points[i].X;
            const int side = x > resolution ? 1 : x < -resolution ? -1 : 0;
            if (side == 0 || std::isnan(x))
                continue;
            if (!runs.empty() && runs.back().side == side && runs.back().to + 1 == i)
                runs.back().to = i;
            else
                runs.push_back({side, i, i, false});
        }
        for (Run& r : runs)
            r.bounded = r.from == start || r.to + 1 == end;
        std::vector<Run> kept;
        for (const Run& r : runs)
            if (r.to - r.from + 1 >= 3 || r.bounded) {
                if (!kept.empty() && kept.back().side == r.side)
                    kept.back().to = r.to; // the same side again after noise
                else
                    kept.push_back(r);
            }
        // One crossing between two kept runs of opposite sides: the median of the sign changes
        // from the last point of one to the first of the other (each interpolated, a run of
        // exact zeros at its middle), so that noise about 0 moves it no further than it wavers.
        for (size_t k = 1; k < kept.size(); ++k) {
            const size_t a = kept[k - 1].to, b = kept[k].from;
            std::vector<double> changes;
            for (size_t i = a; i < b;) {
                const AnalysisPoint &p = points[i], &q = points[i + 1];
                if (q.X == 0) {
                    size_t j = i + 1;
                    while (j + 1 <= b && points[j + 1].X == 0)
                        ++j;
                    changes.push_back((points[i + 1].KHz + points[j].KHz) / 2);
                    i = j;
                    continue;
                }
                if (p.X != 0 && (p.X < 0) != (q.X < 0))
                    changes.push_back(p.KHz + (q.KHz - p.KHz) * p.X / (p.X - q.X));
                ++i;
            }
            std::sort(changes.begin(), changes.end());
            const size_t c = changes.size();
            found.push_back(c == 0  ? (points[a].KHz + points[b].KHz) / 2
                            : c % 2 ? changes[c / 2]
                                    : (changes[c / 2 - 1] + changes[c / 2]) / 2);
        }
        start = end;
    }
    return found;
}

AnalysisPoint MeasuredPoint(double khz, double swr, double r, double x)
{
    return {khz, swr, r < 0 && r >= MeasuredRNoiseOhms ? 0.0 : r, x};
}

SweepAnalysis Analyse(const std::vector<AnalysisPoint>& points)
{
    SweepAnalysis a;
    a.Points = points.size();
    if (points.empty())
        return a;
    a.StartKHz = points.front().KHz;
    a.StopKHz = points.back().KHz;
    std::vector<SwrRange> ranges[2];
    bool inRange[2] = {false, false};
    const size_t n = points.size();
    a.MinimumIndex = LowestSwrIndex(points);
    if (a.MinimumIndex >= 0) {
        a.MinimumSwr = points[static_cast<size_t>(a.MinimumIndex)].Swr;
        a.MinimumKHz = points[static_cast<size_t>(a.MinimumIndex)].KHz;
    }
    a.ResonancesKHz = ResonancesOf(points, XResolution(points));
    for (size_t i = 0; i < n; ++i) {
        const AnalysisPoint& p = points[i];
        for (int t = 0; t < 2; ++t) {
            const double threshold = SwrThresholds[t];
            const bool under = !p.Impossible() && AtOrUnder(p.Swr, threshold);
            if (under && !inRange[t]) {
                SwrRange range{threshold, p.KHz, p.KHz, i == 0, false};
                // After a gap the range begins at its first point: no SWR there to cross.
                if (i > 0 && !points[i - 1].Impossible())
                    range.FromKHz =
                        Crossing(points[i - 1].KHz, points[i - 1].Swr, p.KHz, p.Swr, threshold);
                ranges[t].push_back(range);
                inRange[t] = true;
            } else if (!under && inRange[t]) {
                const AnalysisPoint& q = points[i - 1];
                ranges[t].back().ToKHz =
                    p.Impossible() ? q.KHz : Crossing(q.KHz, q.Swr, p.KHz, p.Swr, threshold);
                inRange[t] = false;
            }
            if (under && i == n - 1) {
                ranges[t].back().ToKHz = p.KHz;
                ranges[t].back().OpenHigh = true;
            }
        }
    }
    a.Ranges = ranges[0];
    a.Ranges.insert(a.Ranges.end(), ranges[1].begin(), ranges[1].end());
    return a;
}

std::vector<AnalysisPoint> AnalysisPointsOf(const SweepArray& sweep, int count)
{
    std::vector<AnalysisPoint> points;
    if (!sweep.Held())
        return points;
    for (int i = 0; i < count && i < SweepCapacity; ++i) {
        const SweepPoint& s = sweep.Points[i];
        points.push_back({static_cast<double>(s.FrequencyKHz), s.Swr, static_cast<double>(s.R),
                          static_cast<double>(s.X)});
    }
    return points;
}

double NearestResonance(const SweepAnalysis& analysis, double khz)
{
    double nearest = analysis.ResonancesKHz.at(0);
    for (double f : analysis.ResonancesKHz)
        if (std::fabs(f - khz) < std::fabs(nearest - khz))
            nearest = f;
    return nearest;
}

CutAdvice AdviceFor(const SweepAnalysis& analysis, double targetKHz, double elementMetres)
{
    CutAdvice advice;
    if (analysis.ResonancesKHz.empty() || !(targetKHz > 0) || !std::isfinite(targetKHz))
        return advice;
    const double nearest = NearestResonance(analysis, targetKHz);
    advice.Valid = true;
    advice.ResonanceKHz = nearest;
    advice.TargetKHz = targetKHz;
    advice.OffsetKHz = nearest - targetKHz;
    advice.Fraction = 1 - nearest / targetKHz;
    if (elementMetres > 0 && std::isfinite(elementMetres))
        advice.ChangeMetres = elementMetres * advice.Fraction;
    return advice;
}
