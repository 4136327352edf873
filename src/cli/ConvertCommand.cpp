// tavrik-cli convert: a sweep file into another format.
#include <QFileInfo>
#include <cmath>
#include <optional>

#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Feedline.h"
#include "Figures.h"
#include "Reports.h"
#include "SweepFiles.h"

int ConvertCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("IN", "The sweep file to read (.s1p, .csv, .txt).");
    parser.addPositionalArgument("OUT", "The file to write, its format by its extension.");
    const QCommandLineOption feedline = FeedlineOption();
    parser.addOption(feedline);
    if (const int status = Parse(parser, arguments, {"convert [--feedline SPEC] IN OUT"},
                                 "Turns a sweep file into another format; with --feedline, into "
                                 "the sweep at the antenna's end of the line.");
        status >= 0)
        return status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return Usage("convert takes two files, IN and OUT");
    try {
        FormatForPath(files[1].toStdString());
    } catch (const Failure& failure) {
        return Usage(QString::fromStdString(failure.Message()));
    }
    if (const QString bad = SameAsInput("OUT", files[1], {files[0]}); !bad.isEmpty())
        return Usage(bad);
    std::optional<Feedline> line;
    if (const QString bad = ReadFeedline(parser, feedline, line); !bad.isEmpty())
        return Usage(bad);
    try {
        std::vector<FilePoint> points = ReadSweepFile(files[0].toStdString());
        if (line) {
            const std::vector<AnalysisPoint> antenna = AntennaSide(*line, AnalysisPointsOf(points));
            // No file gets figures that no load can have.
            if (const QString why = ImpossibleAtAntenna(antenna); !why.isEmpty())
                return Failed((why + "; nothing was written").toStdString());
            // The frequencies stay as read, exact in Hz.
            for (size_t i = 0; i < points.size(); ++i) {
                points[i].Swr = antenna[i].Swr;
                points[i].R = antenna[i].R;
                points[i].X = antenna[i].X;
            }
        }
        // A .csv keeps ten significant digits: R, X and SWR worked out through a reflection
        // (a .s1p's, a line's) carry binary noise below that (3.000000000006842).
        // The sweep was measured when its file says, else when that file was written: a
        // conversion is no new measurement.
        std::time_t measured = MeasuredTimeOfFile(files[0].toStdString());
        if (measured < 0)
            measured = QFileInfo(files[0]).lastModified().toSecsSinceEpoch();
        WriteSweepFile(files[1].toStdString(), points, ProgramLine(), 10, measured);
        return 0;
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}
