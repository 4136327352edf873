// What every tavrik-cli command shares: messages, option values and the checked output.
#include "CliCommon.h"

#include <QCoreApplication>
#include <QTranslator>

#include "Journal.h"
#include "JournalKeeper.h"
#include "JournalSettings.h"
#include "TIniFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "Failure.h"
#include "Platform.h"
#include "PortNames.h"
#include "TApdComPort.h"

// Carries a command from its argument list to its checked output. Parse stores the command's name
// and usage forms in two file-level variables that Usage prints later, so a usage error raised
// before Parse shows the general form. ReadBand, ReadSeconds, ReadConfig and ReadFeedline return
// an empty string on success and a usage message otherwise, with the value in a reference
// parameter; Parse and ChoosePort return -1 to go on, or an exit status. Out throws Failure when a
// write is lost, while Err ignores its own errors. Usage, Failed and the keeper's messages pass
// through English, which rewrites Russian texts by an ordered table of patterns.
const char* const Program = "tavrik-cli";

namespace {

// Throws instead of returning a status, so that a caller's catch of Failure can turn lost output
// into status 1 through Failed.
[[noreturn]] void OutputFailed(int error)
{
    throw Failure(std::string("cannot write standard output: ") + std::strerror(error));
}

// The command that runs ("report"), empty before one is parsed, and its usage lines.
QString command;
QStringList synopses = {"COMMAND [options]"};

// The first form follows "Usage: " and later ones follow seven spaces, the same width, so the
// forms line up under one another.
QString UsageLines()
{
    QString text;
    for (const QString& synopsis : synopses)
        text += (text.isEmpty() ? "Usage: " : "       ") + QString(Program) + " " + synopsis + "\n";
    return text;
}

} // namespace

void Out(const std::string& bytes)
{
    // The C standard does not promise that a failed fwrite sets errno. Clearing it first keeps a
    // stale error out of the message, and EIO stands in when no reason was given.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        OutputFailed(errno ? errno : EIO);
    // A short write can sit in the buffer and look successful: on a full disk fwrite accepts the
    // bytes and the loss shows here. Without this flush the command would run on after its output
    // had failed.
    if (std::fflush(stdout) != 0)
        OutputFailed(errno ? errno : EIO);
}

void Out(const QString& text)
{
    // The output is UTF-8 whatever the locale. The length goes along with the pointer, so a NUL
    // inside the text does not cut it short.
    const QByteArray bytes = text.toUtf8();
    Out(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Ends the use of stdout for the process, even when the flush failed, so no Out may follow it.
bool CloseStandardOutput()
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // Saved before fclose, which may overwrite errno. The message below prefers this first error,
    // then the one fclose left, then EIO.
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
    // Results are dropped, since there is no further place to report them. The flush makes
    // progress and messages appear at once, in step with the flushed standard output.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

int Usage(const QString& message)
{
    // One arg() call puts in all three texts, so a "%1" inside the message, say from a file's
    // name, is not taken for a marker. After Parse has seen "report" the last line reads "Try
    // 'tavrik-cli report --help'."; before that the command's part is left out.
    Err(UsageLines() +
        QString("%1: %2\nTry '%1%3 --help'.\n")
            .arg(Program, English(message), command.isEmpty() ? QString() : " " + command));
    return 2;
}

int Failed(const std::string& message)
{
    Err(QString("%1: %2\n").arg(Program, QString::fromStdString(English(message))));
    return 1;
}

int Parse(QCommandLineParser& parser, const QStringList& arguments, const QStringList& forms,
          const QString& description)
{
    // Stored before parsing starts, because the usage errors below already print them.
    command = arguments.value(0);
    synopses = forms;
    parser.setApplicationDescription(description);
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    parser.addOption(help);
    // parse() reports errors to the caller, where process() would print them and end the program
    // itself. It skips the first argument as the program's name, which is why the command's name
    // must stand there. An unknown option wins over --help: both together give status 2.
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    // "--html --pdf x" would take "--pdf" for a file's name and write it.
    for (const QString& name : parser.optionNames())
        for (const QString& value : parser.values(name))
            if (value.startsWith("--") && name != "note" && name != "antenna") // free text
                return Usage(QString("%1%2 takes a value, not the option '%3' (a file whose name "
                                     "begins with -- is given as ./%3)")
                                 .arg(name.size() == 1 ? "-" : "--", name, value));
    // Help is checked ahead of what the command itself requires, so "--help" works without the
    // files or options it would otherwise demand.
    if (parser.isSet(help)) {
        try {
            // Qt's own first line names the program by its path.
            const QString qt = parser.helpText();
            // The text up to the first newline is cut off. Were there no newline, indexOf would
            // give -1 and mid(0) would keep the whole text.
            Out(UsageLines() + "\n" + qt.mid(qt.indexOf('\n') + 1) +
                "\nA file whose name begins with -- is given as ./--name.\n");
        } catch (const Failure& failure) {
            return Failed(failure.Message());
        }
        return 0;
    }
    // Negative, so it cannot be mistaken for an exit status: callers stop on any status >= 0,
    // which includes the 0 of a printed help.
    return -1;
}

// Must run before the output is opened, as opening it for writing could empty the input. The first
// input that matches is the one named.
QString SameAsInput(const QString& option, const QString& output, const QStringList& inputs)
{
    for (const QString& input : inputs)
        if (SameFile(output.toStdString(), input.toStdString()))
            return QString("%1 %2 is the file %3 that is read: nothing would be left of it; give "
                           "the output a file of its own")
                .arg(option, output, input);
    return {};
}

QString ReadSeconds(const QString& option, const QString& text, double& seconds, double least)
{
    bool ok = false;
    seconds = text.toDouble(&ok);
    // Both limits are included. The upper one is 2147483 s, or 2147483000 ms, just below the int
    // limit of 2147483647. "nan" converts but fails each comparison, and "inf" exceeds the limit,
    // so both reach the last message. With `least` 0.5, "0.2" gets the "at least" message, while
    // "0" and "-1" get the last one.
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
    // The default path is handed on without a check that the file exists; only a file named by the
    // user has to be there.
    if (!parser.isSet(option)) {
        path = SettingsFilePath();
        return {};
    }
    const QString named = parser.value(option);
    // isFile also refuses a directory. `path` keeps its old value when the name is refused.
    if (!QFileInfo(named).isFile())
        return QString("the settings file '%1' does not exist").arg(named);
    path = named.toStdString();
    return {};
}

QCommandLineOption FeedlineOption()
{
    // Joined from the cable table, so a cable added there shows up in the help without a change
    // here.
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
    // Emptied first, so that both a missing option and a text that cannot be parsed leave no line
    // from an earlier use.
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

namespace {

// The shared code's Russian messages that tavrik-cli can meet, as patterns (a message may hold
// another, as a file's path holds its reason) and their English; the more particular first.
const struct
{
    // A regular expression, not plain text: a literal dot, bracket or dollar sign needs a
    // backslash. It is not anchored, so it also matches in the middle of a longer message.
    const char* russian;
    // Here \1, \2 and so on put in the groups of the pattern, whose numbers must agree with it; a
    // dollar sign is plain text in a Qt replacement.
    const char* english;
} Translations[] = {
    {R"(Журнал (.*) поврежден или не является журналом \((.*)\): он отложен как (.*), начат новый)",
     R"(the journal \1 is damaged or no journal (\2): moved aside as \3, a new one begun)"},
    {R"(Журнал (.*) был поврежден \((.*)\): сохранено сканирований: (\d+), потеряно: (\d+); )"
     R"(поврежденный файл отложен как (.*))",
     R"(the journal \1 was damaged (\2): \3 sweeps saved, \4 lost; the damaged file moved )"
     R"(aside as \5)"},
    {R"(Журнал (.*) уже сохранен другой программой)",
     R"(the journal \1 was saved by another program already)"},
    {R"(Журнал (.*) поврежден и отложен как (.*); его сохраненные сканирования — в (.*))",
     R"(the journal \1 is damaged and was moved aside as \2; its saved sweeps are in \3)"},
    {R"(Журнал (.*) поврежден \((.*)\), и его сканирования не удалось сохранить: (.*))",
     R"(the journal \1 is damaged (\2) and its sweeps could not be saved: \3)"},
    {R"(Журнал (.*) поврежден \((.*)\), и его не удалось отложить в сторону)",
     R"(the journal \1 is damaged (\2) and could not be moved aside)"},
    {R"(Журнал (.*) записан более новой версией программы \(схема (\d+), эта знает до (\d+)\): )"
     R"(обновите программу)",
     R"(the journal \1 was written by a newer program (schema \2, this one knows up to \3): )"
     R"(update the program)"},
    {R"(В журнале нет сканирования (\d+))", R"(the journal has no sweep \1)"},
    {R"(Сканирование (\d+) в журнале повреждено: его точки не читаются)",
     R"(sweep \1 of the journal is damaged: its points cannot be read)"},
    {R"(У сканирования (\d+) нет байтов анализатора: оно взято из файла)",
     R"(sweep \1 has no bytes of the analyser: it was kept from a file)"},
    {"Журнал: сканирование не сохранено: ", "journal: the sweep was not kept: "},
    {"Журнал недоступен: нет драйвера SQLite", "the journal is unavailable: no SQLite driver"},
    {"установите пакет ", "install the package "},
    {R"(Журнала (.*) нет: в нем еще нет ни одного сканирования)",
     R"(there is no journal \1: no sweep was kept in it yet)"},
    {R"(Файл (.*) не журнал или поврежден: )", R"(the file \1 is no journal or is damaged: )"},
    {R"(Журнал (.*?): )", R"(journal \1: )"},
    {R"(Неизвестный формат файла (.*): ожидается расширение \.s1p, \.csv или \.txt)",
     R"(unknown file format of \1: the extension must be .s1p, .csv or .txt)"},
    {R"(Формат \.txt хранит частоту в целых кГц: точки (\d+) \((.*) Гц\) и (\d+) \((.*) Гц\) )"
     R"(совпали бы; сохраните в \.csv или \.s1p)",
     R"(the .txt format keeps frequencies in whole kHz: points \1 (\2 Hz) and \3 (\4 Hz) would )"
     R"(fall together; write .csv or .s1p instead)"},
    {"Не удалось прочитать файл ", "cannot read the file "},
    {"Не удалось записать файл ", "cannot write the file "},
    {R"(Файл (.*) слишком велик: допустимо не более 64 МБ)",
     R"(the file \1 is too large: 64 MB at most)"},
    {"это не обычный файл", "not a regular file"},
    {"канал никто не читает", "nobody reads the pipe"},
    {"это файл журнала ", "it is the journal's file "},
    {"Не удалось открыть порт ", "cannot open the port "},
    {"порт занят другой программой", "the port is in use by another program"},
    // The window's list of devices is no way for a command: --port names the device.
    {R"(\. Выберите порт 0, чтобы выбрать устройство из списка)",
     "; give --port the device path (such as /dev/ttyUSB0) instead"},
    {R"(Нет прав на устройство: добавьте пользователя в группу, которой принадлежит устройство )"
     R"(\(обычно dialout\): sudo usermod -aG dialout \$USER, затем войдите в систему заново)",
     R"(No permission on the device: add the user to the group that owns it (usually dialout): )"
     R"(sudo usermod -aG dialout $USER, then log in again)"},
    // The window's way out ("Старт" opens the port again) is no way for a command.
    {R"(Связь с портом (.*) потеряна: устройство отключено или не отвечает\. Принятые байты )"
     R"(сохранены; "Старт" откроет порт снова)",
     R"(the port \1 was lost: the device is unplugged or not answering)"},
    {"Порт 0 означает выбор порта, а выбирать здесь некому; последовательные устройства: нет",
     "port 0 means choosing a port, and there is no one here to choose; serial devices: none"},
    {"Порт 0 означает выбор порта, а выбирать здесь некому; последовательные устройства:",
     "port 0 means choosing a port, and there is no one here to choose; serial devices:"},
    {R"(Неизвестный код шага частоты '(.*)' в заголовке \(ожидается 1, 2, 3 или 4\))",
     R"(unknown frequency step code '\1' in the header (1, 2, 3 or 4 expected))"},
};

} // namespace

// Runs the patterns in table order, each over the result of those before it, so a captured reason
// that is still Russian can be translated by a later entry. "Не удалось прочитать файл a: это не
// обычный файл" becomes "cannot read the file a: это не обычный файл" and then "cannot read the
// file a: not a regular file". The order matters: if the short "Порт 0" entry came before the long
// one, the final "нет" would stay Russian.
QString English(const QString& message)
{
    // Compiled on the first call and kept. The language guarantees one initialisation even if two
    // threads come here at once, which matters because the journal keeper's messages are
    // translated on its own thread.
    static const std::vector<std::pair<QRegularExpression, QString>> patterns = [] {
        std::vector<std::pair<QRegularExpression, QString>> made;
        for (const auto& t : Translations)
            made.emplace_back(QRegularExpression(QString::fromUtf8(t.russian)),
                              QString::fromUtf8(t.english));
        return made;
    }();
    QString text = message;
    for (const auto& [pattern, english] : patterns)
        text.replace(pattern, english);
    return text;
}

std::string English(const std::string& message)
{
    return English(QString::fromStdString(message)).toStdString();
}

QString BandKey(QString spelling)
{
    // Spaces go from the middle too, so "20 M" and "20m" both give "20m".
    spelling = spelling.toLower().remove(QRegularExpression(R"(\s)"));
    // Digits alone are taken as metres: "20" becomes "20m", while "1-10" stays as it is because of
    // the dash.
    if (!spelling.isEmpty() && spelling.contains(QRegularExpression(R"(^\d+$)")))
        spelling += 'm';
    return spelling;
}

QString ReadBand(const QString& spelling, const BandCommand*& band)
{
    const auto key = BandKey;
    // The typed text and the labels go through the same BandKey, so they are compared in one form.
    // An empty or blank text gives an empty key, which is refused below.
    const QString wanted = key(spelling);
    QStringList known;
    for (const BandCommand& b : BandCommands) {
        const QString label = QString::fromUtf8(b.Label);
        // The band the analyser is told on its own keys: "Заданный" in the files, "Custom" in
        // the English window; both name it.
        const bool custom = b.Command == '3';
        if (!wanted.isEmpty() && (key(label) == wanted || (custom && wanted == "custom"))) {
            // Points into the shared band list, not to a copy; the caller must not free it.
            band = &b;
            return {};
        }
        known << (custom ? QString("'%1' (or 'Custom')").arg(label) : QString("'%1'").arg(label));
    }
    // Cleared so that a caller who overlooks the message does not go on with an earlier band.
    band = nullptr;
    return QString("unknown band '%1'; the bands are %2 (a ham band also as 20m or 20)")
        .arg(spelling, known.join(", "));
}

int ChoosePort(TApdComPort& com, const QString& port, const std::string& config)
{
    if (port.contains('/')) { // a path; a relative one made whole, as the port takes no other
        // Made absolute against the current directory, with links left unresolved, so a stable
        // link to a device keeps its name. A bare "ttyUSB0" has no slash and ends in the usage
        // message below.
        com.SetDevice(QFileInfo(port).absoluteFilePath().toStdString());
        return -1;
    }
    bool ok = false;
    const int number = port.toInt(&ok);
    if (!ok || number < 0 || number > 65535)
        return Usage("--port takes a device path (such as /dev/ttyUSB0 or ./analyser) or a port "
                     "number 1..65535");
    // Zero asks for a chooser, which a command does not have. The answer lists the devices found
    // and ends with the usage status; the message is translated inside Usage.
    if (number == 0)
        return Usage(QString::fromStdString(NoChooserMessage(AvailableDevices(config))));
    com.SetComNumber(number);
    return -1;
}

QList<QCommandLineOption> JournalOptions(bool keeping)
{
    QList<QCommandLineOption> options{QCommandLineOption(
        "journal", "The journal file (default: journal.sqlite beside the settings file).", "FILE")};
    // A command that does not keep sweeps may declare its own --antenna with another meaning, as
    // journal does, so the name is left free for it.
    if (keeping)
        options << QCommandLineOption("no-journal", "Keeps no sweep in the journal.")
                << QCommandLineOption("antenna",
                                      "The antenna the sweeps are kept under (default: the "
                                      "window's, [journal] antenna).",
                                      "NAME");
    return options;
}

int RegionInForce(const std::string& config)
{
    const std::string region =
        QString::fromStdString(TIniFile(config).ReadString("chart", "region", "1"))
            .trimmed()
            .toStdString();
    // Compared as text before the conversion, so stoi sees nothing but "2" or "3" and cannot
    // throw. " 2 " gives 2; "4", "x" or an empty value gives 1.
    return region == "2" || region == "3" ? std::stoi(region) : 1;
}

JournalChoice ReadJournalChoice(const QCommandLineParser& parser, const std::string& config,
                                bool keeping)
{
    JournalSection section;
    section.Load(TIniFile(config));
    JournalChoice choice;
    choice.Path =
        parser.isSet("journal") ? parser.value("journal").toStdString() : JournalPathBeside(config);
    // `keeping` is tested first because a command without sweeps to keep has no --no-journal
    // declared. Either the settings or the option can turn keeping off; the option cannot turn it
    // back on.
    choice.Keep = keeping && section.Enabled && !parser.isSet("no-journal");
    // With `keeping` false a given --antenna is a filter and must not become the name to keep
    // under. An option given as empty text still replaces the name from the settings.
    choice.Antenna = keeping && parser.isSet("antenna")
                         ? parser.value("antenna").trimmed().toStdString()
                         : section.Antenna;
    return choice;
}

std::unique_ptr<JournalKeeper> KeepSweeps(SweepSession& session, const JournalChoice& choice)
{
    // Callers must expect null here, as when --no-journal was given.
    if (!choice.Keep)
        return nullptr;
    // The caller owns the keeper. It is also the context of both connections below, so they end
    // when it is destroyed.
    auto keeper = std::make_unique<JournalKeeper>(session, choice.Path);
    keeper->SetAntenna(choice.Antenna);
    // Said from the keeper's thread at once: the command may end before an event loop turns.
    QObject::connect(
        keeper.get(), &JournalKeeper::Failed, keeper.get(),
        [](const QString& message) { Err(QString("%1: %2\n").arg(Program, English(message))); },
        Qt::DirectConnection);
    QObject::connect(
        keeper.get(), &JournalKeeper::Notice, keeper.get(),
        [](const QString& message) { Err(QString("%1: %2\n").arg(Program, English(message))); },
        Qt::DirectConnection);
    return keeper;
}

void UseEnglishTexts()
{
    // Static, because the application keeps a pointer to the translator and not a copy. The
    // application object must exist before this is called.
    static QTranslator english;
    // Once loaded it is no longer empty, so a second call neither loads nor installs it again. If
    // the load fails, the texts stay as written.
    if (english.isEmpty() && english.load(":/i18n/tavrik_en.qm"))
        QCoreApplication::installTranslator(&english);
}
