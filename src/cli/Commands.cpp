// tavrik-cli: the command named first picks the command that runs.
#include "Commands.h"

#include "CliCommon.h"
#include "Failure.h"
#include "Version.h"

namespace {

// Picks a command by the word after the program's name and hands back its exit status. Version and
// help are answered here, under a catch of their own, because Out throws when standard output
// fails. The command functions run outside that catch and get the arguments from their own name
// on. RunCommandLine wraps this and closes standard output last.
int Dispatch(const QStringList& arguments)
{
    const QString usage =
        QString("Usage: %1 COMMAND [options]\n\n"
                "The analyser without the window.\n\n"
                "Commands:\n"
                "  sweep    measure a band and write the sweep to a file or standard output\n"
                "  convert  turn a sweep file into another format (.s1p, .csv, .txt)\n"
                "  report   resonances, minimum SWR, SWR bandwidths and cut advice of sweep "
                "files\n"
                "  match    L networks that match the load to 50 ohm at one frequency\n"
                "  survey   sweep every ham band in turn and say how much of each is matched\n"
                "  cable    a coax's length, velocity factor, loss and impedance from two sweeps\n"
                "  serve    sweep a band again and again and serve it to a phone's browser\n"
                "  journal  the sweeps kept: list, show, export, import, trend, note, remove\n"
                "  model    an antenna's NEC model through nec2c, fitted to a sweep\n\n"
                "'%1 COMMAND --help' describes a command.\n")
            .arg(Program);
    // value() gives an empty string when no command was typed, which falls through to the usage
    // text at the end.
    const QString command = arguments.value(1);
    try {
        if (command == "--version" || command == "-v") {
            Out(QString("%1 %2\n").arg(Program, TAVRIK_VERSION));
            return 0;
        }
        if (command == "--help" || command == "-h") {
            Out(usage);
            return 0;
        }
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
    // The command's name stays in front, as Parse expects: "tavrik-cli report a.s1p" passes on
    // "report", "a.s1p".
    const QStringList rest = arguments.mid(1);
    if (command == "sweep")
        return SweepCommand(rest);
    if (command == "convert")
        return ConvertCommand(rest);
    if (command == "report")
        return ReportCommand(rest);
    if (command == "match")
        return MatchCommand(rest);
    if (command == "survey")
        return SurveyCommand(rest);
    if (command == "cable")
        return CableCommand(rest);
    if (command == "serve")
        return ServeCommand(rest);
    if (command == "journal")
        return JournalCommand(arguments.mid(1));
    if (command == "model")
        return ModelCommand(rest);
    // Goes to standard error, so a pipe reading the output gets nothing. The unknown name comes
    // last, where it is seen below the long text.
    Err(usage);
    if (!command.isEmpty())
        Err(QString("%1: unknown command '%2'\n").arg(Program, command));
    return 2;
}

} // namespace

int RunCommandLine(const QStringList& arguments)
{
    // The close comes after the command has ended and runs whatever the status. A command's own 1
    // or 2 is kept; a 0 turns into 1 if the close fails.
    const int status = Dispatch(arguments);
    // Output lost in the last buffer is a failure too.
    if (!CloseStandardOutput() && status == 0)
        return 1;
    return status;
}
