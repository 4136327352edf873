// What every tavrik-cli command shares: messages, option values and the checked output.
#include "CliCommon.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Failure.h"
#include "PortNames.h"

const char* const Program = "tavrik-cli";

namespace {

[[noreturn]] void OutputFailed(int error)
{
    throw Failure(std::string("cannot write standard output: ") + std::strerror(error));
}

} // namespace

void Out(const std::string& bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        OutputFailed(errno ? errno : EIO);
    if (std::fflush(stdout) != 0)
        OutputFailed(errno ? errno : EIO);
}

void Out(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    Out(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool CloseStandardOutput()
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (flushed && closed)
        return true;
    Err(QString("%1: cannot write standard output: %2\n")
            .arg(Program, std::strerror(!flushed && error ? error
                                        : errno           ? errno
                                                          : EIO)));
    return false;
}

void Err(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

int Usage(const QString& message)
{
    Err(QString("%1: %2\nTry '%1 --help'.\n").arg(Program, message));
    return 2;
}

int Failed(const std::string& message)
{
    Err(QString("%1: %2\n").arg(Program, QString::fromStdString(message)));
    return 1;
}

int Parse(QCommandLineParser& parser, const QStringList& arguments, const QString& usage)
{
    parser.setApplicationDescription(usage);
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    parser.addOption(help);
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        try {
            Out(parser.helpText());
        } catch (const Failure& failure) {
            return Failed(failure.Message());
        }
        return 0;
    }
    return -1;
}

QString ReadSeconds(const QString& option, const QString& text, double& seconds, double least)
{
    bool ok = false;
    seconds = text.toDouble(&ok);
    if (ok && seconds >= least && seconds <= MaxTimerSeconds)
        return {};
    // Under `least`, a silence is no silence: the timer would end a sweep between two bytes.
    if (ok && seconds > 0 && seconds < least)
        return QString("%1 takes at least %2 s").arg(option).arg(least);
    return QString("%1 takes a number of seconds above 0 and at most %2")
        .arg(option)
        .arg(MaxTimerSeconds);
}

QString ReadConfig(const QCommandLineParser& parser, const QCommandLineOption& option,
                   std::string& path)
{
    if (!parser.isSet(option)) {
        path = SettingsFilePath();
        return {};
    }
    const QString named = parser.value(option);
    if (!QFileInfo(named).isFile())
        return QString("the settings file '%1' does not exist").arg(named);
    path = named.toStdString();
    return {};
}

QCommandLineOption FeedlineOption()
{
    QString cables;
    for (const Cable& cable : Cables())
        cables += (cables.isEmpty() ? "" : ", ") + QString::fromUtf8(cable.Name);
    return QCommandLineOption(
        "feedline",
        "The line between the analyser and the antenna, to see the antenna's end: CABLE:METRES "
        "(" +
            cables + ") or z0=OHM,vf=FACTOR,length=METRES,loss=DB (dB per 100 m at 10 MHz).",
        "SPEC");
}

QString ReadFeedline(const QCommandLineParser& parser, const QCommandLineOption& option,
                     std::optional<Feedline>& line)
{
    line.reset();
    if (!parser.isSet(option))
        return {};
    try {
        line = ParseFeedline(parser.value(option).toStdString());
    } catch (const Failure& failure) {
        return "--feedline: " + QString::fromStdString(failure.Message());
    }
    return {};
}
