// The analysis of a sweep as tavrik-cli prints it: a table or one JSON object.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

#include "Analysis.h"
#include "BandPlan.h"
#include "SweepFiles.h"

// One line of JSON: the analysis's keys added to `report` (which names the file).
std::string ReportJson(QJsonObject report, const SweepAnalysis& analysis);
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
