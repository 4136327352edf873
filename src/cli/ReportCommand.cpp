// tavrik-cli report: the analysis of sweep files, as a table or JSON.
#include <cmath>
#include <optional>
#include <vector>

#include "Analysis.h"
#include "BandPlan.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Feedline.h"

#include "Reports.h"
#include "SweepFiles.h"
#include <algorithm>

namespace {

// --at's frequencies, every value of every --at; a usage message when one is not a number.
QString ReadFrequencies(const QStringList& values, std::vector<double>& khz)
{
    for (const QString& value : values)
        for (const QString& item : value.split(',')) {
            bool ok = false;
            const double f = item.toDouble(&ok);
            if (!ok || !std::isfinite(f))
                return QString("--at takes frequencies in kHz separated by commas, not \"%1\"")
                    .arg(item);
            khz.push_back(f);
        }
    return {};
}

} // namespace

int ReportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "Sweep files (.s1p, .csv, .txt).", "FILE...");
    const QCommandLineOption json("json", "One JSON object per file, each on its own line.");
    const QCommandLineOption bands(
        "bands", "How much of each amateur band in the sweep lies under SWR 2 (key \"bands\").");
    const QCommandLineOption region(
        "region",
        "The IARU region of the band plan of --bands, and only with it: 1 (default), 2 or 3.", "N");
    const QCommandLineOption at(
        "at", "SWR, R and X at these frequencies, linear between points (key \"at\").", "KHZ,...");
    const QCommandLineOption feedline = FeedlineOption();
    parser.addOptions({json, bands, region, at, feedline});
    if (const int status =
            Parse(parser, arguments,
                  "Resonances, minimum SWR and the SWR 2 and 1.5 bandwidths of sweep "
                  "files; with --bands the band coverage, with --at the values at "
                  "given frequencies; with --feedline all of it at the antenna's end of the "
                  "line.\n\n"
                  "tavrik-cli report FILE... [--json] [--bands [--region 1|2|3]] "
                  "[--at KHZ,...] [--feedline SPEC]");
        status >= 0)
        return status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return Usage("report takes at least one file");
    int regionNumber = DefaultRegion;
    if (parser.isSet(region)) {
        const QString value = parser.value(region);
        if (value != "1" && value != "2" && value != "3")
            return Usage(QString("--region takes 1, 2 or 3, not \"%1\"").arg(value));
        if (!parser.isSet(bands))
            return Usage("--region is for --bands");
        regionNumber = value.toInt();
    }
    std::vector<double> atKHz;
    if (const QString message = ReadFrequencies(parser.values(at), atKHz); !message.isEmpty())
        return Usage(message);
    std::optional<Feedline> line;
    if (const QString bad = ReadFeedline(parser, feedline, line); !bad.isEmpty())
        return Usage(bad);
    int status = 0;
    for (const QString& file : files) {
        try {
            std::vector<AnalysisPoint> points = AnalysisPointsOf(ReadSweepFile(file.toStdString()));
            if (line)
                points = AntennaSide(*line, points);
            const SweepAnalysis analysis = Analyse(points);
            const std::vector<BandCoverage> coverage = parser.isSet(bands)
                                                           ? CoverageOf(analysis, regionNumber)
                                                           : std::vector<BandCoverage>{};
            if (parser.isSet(json)) {
                QJsonObject report{{"file", file}};
                if (parser.isSet(bands))
                    report.insert("bands", BandsJson(coverage));
                if (parser.isSet(at))
                    report.insert("at", ValuesAtJson(points, atKHz));
                if (line) {
                    report.insert("feedline", FeedlineJson(*line));
                    report.insert("points_r_below_zero_at_antenna",
                                  static_cast<int>(std::count_if(
                                      points.begin(), points.end(),
                                      [](const AnalysisPoint& p) { return p.Impossible(); })));
                }
                Out(ReportJson(report, analysis));
            } else {
                QString text = ReportTable(file, analysis);
                if (line) { // under the file's name
                    QString feed = FeedlineTable(*line);
                    if (const QString why = ImpossibleAtAntenna(points); !why.isEmpty())
                        feed += TableLine("warning", why);
                    text.insert(text.indexOf('\n') + 1, feed);
                }
                if (parser.isSet(bands))
                    text += BandsTable(coverage);
                if (parser.isSet(at))
                    text += ValuesAtTable(points, atKHz);
                Out(text);
            }
        } catch (const Failure& failure) {
            status = Failed(failure.Message());
        }
    }
    return status;
}
