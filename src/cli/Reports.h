// The analysis of a sweep as tavrik-cli prints it: a table or one JSON object.
#pragma once

#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

#include "Analysis.h"
#include "SweepFiles.h"

// One line of JSON: the analysis's keys added to `report` (which names the file).
std::string ReportJson(QJsonObject report, const SweepAnalysis& analysis);
// The text report of one file.
QString ReportTable(const QString& file, const SweepAnalysis& analysis);
std::vector<AnalysisPoint> AnalysisPointsOf(const std::vector<FilePoint>& points);
