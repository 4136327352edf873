// The page on a phone: who may look, what it is told, and that no page slows or loses a sweep.
// A real server on loopback, real sockets and WebSockets, the analyser on a pseudo-terminal.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "Expected.h"
#include "Helpers.h"
#include "PageTexts.h"
#include "QrCode.h"
#include "RemoteServer.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "SweepSession.h"
#include "SweepText.h"
#include "TApdComPort.h"

namespace {

// 351 points 1 kHz apart span 350 kHz, so a sweep runs from 14000 to 14350 kHz. The tests that
// feed this plan count on exactly 351 points.
const SweepPlan Plan{140000, 4, 351}; // 20 m, 1 kHz apart

// One HTTP answer cut in three by Ask(). Status stays 0 when no status line came, so a refused or
// silent connection fails a comparison with a real status.
struct Reply
{
    int Status = 0;
    QByteArray Head, Body;
};

// The chain the tests drive: bytes written to the pseudo-terminal reach the port, its Trigger
// signal hands them to the session, and the server publishes what the session makes of them.
class Remote : public ::testing::Test
{
protected:
    Remote()
    {
        // The configuration has to be on disk before the next line, which builds the port from
        // that file's path. It names the pseudo-terminal as the port's device.
        WriteFile(dir.File("config.ini"), PortsSection(2, pty.Device()));
        port = std::make_unique<TApdComPort>(dir.File("config.ini"));
        session = std::make_unique<SweepSession>(*port);
        QObject::connect(port.get(), &TApdComPort::Trigger, session.get(),
                         &SweepSession::BytesArrived);
        SweepIntervals fast;
        // The tests that feed a sweep in pieces pause 100 ms between them, inside these 300 ms,
        // and allow up to 3000 ms for the build to follow.
        fast.EndMs = 300;
        session->End.SetIntervals(fast);
        session->ChangeBand("20 m");
        server = std::make_unique<RemoteServer>(*session);
        server->SetLog([this](const QString& line) { log << line; });
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. The
        // tests therefore ask server->Port() for the number.
        server->Listen(QHostAddress::LocalHost, 0);
    }

    // One request on its own connection, read to its end.
    Reply Ask(const QByteArray& method, const QByteArray& target, const QByteArray& headers = {})
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server->Port());
        // The kernel completes a loopback connection from the listen backlog, so this succeeds
        // before the server has run any code to accept it.
        EXPECT_TRUE(socket.waitForConnected(2000));
        socket.write(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n");
        QByteArray all;
        // The end of the answer is the server closing the connection; no length header is parsed.
        // A request the server keeps open, such as an accepted WebSocket, would sit here for the
        // full 3000 ms.
        WaitFor(
            [&] {
                all += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            3000);
        // Takes what may have arrived after the last poll's read.
        all += socket.readAll();
        Reply reply;
        // The blank line parts head from body. Its four bytes belong to neither, hence split + 4
        // below.
        const int split = all.indexOf("\r\n\r\n");
        reply.Head = all.left(split);
        reply.Body = all.mid(split + 4);
        // "HTTP/1.1 " is nine characters, so the three from index 9 are the code: "HTTP/1.1 403
        // ..." gives 403. An empty answer gives 0.
        reply.Status = all.mid(9, 3).toInt();
        return reply;
    }
    QByteArray WithToken(const QByteArray& path) const
    {
        // The token opens the query, so the path must not carry one of its own. Further parameters
        // go after the result, as in WithToken("/") + "&lang=ru".
        return path + "?token=" + server->Token().toLatin1();
    }
    QJsonObject State()
    {
        // Goes over HTTP as a page would, unlike server->State(), which the size test calls
        // directly.
        const Reply r = Ask("GET", WithToken("/state.json"));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning an object cannot do.
        EXPECT_EQ(r.Status, 200);
        return QJsonDocument::fromJson(r.Body).object();
    }
    // The page's buttons work; each Start the server asks for is counted in `starts`.
    void AllowStarts()
    {
        // Without this context POST /start is answered 404, as the route test checks before it
        // calls AllowStarts().
        RemoteContext allowed;
        allowed.MayStart = true;
        server->SetContext(allowed);
        // The starter only counts and returns an empty string. No sweep begins, so tests of the
        // button need no analyser.
        server->SetStarter([this] {
            ++starts;
            return QString();
        });
    }
    QUrl SocketUrl() const
    {
        return QUrl(
            QString("ws://127.0.0.1:%1/ws?token=%2").arg(server->Port()).arg(server->Token()));
    }

    // The order matters: members are destroyed in reverse, so the server goes before the session
    // it was built on, the session before its port, and the port before the pseudo-terminal.
    TempDir dir;
    Pty pty;
    std::unique_ptr<TApdComPort> port;
    std::unique_ptr<SweepSession> session;
    std::unique_ptr<RemoteServer> server;
    QStringList log;
    int starts = 0;
};

TEST(Token, RandomAndComparedWhole)
{
    const QString a = NewToken(), b = NewToken();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(a).hasMatch());
    const QByteArray t = a.toLatin1();
    EXPECT_TRUE(SameToken(t, t));
    // Empty, one digit short, one digit long, the right length with other digits, and the right
    // token with its last digit changed. The last swaps a final 0 for 1 and anything else for 0,
    // so it differs whatever token was drawn.
    for (const QByteArray& wrong : {QByteArray(), t.left(31), t + "0", QByteArray(32, '0'),
                                    t.left(31) + (t.endsWith('0') ? "1" : "0")})
        EXPECT_FALSE(SameToken(wrong, t)) << wrong.constData();
    EXPECT_FALSE(SameToken({}, {})) << "a server without a token lets nobody in";
}

TEST_F(Remote, EveryRouteWantsTheTokenAndOnlyTheRoutesExist)
{
    // A complete handshake, so that the 403 for /ws comes from the missing token. With a token but
    // without these headers the answer is 400, checked further down.
    const QByteArray upgrade = "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                               "Sec-WebSocket-Version: 13\r\n";
    // As long as a real token and made of hex digits, so neither length nor alphabet gives it
    // away.
    const QByteArray wrong = QByteArray(32, 'a');
    // Paths that do not exist stand beside those that do. Without a token both get the same 403,
    // so a stranger cannot learn which routes there are; with one, /config.ini is 404.
    const struct
    {
        QByteArray method, path, headers;
    } routes[] = {{"GET", "/", {}},           {"GET", "/app.js", {}},
                  {"GET", "/style.css", {}},  {"GET", "/state.json", {}},
                  {"GET", "/ws", upgrade},    {"POST", "/start", {}},
                  {"POST", "/repeat", {}},    {"GET", "/../../etc/passwd", {}},
                  {"GET", "/config.ini", {}}, {"GET", "/texts.json", {}}};
    for (const auto& route : routes) {
        for (const QByteArray& target :
             {route.path, route.path + "?token=" + wrong, route.path + "?token="}) {
            const Reply r = Ask(route.method, target, route.headers);
            EXPECT_EQ(r.Status, 403) << target.constData();
            EXPECT_EQ(r.Body, "403\n") << "no detail";
        }
        const Reply cookie =
            Ask(route.method, route.path, route.headers + "Cookie: tavrik_token=" + wrong + "\r\n");
        EXPECT_EQ(cookie.Status, 403) << route.path.constData();
    }
    // Ten routes, each asked with no token, a wrong one, an empty one and a wrong cookie: 40
    // refusals, each logged.
    EXPECT_EQ(log.filter("refused").size(), 10 * 4);

    // With it: the page sets the cookie, and the cookie alone then lets the page in.
    const Reply page = Ask("GET", WithToken("/"));
    EXPECT_EQ(page.Status, 200);
    EXPECT_TRUE(page.Body.contains("<canvas id=\"chart\""));
    EXPECT_TRUE(page.Head.contains("Set-Cookie: tavrik_token=" + server->Token().toLatin1() +
                                   "; Path=/; HttpOnly; SameSite=Strict"));
    EXPECT_TRUE(page.Head.contains("Content-Security-Policy: default-src 'self'"));
    EXPECT_TRUE(page.Head.contains("Cache-Control: no-store"));
    // The token's cookie comes second here, so the server has to search the header and not just
    // take its first pair.
    EXPECT_EQ(
        Ask("GET", "/app.js", "Cookie: a=b; tavrik_token=" + server->Token().toLatin1() + "\r\n")
            .Status,
        200);
    // A valid token opens no other path. /start is among them because the page may not start
    // sweeps yet; after AllowStarts() the same GET is 405, the path then existing for POST.
    for (const char* path :
         {"/../../etc/passwd", "/config.ini", "/remote/app.js", "/ws/x", "/start"})
        EXPECT_EQ(Ask("GET", WithToken(path)).Status, 404) << path;
    EXPECT_EQ(Ask("POST", WithToken("/start")).Status, 404) << "the page may not start sweeps";
    EXPECT_EQ(Ask("POST", WithToken("/state.json")).Status, 405);
    EXPECT_EQ(Ask("GET", WithToken("/ws")).Status, 400) << "not a WebSocket handshake";

    AllowStarts();
    QSignalSpy repeat(server.get(), &RemoteServer::RepeatWanted);
    EXPECT_EQ(Ask("POST", WithToken("/start")).Status, 200);
    EXPECT_EQ(Ask("POST", WithToken("/repeat")).Status, 200);
    EXPECT_EQ(Ask("GET", WithToken("/start")).Status, 405);
    // Still one after the GET just above: the refused method did not reach the starter.
    EXPECT_EQ(starts, 1);
    // Fatal, because the next line reads the first recorded signal and there must be one.
    ASSERT_EQ(repeat.count(), 1);
    EXPECT_TRUE(repeat[0][0].toBool()) << "repeat was off: the page asks for it on";
}

// The resonance where X changes sign, interpolated, and the lowest SWR: worked out here from
// the arrays the page gets, not by the program's analysis.
TEST_F(Remote, StateSaysWhatReportSaysOfTheSameSweep)
{
    // isNull() is false for a missing key, which Qt reports as undefined. The key must be there,
    // holding null, before any sweep is built.
    EXPECT_TRUE(State().value("built").isNull());
    EXPECT_TRUE(State().value("analysis").isNull());
    // The -40 moves the antenna's resonance down 40 kHz, to 14117.5 kHz, well away from the band's
    // middle, so the advice has a clear direction.
    const std::string text = SweepText(Plan, -40);
    session->BuildText(text);
    const QJsonObject state = State();
    const QJsonObject built = state.value("built").toObject();
    ASSERT_EQ(built.value("points").toInt(), 351);
    const QJsonArray khz = built.value("frequency_khz").toArray(),
                     swr = built.value("swr").toArray(), x = built.value("x_ohm").toArray();
    struct Point
    {
        double R, X;
    };
    std::vector<Point> points;
    const QJsonArray r = built.value("r_ohm").toArray();
    for (int i = 0; i < khz.size(); ++i)
        points.push_back({r[i].toDouble(), x[i].toDouble()});
    // The reference point is found from R and X alone. The server's SWR array is then only read at
    // that index, not searched for its minimum.
    const size_t lowest = LowestReflectionAt(points);
    const QJsonObject analysis = state.value("analysis").toObject();
    // Exactly one resonance, and fatal otherwise, since the next check takes element 0.
    ASSERT_EQ(analysis.value("resonances_khz").toArray().size(), 1);
    // The antenna as the text makes it resonates at 14000 + 0.45 x 350 - 40 kHz: within half a
    // step of it.
    EXPECT_NEAR(analysis.value("resonances_khz")[0].toDouble(), 14000 + 0.45 * 350 - 40, 0.5);
    // Exact equality holds because the lowest SWR is one of the measured points, not a value
    // interpolated between two.
    EXPECT_DOUBLE_EQ(analysis.value("min_swr").toDouble(), swr[int(lowest)].toDouble());
    EXPECT_DOUBLE_EQ(analysis.value("min_swr_khz").toDouble(), khz[int(lowest)].toDouble());
    EXPECT_EQ(state.value("band").toString(), "20 m");
    EXPECT_FALSE(state.value("sweeping").toBool());
    EXPECT_EQ(state.value("trend").toArray().size(), 1);

    // tavrik-cli report of the same sweep, written to a file as "В файл" would.
    SweepStreamReader reader;
    // The same text goes through the parser and out to a file, so the command line tool starts
    // from the data the session was given.
    reader.Feed(text);
    const std::string file = dir.File("sweep.csv");
    WriteSweepFile(file, FilePointsOf(reader.Points()), ProgramLine());
    QProcess cli;
    cli.start(TAVRIK_CLI, {"report", "--json", "--bands", QString::fromStdString(file)});
    ASSERT_TRUE(cli.waitForFinished(10000));
    const QJsonObject report = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    // Both sides are JSON values and are compared as such, with no tolerance: the page and the
    // report must give the same number.
    EXPECT_EQ(analysis.value("resonances_khz"), report.value("resonances_khz"));
    EXPECT_EQ(analysis.value("min_swr"), report.value("min_swr")["swr"]);
    EXPECT_EQ(analysis.value("min_swr_khz"), report.value("min_swr")["frequency_khz"]);
    // The report lists bandwidths for several SWR limits as objects, the page just the SWR 2 ones
    // as pairs. This picks those with swr_max 2 and rewrites from_khz and to_khz as [from, to].
    QJsonArray ranges;
    for (const QJsonValue r : report.value("bandwidths").toArray())
        if (r["swr_max"].toDouble() == 2)
            ranges.append(QJsonArray{r["from_khz"], r["to_khz"]});
    EXPECT_EQ(analysis.value("swr2_ranges_khz"), ranges);
    EXPECT_EQ(state.value("bands"), report.value("bands"));
    EXPECT_EQ(state.value("bands")[0]["name"].toString(), "20 m");
    // The advice's target is the band's middle: 14175 kHz; the resonance 14117.5 lies below.
    EXPECT_EQ(state.value("advice")["direction"].toString(), "shorten");
    // The middle of 14000 to 14350 kHz. The resonance lies 57.5 kHz below it, which means the
    // antenna is too long.
    EXPECT_DOUBLE_EQ(state.value("target_khz").toDouble(), 14175);
}

TEST_F(Remote, ThePageFollowsTheSweepAsItArrivesAndItsBuild)
{
    QWebSocket page;
    std::vector<QJsonObject> messages;
    QObject::connect(&page, &QWebSocket::binaryMessageReceived, [&](const QByteArray& m) {
        messages.push_back(QJsonDocument::fromJson(m).object());
    });
    page.open(SocketUrl());
    // The server speaks first: the page has sent nothing beyond its handshake when its first
    // message, the whole state, arrives.
    ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0].value("type").toString(), "state");
    EXPECT_EQ(server->Clients(), 1);

    session->SetRepeat(true);
    session->Start("20 m");
    const std::string text = SweepText(Plan);
    for (size_t at = 0; at < text.size(); at += 600) { // a sweep arriving over a second
        // The text is cut each 600 characters without regard to line ends, so a point may arrive
        // in two halves.
        pty.Write(text.substr(at, 600));
        // The condition is never true, so this is a plain wait of 100 ms during which events still
        // run; the server and the page live on this thread's event loop.
        RunUntil([] { return false; }, 100);
    }
    session->SetRepeat(false); // the sweep arriving is the run's last, built at its end
    ASSERT_TRUE(RunUntil([&] { return session->State() == SweepState::Built; }, 3000));
    // Built is reached before its message has crossed the socket. The extra wait lets the final
    // state arrive, which is read below as the last message.
    RunUntil([] { return false; }, 100);
    size_t livePoints = 0;
    int pointMessages = 0;
    for (const QJsonObject& m : messages)
        if (m.value("type") == "points") {
            // "from" is the index of a message's first point and must equal the number received so
            // far: after messages of 30 and 25 points the next one says 55.
            EXPECT_EQ(m.value("from").toInt(), int(livePoints)) << "no gap, no repeat";
            livePoints += m.value("frequency_khz").toArray().size();
            ++pointMessages;
        }
    EXPECT_GT(pointMessages, 3) << "drawn as it arrives, not at the end only";
    EXPECT_EQ(livePoints, 351u);
    const QJsonObject last = messages.back().value("state").toObject();
    EXPECT_FALSE(last.value("sweeping").toBool());
    EXPECT_EQ(last.value("built")["points"].toInt(), 351);
    EXPECT_EQ(last.value("trend").toArray().size(), 1);
}

// At most eight pages; a page that connects late sees the latest state at once; pages
// coming and going during a run lose it no sweep and leave no descriptor behind.
TEST_F(Remote, PagesComingAndGoingDuringARun)
{
    // QDir::System lists sockets, pipes and devices, which is what a page could leave open;
    // regular files are not asked for. Linux only, because of /proc.
    auto descriptors = [] {
        return QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System).size();
    };
    session->SetRepeat(true);
    session->Start("20 m"); // the port open
    {                       // what the first page makes once (Qt's own) is no page's descriptor
        QWebSocket first;
        first.open(SocketUrl());
        ASSERT_TRUE(WaitFor([&] { return server->Clients() == 1; }));
    }
    RunUntil([&] { return server->Clients() == 0; }, 1000);
    RunUntil([] { return false; }, 100);
    // Taken with the port already open and the first page gone, so neither counts as a difference
    // at the end.
    const qsizetype before = descriptors();
    int builtCount = 0;
    QObject::connect(session.get(), &SweepSession::Built, [&] { ++builtCount; });
    const std::string text = SweepText(Plan);
    int sweeps = 0;
    std::vector<std::unique_ptr<QWebSocket>> pages;
    // Each round adds a page, and each fourth round closes the two oldest. The list holds 2, 4 and
    // 6 pages after rounds 3, 7 and 11, so rounds 14 and 15 ask for a ninth and a tenth and are
    // refused.
    for (int round = 0; round < 20; ++round) {
        auto page = std::make_unique<QWebSocket>();
        page->open(SocketUrl());
        pages.push_back(std::move(page));
        if (round % 4 == 3) { // a sweep, then some pages go
            // The sweep is sent only once the session has asked for it with "8". In repeat mode
            // that request comes again for each sweep.
            ASSERT_TRUE(RunUntil([&] { return pty.Read(10) == "8"; }, 3000));
            pty.Write(text);
            ++sweeps;
            // Waiting for the build before closing pages keeps the count exact: five sweeps in
            // twenty rounds, one Built for each.
            ASSERT_TRUE(RunUntil([&] { return builtCount == sweeps; }, 3000)) << round;
            pages.erase(pages.begin(), pages.begin() + 2);
        }
    }
    RunUntil([] { return false; }, 300);
    EXPECT_LE(server->Clients(), RemoteServer::MostClients);
    EXPECT_GT(log.filter("pages are open already").size(), 0) << log.join("\n").toStdString();
    // The trend gains one point for each sweep built, so its size shows a sweep lost while pages
    // came and went.
    EXPECT_EQ(static_cast<int>(session->Trend().Points().size()), sweeps) << "no sweep lost";
    pages.clear();
    session->SetRepeat(false);
    // The descriptors can be compared only after the server too has let its side of the sockets
    // go, which needs events to run.
    ASSERT_TRUE(RunUntil([&] { return server->Clients() == 0; }, 3000));
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(descriptors(), before);
}

// The handshake by hand, so that the test decides what the client reads and sends.
std::unique_ptr<QTcpSocket> RawPage(quint16 port, const QString& token)
{
    // Returns once the request is sent, without waiting for the answer. Callers watch
    // server->Clients() to learn that the handshake was accepted.
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket->waitForConnected(2000));
    socket->write(
        "GET /ws?token=" + token.toLatin1() +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    // Hands the bytes to the kernel now; otherwise they would wait in Qt's buffer for the event
    // loop.
    socket->flush();
    return socket;
}

TEST_F(Remote, APageThatDoesNotReadIsDroppedAndABadFrameEndsOnlyItsPage)
{
    QWebSocket good;
    int goodMessages = 0;
    QObject::connect(&good, &QWebSocket::binaryMessageReceived, [&] { ++goodMessages; });
    good.open(SocketUrl());
    ASSERT_TRUE(WaitFor([&] { return goodMessages == 1; }));

    auto garbled = RawPage(server->Port(), server->Token());
    ASSERT_TRUE(WaitFor([&] { return server->Clients() == 2; }));
    // Clients() must fall from 2 to 1 and not to 0: the error closes the connection it came on,
    // and the good page stays connected.
    garbled->write(QByteArray::fromHex("ff8000000000ffffffffffffffff")); // reserved bits, opcode 15
    ASSERT_TRUE(WaitFor([&] { return server->Clients() == 1; }));
    EXPECT_EQ(good.state(), QAbstractSocket::ConnectedState);

    auto deaf = RawPage(server->Port(), server->Token());
    // With Qt's own buffer full the kernel's fills next, and after it the server's sending side,
    // which is how the server comes to notice.
    deaf->setReadBufferSize(1); // takes nothing more from the kernel
    ASSERT_TRUE(WaitFor([&] { return server->Clients() == 2; }));
    // Each build goes to the pages as 2000 points; the kernel's buffers take megabytes first.
    const std::string sweep = SweepText({140000, 4, 2000});
    // Ends as soon as the page is dropped; 5000 is a bound against running for ever. Events are
    // processed each time so that the good page goes on reading and does not fall behind itself.
    for (int i = 0; i < 5000 && server->Clients() == 2; ++i) {
        session->BuildText(sweep);
        server->PushNow();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(server->Clients(), 1) << "the page that does not read is gone";
    EXPECT_GT(log.filter("does not read").size(), 0);
    EXPECT_EQ(good.state(), QAbstractSocket::ConnectedState);
    // One more build must still reach the good page, so dropping the other did not stop the
    // pushes.
    const int had = goodMessages;
    session->BuildText(SweepText(Plan));
    EXPECT_TRUE(WaitFor([&] { return goodMessages > had; }));
}

// A page that opens while a sweep arrives gets what came so far, then the same points as the
// pages already open: both end with the whole sweep, in order.
TEST_F(Remote, APageOpenedDuringASweepFollowsItToTheEnd)
{
    std::vector<QJsonObject> first, second;
    QWebSocket a, b;
    QObject::connect(&a, &QWebSocket::binaryMessageReceived, [&](const QByteArray& m) {
        first.push_back(QJsonDocument::fromJson(m).object());
    });
    QObject::connect(&b, &QWebSocket::binaryMessageReceived, [&](const QByteArray& m) {
        second.push_back(QJsonDocument::fromJson(m).object());
    });
    a.open(SocketUrl());
    ASSERT_TRUE(WaitFor([&] { return server->Clients() == 1; }));
    session->SetRepeat(true);
    session->Start("20 m");
    const std::string text = SweepText(Plan);
    for (size_t at = 0; at < text.size(); at += 600) {
        pty.Write(text.substr(at, 600));
        RunUntil([] { return false; }, 100);
        // The fifth piece has just been written, 3000 characters in all, so the second page joins
        // with points already behind it.
        if (at == 2400)
            b.open(SocketUrl());
    }
    session->SetRepeat(false);
    ASSERT_TRUE(RunUntil([&] { return session->State() == SweepState::Built; }, 3000));
    RunUntil([] { return false; }, 100);
    for (const auto* messages : {&first, &second}) {
        // The count starts at 0 for both pages, so the late one must be sent the earlier points
        // from index 0 and then go on without a gap or an overlap.
        size_t points = 0;
        for (const QJsonObject& m : *messages)
            if (m.value("type") == "points") {
                EXPECT_EQ(m.value("from").toInt(), int(points));
                points += m.value("frequency_khz").toArray().size();
            }
        EXPECT_EQ(points, 351u);
    }
}

// A client's frame as RFC 6455 has it: masked, the length in the short or 16-bit form.
QByteArray ClientFrame(const QByteArray& payload, bool final, bool first = true)
{
    QByteArray frame;
    // The top bit marks the last frame of a message; the low bits are 2 for binary data or 0 for a
    // continuation. A whole message starts with 0x82, the first of several fragments with 0x02, a
    // middle one with 0x00.
    frame.append(char((final ? 0x80 : 0) | (first ? 0x02 : 0x00)));
    // Up to 125 the length fits in the second byte, whose top bit says the frame is masked. From
    // 126 the marker 126 is followed by two bytes, high one first: 2000 becomes 07 D0. Payloads
    // above 65535 would need the 64-bit form, which is not built here.
    if (payload.size() < 126) {
        frame.append(char(0x80 | payload.size()));
    } else {
        frame.append(char(0x80 | 126));
        frame.append(char(payload.size() >> 8)).append(char(payload.size() & 0xff));
    }
    // The protocol obliges clients to mask, so an unmasked frame would be refused for that and not
    // for its size. The bytes are XORed with the four mask bytes in turn.
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    frame.append(mask, 4);
    for (int i = 0; i < payload.size(); ++i)
        frame.append(char(payload[i] ^ mask[i % 4]));
    return frame;
}

// What a token holder may not do either: send megabytes, or hold slots with dead pages.
TEST_F(Remote, AnythingLargeFromAPageEndsItsSocket)
{
    // The second case sends 3 x 600 = 1800 bytes and no final frame. The message never completes,
    // so the server has to add up the fragments as they come rather than judge a finished message.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } attacks[] = {
        {"one frame over the cap", ClientFrame(QByteArray(2000, 'x'), true)},
        {"a message in small fragments", ClientFrame(QByteArray(600, 'x'), false) +
                                             ClientFrame(QByteArray(600, 'x'), false, false) +
                                             ClientFrame(QByteArray(600, 'x'), false, false)},
    };
    for (const auto& attack : attacks) {
        SCOPED_TRACE(attack.name);
        auto page = RawPage(server->Port(), server->Token());
        ASSERT_TRUE(WaitFor([&] { return server->Clients() == 1; }));
        page->write(attack.bytes);
        // Two separate things are checked: the server frees the slot, and then, just below, the
        // TCP connection itself closes.
        EXPECT_TRUE(WaitFor([&] { return server->Clients() == 0; }, 3000));
        EXPECT_TRUE(WaitFor([&] {
            page->readAll();
            return page->state() == QAbstractSocket::UnconnectedState;
        }));
    }
    // A small message is no attack: the page stays.
    auto page = RawPage(server->Port(), server->Token());
    ASSERT_TRUE(WaitFor([&] { return server->Clients() == 1; }));
    page->write(ClientFrame("hello", true));
    // Time enough for the server to act on the frame; without the wait the count would be read
    // before the frame was seen.
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(server->Clients(), 1);
}

TEST_F(Remote, OnlyThePagesOwnOriginMayLookOrPress)
{
    AllowStarts();
    const QByteArray own = QString("http://127.0.0.1:%1").arg(server->Port()).toLatin1();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(server->Port()) + "\r\n";
    const QByteArray upgrade = "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                               "Sec-WebSocket-Version: 13\r\n";
    // Ask() sends "Host: 127.0.0.1"; these requests carry the port as browsers do.
    auto ask = [&](const QByteArray& method, const QByteArray& path, const QByteArray& headers) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server->Port());
        EXPECT_TRUE(socket.waitForConnected(2000));
        socket.write(method + " " + WithToken(path) + " HTTP/1.1\r\n" + host + headers + "\r\n");
        QByteArray all;
        // Stops at the first line end, unlike Ask(), because an accepted upgrade answers 101 and
        // then stays open. The status is all that is needed.
        WaitFor([&] {
            all += socket.readAll();
            return all.contains("\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
        });
        return all.mid(9, 3).toInt();
    };
    const struct
    {
        QByteArray origin;
        int status;
    } cases[] = {
        {"", 200},                                  // a script: no Origin at all
        {"Origin: " + own + "\r\n", 200},           // the page itself
        {"Origin: http://127.0.0.1:9999\r\n", 403}, // another page on this host
        {"Origin: http://evil.example\r\n", 403},
        {"Origin: null\r\n", 403}, // a file or a sandboxed frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin.constData());
        EXPECT_EQ(ask("POST", "/start", c.origin), c.status);
        EXPECT_EQ(ask("POST", "/repeat", c.origin), c.status);
        // The handshake follows the same rule as the buttons, but success there is 101 and not
        // 200.
        EXPECT_EQ(ask("GET", "/ws", upgrade + c.origin), c.status == 200 ? 101 : 403);
        RunUntil([] { return false; }, 50);
    }
    // Of the five origins two are accepted, and each of those pressed Start once. The three
    // refused ones must not have reached the starter.
    EXPECT_EQ(starts, 2);
}

TEST_F(Remote, PagesThatStopAnsweringMakeWay)
{
    server->SetPing(100, 400);
    QWebSocket live;
    live.open(SocketUrl());
    // A raw socket answers no pings, while QWebSocket replies to them by itself; that is the one
    // difference between the two pages.
    auto dead = RawPage(server->Port(), server->Token()); // never answers a ping
    ASSERT_TRUE(WaitFor([&] { return server->Clients() == 2; }));
    EXPECT_TRUE(WaitFor([&] { return server->Clients() == 1; }, 3000));
    EXPECT_GT(log.filter("stopped answering").size(), 0);
    RunUntil([] { return false; }, 500);
    EXPECT_EQ(live.state(), QAbstractSocket::ConnectedState) << "a page that answers stays";

    // Full, one of them a phone that slept: its new page takes the dead one's place at once.
    server->SetPing(100, 60000);
    std::vector<std::unique_ptr<QWebSocket>> pages;
    // MostClients less two, because live is still connected and slept is opened next: together
    // they fill the server exactly.
    for (int i = 0; i < RemoteServer::MostClients - 2; ++i) {
        pages.push_back(std::make_unique<QWebSocket>());
        pages.back()->open(SocketUrl());
    }
    auto slept = RawPage(server->Port(), server->Token());
    ASSERT_TRUE(WaitFor([&] { return server->Clients() == RemoteServer::MostClients; }));
    // Gives slept time to leave pings unanswered while the others reply, so the server can tell
    // which page is dead.
    RunUntil([] { return false; }, 400);
    QWebSocket woke;
    woke.open(SocketUrl());
    EXPECT_TRUE(WaitFor([&] { return woke.state() == QAbstractSocket::ConnectedState; }, 3000));
    // The server is still full, and live and the others are checked as connected, so the place
    // that woke got was the one slept held.
    EXPECT_EQ(server->Clients(), RemoteServer::MostClients);
    EXPECT_EQ(live.state(), QAbstractSocket::ConnectedState);
    for (const auto& page : pages)
        EXPECT_EQ(page->state(), QAbstractSocket::ConnectedState);
}

// A reload of eight tabs at once: every one gets its page.
TEST_F(Remote, EightPagesOpenedTogetherAllGetTheirs)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < RemoteServer::MostClients; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QHostAddress::LocalHost, server->Port());
    }
    // The connections are all made before the first handshake is written, so the server holds them
    // together as unfinished requests.
    for (auto& socket : sockets)
        ASSERT_TRUE(socket->waitForConnected(2000));
    RunUntil([] { return false; }, 100); // every connection accepted before any handshake
    for (auto& socket : sockets)
        socket->write(
            "GET /ws?token=" + server->Token().toLatin1() +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: "
            "13\r\n\r\n");
    EXPECT_TRUE(WaitFor([&] { return server->Clients() == RemoteServer::MostClients; }, 3000))
        << server->Clients();
    // The limit on unfinished requests must leave room for a full set of pages; otherwise some of
    // these would be pushed out before they could ask.
    EXPECT_EQ(log.filter("too many requests").size(), 0);
}

// Connections that never finish their request cannot keep out one that does.
TEST_F(Remote, StalledRequestsMakeWayForNewOnes)
{
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int i = 0; i < 40; ++i) {
        stalled.push_back(std::make_unique<QTcpSocket>());
        stalled.back()->connectToHost(QHostAddress::LocalHost, server->Port());
        // The blank line that ends a request is left out, so the server goes on waiting for more
        // headers. Qt keeps the text until the connection is made.
        stalled.back()->write("GET / HTTP/1.1\r\n");
    }
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(Ask("GET", WithToken("/state.json")).Status, 200);
    // The log shows that the limit was really reached, so the 200 above was won by dropping a
    // stalled connection and not by there being room for 41.
    EXPECT_GT(log.filter("too many requests").size(), 0);
}

TEST(PageCurve, KeepsTheDipBesideAGap)
{
    std::vector<AnalysisPoint> points;
    for (int i = 0; i < 30005; ++i)
        points.push_back({14000.0 + i, 3.0, 50, 10});
    // The dip is a single point among 30005, so thinning by a fixed step could pass it by.
    points[15000].Swr = 1.05;                      // the dip
    // NaN compares false with any number. A search for the minimum that started from this point
    // would keep it and lose the 1.05 next to it.
    points[15001] = {15001 + 14000.0, NAN, -1, 0}; // beside it, a point no load can have
    const std::vector<AnalysisPoint> kept = PageCurve(points);
    EXPECT_LE(kept.size(), PagePoints + 3);
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](auto& p) { return p.Swr == 1.05; }));
    // The impossible point has to survive the thinning as well, or the curve would be drawn
    // straight across the gap.
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](auto& p) { return p.Impossible(); }));
}

TEST_F(Remote, TheLargestSweepsStateIsUnderAMegabyte)
{
    session->BuildText(SweepText({140000, 4, 30005}));
    const QByteArray state = server->State();
    // 1 << 20 is 1048576 bytes. This is the full state with all 30005 points, not the thinned one
    // made for the page.
    EXPECT_LT(state.size(), 1 << 20);
    const QJsonObject parsed = QJsonDocument::fromJson(state).object();
    EXPECT_EQ(parsed.value("built")["points"].toInt(), 30005);
    EXPECT_EQ(parsed.value("built")["swr"].toArray().size(), 30005);

    // The page draws at most 2000 of them, and the curve keeps its lowest and highest points.
    const QJsonObject page = QJsonDocument::fromJson(server->State(true)).object();
    const QJsonArray all = parsed.value("built")["swr"].toArray(),
                     drawn = page.value("built")["swr"].toArray();
    // State(true) thins the arrays, yet "points" still reports 30005: it is the sweep's size, not
    // the length of what is drawn.
    EXPECT_LE(drawn.size(), 2002);
    EXPECT_EQ(page.value("built")["points"].toInt(), 30005);
    EXPECT_FALSE(page.value("built").toObject().contains("r_ohm"));
    auto lowest = [](const QJsonArray& a) {
        double m = 1e9;
        for (const QJsonValue v : a)
            m = std::min(m, v.toDouble());
        return m;
    };
    auto highest = [](const QJsonArray& a) {
        double m = -1e9;
        for (const QJsonValue v : a)
            m = std::max(m, v.toDouble());
        return m;
    };
    // Exact equality, because the thinned curve is made of points picked from the sweep; averaging
    // neighbours would have flattened both extremes.
    EXPECT_EQ(lowest(drawn), lowest(all));
    EXPECT_EQ(highest(drawn), highest(all));
    EXPECT_EQ(page.value("analysis"), parsed.value("analysis")) << "the figures are the sweep's";
}

TEST(Qr, TheAddressAsModulesAndAsText)
{
    const QrCode code =
        QrCodeOf("http://192.168.1.20:8733/?token=0123456789abcdef0123456789abcdef");
    // 21 modules is the side of version 1, the smallest: 17 + 4 x 1.
    ASSERT_GE(code.Size, 21);
    EXPECT_EQ((code.Size - 17) % 4, 0) << "a QR version's side is 17 + 4 v";
    // The three finder patterns: dark 7x7 rings in three corners.
    for (const auto& [x, y] : {std::pair{0, 0}, {code.Size - 7, 0}, {0, code.Size - 7}}) {
        // Two opposite corners of the outer ring and the centre of the pattern are dark; the
        // module one step in from the corner, checked next, lies in the light ring between them.
        EXPECT_TRUE(code.At(x, y) && code.At(x + 6, y + 6) && code.At(x + 3, y + 3));
        EXPECT_FALSE(code.At(x + 1, y + 1));
    }
    const QStringList lines = QrText(code).split('\n', Qt::SkipEmptyParts);
    // Each text line carries two rows of modules, and the side grows by 4 for the border. The side
    // is odd, so 1 is added to round up: a side of 33 gives 37 rows and 19 lines.
    EXPECT_EQ(lines.size(), (code.Size + 4 + 1) / 2);
    EXPECT_EQ(lines[0].size(), code.Size + 4);
}

} // namespace

// Every Russian text the page's own files hold, as the page asks /texts.json for it.
QStringList PageFileTexts()
{
    QStringList found;
    // A quoted literal in the script (a comment's words are no text of the page); an element's
    // text or a title or label in the page.
    const std::pair<const char*, QRegularExpression> files[] = {
        {":/remote/app.js",
         QRegularExpression(R"re("((?:[^"\\\n]|\\.)*[А-Яа-яЁё](?:[^"\\\n]|\\.)*)")re")},
        {":/remote/index.html",
         QRegularExpression(R"re(>([^<>]*[А-Яа-яЁё][^<>]*)<|(?:title|aria-label)="([^"]*)")re")}};
    // Works line by line, so a text broken over two lines in its file is not found. А-я does not
    // include Ё and ё, which is why the patterns name them separately.
    for (const auto& [name, pattern] : files) {
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            // Skips lines that are comments from their start; a comment after code on the same
            // line is still searched.
            if (line.trimmed().startsWith("//"))
                continue;
            for (auto m = pattern.globalMatch(line); m.hasNext();) {
                const auto match = m.next();
                // The page's pattern has two alternatives and fills one group or the other: group
                // 1 for an element's text, group 2 for a title or aria-label. The script's pattern
                // has group 1 alone.
                found << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
            }
        }
    }
    return found;
}

TEST_F(Remote, ThePageSpeaksTheProgramsLanguageOrTheOneAskedFor)
{
    // What the page may show comes through /texts.json: each of its Russian texts has its place.
    const QStringList sources = PageSources();
    const QStringList texts = PageFileTexts();
    // Guards the loop below: if the files or the patterns found nothing, it would check nothing
    // and pass.
    EXPECT_GT(texts.size(), 30);
    for (const QString& text : texts)
        EXPECT_TRUE(sources.contains(text)) << text.toStdString();

    // The query is added after the token, so it has to begin with "&" or be empty.
    auto said = [&](const QByteArray& query) {
        const Reply r = Ask("GET", "/texts.json?token=" + server->Token().toLatin1() + query);
        EXPECT_EQ(r.Status, 200);
        return QJsonDocument::fromJson(r.Body).object();
    };
    // The program's own language when the address asks for none.
    QJsonObject russian = said("");
    EXPECT_EQ(russian["language"].toString(), "ru");
    EXPECT_EQ(russian["texts"].toObject()["Старт"].toString(), "Старт");
    const QJsonObject english = said("&lang=en");
    EXPECT_EQ(english["language"].toString(), "en");
    const QJsonObject e = english["texts"].toObject();
    // A missing translation would read as an empty string and pass the check for Cyrillic letters
    // below, so the number of entries is compared first.
    EXPECT_EQ(e.size(), sources.size());
    for (const QString& source : sources)
        EXPECT_FALSE(e[source].toString().contains(QRegularExpression("[А-Яа-яЁё]")))
            << source.toStdString() << " → " << e[source].toString().toStdString();
    EXPECT_EQ(e["Старт"].toString(), "Start");
    // The %1 must come through the translation, since the number is put in its place later.
    EXPECT_EQ(e["укоротить на %1 см"].toString(), "shorten by %1 cm");

    // Starts from the server's present context so that only the language changes.
    RemoteContext context = server->Context();
    context.Language = "en";
    server->SetContext(context);
    EXPECT_EQ(said("")["language"].toString(), "en");
    EXPECT_EQ(State()["language"].toString(), "en") << "the page follows the program";
    // A language in the address wins over the program's, which is English by now.
    EXPECT_EQ(said("&lang=ru")["language"].toString(), "ru");

    // The page itself starts in that language, before its texts come.
    const QByteArray page = Ask("GET", WithToken("/")).Body;
    EXPECT_TRUE(page.contains(R"(<html lang="en">)"));
    // The whole body is searched, comments in the HTML included, so no Russian may remain anywhere
    // in the English page.
    EXPECT_FALSE(QString::fromUtf8(page).contains(QRegularExpression("[А-Яа-яЁё]")))
        << page.constData();
    EXPECT_TRUE(page.contains(R"(<button id="start" type="button">Start</button>)"));
    const QByteArray asked = Ask("GET", WithToken("/") + "&lang=ru").Body;
    EXPECT_TRUE(asked.contains(R"(<html lang="ru">)"));
    EXPECT_TRUE(QString::fromUtf8(asked).contains("Подключение…"));
}
