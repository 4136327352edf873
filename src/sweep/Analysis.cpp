// What an antenna builder reads from a sweep: resonances, minimum, SWR ranges, figures.
#include "Analysis.h"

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

int LowestSwrIndex(const SweepPoint* points, int n)
{
    int lowest = -1;
    for (int i = 0; i < n; ++i)
        if (BelowMinimum(points[i].Swr, lowest, lowest < 0 ? 0 : points[lowest].Swr))
            lowest = i;
    return lowest;
}

int LowestSwrIndex(const std::vector<AnalysisPoint>& points)
{
    int lowest = -1;
    for (size_t i = 0; i < points.size(); ++i)
        if (BelowMinimum(points[i].Swr, lowest, lowest < 0 ? 0 : points[lowest].Swr))
            lowest = static_cast<int>(i);
    return lowest;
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
    for (size_t i = 0; i < n; ++i) {
        const AnalysisPoint& p = points[i];
        const bool gap = p.Impossible() || (i > 0 && points[i - 1].Impossible());
        if (!p.Impossible() && BelowMinimum(p.Swr, a.MinimumIndex, a.MinimumSwr)) {
            a.MinimumIndex = static_cast<int>(i);
            a.MinimumSwr = p.Swr;
            a.MinimumKHz = p.KHz;
        }
        // Resonance: X is 0 here (once for a run of zeros), or changes sign since the last point.
        if (p.Impossible()) {
            // no resonance there, nor across the gap
        } else if (p.X == 0) {
            if (i == 0 || points[i - 1].X != 0 || points[i - 1].Impossible())
                a.ResonancesKHz.push_back(p.KHz);
        } else if (!gap && i > 0 && points[i - 1].X != 0 && (points[i - 1].X < 0) != (p.X < 0)) {
            const AnalysisPoint& q = points[i - 1];
            a.ResonancesKHz.push_back(q.KHz + (p.KHz - q.KHz) * q.X / (q.X - p.X));
        }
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
