// tavrik-cli convert: a sweep file into another format.
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "SweepFiles.h"

int ConvertCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("IN", "The sweep file to read (.s1p, .csv, .txt).");
    parser.addPositionalArgument("OUT", "The file to write, its format by its extension.");
    if (const int status = Parse(parser, arguments,
                                 "Turns a sweep file into another format.\n\n"
                                 "tavrik-cli convert IN OUT");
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
    try {
        WriteSweepFile(files[1].toStdString(), ReadSweepFile(files[0].toStdString()),
                       ProgramLine());
        return 0;
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}
