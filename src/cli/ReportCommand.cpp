// tavrik-cli report: the analysis of sweep files, as a table or JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>

#include "Analysis.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "SweepFiles.h"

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

QByteArray ReportJson(const QString& file, const SweepAnalysis& a)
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
    const QJsonObject report{{"file", file},
                             {"points", static_cast<qint64>(a.Points)},
                             {"start_khz", JsonNumber(a.StartKHz)},
                             {"stop_khz", JsonNumber(a.StopKHz)},
                             {"min_swr", minimum},
                             {"resonances_khz", resonances},
                             {"bandwidths", ranges}};
    return QJsonDocument(report).toJson(QJsonDocument::Compact) + "\n";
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

} // namespace

int ReportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "Sweep files (.s1p, .csv, .txt).", "FILE...");
    const QCommandLineOption json("json", "One JSON object per file, each on its own line.");
    parser.addOption(json);
    if (const int status =
            Parse(parser, arguments,
                  "Resonances, minimum SWR and the SWR 2 and 1.5 bandwidths of sweep files.\n\n"
                  "tavrik-cli report FILE... [--json]");
        status >= 0)
        return status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return Usage("report takes at least one file");
    int status = 0;
    for (const QString& file : files) {
        try {
            std::vector<AnalysisPoint> points;
            for (const FilePoint& p : ReadSweepFile(file.toStdString()))
                points.push_back({p.FrequencyHz / 1000, p.Swr, p.R, p.X});
            const SweepAnalysis analysis = Analyse(points);
            if (parser.isSet(json))
                Out(std::string(ReportJson(file, analysis).constData()));
            else
                Out(ReportTable(file, analysis));
        } catch (const Failure& failure) {
            status = Failed(failure.Message());
        }
    }
    return status;
}
