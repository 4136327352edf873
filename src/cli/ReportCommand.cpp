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
#include "ShareReport.h"
#include "SweepFiles.h"
#include "Version.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTranslator>
#include <algorithm>

namespace {

// --at's frequencies, every value of every --at; a usage message when one is not a number.
QString ReadFrequencies(const QStringList& values, std::vector<double>& khz)
{
    // The option may be repeated and each value may hold a list, so "--at 7000,7100 --at 14200"
    // gives three frequencies in the order typed. An empty item, as in "7000,", is no number and
    // is refused. On a refusal khz may already hold the earlier items, so the caller must return
    // on a message.
    for (const QString& value : values)
        for (const QString& item : value.split(',')) {
            bool ok = false;
            const double f = item.toDouble(&ok);
            if (!ok || !std::isfinite(f))
                return QString("--at takes frequencies in kHz separated by commas, not '%1'")
                    .arg(item);
            khz.push_back(f);
        }
    return {};
}

// A figure above 0 for `option`; a usage message otherwise.
QString ReadPositive(const QCommandLineParser& parser, const QCommandLineOption& option,
                     const QString& what, double& value)
{
    // As the value is written before it is judged, it is usable only when the returned message is
    // empty. Infinity and NaN convert successfully and are stopped by isfinite.
    bool ok = false;
    value = parser.value(option).toDouble(&ok);
    if (ok && std::isfinite(value) && value > 0)
        return {};
    return QString("--%1 takes %2 above 0, not '%3'")
        .arg(option.names().first(), what, parser.value(option));
}

// The checked options on their way from ReportCommand to ReportOfFiles. A target or an element
// length of 0 means that it was not given, which is unambiguous because ReadPositive refuses 0.
struct ReportOptions
{
    int Region;
    double TargetKHz, ElementMetres;
    std::vector<double> MarkersKHz;
    std::optional<Feedline> Line;
    QString Note;
};

// The first file is the report's sweep; the others are drawn beside it, labelled by name.
ShareReport ReportOfFiles(const QStringList& files, const ReportOptions& options)
{
    ShareReport report;
    report.Version = TAVRIK_VERSION;
    report.Region = options.Region;
    report.TargetKHz = options.TargetKHz;
    report.ElementMetres = options.ElementMetres;
    report.MarkersKHz = options.MarkersKHz;
    report.Note = options.Note;
    // The order of the names on the command line matters, since the first becomes the main sweep.
    // A file that cannot be read ends the whole report by a Failure, unlike the text report, which
    // goes on to the next file.
    for (int i = 0; i < files.size(); ++i) {
        std::vector<AnalysisPoint> points = AnalysisPointsOf(ReadSweepFile(files[i].toStdString()));
        // Each file goes through the same line, so the main sweep and the traces beside it are all
        // seen from the antenna's end.
        if (options.Line)
            points = AntennaSide(*options.Line, points);
        if (i == 0) {
            report.Current = std::move(points);
            report.Source = QFileInfo(files[i]).fileName();
            // The report is dated by the file's last change, not by the moment the report is made.
            report.TimeMs = QFileInfo(files[i]).lastModified().toMSecsSinceEpoch();
        } else if (report.Traces.size() < 12) {
            report.Traces.push_back({QFileInfo(files[i]).fileName(), std::move(points)});
        } else {
            throw Failure("a report draws at most 12 files beside its sweep");
        }
    }
    // Tells the reader of the report that the figures are not those at the instrument, and through
    // which line they were converted.
    if (options.Line) {
        report.AntennaSide = true;
        report.Feedline = FeedlineWords(*options.Line);
    }
    return report;
}

} // namespace

// After the options are checked the method takes one of two ways. With --html or --pdf, all files
// go into a single ShareReport, which is saved to one or both outputs, and the method returns
// there. Otherwise each file is read, analysed and printed by itself, as JSON or a table, and a
// file that fails does not stop the rest.
int ReportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "Sweep files (.s1p, .csv, .txt).", "FILE...");
    const QCommandLineOption json("json", "One JSON object per file, each on its own line.");
    const QCommandLineOption bands(
        "bands", "How much of each amateur band in the sweep lies under SWR 2 (key \"bands\").");
    const QCommandLineOption region(
        "region",
        "The IARU region of the band plan, for --bands and for the default target of "
        "--element: 1 (default), 2 or 3.",
        "N");
    const QCommandLineOption at(
        "at", "SWR, R and X at these frequencies, linear between points (key \"at\").", "KHZ,...");
    const QCommandLineOption target(
        "target",
        "The frequency the antenna is cut for, in kHz: how far the resonance nearest it lies, "
        "and by how many percent to shorten or lengthen the element (key \"advice\").",
        "KHZ");
    const QCommandLineOption element(
        "element",
        "The length of the whole element in metres, to give the cut in centimetres as well; "
        "without --target, the target is the middle of the ham band nearest the resonance.",
        "M");
    const QCommandLineOption feedline = FeedlineOption();
    const QCommandLineOption html(
        "html",
        "Writes one self-contained HTML file to share: the chart, the Smith chart, the figures "
        "and the --at frequencies as markers; the first FILE is the sweep, the others are drawn "
        "beside it.",
        "OUT");
    const QCommandLineOption pdf("pdf", "The same report as an A4 PDF.", "OUT");
    const QCommandLineOption note("note", "A note for the report to carry (with --html, --pdf).",
                                  "TEXT");
    const QCommandLineOption language(
        "language", "The language of --html and --pdf: en (the default) or ru.", "en|ru");
    parser.addOptions(
        {json, bands, region, at, target, element, feedline, html, pdf, note, language});
    if (const int status =
            Parse(parser, arguments,
                  {"report FILE... [--json] [--bands] [--region 1|2|3] [--at KHZ,...] "
                   "[--target KHZ] [--element M] [--feedline SPEC]",
                   "report FILE... --html OUT.html [--pdf OUT.pdf] [--note TEXT] [options]"},
                  "Resonances, minimum SWR and the SWR 2 and 1.5 bandwidths of sweep "
                  "files; with --bands the band coverage, with --at the values at "
                  "given frequencies, with --target how much to cut; with --feedline all of "
                  "it at the antenna's end of the line.");
        status >= 0)
        return status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return Usage("report takes at least one file");
    int regionNumber = DefaultRegion;
    if (parser.isSet(region)) {
        const QString value = parser.value(region);
        // Compared as text, so "01" or "2.0" is refused, and the conversion to a number below
        // cannot fail.
        if (value != "1" && value != "2" && value != "3")
            return Usage(QString("--region takes 1, 2 or 3, not '%1'").arg(value));
        // The default target is a ham band's middle, by the region's plan.
        if (!parser.isSet(bands) && !(parser.isSet(element) && !parser.isSet(target)) &&
            !parser.isSet(html) && !parser.isSet(pdf))
            return Usage("--region is for --bands, --html or --pdf, or for --element without "
                         "--target");
        regionNumber = value.toInt();
    }
    // Zero stands for not given in both, and the code further down tests for a value above 0.
    double targetKHz = 0, elementMetres = 0;
    if (parser.isSet(target))
        if (const QString bad = ReadPositive(parser, target, "one frequency in kHz", targetKHz);
            !bad.isEmpty())
            return Usage(bad);
    if (parser.isSet(element))
        if (const QString bad =
                ReadPositive(parser, element, "the element's length in metres", elementMetres);
            !bad.isEmpty())
            return Usage(bad);
    // Either option asks for advice: --target alone gives a percentage, and --element alone uses a
    // default target.
    const bool advise = parser.isSet(target) || parser.isSet(element);
    std::vector<double> atKHz;
    if (const QString message = ReadFrequencies(parser.values(at), atKHz); !message.isEmpty())
        return Usage(message);
    std::optional<Feedline> line;
    if (const QString bad = ReadFeedline(parser, feedline, line); !bad.isEmpty())
        return Usage(bad);
    // This branch ends in a return, so none of the text report's code below runs when a file to
    // share is asked for.
    if (parser.isSet(html) || parser.isSet(pdf)) {
        if (parser.isSet(json))
            return Usage("--json is for the text report, not for --html or --pdf");
        // The size is counted in QString's 16-bit units, so a character outside the basic plane,
        // such as an emoji, counts as two.
        if (parser.isSet(note) && parser.value(note).size() > 4000)
            return Usage("--note takes at most 4000 characters");
        const QString speech = parser.isSet(language) ? parser.value(language) : "en";
        if (speech != "en" && speech != "ru")
            return Usage(QString("--language takes en or ru, not '%1'").arg(speech));
        // The texts are switched before the report is built, so its words and the error messages
        // that follow are in the chosen language.
        if (speech == "en")
            UseEnglishTexts();
        // One file by two names (a link to the folder) is one file too.
        auto place = [](const QString& path) {
            const QFileInfo file(path);
            return QFileInfo(file.absolutePath()).canonicalFilePath() + "/" + file.fileName();
        };
        if (parser.isSet(html) && parser.isSet(pdf) &&
            place(parser.value(html)) == place(parser.value(pdf)))
            return Usage("--html and --pdf name one file: give each its own");
        // Each output is compared with all the sweeps, so that a report cannot be written over one
        // of its own inputs.
        for (const QCommandLineOption* out : {&html, &pdf})
            if (parser.isSet(*out))
                if (const QString bad =
                        SameAsInput("--" + out->names().first(), parser.value(*out), files);
                    !bad.isEmpty())
                    return Usage(bad);
        ReportOptions options{regionNumber, targetKHz, elementMetres,
                              atKHz,        line,      parser.value(note)};
        try {
            // The report is built once and serves both outputs. All the sweeps are read before the
            // first save, so an unreadable one leaves no output behind; a failure while saving the
            // PDF comes after the HTML is already written.
            const ShareReport report = ReportOfFiles(files, options);
            if (parser.isSet(html))
                SaveReport(parser.value(html), ReportHtml(report).toUtf8());
            if (parser.isSet(pdf))
                SaveReport(parser.value(pdf), ReportPdf(report));
        } catch (const Failure& failure) {
            return Failed(failure.Message());
        }
        return 0;
    }
    // Reached only without --html and --pdf, where neither option would have any effect. With both
    // given, the message names --note.
    if (parser.isSet(note) || parser.isSet(language))
        return Usage(
            QString("--%1 is for --html or --pdf").arg(parser.isSet(note) ? "note" : "language"));
    // Stays 0 if each file succeeds. A failure sets it and the loop goes on, so one bad file among
    // several still gives a failing exit status at the end.
    int status = 0;
    for (const QString& file : files) {
        try {
            std::vector<AnalysisPoint> points = AnalysisPointsOf(ReadSweepFile(file.toStdString()));
            // Counted before AntennaSide replaces the points, so the figure speaks of the
            // measurement and not of the conversion through the line.
            const auto faults = std::count_if(points.begin(), points.end(),
                                              [](const AnalysisPoint& p) { return p.R < 0; });
            // The warning goes through Err and the results through Out, so the JSON lines are not
            // mixed with it.
            if (faults > 0)
                Err(QString("%1: %2: %3 of %4 points read R below %5 ohm: a fault of the "
                            "instrument's calibration; they are left out\n")
                        .arg(Program, file)
                        .arg(faults)
                        .arg(points.size())
                        .arg(MeasuredRNoiseOhms));
            if (line)
                points = AntennaSide(*line, points);
            const SweepAnalysis analysis = Analyse(points);
            // Worked out anew for each file, since without --target it depends on that file's own
            // resonance and on the region's plan.
            const double aim = targetKHz > 0 ? targetKHz : DefaultTargetKHz(analysis, regionNumber);
            // Computed for each file, but shown only if advice was asked for.
            const CutAdvice advice = AdviceFor(analysis, aim, elementMetres);
            const std::vector<BandCoverage> coverage = parser.isSet(bands)
                                                           ? CoverageOf(analysis, regionNumber)
                                                           : std::vector<BandCoverage>{};
            if (parser.isSet(json)) {
                QJsonObject report{{"file", file}};
                if (parser.isSet(bands))
                    report.insert("bands", BandsJson(coverage));
                if (parser.isSet(at))
                    report.insert("at", ValuesAtJson(points, atKHz));
                // The flag says whether a length was given, without which a cut cannot be told in
                // centimetres.
                if (advise)
                    report.insert("advice", AdviceJson(advice, elementMetres > 0));
                if (line) {
                    report.insert("feedline", FeedlineJson(*line));
                    // Counted on the converted points. A file that measured well can still have
                    // such points here, when the line described does not agree with the real one.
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
                    // Puts the feedline's lines right after the first line break. If the table had
                    // no line break, indexOf would give -1 and the text would go in at the very
                    // start.
                    text.insert(text.indexOf('\n') + 1, feed);
                }
                if (advise)
                    text += AdviceTable(advice, aim);
                if (parser.isSet(bands))
                    text += BandsTable(coverage);
                // Takes the same points as the analysis, so with --feedline these values too are
                // those at the antenna's end.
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
