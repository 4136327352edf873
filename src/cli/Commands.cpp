#include "Commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "AnalyserLink.h"
#include "Analysis.h"
#include "Failure.h"
#include "PortNames.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "TApdComPort.h"
#include "Version.h"

namespace {

const char* const Program = "tavrik-cli";

void Print(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
    std::fflush(to);
}

int Usage(const QString& message)
{
    Print(stderr, QString("%1: %2\nTry '%1 --help'.\n").arg(Program, message));
    return 2;
}

int Failed(const std::string& message)
{
    Print(stderr, QString("%1: %2\n").arg(Program, QString::fromStdString(message)));
    return 1;
}

// Parses `arguments` (the command's name first); returns -1 to go on, or the exit status.
int Parse(QCommandLineParser& parser, const QStringList& arguments, const QString& usage)
{
    parser.setApplicationDescription(usage);
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    parser.addOption(help);
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        Print(stdout, parser.helpText());
        return 0;
    }
    return -1;
}

bool Seconds(const QString& text, double& seconds)
{
    bool ok = false;
    seconds = text.toDouble(&ok);
    return ok && seconds > 0 && seconds < 1e7;
}

std::string BandCommandFor(const QString& label, char& command)
{
    std::string known;
    for (const BandCommand& band : BandCommands) {
        if (label.toStdString() == band.Label) {
            command = band.Command;
            return {};
        }
        known += std::string(known.empty() ? "" : ", ") + "\"" + band.Label + "\"";
    }
    return "unknown band \"" + label.toStdString() + "\"; the bands are " + known;
}

} // namespace

int RunCommandLine(const QStringList& arguments)
{
    const QString usage =
        QString("usage: %1 <command> [options]\n\n"
                "The analyser without the window.\n\n"
                "Commands:\n"
                "  sweep    measure a band and write the sweep to a file or standard output\n"
                "  convert  turn a sweep file into another format (.s1p, .csv, .txt)\n"
                "  report   resonances, minimum SWR and SWR bandwidths of sweep files\n\n"
                "'%1 <command> --help' describes a command.\n")
            .arg(Program);
    const QString command = arguments.value(1);
    if (command == "--version" || command == "-v") {
        Print(stdout, QString("%1 %2\n").arg(Program, TAVRIK_VERSION));
        return 0;
    }
    if (command == "--help" || command == "-h") {
        Print(stdout, usage);
        return 0;
    }
    const QStringList rest = arguments.mid(1);
    if (command == "sweep")
        return SweepCommand(rest);
    if (command == "convert")
        return ConvertCommand(rest);
    if (command == "report")
        return ReportCommand(rest);
    Print(stderr, usage);
    return command.isEmpty() ? 2 : Usage("unknown command '" + command + "'");
}

int SweepCommand(const QStringList& arguments)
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
    char commandByte = 0;
    if (const std::string bad = BandCommandFor(parser.value(band), commandByte); !bad.empty())
        return Usage(QString::fromStdString(bad));
    double idleSeconds = 0, timeoutSeconds = 0;
    if (!Seconds(parser.value(idle), idleSeconds))
        return Usage("--idle takes a number of seconds above 0");
    if (!Seconds(parser.value(timeout), timeoutSeconds))
        return Usage("--timeout takes a number of seconds above 0");
    const QString out = parser.value(output);
    const bool toStdout = out.isEmpty() || out == "-";
    if (!toStdout) {
        try {
            FormatForPath(out.toStdString());
        } catch (const Failure& failure) {
            return Usage(QString::fromStdString(failure.Message()));
        }
    }
    const std::string configFile =
        parser.isSet(config) ? parser.value(config).toStdString() : SettingsFilePath();

    try {
        TApdComPort com(configFile);
        const QString portText = parser.value(port);
        if (portText.startsWith('/')) {
            com.SetDevice(portText.toStdString());
        } else {
            bool ok = false;
            const int number = portText.toInt(&ok);
            if (!ok || number < 0 || number > 65535)
                return Usage("--port takes a device path or a port number 1..65535");
            if (number == 0)
                return Usage(
                    QString::fromStdString(NoChooserMessage(AvailableDevices(configFile))));
            com.SetComNumber(number);
        }
        com.FlushInPort();
        com.PutChar(commandByte);

        std::string received;
        std::string failure;
        QEventLoop loop;
        QTimer idleTimer, timeoutTimer, progressTimer;
        idleTimer.setSingleShot(true);
        idleTimer.setInterval(static_cast<int>(idleSeconds * 1000));
        timeoutTimer.setSingleShot(true);
        QElapsedTimer clock;
        clock.start();
        const bool terminal = isatty(STDERR_FILENO) != 0;
        const bool talk = !parser.isSet(quiet);
        auto progress = [&] {
            const size_t body =
                received.size() > SweepHeaderLength ? received.size() - SweepHeaderLength : 0;
            const size_t points = body > 0 ? (body - 1) / SweepRecordLength : 0;
            return QString("%1 bytes, %2 points, %3 s")
                .arg(received.size())
                .arg(points)
                .arg(clock.elapsed() / 1000);
        };
        QObject::connect(&com, &TApdComPort::Trigger, [&] {
            received += com.GetBlock(com.InBuffUsed());
            // A header and at least one whole record: from then on, silence ends the sweep.
            if (received.size() > SweepHeaderLength + SweepRecordLength)
                idleTimer.start();
        });
        QObject::connect(&com, &TApdComPort::Failed, [&](const QString& message) {
            failure = message.toStdString();
            loop.exit(1);
        });
        QObject::connect(&idleTimer, &QTimer::timeout, [&] { loop.exit(0); });
        QObject::connect(&timeoutTimer, &QTimer::timeout, [&] {
            failure = "no complete sweep from " + com.DevicePath() + " within " +
                      QString::number(timeoutSeconds).toStdString() + " s (" +
                      std::to_string(received.size()) +
                      " bytes received); check the port, the cable and the analyser's power";
            loop.exit(1);
        });
        QObject::connect(&progressTimer, &QTimer::timeout,
                         [&] { Print(stderr, "\r" + progress() + "   "); });
        timeoutTimer.start(static_cast<int>(timeoutSeconds * 1000));
        if (talk && terminal)
            progressTimer.start(250);
        const int ended = loop.exec();
        progressTimer.stop();
        if (talk)
            Print(stderr, (terminal ? "\r" : "") + progress() + "   \n");
        if (ended != 0)
            return Failed(failure);

        SweepStore store;
        store.BeginSweep();
        const int count = ParseSweep(received, store);
        const std::vector<FilePoint> points = FilePointsOf(store.CurrentSweep, count);
        if (toStdout)
            Print(stdout, QString::fromStdString(CsvTextOf(points)));
        else
            WriteSweepFile(out.toStdString(), points, ProgramLine());
        return 0;
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}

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

namespace {

// Plain numbers for JSON: integers without a fraction, others to a tenth of a hertz.
QString JsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 12);
}

QString JsonString(const QString& text)
{
    QString out = "\"";
    for (const QChar c : text) {
        if (c == '"' || c == '\\')
            out += '\\' + QString(c);
        else if (c.unicode() < 0x20)
            out += QString("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
        else
            out += c;
    }
    return out + "\"";
}

QString ReportJson(const QString& file, const SweepAnalysis& a)
{
    QStringList resonances, ranges;
    for (double f : a.ResonancesKHz)
        resonances << JsonNumber(f);
    for (const SwrRange& r : a.Ranges)
        ranges << QString("{\"swr_max\": %1, \"from_khz\": %2, \"to_khz\": %3, \"width_khz\": %4, "
                          "\"open_low\": %5, \"open_high\": %6}")
                      .arg(r.SwrMax, 0, 'f', 1)
                      .arg(JsonNumber(r.FromKHz), JsonNumber(r.ToKHz), JsonNumber(r.WidthKHz()),
                           r.OpenLow ? "true" : "false", r.OpenHigh ? "true" : "false");
    const QString minimum = a.MinimumIndex < 0
                                ? "null"
                                : QString("{\"swr\": %1, \"frequency_khz\": %2}")
                                      .arg(JsonNumber(a.MinimumSwr), JsonNumber(a.MinimumKHz));
    return QString("{\"file\": %1, \"points\": %2, \"start_khz\": %3, \"stop_khz\": %4, "
                   "\"min_swr\": %5, \"resonances_khz\": [%6], \"bandwidths\": [%7]}\n")
        .arg(JsonString(file))
        .arg(a.Points)
        .arg(JsonNumber(a.StartKHz), JsonNumber(a.StopKHz), minimum, resonances.join(", "),
             ranges.join(", "));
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
            Print(stdout,
                  parser.isSet(json) ? ReportJson(file, analysis) : ReportTable(file, analysis));
        } catch (const Failure& failure) {
            status = Failed(failure.Message());
        }
    }
    return status;
}
