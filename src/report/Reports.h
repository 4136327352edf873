// The analysis of a sweep as tavrik-cli prints it: a table or one JSON object.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "Analysis.h"
#include "BandPlan.h"
#include "Feedline.h"
#include "Matching.h"
#include "SweepFiles.h"

// A figure rounded to 12 significant digits (finer is binary noise of the interpolation), or
// null where there is none: every figure of the reports and of /state.json.
QJsonValue JsonNumber(double value);

// One line of JSON: the analysis's keys added to `report` (which names the file).
std::string ReportJson(QJsonObject report, const SweepAnalysis& analysis);
// The analysis's keys (points, start_khz, stop_khz, min_swr, resonances_khz, bandwidths).
void AddAnalysisJson(QJsonObject& report, const SweepAnalysis& analysis);
// The text report of one file.
QString ReportTable(const QString& file, const SweepAnalysis& analysis);
// What report --bands adds: the key "bands", and lines under the table.
QJsonArray BandsJson(const std::vector<BandCoverage>& bands);
QString BandsTable(const std::vector<BandCoverage>& bands);
// What report --at adds: the key "at", and lines under the table; the sweep's values at each of
// `khz` in the order given, null outside the sweep.
QJsonArray ValuesAtJson(const std::vector<AnalysisPoint>& points, const std::vector<double>& khz);
QString ValuesAtTable(const std::vector<AnalysisPoint>& points, const std::vector<double>& khz);
std::vector<AnalysisPoint> AnalysisPointsOf(const std::vector<FilePoint>& points);

// What report --target adds: the key "advice" (null when the sweep has no resonance), and a
// line under the table. `element`: whether the element's length was given.
QJsonValue AdviceJson(const CutAdvice& advice, bool element);
QString AdviceTable(const CutAdvice& advice, double targetKHz);

// The analyser's SWR field ends at 9.99: a minimum there says only that the SWR is nowhere
// lower, so it has no place.
bool AtSwrCeiling(double swr);

// What --feedline adds: the key "feedline", and a line under the file's name.
QJsonObject FeedlineJson(const Feedline& line);
QString FeedlineTable(const Feedline& line);

// tavrik-cli match: one line of JSON, or the load and a line per network. `line`: the
// feedline the load was seen through, if any.
std::string MatchJson(const SweepMatch& match, const std::optional<Feedline>& line);
QString MatchTable(const QString& file, const SweepMatch& match,
                   const std::optional<Feedline>& line);

// Why the antenna end of a sweep has points no load can have (R below 0), or "" when none.
QString ImpossibleAtAntenna(const std::vector<AnalysisPoint>& antenna);
// A line of a report's table: its name in the first column.
QString TableLine(const QString& name, const QString& value);
