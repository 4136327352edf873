// tavrik-cli serve: the repeat run at the mast, with the page for a phone and /state.json.
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Figures.h"
#include "Journal.h"
#include "JournalKeeper.h"
#include "Platform.h"
#include "QrCode.h"
#include "RemoteServer.h"
#include "SweepSession.h"
#include "TApdComPort.h"

namespace {

// What the arguments ask for. ParseServeOptions writes over these defaults only where an option is
// given, so a field left alone keeps the value seen here; an empty Token means that no token file
// was named.
struct ServeOptions
{
    QString Port;
    std::string Band;
    QHostAddress Address = QHostAddress::AnyIPv4;
    quint16 ListenPort = RemoteServer::DefaultPort;
    QString Token;
    std::optional<Feedline> Line;
    int Region = DefaultRegion;
    bool AllowStart = false;
    bool Quiet = false;
    std::string Config;
    JournalChoice Journal;
};

// ADDRESS:PORT, [IPV6]:PORT, ADDRESS alone, :PORT or PORT alone (every address); the usage
// message when it is none of them.
QString ReadListen(const QString& text, ServeOptions& o)
{
    const QString usage =
        QString("--listen takes ADDRESS:PORT, [IPV6]:PORT, ADDRESS or PORT, not '%1'").arg(text);
    QString host, port;
    // The forms are told apart in this order: digits alone, a leading bracket, two or more colons,
    // one colon, none. The bracket must be tested before the colons are counted, since
    // "[::1]:9000" has three of them.
    if (text.contains(QRegularExpression(R"(^\d+$)"))) {
        port = text; // a bare port: every address on it
    } else if (text.startsWith('[')) {
        const int close = text.indexOf(']');
        if (close < 0 || (close + 1 < text.size() && text[close + 1] != ':'))
            return usage;
        // In "[::1]:9000" the bracket closes at 4, so mid(1, 3) gives "::1" and mid(6) gives
        // "9000". In "[::1]" the second mid starts past the end and gives an empty port, which is
        // accepted because nothing follows the bracket.
        host = text.mid(1, close - 1);
        port = text.mid(close + 2);
        if (close + 1 < text.size() && port.isEmpty())
            return usage;
    } else if (text.count(':') >= 2) {
        host = text; // IPv6 without brackets: no port can follow
    } else if (const int colon = text.indexOf(':'); colon >= 0) {
        host = text.left(colon);
        port = text.mid(colon + 1);
        if (port.isEmpty())
            return usage;
    } else {
        host = text;
    }
    if (!port.isEmpty()) {
        bool ok = false;
        const int number = port.toInt(&ok);
        // Port 0 is refused along with text that is no number; the range also makes the cast to
        // quint16 lossless.
        if (!ok || number < 1 || number > 65535)
            return QString("--listen takes a port 1..65535, not '%1'").arg(port);
        o.ListenPort = static_cast<quint16>(number);
    }
    // setAddress reads literal addresses and looks up no names, so "localhost" ends in this
    // message.
    if (!host.isEmpty() && !o.Address.setAddress(host))
        return QString("--listen takes an IP address such as 0.0.0.0, 127.0.0.1 or [::1], not "
                       "'%1'")
            .arg(host);
    return {};
}

// The token file's first line: kept out of the arguments, where ps would show it.
QString ReadTokenFile(const QString& path, QString& token)
{
    // As ssh with a private key: a secret that others can read is no secret.
    if (OthersMayAccess(path.toStdString()))
        return QString("--token-file: %1 may be read by others; make it yours alone with "
                       "'chmod 600 %1'")
            .arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString("--token-file: cannot read %1 (%2)").arg(path, file.errorString());
    // Only the first line counts, and trimmed takes off its line end. An empty file gives an empty
    // token, which the length test below refuses.
    token = QString::fromUtf8(file.readLine()).trimmed();
    if (token.size() < 16)
        return "--token-file: its first line must hold a token of at least 16 characters";
    // isLetterOrNumber accepts letters of other scripts too, so the code must also be below 128:
    // "é" is refused. The characters that remain need no escaping in a web address.
    for (const QChar c : token)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '-' && c != '_')
            return "--token-file: the token may hold only letters, digits, '-' and '_'";
    return {};
}

// Fills `o` from the arguments; returns -1 to go on, or the exit status. The checks stop at the
// first fault, so `o` may be half filled then and the caller must not go on with it.
int ParseServeOptions(const QStringList& arguments, ServeOptions& o)
{
    QCommandLineParser parser;
    const QCommandLineOption port("port", "The analyser's port, as for sweep.", "DEVICE");
    const QCommandLineOption band("band", "The band swept again and again, as for sweep.", "BAND");
    const QCommandLineOption listen(
        "listen", "Where the page is served (default 0.0.0.0:8733: every interface).",
        "ADDRESS:PORT");
    const QCommandLineOption tokenFile(
        "token-file",
        "A file whose first line (16 characters or more) is the token, so that the address "
        "stays the same across runs; without it a new random token each run.",
        "FILE");
    const QCommandLineOption region("region", "The IARU region of the band plan (default 1).",
                                    "1|2|3");
    const QCommandLineOption allow(
        "allow-start", "The page's \"Start\" and \"Repeat sweep\" buttons work (off: it only "
                       "looks).");
    const QCommandLineOption config("config", "The settings file with the \"ports\" section.",
                                    "FILE");
    const QCommandLineOption quiet({"q", "quiet"}, "Nothing but errors and the address.");
    const QCommandLineOption feedline = FeedlineOption();
    parser.addOptions({port, band, listen, tokenFile, feedline, region, allow, config, quiet});
    parser.addOptions(JournalOptions(true));
    if (const int status = Parse(parser, arguments,
                                 {"serve --port DEVICE --band BAND [--listen ADDRESS:PORT] "
                                  "[--token-file FILE] [--feedline SPEC] [--region N] "
                                  "[--allow-start]"},
                                 "Sweeps the band again and again and serves the sweep to a "
                                 "phone: a page, and /state.json for scripts. Ctrl+C or SIGTERM "
                                 "ends it.");
        status >= 0)
        return status;
    if (!parser.positionalArguments().isEmpty())
        return Usage("unexpected argument '" + parser.positionalArguments().first() + "'");
    if (!parser.isSet(port) || !parser.isSet(band))
        return Usage("serve needs --port and --band");
    const BandCommand* chosen = nullptr;
    if (const QString bad = ReadBand(parser.value(band), chosen); !bad.isEmpty())
        return Usage(bad);
    // The label of the band's entry is kept, not the spelling typed, because this is the name
    // later given to SweepSession::Start.
    o.Band = chosen->Label;
    o.Port = parser.value(port);
    if (parser.isSet(listen))
        if (const QString bad = ReadListen(parser.value(listen), o); !bad.isEmpty())
            return Usage(bad);
    if (parser.isSet(tokenFile))
        if (const QString bad = ReadTokenFile(parser.value(tokenFile), o.Token); !bad.isEmpty())
            return Usage(bad);
    if (parser.isSet(region)) {
        const QString value = parser.value(region);
        // Compared as text, so "01" is refused and the conversion below cannot fail.
        if (value != "1" && value != "2" && value != "3")
            return Usage(QString("--region takes 1, 2 or 3, not '%1'").arg(value));
        o.Region = value.toInt();
    }
    if (const QString bad = ReadFeedline(parser, feedline, o.Line); !bad.isEmpty())
        return Usage(bad);
    if (const QString bad = ReadConfig(parser, config, o.Config); !bad.isEmpty())
        return Usage(bad);
    // Must follow ReadConfig, since the choice of journal is read with the settings path already
    // in o.Config.
    o.Journal = ReadJournalChoice(parser, o.Config);
    o.AllowStart = parser.isSet(allow);
    o.Quiet = parser.isSet(quiet);
    return -1;
}

// The line printed for a whole sweep, such as "sweep 3: 200 points, minimum SWR 1.12 at 14150 kHz,
// resonance 14150 kHz". Without a minimum that part is left out, while a sweep without resonance
// says so. The KHzText used here returns a std::string, unlike the one inside Reports.cpp.
QString Summary(const SweepBuild& b)
{
    const SweepAnalysis& a = b.Analysis;
    QString text = QString("sweep %1: %2 points").arg(b.Sweep).arg(a.Points);
    if (a.MinimumIndex >= 0)
        text += QString(", minimum SWR %1 at %2 kHz")
                    .arg(QString::number(a.MinimumSwr, 'f', 2),
                         QString::fromStdString(KHzText(a.MinimumKHz)));
    QStringList resonances;
    for (double f : a.ResonancesKHz)
        resonances << QString::fromStdString(KHzText(f));
    return text + (resonances.isEmpty() ? ", no resonance"
                                        : ", resonance " + resonances.join(", ") + " kHz");
}

// A silent or lost analyser is tried again this often.
constexpr int RetrySeconds = 5;

// An IPv6 address is put in brackets, "[::1]", the form that --listen takes when a port follows.
QString ListenName(const QHostAddress& address)
{
    return address.protocol() == QAbstractSocket::IPv6Protocol ? "[" + address.toString() + "]"
                                                               : address.toString();
}

// What keeps sweeps from coming, in the command's English and with the device it was given.
QString TroubleText(const Trouble& t, const TApdComPort& com)
{
    const QString device = QString::fromStdString(com.DevicePath());
    switch (t.Kind) {
    case TroubleKind::Silent:
        return QString("the analyser on %1 sent nothing after the band command; check the cable "
                       "and the analyser's power")
            .arg(device);
    case TroubleKind::NotASweep:
        return QString("the device on %1 answers, but not with a sweep: check the port and the "
                       "analyser")
            .arg(device);
    case TroubleKind::Lost:
        return QString("the analyser on %1 was lost: unplugged or not answering").arg(device);
    case TroubleKind::PortFails:
        // Here the trouble brings its own message, so no wording with the device is made up for
        // it.
        return English(t.Message);
    case TroubleKind::None:
        break;
    }
    // Reached when there is no trouble to word. The failure handlers below therefore test Kind
    // first and fall back on the failure's own message.
    return {};
}

} // namespace

// Sets up the port, the session, the journal and the server, joins them by signals and then leaves
// control to the event loop until a termination signal. The lambdas below hold references to
// locals of this function, so those locals must stay alive for as long as the loop runs.
int ServeCommand(const QStringList& arguments)
{
    ServeOptions o;
    if (const int status = ParseServeOptions(arguments, o); status >= 0)
        return status;
    TApdComPort com(o.Config);
    if (const int status = ChoosePort(com, o.Port, o.Config); status >= 0)
        return status;
    SweepSession session(com);
    if (o.Line)
        session.SetFeedline(*o.Line, true);
    const auto keeper = KeepSweeps(session, o.Journal);
    // The page draws the band's last sweeps behind the current one.
    std::unique_ptr<Journal> history;
    RemoteServer server(session);
    RemoteContext context;
    context.Region = o.Region;
    context.MayStart = o.AllowStart;
    context.Language = "en"; // as the command speaks; ?lang=ru asks for Russian
    context.Repeat = true;
    context.RetrySeconds = RetrySeconds;
    server.SetContext(context);
    // Without a keeper the server is given no history, so the page has just the current sweep to
    // draw.
    if (keeper)
        server.SetHistory(
            [&history, &session, path = o.Journal.Path](const std::string& band, qint64 shown) {
                // The journal is opened when curves are first asked for and then kept, so its
                // notice is printed once and not at each request.
                if (!history) {
                    history = std::make_unique<Journal>(path);
                    if (!history->Notice().isEmpty())
                        Err(QString("%1: %2\n").arg(Program, English(history->Notice())));
                }
                // The conversion below uses the feedline the session has at the moment of asking,
                // so older curves and the current one are drawn on the same side of the same line.
                auto curves = history->Recent(band, 5, shown);
                if (session.AntennaSide()) // as the page's current curve is
                    for (auto& [ms, points] : curves)
                        points = AntennaSide(session.Line(), points);
                return curves;
            });
    // Set before the first start, because both failure paths look at Repeat() to choose between
    // trying again and only reporting.
    session.SetRepeat(true);

    QObject::connect(&com, &TApdComPort::Trigger, &session, &SweepSession::BytesArrived);
    QObject::connect(&com, &TApdComPort::Failed, &session, &SweepSession::PortLost);
    server.SetTroubleWords([&](const Trouble& t) { return TroubleText(t, com); });
    // The run goes on whatever fails: at a mast nobody is there to press "Старт" again.
    QTimer again;
    // One timer serves all retries. Starting it while it runs begins the wait anew, so two
    // failures close together lead to one attempt, five seconds after the later one.
    again.setSingleShot(true);
    again.setInterval(RetrySeconds * 1000);
    auto retrying = [&](const QString& why) {
        Err(QString("%1: %2; trying again in %3 s\n").arg(Program, why).arg(RetrySeconds));
        again.start();
    };
    // "" when a sweep began, else why not.
    auto start = [&]() -> QString {
        // A silent analyser's sweep stays begun: it is begun anew, as "Старт" would.
        if (session.Arriving())
            return {};
        // `start` is called from slots as well, and an exception must not pass through Qt's event
        // loop, so a Failure is turned into text here.
        try {
            session.Start(o.Band);
            return {};
        } catch (const Failure& failure) {
            // The trouble is preferred to the exception's message because its wording names the
            // device that was given on the command line.
            const QString why = session.CurrentTrouble().Kind != TroubleKind::None
                                    ? TroubleText(session.CurrentTrouble(), com)
                                    : English(QString::fromStdString(failure.Message()));
            if (session.Repeat())
                retrying(why);
            else
                Err(QString("%1: %2\n").arg(Program, why));
            // The reason goes back to the server, which was given `start` by SetStarter; the timer
            // and the first call below have no use for it.
            return why;
        }
    };
    QObject::connect(&again, &QTimer::timeout, [&] { start(); });
    // Failures that the session reports by signal come here, those thrown by Start go through the
    // catch above. Both use the same timer, so a failure told twice still brings one retry.
    QObject::connect(&session, &SweepSession::Failed, [&](const QString& message) {
        const Trouble& t = session.CurrentTrouble();
        const QString why = t.Kind != TroubleKind::None ? TroubleText(t, com) : English(message);
        if (session.Repeat())
            retrying(why);
        else
            Err(QString("%1: %2\n").arg(Program, why));
    });
    QObject::connect(&session, &SweepSession::Built,
                     [&](const std::shared_ptr<const SweepBuild>& build) {
                         // Builds of a sweep that is still incomplete, or that has no points, pass
                         // without a line.
                         if (!o.Quiet && build->Count > 0 && build->Whole)
                             Err(Summary(*build) + "\n");
                     });
    server.SetStarter(start);
    // The page's switch. The session's repeat is set first, because `start` reads it to decide
    // whether a failure is tried again. The server gets the changed context through a new
    // SetContext. Turning the switch off stops a waiting retry, but nothing here closes a sweep
    // that is already arriving.
    QObject::connect(&server, &RemoteServer::RepeatWanted, [&](bool on) {
        session.SetRepeat(on);
        context.Repeat = on;
        // Off, nothing is tried again by itself: the page then says to press Start.
        context.RetrySeconds = on ? RetrySeconds : 0;
        server.SetContext(context);
        if (on)
            start();
        else
            again.stop();
    });
    if (o.Quiet)
        server.SetLog({});

    // Listening comes before the first sweep, so an address or port that cannot be used ends the
    // command before the band is asked for. The reason is taken from ListenError, not from the
    // exception.
    try {
        server.Listen(o.Address, o.ListenPort, o.Token);
    } catch (const Failure&) {
        return Failed(QString("cannot listen on %1 port %2 (%3): choose another with --listen")
                          .arg(ListenName(o.Address))
                          .arg(o.ListenPort)
                          .arg(server.ListenError())
                          .toStdString());
    }
    const QStringList addresses = server.Addresses();
    Out(QString("Serving %1 on %2\n").arg(QString::fromStdString(o.Band), addresses.join("\n  ")));
    // The code is drawn for a person at a terminal and holds the first address; output sent to a
    // file or a service log gets the addresses as text alone.
    if (StandardOutputIsTerminal() && !addresses.isEmpty())
        Out(QrText(QrCodeOf(addresses.first())));

    std::unique_ptr<QSocketNotifier> interrupts;
    // A negative descriptor means that signals cannot be watched this way; no notifier is made
    // then and the command runs all the same.
    if (const int descriptor = TerminationSignalsDescriptor(true); descriptor >= 0) {
        interrupts = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        // The signal is handled as an event of the loop and not inside a signal handler, where Qt
        // calls are not allowed.
        QObject::connect(interrupts.get(), &QSocketNotifier::activated, [&] {
            TakeTerminationSignals();
            QCoreApplication::exit(0);
        });
    }
    // The result is not needed: on failure `start` has already printed the reason and set the
    // timer, which can fire once exec runs.
    start();
    // exec returns the value given to exit, 0 after a signal. Closing is left until here, when the
    // loop hands out no more events.
    const int status = QCoreApplication::exec();
    session.Close();
    server.Close();
    if (!o.Quiet)
        Err("stopped\n");
    return status;
}
