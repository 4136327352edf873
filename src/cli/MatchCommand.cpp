// tavrik-cli match: the L networks that match a sweep's load to 50 ohm at one frequency.
#include <cmath>
#include <optional>
#include <vector>

#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Feedline.h"
#include "Interpolate.h"
#include "Matching.h"
#include "Reports.h"
#include "SweepFiles.h"

// Options are checked first, so a usage mistake returns through Usage before the sweep file is
// opened. The sweep then passes through AntennaSide if a feedline was given, the requested
// frequency is checked against its range, and MatchSweep does the matching. One SweepMatch feeds
// either the JSON or the table. A Failure thrown inside the try block becomes the exit status
// through Failed.
int MatchCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "The sweep file (.s1p, .csv, .txt).");
    const QCommandLineOption at(
        "at", "The frequency to match at, in kHz; the load there is linear between points.", "KHZ");
    const QCommandLineOption json("json", "One JSON object, values in henries and farads.");
    const QCommandLineOption feedline = FeedlineOption();
    parser.addOptions({at, json, feedline});
    if (const int status =
            Parse(parser, arguments, {"match FILE --at KHZ [--feedline SPEC] [--json]"},
                  "The L networks of one series and one shunt part that match the load to "
                  "50 ohm at one frequency, with the SWR 2 bandwidth each would give.");
        status >= 0)
        return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return Usage("match takes one file");
    if (!parser.isSet(at))
        return Usage("match needs --at, the frequency in kHz");
    bool ok = false;
    const double khz = parser.value(at).toDouble(&ok);
    if (!ok || !std::isfinite(khz) || !(khz > 0))
        return Usage(
            QString("--at takes one frequency in kHz above 0, not '%1'").arg(parser.value(at)));
    std::optional<Feedline> line;
    if (const QString bad = ReadFeedline(parser, feedline, line); !bad.isEmpty())
        return Usage(bad);
    try {
        std::vector<AnalysisPoint> points = AnalysisPointsOf(ReadSweepFile(files[0].toStdString()));
        // The line is taken off before interpolating, so the check and the match below both work
        // on the load at the antenna's end.
        if (line)
            points = AntennaSide(*line, points);
        // A frequency beyond the sweep's ends is refused rather than extrapolated; the message
        // quotes the first and last points as the limits.
        if (!InterpolateAt(points, khz).Inside)
            return Usage(QString("--at %1 kHz lies outside the sweep, %2-%3 kHz")
                             .arg(QString::number(khz, 'g', 12),
                                  QString::number(points.front().KHz, 'g', 12),
                                  QString::number(points.back().KHz, 'g', 12)));
        const SweepMatch match = MatchSweep(points, khz);
        if (parser.isSet(json))
            Out(MatchJson(match, line));
        else
            Out(MatchTable(files[0], match, line));
        return 0;
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}
