// What every tavrik-cli command shares: messages, option values and the checked output.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "AnalyserLink.h"
#include "Feedline.h"

extern const char* const Program;

// Standard output, every write and its flush checked: a failure throws a Failure that names
// standard output and the reason, so no command reports success for output that was lost.
void Out(const QString& text);
void Out(const std::string& bytes);
// Flushes and closes standard output; false, with the message on standard error, on failure.
bool CloseStandardOutput();
// Standard error: progress and messages (nowhere else to report its own failure).
void Err(const QString& text);

// The command's usage lines, "<program>: <message>" and a pointer to its --help; returns 2.
int Usage(const QString& message);
// "<program>: <message>"; returns 1.
int Failed(const std::string& message);
// Parses `arguments` (the command's name first), adding --help: -1 to go on, else the status.
// `synopses`: the command's forms after the program's name ("report FILE... [--json]"), the
// first lines of its --help and of its usage errors.
int Parse(QCommandLineParser& parser, const QStringList& arguments, const QStringList& synopses,
          const QString& description);

// Messages of the code tavrik-cli shares with the window, which speaks Russian, in English;
// any other text as it is.
QString English(const QString& message);
// Our texts, written in Russian, said in English for the rest of the command.
void UseEnglishTexts();
std::string English(const std::string& message);

// A band as typed for sweep --band and survey --bands: a label of the band list ("20 m",
// "1-10 MHz", "Заданный"), whatever its case and spaces, and a ham band also as its metres
// alone ("20"). The usage message when no band is spelt so.
QString ReadBand(const QString& spelling, const BandCommand*& band);
// "20 m", "20m", "20 M" and "20" as one key.
QString BandKey(QString spelling);

// The usage message when the file `output` (given by `option`) is one of `inputs`, whatever
// names or links lead to them, naming both; "" when it is none of them.
QString SameAsInput(const QString& option, const QString& output, const QStringList& inputs);

// The largest number of seconds a timer can wait (its milliseconds fit an int).
constexpr int MaxTimerSeconds = 2147483;
// Seconds from `least` to MaxTimerSeconds; otherwise the usage message for `option`.
QString ReadSeconds(const QString& option, const QString& text, double& seconds, double least);
// --config: the named settings file, which must exist ("" and a usage message otherwise);
// without the option, the one the window uses.
QString ReadConfig(const QCommandLineParser& parser, const QCommandLineOption& option,
                   std::string& path);

class TApdComPort;
// --port: a device path, or a port number named in the settings file; -1 to go on, or the
// usage status.
int ChoosePort(TApdComPort& com, const QString& port, const std::string& config);

// --feedline, worded the same for every command that takes it.
QCommandLineOption FeedlineOption();
// --feedline's line, none without the option; the usage message when its text is wrong.
QString ReadFeedline(const QCommandLineParser& parser, const QCommandLineOption& option,
                     std::optional<Feedline>& line);

// --journal FILE, --no-journal and --antenna NAME, for the commands that keep their sweeps.
struct JournalChoice
{
    std::string Path; // beside the settings file unless --journal names one
    bool Keep = true; // --no-journal, or [journal] enabled=0, keeps none
    std::string Antenna;
};
QList<QCommandLineOption> JournalOptions(bool keeping);
// The IARU region whose band plan the window uses, as the settings file at `config` keeps it.
int RegionInForce(const std::string& config);
// The choice from the options and the settings file at `config`.
// `keeping`: the command keeps sweeps (it has --no-journal and --antenna).
JournalChoice ReadJournalChoice(const QCommandLineParser& parser, const std::string& config,
                                bool keeping = true);

class SweepSession;
class JournalKeeper;
// Keeps the session's sweeps as chosen (null when none are kept); a write that fails is said on
// standard error, and the sweep goes on.
std::unique_ptr<JournalKeeper> KeepSweeps(SweepSession& session, const JournalChoice& choice);
