// tavrik-cli sweep: one band measured and written.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "AnalyserLink.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Platform.h"
#include "PortNames.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "TApdComPort.h"

namespace {

struct SweepOptions
{
    QString Port;
    char Command = 0;
    QString Output; // empty: CSV on standard output
    double IdleSeconds = 2;
    double TimeoutSeconds = 900;
    std::string Config;
    bool Quiet = false;
};

QString BandCommandFor(const QString& label, char& command)
{
    QStringList known;
    for (const BandCommand& band : BandCommands) {
        if (label.toStdString() == band.Label) {
            command = band.Command;
            return {};
        }
        known << QString("\"%1\"").arg(QString::fromUtf8(band.Label));
    }
    return QString("unknown band \"%1\"; the bands are %2").arg(label, known.join(", "));
}

// Fills `o` from the arguments; returns -1 to go on, or the exit status.
int ParseSweepOptions(const QStringList& arguments, SweepOptions& o)
{
    QCommandLineParser parser;
    const QCommandLineOption port(
        "port",
        "The analyser's port: a device path, or a port number named in the \"ports\" "
        "section of the settings file (otherwise /dev/ttyS<n-1>).",
        "PORT");
    const QCommandLineOption band("band",
                                  "The band label, as in the window: \"20 m\", "
                                  "\"1-10 MHz\", \"Заданный\", ...",
                                  "LABEL");
    const QCommandLineOption output(
        "output",
        "The file to write, its format by its extension (.s1p, .csv, .txt); '-' or "
        "none: CSV on standard output.",
        "FILE");
    const QCommandLineOption idle("idle", "Seconds of silence that end the sweep (default 2).",
                                  "SECONDS", "2");
    const QCommandLineOption timeout(
        "timeout", "Seconds after which a sweep that has not ended fails (default 900).", "SECONDS",
        "900");
    const QCommandLineOption config("config", "The settings file with the \"ports\" section.",
                                    "FILE");
    const QCommandLineOption quiet({"q", "quiet"}, "Nothing but errors on standard error.");
    parser.addOptions({port, band, output, idle, timeout, config, quiet});
    if (const int status =
            Parse(parser, arguments,
                  "Measures one band and writes the sweep.\n\n"
                  "tavrik-cli sweep --port PORT --band LABEL [--output FILE] [options]");
        status >= 0)
        return status;
    if (!parser.positionalArguments().isEmpty())
        return Usage("unexpected argument '" + parser.positionalArguments().first() + "'");
    if (!parser.isSet(port) || !parser.isSet(band))
        return Usage("sweep needs --port and --band");
    if (const QString bad = BandCommandFor(parser.value(band), o.Command); !bad.isEmpty())
        return Usage(bad);
    if (const QString bad = ReadSeconds("--idle", parser.value(idle), o.IdleSeconds);
        !bad.isEmpty())
        return Usage(bad);
    if (const QString bad = ReadSeconds("--timeout", parser.value(timeout), o.TimeoutSeconds);
        !bad.isEmpty())
        return Usage(bad);
    if (const QString bad = ReadConfig(parser, config, o.Config); !bad.isEmpty())
        return Usage(bad);
    o.Port = parser.value(port);
    o.Quiet = parser.isSet(quiet);
    o.Output = parser.value(output) == "-" ? QString() : parser.value(output);
    if (!o.Output.isEmpty()) {
        try {
            FormatForPath(o.Output.toStdString());
        } catch (const Failure& failure) {
            return Usage(QString::fromStdString(failure.Message()));
        }
    }
    return -1;
}

// Opens the port the options name; returns -1 to go on, or the usage status.
int ChoosePort(TApdComPort& com, const SweepOptions& o)
{
    if (o.Port.startsWith('/')) {
        com.SetDevice(o.Port.toStdString());
        return -1;
    }
    bool ok = false;
    const int number = o.Port.toInt(&ok);
    if (!ok || number < 0 || number > 65535)
        return Usage("--port takes a device path or a port number 1..65535");
    if (number == 0)
        return Usage(QString::fromStdString(NoChooserMessage(AvailableDevices(o.Config))));
    com.SetComNumber(number);
    return -1;
}

// How one sweep's reception ended.
enum class Ending { Silence, Lost, TimedOut };

// The points read, written where the options say; returns where that was.
std::string WritePoints(const SweepOptions& o, const std::vector<SweepPoint>& points)
{
    const std::vector<FilePoint> file = FilePointsOf(points);
    if (o.Output.isEmpty()) {
        Out(CsvTextOf(file));
        return "standard output";
    }
    WriteSweepFile(o.Output.toStdString(), file, ProgramLine());
    return o.Output.toStdString();
}

std::string Points(size_t n)
{
    return std::to_string(n) + (n == 1 ? " point" : " points");
}

int RunSweep(const SweepOptions& o)
{
    TApdComPort com(o.Config);
    if (const int status = ChoosePort(com, o); status >= 0)
        return status;
    com.FlushInPort();
    com.PutChar(o.Command);

    SweepStreamReader reader;
    long long received = 0;
    QEventLoop loop;
    QTimer idleTimer, timeoutTimer, progressTimer;
    idleTimer.setSingleShot(true);
    idleTimer.setInterval(static_cast<int>(o.IdleSeconds * 1000));
    timeoutTimer.setSingleShot(true);
    QElapsedTimer clock;
    clock.start();
    const bool terminal = StandardErrorIsTerminal();
    auto progress = [&] {
        return QString("%1 bytes, %2 points, %3 s")
            .arg(received)
            .arg(reader.Points().size())
            .arg(clock.elapsed() / 1000);
    };
    auto take = [&] {
        const std::string bytes = com.GetBlock(com.InBuffUsed());
        received += static_cast<long long>(bytes.size());
        reader.Feed(bytes);
    };
    QObject::connect(&com, &TApdComPort::Trigger, [&] {
        take();
        if (reader.Underway())
            idleTimer.start();
    });
    QObject::connect(&com, &TApdComPort::Failed,
                     [&] { loop.exit(static_cast<int>(Ending::Lost)); });
    QObject::connect(&idleTimer, &QTimer::timeout,
                     [&] { loop.exit(static_cast<int>(Ending::Silence)); });
    QObject::connect(&timeoutTimer, &QTimer::timeout,
                     [&] { loop.exit(static_cast<int>(Ending::TimedOut)); });
    QObject::connect(&progressTimer, &QTimer::timeout, [&] { Err("\r" + progress() + "   "); });
    timeoutTimer.start(static_cast<int>(o.TimeoutSeconds * 1000));
    if (!o.Quiet && terminal)
        progressTimer.start(250);
    const auto ending = static_cast<Ending>(loop.exec());
    progressTimer.stop();
    take(); // what the port kept when it was lost
    if (!o.Quiet)
        Err((terminal ? "\r" : "") + progress() + "   \n");

    const size_t n = reader.Points().size();
    if (ending == Ending::TimedOut && n > 0)
        return Failed("the sweep from " + com.DevicePath() + " did not end within " +
                      QString::number(o.TimeoutSeconds).toStdString() + " s; the " + Points(n) +
                      " received were written to " + WritePoints(o, reader.Points()));
    if (ending == Ending::TimedOut)
        return Failed("no complete sweep from " + com.DevicePath() + " within " +
                      QString::number(o.TimeoutSeconds).toStdString() + " s (" +
                      std::to_string(received) +
                      " bytes received); check the port, the cable and the analyser's power");
    if (reader.FailedAt() == 0)
        return Failed("the sweep's header does not convert (" + reader.FailureMessage() +
                      "); nothing was written");
    if (ending == Ending::Lost && n == 0)
        return Failed("the analyser on " + com.DevicePath() + " was lost after " +
                      std::to_string(received) +
                      " bytes (unplugged or not answering), before any point was complete; "
                      "nothing was written");
    if (n == 0)
        return Failed("record 1 of the sweep does not convert (" + reader.FailureMessage() +
                      "); nothing was written");
    const std::string where = WritePoints(o, reader.Points());
    if (ending == Ending::Lost)
        return Failed("the analyser on " + com.DevicePath() + " was lost after " +
                      std::to_string(received) + " bytes (unplugged or not answering); the " +
                      Points(n) + " completed before the loss were written to " + where);
    if (reader.FailedAt() > 0)
        return Failed("record " + std::to_string(reader.FailedAt()) +
                      " of the sweep does not convert (" + reader.FailureMessage() + "); the " +
                      Points(n) + " before it were written to " + where);
    return 0;
}

} // namespace

int SweepCommand(const QStringList& arguments)
{
    SweepOptions options;
    if (const int status = ParseSweepOptions(arguments, options); status >= 0)
        return status;
    try {
        return RunSweep(options);
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}
