// What the page on a phone and /state.json say of the session: one JSON text.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <memory>
#include <utility>
#include <vector>

#include "BandPlan.h"
#include "SweepSession.h"

struct SweepBuild;
class SweepTrend;
struct AnalysisPoint;

// What the host adds to the session's own state: the tuning it shows and its markers.
struct RemoteContext
{
    int Region = DefaultRegion;
    double TargetKHz = 0; // 0: the middle of the ham band nearest the resonance
    double ElementMetres = 0;
    bool OneLeg = false;
    bool MayStart = false;
    bool Repeat = false;
    // [{"number", "khz", "swr", "r_ohm", "x_ohm"}] as the host's marker panel shows them
    QJsonArray Markers;
    // The host's language, "ru" or "en": a page that asks for none follows it.
    QString Language = "ru";
    // The host starts again by itself this long after a failure (0: it waits for "Старт").
    int RetrySeconds = 0;
};

// The "built" member of a build: its points as arrays, written once per build (null for none).
// `forPage`: what the page draws, the SWR alone, at most PagePoints of it (each stretch's
// lowest and highest kept, so that the curve drawn is the same).
QByteArray BuiltJson(const SweepBuild* build, bool forPage = false);
constexpr size_t PagePoints = 2000;
// The points kept for the page, rising in frequency.
std::vector<AnalysisPoint> PageCurve(const std::vector<AnalysisPoint>& points);

struct RemoteState
{
    std::string Band;
    bool Sweeping = false;
    long long PointsReceived = 0;
    std::shared_ptr<const SweepBuild> Build;
    const SweepTrend* Trend = nullptr;
    Trouble Fault;
};

// Earlier sweeps of the band, drawn dotted behind the current one: when, and its points.
using HistoryCurve = std::pair<qint64, std::vector<AnalysisPoint>>;
// [{"time", "frequency_khz": [...], "swr": [...]}], oldest first, each as the page draws it.
QByteArray HistoryJson(const std::vector<HistoryCurve>& curves);

// The whole state; `built` is BuiltJson of state.Build, `history` HistoryJson of the band's.
QByteArray StateJson(const RemoteState& state, const RemoteContext& context,
                     const QByteArray& built, const QByteArray& history = "[]");

// Live points as they arrive: {"type":"points","from":N,"khz":[...],"swr":[...]}.
QByteArray PointsJson(const std::vector<AnalysisPoint>& points, size_t from);
