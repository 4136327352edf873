// What the page on a phone and /state.json say of the session: one JSON text.
#include "StateJson.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Feedline.h"
#include "Figures.h"
#include "Reports.h"
#include "SweepSession.h"
#include "Trend.h"

namespace {

// An SWR as the analyser sent it ("1.10", not the float's 1.10000002384); one worked out at
// the antenna end as it is.
QJsonValue Swr(double value)
{
    // A value that survives the trip through float was held as one. Six significant digits bring
    // back its short decimal, so 1.10000002384 becomes "1.1" and then the double nearest 1.1. A
    // value that needs a double's full precision fails the test and is passed on unrounded.
    if (std::isfinite(value) && static_cast<double>(static_cast<float>(value)) == value)
        return QString::number(static_cast<float>(value)).toDouble();
    return JsonNumber(value);
}

// Written by hand, not through QJsonArray: 120 000 figures must go out within a millisecond or
// two. Each at most 24 characters: `decimals` fixed places, trailing zeros dropped; null where
// there is no figure.
char* Put(char* out, double value, int decimals)
{
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    static const double scale[] = {1, 10, 100, 1000};
    const double scaled = std::round(value * scale[decimals]);
    if (std::fabs(scaled) > 9e15) // beyond a long long's exact range: no analyser figure
        return out + std::snprintf(out, 24, "%.6g", value);
    long long whole = static_cast<long long>(scaled);
    // The sign is taken from the rounded integer, so -0.0001 at three places rounds to zero and
    // goes out as 0, without a minus.
    if (whole < 0) {
        *out++ = '-';
        whole = -whole;
    }
    char digits[24];
    int n = 0;
    // Digits are collected lowest first. The n <= decimals condition pads with zeros until one
    // digit stands before the point: 0.05 at three places is 50, stored as 0, 5, 0, 0 and written
    // as 0.05.
    do {
        digits[n++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0 || n <= decimals);
    int first = 0; // trailing zeros of the fraction go
    while (first < decimals && digits[first] == '0')
        ++first;
    for (int i = n - 1; i >= decimals; --i)
        *out++ = digits[i];
    // For 14.25 at three places the digits are 14250. One trailing zero is skipped, so first is 1
    // and "14", the point and "25" are written. When the whole fraction is zeros, first reaches
    // decimals and no point is written.
    if (first < decimals) {
        *out++ = '.';
        for (int i = decimals - 1; i >= first; --i)
            *out++ = digits[i];
    }
    return out;
}

// Appends one named JSON array of the figures `take` picks from the points, starting at index
// `from`. The buffer is grown to the worst case, filled through a raw pointer and then cut to what
// was written.
template <class Take>
void AppendArray(QByteArray& out, const char* name, const std::vector<AnalysisPoint>& points,
                 size_t from, int decimals, Take take)
{
    out.append('"').append(name).append("\":[");
    const qsizetype had = out.size();
    // 25 bytes a point are Put's 24 characters and a comma. The min keeps the unsigned subtraction
    // from wrapping when `from` lies beyond the end, in which case the array comes out empty.
    out.resize(had + static_cast<qsizetype>((points.size() - std::min(from, points.size())) * 25));
    // Taken after the resize, which may move the buffer. Nothing may grow `out` until the final
    // resize, or both pointers would dangle.
    char* const begin = out.data() + had;
    char* end = begin;
    for (size_t i = from; i < points.size(); ++i) {
        if (i > from)
            *end++ = ',';
        end = Put(end, take(points[i]), decimals);
    }
    out.resize(had + (end - begin));
    out.append(']');
}

// Writes parallel arrays: one index means the same point in each of them. An impossible point
// keeps its frequency but gives NAN for the other figures, which Put turns into null, so the
// arrays stay equally long. The caller supplies the braces around them.
void AppendPoints(QByteArray& out, const std::vector<AnalysisPoint>& points, size_t from,
                  bool impedance)
{
    AppendArray(out, "frequency_khz", points, from, 3,
                [](const AnalysisPoint& p) { return p.KHz; });
    out.append(',');
    AppendArray(out, "swr", points, from, 3,
                [](const AnalysisPoint& p) { return p.Impossible() ? NAN : p.Swr; });
    if (!impedance)
        return;
    out.append(',');
    AppendArray(out, "r_ohm", points, from, 2,
                [](const AnalysisPoint& p) { return p.Impossible() ? NAN : p.R; });
    out.append(',');
    AppendArray(out, "x_ohm", points, from, 2,
                [](const AnalysisPoint& p) { return p.Impossible() ? NAN : p.X; });
}

QJsonValue AnalysisJson(const SweepAnalysis& a)
{
    QJsonArray resonances, ranges;
    for (double f : a.ResonancesKHz)
        resonances.append(JsonNumber(f));
    // Only the ranges for an SWR of exactly 2 go out, each as a [from, to] pair. Ranges for other
    // limits in the same list are passed over.
    for (const SwrRange& r : a.Ranges)
        if (r.SwrMax == 2.0)
            ranges.append(QJsonArray{JsonNumber(r.FromKHz), JsonNumber(r.ToKHz)});
    // A negative index means that no minimum was found. Both minimum figures are then null and the
    // ceiling flag is false.
    const bool minimum = a.MinimumIndex >= 0;
    return QJsonObject{{"resonances_khz", resonances},
                       {"min_swr", minimum ? Swr(a.MinimumSwr) : QJsonValue()},
                       {"min_swr_khz", minimum ? JsonNumber(a.MinimumKHz) : QJsonValue()},
                       {"min_swr_at_ceiling", minimum && AtSwrCeiling(a.MinimumSwr)},
                       {"swr2_ranges_khz", ranges},
                       {"start_khz", JsonNumber(a.StartKHz)},
                       {"stop_khz", JsonNumber(a.StopKHz)}};
}

QJsonArray TrendJson(const SweepTrend* trend)
{
    QJsonArray points;
    if (!trend)
        return points;
    // Time is in seconds and Qt wants milliseconds. These times go out in UTC, unlike those from
    // IsoTime. A point without a resonance still gives its minimum SWR, with null for the
    // resonance.
    for (const TrendPoint& p : trend->Points())
        points.append(QJsonObject{
            {"time", QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(p.Time * 1000), Qt::UTC)
                         .toString(Qt::ISODate)},
            {"resonance_khz", p.Resonant ? JsonNumber(p.KHz) : QJsonValue()},
            {"min_swr", Swr(p.MinimumSwr)}});
    return points;
}

QString IsoTime(qint64 ms)
{
    // With the zone's offset, so that the phone says the time of the place.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    // A local QDateTime prints in ISO form without any offset. Converting it to a fixed offset
    // from UTC keeps the same clock time and adds the suffix, such as +03:00.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonValue TroubleJson(const Trouble& t, int retrySeconds)
{
    // Indexed by the numeric value of TroubleKind, so the order here must follow the enum, and a
    // new kind needs a name at its own place.
    static const char* const kinds[] = {"", "silent", "lost", "not_a_sweep", "port"};
    if (t.Kind == TroubleKind::None)
        return QJsonValue();
    // `retry_s` is null when the host does not start again by itself, so a reader need not treat 0
    // as a delay.
    return QJsonObject{{"kind", kinds[static_cast<int>(t.Kind)]},
                       {"message", t.Message},
                       {"since", IsoTime(t.SinceMs)},
                       {"retry_s", retrySeconds > 0 ? QJsonValue(retrySeconds) : QJsonValue()}};
}

} // namespace

std::vector<AnalysisPoint> PageCurve(const std::vector<AnalysisPoint>& points)
{
    // A short curve is returned whole, gaps included; only a longer one is thinned.
    if (points.size() <= PagePoints)
        return points;
    // Each stretch keeps its lowest and highest point and its first gap: three at most.
    const size_t stretch = (points.size() + PagePoints / 3 - 1) / (PagePoints / 3);
    // The largest size_t marks "not found". It also sorts behind every real index, which the
    // selection below relies on.
    constexpr size_t none = static_cast<size_t>(-1);
    std::vector<AnalysisPoint> kept;
    kept.reserve(PagePoints + 3);
    // The stretch length is the point count divided by 666, rounded up. For 120 000 points it is
    // 181, which makes 663 stretches and at most 1989 points, within PagePoints.
    for (size_t from = 0; from < points.size(); from += stretch) {
        const size_t to = std::min(points.size(), from + stretch);
        size_t low = none, high = none, gap = none;
        for (size_t i = from; i < to; ++i) {
            const AnalysisPoint& p = points[i];
            // A point no load can have is a gap: kept, so that the curve breaks there.
            if (p.Impossible() || std::isnan(p.Swr)) {
                if (gap == none)
                    gap = i;
                continue;
            }
            if (low == none || p.Swr < points[low].Swr)
                low = i;
            if (high == none || p.Swr > points[high].Swr)
                high = i;
        }
        // Sorting the indices puts the kept points back in sweep order. It also brings equal ones
        // together, so a stretch whose lowest point is also its highest gives that point once.
        size_t chosen[] = {low, high, gap};
        std::sort(std::begin(chosen), std::end(chosen));
        for (size_t k = 0; k < 3; ++k)
            if (chosen[k] != none && (k == 0 || chosen[k] != chosen[k - 1]))
                kept.push_back(points[chosen[k]]);
    }
    return kept;
}

QByteArray BuiltJson(const SweepBuild* build, bool forPage)
{
    // The text "null" is valid JSON by itself, so the result can be spliced into the state as it
    // stands.
    if (!build || build->Count == 0 || build->Current.empty())
        return "null";
    QByteArray out;
    out.reserve(static_cast<int>(build->Current.size()) * 40 + 64);
    // This is the full number of points in the build, even when the page's arrays below are
    // thinned to fewer.
    out.append("{\"points\":").append(QByteArray::number(qint64(build->Current.size())));
    out.append(',');
    if (forPage)
        AppendPoints(out, PageCurve(build->Current), 0, false);
    else
        AppendPoints(out, build->Current, 0, true);
    out.append('}');
    return out;
}

QByteArray HistoryJson(const std::vector<HistoryCurve>& curves)
{
    QByteArray out("[");
    for (const auto& [ms, points] : curves) {
        // A size above 1 means that something already follows the opening bracket, so a comma is
        // due.
        if (out.size() > 1)
            out.append(',');
        out.append("{\"time\":\"").append(IsoTime(ms).toUtf8()).append("\",");
        AppendPoints(out, PageCurve(points), 0, false);
        out.append('}');
    }
    return out.append(']');
}

QByteArray StateJson(const RemoteState& s, const RemoteContext& c, const QByteArray& built,
                     const QByteArray& history)
{
    QJsonObject state{{"band", QString::fromStdString(s.Band)},
                      {"sweeping", s.Sweeping},
                      {"points_received", s.PointsReceived},
                      {"may_start", c.MayStart},
                      {"repeat", c.Repeat},
                      {"markers", c.Markers},
                      {"language", c.Language},
                      {"trend", TrendJson(s.Trend)},
                      {"trouble", TroubleJson(s.Fault, c.RetrySeconds)}};
    // A build without points counts as no build. The plain pointer is borrowed: the shared pointer
    // in `s` keeps the build alive during the call.
    const SweepBuild* build = s.Build && s.Build->Count > 0 ? s.Build.get() : nullptr;
    if (build) {
        const SweepAnalysis& a = build->Analysis;
        state.insert("analysis", AnalysisJson(a));
        state.insert("bands", BandsJson(CoverageOf(a, c.Region)));
        // A target of zero or less means that nobody set one, so it is worked out from the
        // analysis and the region. The flag travels with the advice so that the page can tell the
        // two cases apart.
        const bool automatic = c.TargetKHz <= 0;
        const double target = automatic ? DefaultTargetKHz(a, c.Region) : c.TargetKHz;
        QJsonValue advice = AdviceJson(AdviceFor(a, target, c.ElementMetres), c.ElementMetres > 0);
        // Only an advice that came back as an object can take the two extra members; any other
        // value goes out unchanged.
        if (advice.isObject()) {
            QJsonObject more = advice.toObject();
            more.insert("automatic", automatic);
            more.insert("one_leg", c.OneLeg);
            advice = more;
        }
        state.insert("target_khz", JsonNumber(target));
        state.insert("advice", advice);
        state.insert("antenna_side", build->AntennaSide);
        // The cable's details are given only when the figures are for the antenna side, otherwise
        // null. `catalogue` is decided by the name alone, without comparing the impedance or the
        // velocity factor.
        state.insert("feedline",
                     build->AntennaSide
                         ? QJsonValue(QJsonObject{
                               {"name", QString::fromStdString(build->Line.Name)},
                               {"catalogue", std::any_of(Cables().begin(), Cables().end(),
                                                         [&](const Cable& c) {
                                                             return build->Line.Name == c.Name;
                                                         })},
                               {"z0_ohm", JsonNumber(build->Line.Z0)},
                               {"velocity_factor", JsonNumber(build->Line.VelocityFactor)},
                               {"length_m", JsonNumber(build->Line.LengthMetres)}})
                         : QJsonValue());
        state.insert("built_time",
                     build->TimeMs > 0 ? QJsonValue(IsoTime(build->TimeMs)) : QJsonValue());
    } else {
        // The same keys as in the branch above, so a reader finds each of them with or without a
        // build. An automatic target is null here, since there is no analysis to derive it from.
        state.insert("analysis", QJsonValue());
        state.insert("bands", QJsonArray());
        state.insert("target_khz", c.TargetKHz > 0 ? JsonNumber(c.TargetKHz) : QJsonValue());
        state.insert("advice", QJsonValue());
        state.insert("antenna_side", false);
        state.insert("feedline", QJsonValue());
        state.insert("built_time", QJsonValue());
    }
    // The points go in as written once for the build.
    QByteArray text = QJsonDocument(state).toJson(QJsonDocument::Compact);
    // Position 1 is just behind the opening brace. The object always has members, so the trailing
    // comma is always followed by one. `built` and `history` are not parsed here and must already
    // be valid JSON.
    text.insert(1, "\"built\":" + (build ? built : QByteArray("null")) + ",\"history\":" + history +
                       ",");
    return text;
}

// `from` is sent along with the points so that the receiver knows at which index they belong.
// These points are not thinned. With `from` at or past the end, the arrays are empty.
QByteArray PointsJson(const std::vector<AnalysisPoint>& points, size_t from)
{
    QByteArray out("{\"type\":\"points\",\"from\":");
    out.append(QByteArray::number(qint64(from))).append(',');
    AppendPoints(out, points, from, false);
    out.append('}');
    return out;
}
