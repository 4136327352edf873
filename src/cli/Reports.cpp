// The analysis of a sweep as tavrik-cli prints it: a table or one JSON object.
#include "Reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>
#include <cmath>

namespace {

// A figure rounded to 12 significant digits (finer is binary noise of the interpolation),
// or null where there is none.
QJsonValue JsonNumber(double value)
{
    if (!std::isfinite(value))
        return QJsonValue::Null;
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

} // namespace

std::string ReportJson(QJsonObject report, const SweepAnalysis& a)
{
    QJsonArray resonances, ranges;
    for (double f : a.ResonancesKHz)
        resonances.append(JsonNumber(f));
    for (const SwrRange& r : a.Ranges)
        ranges.append(QJsonObject{{"swr_max", JsonNumber(r.SwrMax)},
                                  {"from_khz", JsonNumber(r.FromKHz)},
                                  {"to_khz", JsonNumber(r.ToKHz)},
                                  {"width_khz", JsonNumber(r.WidthKHz())},
                                  {"open_low", r.OpenLow},
                                  {"open_high", r.OpenHigh}});
    const QJsonValue minimum = a.MinimumIndex < 0
                                   ? QJsonValue(QJsonValue::Null)
                                   : QJsonObject{{"swr", JsonNumber(a.MinimumSwr)},
                                                 {"frequency_khz", JsonNumber(a.MinimumKHz)}};
    report.insert("points", static_cast<qint64>(a.Points));
    report.insert("start_khz", JsonNumber(a.StartKHz));
    report.insert("stop_khz", JsonNumber(a.StopKHz));
    report.insert("min_swr", minimum);
    report.insert("resonances_khz", resonances);
    report.insert("bandwidths", ranges);
    return QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

QString ReportTable(const QString& file, const SweepAnalysis& a)
{
    QString text = file + "\n";
    auto khz = [](double f) { return QString::number(f, 'f', f == std::floor(f) ? 0 : 1); };
    text += QString("  points         %1, %2-%3 kHz\n")
                .arg(a.Points)
                .arg(khz(a.StartKHz), khz(a.StopKHz));
    if (a.MinimumIndex >= 0)
        text += QString("  minimum SWR    %1 at %2 kHz\n")
                    .arg(QString::number(a.MinimumSwr, 'f', 2), khz(a.MinimumKHz));
    QStringList resonances;
    for (double f : a.ResonancesKHz)
        resonances << khz(f);
    text += "  resonances     " + (resonances.isEmpty() ? "none" : resonances.join(", ") + " kHz") +
            "\n";
    for (double threshold : SwrThresholds) {
        QStringList ranges;
        for (const SwrRange& r : a.Ranges)
            if (r.SwrMax == threshold)
                ranges << QString("%1%2-%3%4 kHz (%5 kHz)")
                              .arg(r.OpenLow ? "<" : "", khz(r.FromKHz), khz(r.ToKHz),
                                   r.OpenHigh ? ">" : "", khz(r.WidthKHz()));
        text += QString("  SWR <= %1     %2\n")
                    .arg(QString::number(threshold, 'f', 1),
                         ranges.isEmpty() ? "none" : ranges.join(", "));
    }
    return text;
}

std::vector<AnalysisPoint> AnalysisPointsOf(const std::vector<FilePoint>& points)
{
    std::vector<AnalysisPoint> result;
    result.reserve(points.size());
    for (const FilePoint& p : points)
        result.push_back({p.FrequencyHz / 1000, p.Swr, p.R, p.X});
    return result;
}
