// tavrik-cli sweep: one band measured and written.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <memory>

#include "AnalyserLink.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Figures.h"
#include "JournalKeeper.h"
#include "Platform.h"
#include "PortNames.h"
#include "Reports.h"
#include "Survey.h"
#include "SweepEnd.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "SweepSession.h"
#include "TApdComPort.h"

namespace {

// What a measurement needs. ParseSweepOptions fills it for sweep; a survey sets the port, the
// timing, the settings file, Quiet and Journal in its own copy and leaves the rest as it stands
// here. The defaults 2 and 900 are repeated as text in both parsers, so a change has to be made in
// each place.
struct SweepOptions
{
    QString Port;
    QString Output; // empty: CSV on standard output
    double IdleSeconds = 2;
    double TimeoutSeconds = 900;
    std::string Config;
    bool Quiet = false;
    QString Band;
    int Repeat = -1; // -1: one sweep, as without --repeat; 0: until interrupted
    bool Report = false;
    JournalChoice Journal;
};

// Where sweep `n` of a run goes: the pattern with {n} replaced, or a file in the folder.
QString RunOutput(const SweepOptions& o, int n)
{
    // Each {n} in the pattern is replaced: "run{n}/dipole-{n}.s1p" gives "run3/dipole-3.s1p" for
    // the third sweep. The copy is needed because replace changes the string in place.
    if (o.Output.contains("{n}"))
        return QString(o.Output).replace("{n}", QString::number(n));
    // The label loses its spaces: band "20 m", sweep 3 and the folder "runs" give
    // "runs/20m-3.s1p".
    return QDir(o.Output).filePath(
        QString("%1-%2.s1p").arg(QString(o.Band).remove(' '), QString::number(n)));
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
    const QCommandLineOption band(
        "band",
        "The band: its label in the window's band list (\"1-10 MHz\", \"10-20 MHz\", "
        "\"20-30 MHz\", \"Заданный\", \"10 m\" ... \"160 m\"), in any case and spacing; a ham "
        "band also as 20m or 20.",
        "BAND");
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
    const QCommandLineOption repeat(
        "repeat",
        "Sweeps the band N times, one after another (0: until interrupted); --output then "
        "names a folder or a pattern holding {n}, and each sweep is written when complete. "
        "Ctrl+C or SIGTERM ends the run after the last whole sweep.",
        "N");
    const QCommandLineOption report("report",
                                    "Prints each finished sweep's report as one JSON line (as "
                                    "'report --json') on standard output.");
    parser.addOptions({port, band, output, idle, timeout, config, quiet, repeat, report});
    parser.addOptions(JournalOptions(true));
    if (const int status =
            Parse(parser, arguments,
                  {"sweep --port PORT --band BAND [--output FILE] [--report] [options]",
                   "sweep --port PORT --band BAND --repeat N [--output DIR|'NAME-{n}.s1p'] "
                   "[--report] [options]"},
                  "Measures one band and writes the sweep.");
        status >= 0)
        return status;
    if (!parser.positionalArguments().isEmpty())
        return Usage("unexpected argument '" + parser.positionalArguments().first() + "'");
    if (!parser.isSet(port) || !parser.isSet(band))
        return Usage("sweep needs --port and --band");
    const BandCommand* chosen = nullptr;
    if (const QString bad = ReadBand(parser.value(band), chosen); !bad.isEmpty())
        return Usage(bad);
    o.Band = QString::fromUtf8(chosen->Label); // "20" names its files as "20 m" does
    if (const QString bad = ReadSeconds("--idle", parser.value(idle), o.IdleSeconds, 0.1);
        !bad.isEmpty())
        return Usage(bad);
    if (const QString bad = ReadSeconds("--timeout", parser.value(timeout), o.TimeoutSeconds, 1);
        !bad.isEmpty())
        return Usage(bad);
    if (const QString bad = ReadConfig(parser, config, o.Config); !bad.isEmpty())
        return Usage(bad);
    // Must follow ReadConfig, which fills the settings path that this call is given.
    o.Journal = ReadJournalChoice(parser, o.Config);
    o.Port = parser.value(port);
    o.Quiet = parser.isSet(quiet);
    o.Report = parser.isSet(report);
    // '-' and a missing --output both become the empty string, the one sign for standard output
    // that the checks below and WritePoints look at.
    o.Output = parser.value(output) == "-" ? QString() : parser.value(output);
    // A single sweep without a file puts its CSV on standard output, where a JSON line would be
    // mixed in. A run is left out of this check, because there the report may take the place of
    // the files.
    if (o.Report && o.Output.isEmpty() && !parser.isSet(repeat))
        return Usage("--report prints on standard output, where the sweep would go: give the "
                     "sweep a file with --output");
    if (parser.isSet(repeat)) {
        // `ok` turns false for text that is no number or does not fit an int. 0 is accepted as a
        // run without an end, so from here on Repeat >= 0 marks a run and -1 a single sweep.
        bool ok = false;
        o.Repeat = parser.value(repeat).toInt(&ok);
        if (!ok || o.Repeat < 0)
            return Usage("--repeat takes a number of sweeps, 0 for until interrupted");
        if (o.Output.isEmpty() && !o.Report)
            return Usage("--repeat writes one file per sweep: --output names a folder or a "
                         "pattern holding {n} (or --report prints each sweep instead)");
        // The sweeps of a run need different names: {n} in the pattern sees to that, or RunOutput
        // numbers the files inside a folder. The folder must be there already, since sweep makes
        // none.
        if (!o.Output.isEmpty() && !o.Output.contains("{n}") && !QFileInfo(o.Output).isDir())
            return Usage("with --repeat, --output names an existing folder or a pattern "
                         "holding {n}, such as 'dipole-{n}.s1p'");
    }
    if (!o.Output.isEmpty()) {
        // The output is compared with the settings file and the port's device, so that a slip in
        // the arguments does not write over what the command reads. A run is judged by the name of
        // its first sweep.
        if (const QString bad = SameAsInput("--output", o.Repeat >= 0 ? RunOutput(o, 1) : o.Output,
                                            {QString::fromStdString(o.Config), o.Port});
            !bad.isEmpty())
            return Usage(bad);
        // FormatForPath is called only for the exception it throws: a name it has no format for is
        // refused now, and not after a sweep that may take minutes.
        try {
            FormatForPath((o.Repeat >= 0 ? RunOutput(o, 1) : o.Output).toStdString());
        } catch (const Failure& failure) {
            return Usage(QString::fromStdString(failure.Message()));
        }
    }
    return -1;
}

// The port's bytes and its loss go to the session, as the window's do.
void Follow(TApdComPort& com, SweepSession& session)
{
    // Without these the session would hear neither of bytes nor of the port's loss. Follow is
    // called once, right after the session is made; a second call would connect the signals twice
    // and deliver each of them twice.
    QObject::connect(&com, &TApdComPort::Trigger, &session, &SweepSession::BytesArrived);
    QObject::connect(&com, &TApdComPort::Failed, &session, &SweepSession::PortLost);
}

// How one sweep's reception ended.
enum class Ending { Silence, Lost, TimedOut, Interrupted };

// One sweep as it came from the analyser.
struct Received
{
    // Silence is also the value while the sweep still runs, so this means something only after
    // ReceiveSweep has returned. The progress line tells the two apart by Reader, which is empty
    // until the end.
    Ending How = Ending::Silence;
    // The session's reader from the end of the sweep or, after an interruption, the one that had
    // counted the points so far.
    SweepStreamReader Reader;
    long long Bytes = 0;
    // A signal came while its bytes were arriving: it was finished, and nothing more begins.
    bool LastAsked = false;
    // Bytes that came after the sweep had ended: its records paused longer than --idle.
    long long LateBytes = 0;
};

// Termination signals (Ctrl+C, SIGTERM, SIGHUP) for the whole command: the first ends a wait
// at once unless a sweep's bytes are arriving (that sweep is finished); the second stops all.
struct Interrupts
{
    // `finishArriving`: the first signal lets a sweep whose records arrive finish (a survey's
    // band, a single sweep); a run drops the sweep under way and keeps those complete.
    Interrupts(int descriptor, bool finishArriving) : finish(finishArriving)
    {
        // With a negative descriptor the notifier stays null; ReceiveSweep then connects nothing
        // to it and `count` stays 0.
        if (descriptor >= 0)
            notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    }
    // Lives for the whole command, while each ReceiveSweep connects to it afresh, so a signal
    // counted in one sweep is still known before the next.
    std::unique_ptr<QSocketNotifier> notifier;
    bool finish;
    // ReceiveSweep adds one for each activation of the notifier. Above 0, no further sweep is
    // begun; above 1, the one under way is dropped as well.
    int count = 0;
};

// Starts the band's sweep in the session and waits until it ends (by the session's rule,
// with --idle as its silence and --timeout as its limit), the port is lost or a signal stops
// it.
std::unique_ptr<Received> ReceiveSweep(SweepSession& session, const std::string& band,
                                       const SweepOptions& o, Interrupts* interrupts,
                                       const QString& heading, int lingerMs = 0)
{
    auto result = std::make_unique<Received>();
    Received& r = *result;
    // A signal was counted during an earlier sweep: this one ends before the band command is sent.
    if (interrupts && interrupts->count > 0) {
        r.How = Ending::Interrupted;
        return result;
    }
    TApdComPort& com = session.Port;
    SweepIntervals intervals;
    intervals.SilentMs = 0; // a silent analyser is the timeout's
    // Seconds become milliseconds, so the default 2 gives 2000 and 900 gives 900000. The intervals
    // are set before Start, so that they hold from the sweep's first moment.
    intervals.EndMs = static_cast<int>(o.IdleSeconds * 1000);
    intervals.TimeoutMs = static_cast<int>(o.TimeoutSeconds * 1000);
    session.End.SetIntervals(intervals);
    QEventLoop loop;
    // Qt drops the connections when this object is destroyed, also when Start throws. Otherwise
    // the handlers, which refer to locals of this call, would run again in the next sweep after
    // those locals are gone.
    QObject scope; // the connections below end with this sweep
    QTimer progressTimer;
    QElapsedTimer clock;
    clock.start();
    const bool terminal = StandardErrorIsTerminal();
    SweepStreamReader arriving; // the points so far, for the progress line
    // How much of the session's text `arriving` has been given already; it must see each byte once
    // and in order.
    size_t fed = 0;
    long long waitingAtEnd = 0;
    // The points come from two readers. While the sweep runs, r.Reader is empty and `arriving`
    // gives the count. After an end by silence the session's reader decides, even with a smaller
    // count; after any other ending the larger of the two is shown.
    auto progress = [&] {
        return QString("%1%2 bytes, %3 points, %4 s")
            .arg(heading)
            .arg(r.Bytes)
            .arg(r.How == Ending::Silence && !r.Reader.Points().empty()
                     ? r.Reader.Points().size()
                     : std::max(arriving.Points().size(), r.Reader.Points().size()))
            .arg(clock.elapsed() / 1000);
    };
    // This is also how a run or a survey learns of bytes that came too late: both call without
    // `lingerMs`, so such bytes are told of when the next sweep starts.
    QObject::connect(&session, &SweepSession::Started, &scope, [&](int, long long dropped) {
        // What came after the last sweep's end is dropped, and said.
        if (dropped > 0 && !o.Quiet)
            Err(QString("%1 bytes after the end of the last sweep were not part of it\n")
                    .arg(dropped));
    });
    QObject::connect(&session, &SweepSession::Progress, &scope, [&](long long count) {
        r.Bytes = count;
        const std::string& text = session.SweepText();
        // SweepText holds all the text so far, so only its tail is fed: with 100 characters fed
        // and 130 there, the last 30. The test also keeps substr from being asked for a place past
        // the end, where it would throw.
        if (text.size() > fed) {
            arriving.Feed(std::string_view(text).substr(fed));
            fed = text.size();
        }
    });
    QObject::connect(&session, &SweepSession::SweepEnded, &scope, [&](const SweepEnding& e) {
        r.Reader = e.Reader;
        r.Bytes = static_cast<long long>(session.SweepText().size() + com.Waiting().size());
        // The fill of the buffer at this moment is the mark against which late bytes are counted
        // further down, so it has to be taken here and not after the loop has ended.
        waitingAtEnd = com.InBuffUsed();
        // The loop's exit code carries the Ending and is cast back after exec. Lost is asked
        // first, so an ending that is both lost and timed out counts as lost.
        loop.exit(static_cast<int>(e.Lost       ? Ending::Lost
                                   : e.TimedOut ? Ending::TimedOut
                                                : Ending::Silence));
    });
    // "\r" goes back to the start of the line, and the blanks at the end cover what a longer text
    // before it may have left.
    QObject::connect(&progressTimer, &QTimer::timeout, &scope,
                     [&] { Err("\r" + progress() + "   "); });
    if (interrupts && interrupts->notifier)
        QObject::connect(interrupts->notifier.get(), &QSocketNotifier::activated, &scope, [&] {
            // The signal is taken before anything is decided, because its number tells Ctrl+C
            // (SIGINT) from the SIGTERM of a service manager.
            const int signal = TakeTerminationSignals();
            ++interrupts->count;
            // Nothing arriving, or asked twice: now. Records arriving: that sweep is finished.
            if (interrupts->count > 1 || !interrupts->finish || !session.End.RecordsCame()) {
                loop.exit(static_cast<int>(Ending::Interrupted));
            } else {
                // The loop is not left here: the sweep still ends by silence, loss or timeout, and
                // the caller learns from this flag that nothing more is to begin.
                r.LastAsked = true;
                // Someone at the terminal waits to see the key work; a service manager does not.
                if (signal == SIGINT)
                    Err(QString(terminal ? "\r" : "") +
                        "finishing the sweep under way; Ctrl+C again drops it\n");
            }
        });
    // Comes after the connections, so that no signal of the session is missed. A Failure thrown
    // here goes to the caller: RunSurvey catches it for the band, while RunSweep and RunRepeat let
    // it pass to SweepCommand.
    session.Start(band);
    // Four times a second, and only at a terminal; in a log file the rewritten lines would pile
    // up.
    if (!o.Quiet && terminal)
        progressTimer.start(250);
    r.How = static_cast<Ending>(loop.exec());
    progressTimer.stop();
    if (r.How == Ending::Interrupted) {
        session.Close(); // nothing more is awaited
        // The session handed over no reader, as the sweep did not end. The points counted so far
        // serve the last progress line; the callers write none of them.
        r.Reader = arriving;
    }
    if (r.How == Ending::Silence && lingerMs > 0) {
        // Bytes after the end are no part of the sweep: a while is given for them to show.
        QEventLoop linger;
        QTimer::singleShot(lingerMs, &linger, &QEventLoop::quit);
        linger.exec();
        // Fetches what has reached the port but has not been read yet, so that the count below
        // includes it.
        com.PollInput();
        // With no bytes waiting at the end and 48 now, 48 are late. The lower bound of 0 covers a
        // buffer that has been emptied in the meantime.
        r.LateBytes = std::max<long long>(0, com.InBuffUsed() - waitingAtEnd);
    }
    if (!o.Quiet)
        Err((terminal ? "\r" : "") + progress() + "   \n");
    return result;
}

// The points read, written where `output` says (empty: CSV on standard output); returns
// where that was.
std::string WritePoints(const QString& output, const std::vector<SweepPoint>& points)
{
    const std::vector<FilePoint> file = FilePointsOf(points);
    // The place is returned for the messages of RunSweep, such as "the 56 points before it were
    // written to dipole.s1p"; the other callers ignore it.
    if (output.isEmpty()) {
        Out(CsvTextOf(file));
        return "standard output";
    }
    WriteSweepFile(output.toStdString(), file, ProgramLine());
    return output.toStdString();
}

// The report of a sweep: of the file as written, so that it is the very line 'report --json'
// gives for that file (a .s1p keeps only the impedance); without a file, of the points.
void PrintReport(const QString& file, const std::vector<SweepPoint>& points, int sweep)
{
    QJsonObject head{{"file", file.isEmpty() ? QJsonValue() : QJsonValue(file)}};
    // A single sweep passes 0 and gets neither key. In a run the number is the one in the file's
    // name, and the time is the moment of printing in UTC, not that of the sweep's start.
    if (sweep > 0) {
        head.insert("sweep", sweep);
        head.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    }
    // The file is read back, so WritePoints must have finished with it before this is called.
    std::vector<FilePoint> kept =
        file.isEmpty() ? FilePointsOf(points) : ReadSweepFile(file.toStdString());
    if (file.isEmpty())
        for (FilePoint& p : kept) // the analyser's "1.10", not the float's 1.10000002384
            p.Swr = QString::number(static_cast<float>(p.Swr)).toDouble();
    // `head` carries the keys that name the sweep, and ReportJson adds those of the analysis to
    // the same object.
    Out(ReportJson(head, Analyse(AnalysisPointsOf(kept))));
}

// Only 1 takes the singular: "1 point", but "0 points" and "2 points".
std::string Points(size_t n)
{
    return std::to_string(n) + (n == 1 ? " point" : " points");
}

std::string Sweeps(int n)
{
    return std::to_string(n) + (n == 1 ? " sweep" : " sweeps");
}

// Why a sweep brought no whole sweep, or "" when it did.
std::string Fault(const Received& r, const TApdComPort& com, const SweepOptions& o)
{
    const size_t n = r.Reader.Points().size();
    // The causes are asked in a fixed order: the timeout, a header that does not convert, the loss
    // of the port and, last, a record that does not convert. A sweep that was lost after a bad
    // record is therefore reported as lost.
    if (r.How == Ending::TimedOut)
        return n > 0 ? "the sweep from " + com.DevicePath() + " did not end within " +
                           QString::number(o.TimeoutSeconds).toStdString() + " s"
                     : "no complete sweep from " + com.DevicePath() + " within " +
                           QString::number(o.TimeoutSeconds).toStdString() + " s (" +
                           std::to_string(r.Bytes) +
                           " bytes received); check the port, the cable and the analyser's "
                           "power";
    // FailedAt gives 0 for the header and the record's number, from 1, for a record. A negative
    // value passes both tests and stands for no failure.
    if (r.Reader.FailedAt() == 0)
        return "the sweep's header does not convert (" + r.Reader.FailureMessage() + ")";
    if (r.How == Ending::Lost)
        return "the analyser on " + com.DevicePath() + " was lost after " +
               std::to_string(r.Bytes) + " bytes (unplugged or not answering)";
    if (r.Reader.FailedAt() > 0)
        return "record " + std::to_string(r.Reader.FailedAt()) +
               " of the sweep does not convert (" + r.Reader.FailureMessage() + ")";
    // Also empty for a sweep that fell silent without a point and without a failure, which is why
    // RunRepeat and RunSurvey look at the points as well.
    return {};
}

// Measures once and keeps what can be kept. Points that came before a fault are written all the
// same, but the command then ends through Failed with a message that says how many there are and
// where they went.
int RunSweep(SweepSession& session, const SweepOptions& o)
{
    const TApdComPort& com = session.Port;
    Interrupts interrupts(TerminationSignalsDescriptor(true), true);
    // Half a second, at most --idle, to tell a sweep that ended from one that paused.
    const std::unique_ptr<Received> r =
        ReceiveSweep(session, o.Band.toStdString(), o, &interrupts, {},
                     static_cast<int>(std::min(500.0, o.IdleSeconds * 1000)));
    // Either nothing was arriving when the signal came, or a second signal followed the first. The
    // points read by then are not written, so no partial file appears.
    if (r->How == Ending::Interrupted)
        return Failed("interrupted before the sweep was complete; nothing was written");
    const SweepStreamReader& reader = r->Reader;
    const size_t n = reader.Points().size();
    const std::string fault = Fault(*r, com, o);
    if (n == 0 && r->How != Ending::TimedOut && reader.FailedAt() != 0)
        return Failed(fault + (r->How == Ending::Lost ? ", before any point was complete" : "") +
                      "; nothing was written");
    // After the check above, a sweep without points can only have timed out or brought a header
    // that does not convert. The timeout's message already says that no complete sweep came, so it
    // gets no addition.
    if (n == 0 || reader.FailedAt() == 0)
        return Failed(fault + (r->How == Ending::TimedOut ? "" : "; nothing was written"));
    // At least one point exists from here on. It is written before the outcome is sorted out,
    // because the messages below name the place.
    const std::string where = WritePoints(o.Output, reader.Points());
    // Bytes after the end suggest that the file holds only the part before a pause, so this counts
    // as a failure although the file is there. Another fault goes first, since it explains more.
    if (fault.empty() && r->LateBytes > 0)
        return Failed("the sweep's records stopped for longer than --idle and then went on: " +
                      std::to_string(r->LateBytes) +
                      " bytes after its end were not part of it; the " + Points(n) +
                      " before the pause were written to " + where +
                      " (a longer --idle keeps "
                      "such a sweep whole)");
    if (fault.empty()) {
        // A report is printed only for a sweep without fault, and after the file was written,
        // because PrintReport reads that file back.
        if (o.Report)
            PrintReport(o.Output, reader.Points(), 0);
        return 0;
    }
    // Completes the sentence to suit the ending: with 56 points read, a bad record gives "the 56
    // points before it", a timeout "the 56 points received".
    const std::string kept = r->How == Ending::TimedOut ? " received"
                             : r->How == Ending::Lost   ? " completed before the loss"
                                                        : " before it";
    return Failed(fault + "; the " + Points(n) + kept + " were written to " + where);
}

// Sweeps the band again and again, each sweep written whole when it is complete.
int RunRepeat(SweepSession& session, const SweepOptions& o)
{
    const TApdComPort& com = session.Port;
    // `false` makes the first signal drop the sweep under way; the files of the sweeps before it
    // are complete already.
    Interrupts interrupts(TerminationSignalsDescriptor(true), false);
    int written = 0;
    // `n` starts at 1 and serves as the number in the file's name, in the progress line and in the
    // report's "sweep". With Repeat 0 the first test holds each time, and only a signal or a fault
    // ends the loop.
    for (int n = 1; o.Repeat == 0 || n <= o.Repeat; ++n) {
        const std::unique_ptr<Received> r = ReceiveSweep(session, o.Band.toStdString(), o,
                                                         &interrupts, QString("sweep %1: ").arg(n));
        // One written sweep is enough for an interrupted run to end with status 0; with none the
        // command fails, as there is nothing to show for it.
        if (r->How == Ending::Interrupted) {
            if (written == 0)
                return Failed("interrupted before a sweep was complete; nothing was written");
            if (!o.Quiet)
                Err(QString("interrupted; %1 written, the sweep under way dropped\n")
                        .arg(QString::fromStdString(Sweeps(written))));
            return 0;
        }
        // The run stops at the first sweep with a fault or without points and, unlike RunSweep,
        // writes nothing of it, so a file from a run holds a whole sweep. If the fourth fails, the
        // message ends in "3 sweeps before it were".
        if (const std::string fault = Fault(*r, com, o);
            !fault.empty() || r->Reader.Points().empty())
            return Failed((fault.empty() ? "sweep " + std::to_string(n) + " has no point"
                                         : "sweep " + std::to_string(n) + ": " + fault) +
                          "; it was not written, " + Sweeps(written) +
                          (written == 1 ? " before it was" : " before it were"));
        // Empty only together with --report, since the parser refuses a run that has neither. The
        // report is then made from the points in memory.
        const QString output = o.Output.isEmpty() ? QString() : RunOutput(o, n);
        if (!output.isEmpty())
            WritePoints(output, r->Reader.Points());
        if (o.Report)
            PrintReport(output, r->Reader.Points(), n);
        // Counted after the file and the report are done, so the messages speak of finished sweeps
        // only.
        ++written;
        if (r->LastAsked) { // interrupted while it arrived: finished, and the last
            if (!o.Quiet)
                Err(QString("interrupted; %1 written\n")
                        .arg(QString::fromStdString(Sweeps(written))));
            return 0;
        }
    }
    return 0;
}

// The survey's own choices around the options shared with sweep. After parsing, Bands holds labels
// from SurveyBands(), each of them once and in the order of that list.
struct SurveyOptions
{
    SweepOptions Sweep; // the port, the timing and the settings file
    std::vector<std::string> Bands;
    int Region = 1;
    QString OutputDir;
    bool Json = false;
};

// Fills `o` from the arguments; returns -1 to go on, or the exit status. The folder is not touched
// here: SurveyCommand makes it once the port has been chosen.
int ParseSurveyOptions(const QStringList& arguments, SurveyOptions& o)
{
    QCommandLineParser parser;
    const QCommandLineOption port("port", "The analyser's port, as for sweep.", "PORT");
    const QCommandLineOption bands(
        "bands",
        "The ham bands, spelt as for sweep --band and separated by commas (160,80m,40 m), or "
        "'all' (default): 160, 80, 40, 30, 20, 17, 15, 12 and 10 m.",
        "LIST", "all");
    const QCommandLineOption region("region", "The IARU region's band plan: 1 (default), 2 or 3.",
                                    "N", "1");
    const QCommandLineOption outputDir(
        "output-dir",
        "The folder where each band's sweep is written as <band>.s1p (160m.s1p); made when it "
        "does not exist, in a folder that does.",
        "DIR");
    const QCommandLineOption json(
        "json", "One JSON line per band: report --json --bands of its sweep, with \"band\".");
    const QCommandLineOption idle("idle", "Seconds of silence that end a sweep (default 2).",
                                  "SECONDS", "2");
    const QCommandLineOption timeout(
        "timeout", "Seconds after which a band's sweep that has not ended fails (default 900).",
        "SECONDS", "900");
    const QCommandLineOption config("config", "The settings file with the \"ports\" section.",
                                    "FILE");
    const QCommandLineOption quiet({"q", "quiet"}, "Nothing but errors on standard error.");
    parser.addOptions({port, bands, region, outputDir, json, idle, timeout, config, quiet});
    parser.addOptions(JournalOptions(true));
    if (const int status =
            Parse(parser, arguments,
                  {"survey --port PORT [--bands 160,80,40,...|all] [--region 1|2|3] "
                   "[--output-dir DIR] [--json] [options]"},
                  "Sweeps the ham bands one after another and prints a line per band as it "
                  "completes: where the antenna is resonant, its lowest SWR, and how much of "
                  "the band lies under SWR 2. Ctrl+C ends the survey after the band under "
                  "way. Status 0 when every band was swept.");
        status >= 0)
        return status;
    if (!parser.positionalArguments().isEmpty())
        return Usage("unexpected argument '" + parser.positionalArguments().first() + "'");
    if (!parser.isSet(port))
        return Usage("survey needs --port");
    const QString list = parser.value(bands).trimmed();
    if (list.compare("all", Qt::CaseInsensitive) == 0) {
        o.Bands = SurveyBands();
    } else {
        const auto& known = SurveyBands();
        for (const QString& spelling : list.split(',')) {
            const BandCommand* band = nullptr;
            // The message returned is not used. A spelling that is not known leaves `band` null
            // and the label empty, and the search below then refuses it together with bands that
            // only sweep takes, such as "1-10 MHz".
            ReadBand(spelling, band);
            const std::string label = band ? band->Label : "";
            if (std::find(known.begin(), known.end(), label) == known.end())
                return Usage(QString("--bands takes ham bands from 160,80,40,30,20,17,15,12,10 "
                                     "(as 20, 20m or \"20 m\") or 'all', not '%1'")
                                 .arg(spelling.trimmed()));
            // A band named twice, as in "80,80m", is swept once.
            if (std::find(o.Bands.begin(), o.Bands.end(), label) == o.Bands.end())
                o.Bands.push_back(label);
        }
        // Rising in frequency, whatever the order typed.
        std::vector<std::string> rising;
        // Walks the full list and picks what was asked for, so "10,160" is swept as 160 m first
        // and 10 m after it.
        for (const std::string& band : SurveyBands())
            if (std::find(o.Bands.begin(), o.Bands.end(), band) != o.Bands.end())
                rising.push_back(band);
        o.Bands = rising;
    }
    const QString r = parser.value(region).trimmed();
    if (r != "1" && r != "2" && r != "3")
        return Usage("--region takes 1, 2 or 3");
    o.Region = r.toInt();
    if (const QString bad = ReadSeconds("--idle", parser.value(idle), o.Sweep.IdleSeconds, 0.1);
        !bad.isEmpty())
        return Usage(bad);
    if (const QString bad =
            ReadSeconds("--timeout", parser.value(timeout), o.Sweep.TimeoutSeconds, 1);
        !bad.isEmpty())
        return Usage(bad);
    if (const QString bad = ReadConfig(parser, config, o.Sweep.Config); !bad.isEmpty())
        return Usage(bad);
    o.Sweep.Journal = ReadJournalChoice(parser, o.Sweep.Config);
    o.Sweep.Port = parser.value(port);
    o.Sweep.Quiet = parser.isSet(quiet);
    o.Json = parser.isSet(json);
    o.OutputDir = parser.value(outputDir);
    // An empty OutputDir means that no files are wanted, so an empty name given on purpose has to
    // be refused here or it would be passed over in silence.
    if (parser.isSet(outputDir) && o.OutputDir.isEmpty())
        return Usage("--output-dir names a folder");
    return -1;
}

// The survey's folder, made when it is not there; the failure's message otherwise.
std::string MakeFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return {};
    const std::string named = "--output-dir: the folder '" + folder.toStdString() + "'";
    if (info.exists())
        return named + " is a file, not a folder";
    // cleanPath takes off a trailing slash, without which path() would return the folder itself:
    // "/data/ant/" becomes "/data/ant", and its parent is "/data".
    const QString parent = QFileInfo(QDir::cleanPath(info.absoluteFilePath())).path();
    if (!QFileInfo(parent).isDir())
        return named + " cannot be made: '" + parent.toStdString() + "' is no folder";
    // mkdir makes one level only, which is why the parent was checked before; a mistyped path does
    // not leave a chain of new folders behind.
    if (!QDir().mkdir(folder))
        return named + " cannot be made in '" + parent.toStdString() + "'" +
               (QFileInfo(parent).isWritable() ? "" : ": permission denied");
    return {};
}

// Words one band's result as a single line. Parts that do not apply are left out: the SWR when
// there is no minimum, the note on the sweep's reach, and the file when none was written.
QString SurveyLine(const SurveyRow& row, const QString& file)
{
    // Indexed by row.Says, so the order of these texts must follow the values of that type; a
    // value added there needs a text here.
    static const char* const verdicts[] = {"whole band", "partly", "none", "all of the swept part"};
    QStringList resonances;
    for (double f : row.ResonancesKHz)
        resonances << QString::fromStdString(KHzText(f));
    QString line = row.Band.c_str() + QString(": ");
    line += resonances.isEmpty() ? "no resonance in the band"
                                 : "resonance " + resonances.join(", ") + " kHz";
    // At the ceiling the reading is only a lower bound, so no frequency is named for it.
    if (row.MinimumIndex >= 0 && AtSwrCeiling(row.MinimumSwr))
        line += QString::fromUtf8("; min SWR ≥ 9.99");
    else if (row.MinimumIndex >= 0)
        line += QString("; min SWR %1 at %2 kHz")
                    .arg(QString::number(row.MinimumSwr, 'f', 2),
                         QString::fromStdString(KHzText(row.MinimumKHz)));
    // The covered width is rounded down, so that 299.6 of 300 kHz reads 299 and not the whole
    // band. The added 1e-9 keeps a sum such as 299.9999999999 at 300.
    line += QString("; SWR <= 2 on %1 of %2 kHz (%3 %): %4")
                .arg(QString::number(std::floor(row.CoveredKHz + 1e-9), 'f', 0),
                     QString::number(row.BandKHz, 'f', 0),
                     QString::number(PercentDown(row.Percent)), verdicts[row.Says]);
    if (row.BeyondSweep)
        line +=
            QString("; the band reaches beyond the sweep (%1 of %2 kHz swept)")
                .arg(QString::number(row.SweptKHz, 'f', 0), QString::number(row.BandKHz, 'f', 0));
    if (!file.isEmpty())
        line += "; written to " + file;
    return line + "\n";
}

// Takes the bands one by one, each on the path reception, fault, file, analysis, line. A band that
// fails gets its line and the survey goes on; only a signal, or a Failure outside the reception,
// ends it early.
int RunSurvey(SweepSession& session, const SurveyOptions& o)
{
    const TApdComPort& com = session.Port;
    // A signal ends the survey: the band under way is finished while its bytes arrive, a
    // silent one is left at once, and a second signal stops everything.
    Interrupts interrupts(TerminationSignalsDescriptor(true), true);
    bool interrupted = false;
    int swept = 0;
    for (const std::string& band : o.Bands) {
        // Tested before a band begins and not after one ends, so a band that was being finished
        // when the signal came is still printed and counted.
        if (interrupted || interrupts.count > 0)
            break;
        const SweepOptions& so = o.Sweep;
        std::string fault;
        std::unique_ptr<Received> r;
        // Only the reception and its check are inside, so a Failure there costs this band alone.
        // One thrown while the file is written leaves the function and ends the survey in
        // SurveyCommand.
        try {
            r = ReceiveSweep(session, band, so, &interrupts, QString::fromStdString(band) + ": ");
            if (r->How == Ending::Interrupted) {
                interrupted = true;
                break;
            }
            interrupted = r->LastAsked;
            fault = Fault(*r, com, so);
            if (fault.empty() && r->Reader.Points().empty())
                fault = "no point came";
        } catch (const Failure& failure) {
            fault = failure.Message();
        }
        fault = English(fault);
        if (!fault.empty()) {
            // With --json a failed band still gets its own object, with "error" in place of the
            // figures, so that a script can tell which band is missing and why.
            if (o.Json)
                Out(QJsonDocument(QJsonObject{{"band", band.c_str()},
                                              {"error", QString::fromStdString(fault)}})
                        .toJson(QJsonDocument::Compact) +
                    "\n");
            else
                Out(QString("%1: failed: %2\n").arg(band.c_str(), QString::fromStdString(fault)));
            // The band is not added to `swept`, which is what makes the final status 1.
            continue;
        }
        const std::vector<SweepPoint>& points = r->Reader.Points();
        QString file;
        if (!o.OutputDir.isEmpty()) {
            // The label without its spaces names the file: "160 m" is written as "160m.s1p".
            file = QDir(o.OutputDir).filePath(QString::fromStdString(band).remove(' ') + ".s1p");
            WritePoints(file, points);
        }
        // The figures of the sweep as received, files or not: a .s1p keeps only R and X, and
        // where they sit at the analyser's field ends its SWR is no measurement.
        std::vector<FilePoint> kept = FilePointsOf(points);
        // QString::number keeps six significant digits by default, so the float's 1.10000002384
        // becomes "1.1" and then the double 1.1.
        for (FilePoint& p : kept) // the analyser's "1.10", not the float's 1.10000002384
            p.Swr = QString::number(static_cast<float>(p.Swr)).toDouble();
        const SweepAnalysis analysis = Analyse(AnalysisPointsOf(kept));
        if (o.Json) {
            // "file" is null when no folder was given, so the key is there in either case. The
            // coverage of the bands goes in beside it, and ReportJson adds the analysis.
            QJsonObject head{{"file", file.isEmpty() ? QJsonValue() : QJsonValue(file)},
                             {"band", band.c_str()},
                             {"bands", BandsJson(CoverageOf(analysis, o.Region))}};
            Out(ReportJson(head, analysis));
        } else {
            // The line reads the analyser's own SWR, as the window's survey does.
            Out(SurveyLine(SurveyRowOf(band, points, o.Region), file));
        }
        ++swept;
    }
    // Takes in a signal that was counted in a band that then failed, where the reception may have
    // left `interrupted` unset.
    interrupted = interrupted || interrupts.count > 0;
    if (interrupted && !o.Sweep.Quiet)
        Err(QString("interrupted; %1 of %2 bands swept\n").arg(swept).arg(o.Bands.size()));
    // Judged by the bands swept and not by the signal: one that comes during the last band still
    // gives 0 if that band was finished. A band that failed or was not begun gives 1.
    return swept == static_cast<int>(o.Bands.size()) ? 0 : 1;
}

} // namespace

// Runs the survey from the arguments to the exit status. The port, the session and the keeper live
// inside the try block, so they are closed down in reverse order before a Failure is reported.
int SurveyCommand(const QStringList& arguments)
{
    SurveyOptions options;
    if (const int status = ParseSurveyOptions(arguments, options); status >= 0)
        return status;
    try {
        TApdComPort com(options.Sweep.Config);
        if (const int status = ChoosePort(com, options.Sweep.Port, options.Sweep.Config);
            status >= 0)
            return status;
        // The folder is made after the port was chosen, so a refused port leaves no empty folder,
        // and before the first sweep, so a folder that cannot be made costs no measuring time.
        if (!options.OutputDir.isEmpty())
            if (const std::string bad = MakeFolder(options.OutputDir); !bad.empty())
                return Failed(bad);
        SweepSession session(com);
        Follow(com, session);
        // Not used by name, but it has to be held until the sweeps are done, and it is destroyed
        // before the session it was made for.
        const auto keeper = KeepSweeps(session, options.Sweep.Journal);
        return RunSurvey(session, options);
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}

// Runs sweep from the arguments to the exit status. A Failure thrown on the way, by the port, by
// Start or by the writing of a file, becomes the command's message here.
int SweepCommand(const QStringList& arguments)
{
    SweepOptions options;
    if (const int status = ParseSweepOptions(arguments, options); status >= 0)
        return status;
    try {
        TApdComPort com(options.Config);
        if (const int status = ChoosePort(com, options.Port, options.Config); status >= 0)
            return status;
        SweepSession session(com);
        Follow(com, session);
        const auto keeper = KeepSweeps(session, options.Journal);
        // Repeat is -1 unless --repeat was given, so 0, the run until interrupted, goes to
        // RunRepeat as well.
        return options.Repeat >= 0 ? RunRepeat(session, options) : RunSweep(session, options);
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}
