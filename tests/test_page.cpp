// The page in a real browser: tavrik-cli serve against the simulator cutting its antenna, and
// Debian's chromium, headless, at a phone's size.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "Browser.h"
#include "Helpers.h"
#include "SweepText.h"

namespace {

// Binding to port 0 makes the system pick an unused port. The probe closes when the function
// returns, which frees the number for serve to listen on.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Reads the server's own state without the browser, so what the page shows can be checked against
// it. With no connection, no blank line or a body that is not JSON, parsing fails and the object
// comes back empty. Callers that poll then see empty arrays and ask again.
QJsonObject StateOf(quint16 port, const QString& token)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(2000);
    socket.write("GET /state.json?token=" + token.toLatin1() + " HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray all;
    // The answer counts as complete when the server closes the connection; Content-Length is not
    // read. The wait's result is dropped, so after 3 s whatever has arrived is parsed.
    WaitFor(
        [&] {
            all += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        3000);
    // Takes what is still in the socket's buffer when the wait ends, whether by disconnect or by
    // time.
    all += socket.readAll();
    // The body starts 4 bytes past the blank line's first byte, the length of CR LF CR LF.
    return QJsonDocument::fromJson(all.mid(all.indexOf("\r\n\r\n") + 4)).object();
}

// As the page writes a frequency: whole kilohertz bare, else to a tenth.
QString Shown(double khz)
{
    // 10120 gives "10120" and 10117.5 gives "10117.5". The tests compare these as strings with the
    // page's text, so the format has to match it exactly.
    return khz == std::round(khz) ? QString::number(khz, 'f', 0) : QString::number(khz, 'f', 1);
}

TEST(Page, TheResonanceOnAPhoneFollowsTheCuts)
{
    TempDir dir;
    const QString token = "phone-at-the-mast-0042";
    // The second line is there to be left out: the address and the requests below carry the first
    // line alone.
    WriteFile(dir.File("token"), token.toStdString() + "\nignored\n");
    // Owner only, because serve exits with an error when group or others may read the token file,
    // as the last test shows.
    QFile::setPermissions(QString::fromStdString(dir.File("token")),
                          QFile::ReadOwner | QFile::WriteOwner);
    Simulator sim({"--drift", "-7"}); // 960 bytes a second: a 30 m sweep a second
    const quint16 port = FreePort();
    QProcess serve;
    serve.start(TAVRIK_CLI, {"serve", "--port", QString::fromStdString(sim.Device()), "--band",
                             "30 m", "--listen", QString("127.0.0.1:%1").arg(port), "--token-file",
                             QString::fromStdString(dir.File("token"))});
    QString out;
    // Output may come in pieces, so it is gathered in one string and searched as a whole. The
    // standard error after the macro is read only if the wait fails, so on success it stays unread
    // for the check at the end.
    ASSERT_TRUE(WaitFor(
        [&] {
            out += QString::fromUtf8(serve.readAllStandardOutput());
            return out.contains("token=");
        },
        10000))
        << serve.readAllStandardError().toStdString();
    const QString address = QString("http://127.0.0.1:%1/?token=%2").arg(port).arg(token);
    EXPECT_TRUE(out.contains(address)) << out.toStdString();
    // The command line carries the token file's path, not its content.
    EXPECT_FALSE(serve.arguments().join(' ').contains(token)) << "ps does not show the token";

    Browser browser(QString::fromStdString(dir.File("profile")));
    // Without a usable browser the test is skipped, not failed. The skip returns from the test,
    // and QProcess's destructor kills the serve still running.
    if (!browser.Ready())
        GTEST_SKIP() << browser.Why().toStdString();
    ASSERT_TRUE(browser.Open(address, 390, 844));
    const QString resonance = "document.getElementById('resonance').textContent";
    QString first;
    // A dash stands where there is no figure yet, so both it and an empty text mean keep waiting.
    ASSERT_TRUE(WaitFor(
        [&] {
            first = browser.Evaluate(resonance);
            return !first.isEmpty() && first != "—";
        },
        20000))
        << first.toStdString();
    // Asks the server anew at each call, since the trend grows while the test runs. The page's
    // figure is looked for anywhere in the trend, because a newer sweep may have ended between
    // reading the page and asking for the state.
    auto swept = [&] {
        QStringList resonances;
        for (const QJsonValue p : StateOf(port, token).value("trend").toArray())
            resonances << Shown(p["resonance_khz"].toDouble());
        return resonances;
    };
    EXPECT_TRUE(swept().contains(first))
        << first.toStdString() << " not in " << swept().join(", ").toStdString();
    QString next;
    ASSERT_TRUE(WaitFor(
        [&] {
            next = browser.Evaluate(resonance);
            return next != first && next != "—";
        },
        15000))
        << "the next sweep's resonance";
    EXPECT_TRUE(swept().contains(next));
    // Only "less" is asked, not a difference of exactly 7: the page is polled, so a sweep may pass
    // between two looks.
    EXPECT_LT(next.toDouble(), first.toDouble()) << "the simulator's resonance falls 7 kHz a sweep";
    EXPECT_EQ(browser.Evaluate("document.getElementById('link').className"), "on");
    // serve speaks English, and so does its page; an address may ask for Russian.
    const QString words = "document.getElementById('status').textContent + ' | ' + "
                          "document.getElementById('advice').textContent + ' | ' + "
                          "document.getElementById('advice-more').textContent + ' | ' + "
                          "document.getElementById('start').textContent";
    // Ё and ё lie outside the А-Я and а-я ranges in Unicode, so they are named apart.
    const QRegularExpression cyrillic("[А-Яа-яЁё]");
    EXPECT_EQ(browser.Evaluate("document.documentElement.lang"), "en");
    // One evaluation reads all four texts, so the checks on the first and the last of them concern
    // the same moment.
    const QString english = browser.Evaluate(words);
    EXPECT_FALSE(english.contains(cyrillic)) << english.toStdString();
    // Either word will do, as the page may be read in mid-sweep. The bar after "points" is the
    // joint between texts, so the status must end there.
    EXPECT_TRUE(english.contains(QRegularExpression(R"(^(Sweeping|Done): \d+ points? \|)")))
        << english.toStdString();
    EXPECT_TRUE(english.endsWith("| Start")) << english.toStdString();

    const QByteArray png = browser.Screenshot();
    const QImage picture = QImage::fromData(png, "PNG");
    // The picture has the size the page was opened with, one image pixel to one page pixel.
    EXPECT_EQ(picture.size(), QSize(390, 844));
    QFile keep("page-390x844.png"); // in the build folder, to be looked at
    if (keep.open(QIODevice::WriteOnly))
        keep.write(png);

    // The trend's last figure and the target's label step apart, inside the strip.
    const struct
    {
        const char* name;
        // The expected values keep 14 between the labels, spread about their middle: 40 and 44
        // have the middle 42, so 42 - 7 = 35 and 42 + 7 = 49. Near an edge the pair shifts as a
        // whole: 12 and 14 would give 6 and 20, and become 12 and 26. In a height of 80, 76 and 78
        // would give 84 and 70, and become 78 and 64. With true the first label goes above, with
        // false below.
        const char* call;
        const char* expected;
    } labels[] = {
        {"far apart: as they stand", "apartLabels(20, 60, true, 80)", "20,60"},
        {"at the target, figure above", "apartLabels(40, 44, true, 80)", "35,49"},
        {"below the target, figure under", "apartLabels(44, 40, false, 80)", "49,35"},
        {"at the top edge", "apartLabels(12, 14, true, 80)", "12,26"},
        {"at the bottom edge", "apartLabels(76, 78, false, 80)", "78,64"},
    };
    // String() makes text of the result, an array [35, 49] becoming "35,49", which compares
    // directly with the expected column.
    for (const auto& c : labels)
        EXPECT_EQ(browser.Evaluate(QString("String(%1)").arg(c.call)), c.expected) << c.name;

    ASSERT_TRUE(browser.Open(address + "&lang=ru", 390, 844));
    QString russian;
    EXPECT_TRUE(WaitFor(
        [&] {
            russian = browser.Evaluate(words);
            // "точ" is only the start of the word, so its ending may vary with the number of
            // points.
            return russian.contains(QRegularExpression(R"(^(Сканирование|Готово): \d+ точ)"));
        },
        15000))
        << russian.toStdString();
    EXPECT_TRUE(russian.endsWith("| Старт")) << russian.toStdString();

    // Terminate asks serve to stop by a signal. Exit code 0 together with "stopped" shows that it
    // handled the signal and ended by itself.
    serve.terminate();
    ASSERT_TRUE(serve.waitForFinished(5000));
    EXPECT_EQ(serve.exitCode(), 0);
    EXPECT_TRUE(serve.readAllStandardError().contains("stopped"));
}

// At the mast: the analyser pulled out and plugged back while the phone watches. The page
// says so in words and colour, keeps the last good sweep's figures greyed with their time, and
// goes back to normal by itself; a Start refused says why; the figures at the antenna end say
// so.
TEST(Page, ThePageSaysWhenTheAnalyserIsLostAndWhenItIsBack)
{
    TempDir dir;
    const QString token = "phone-at-the-mast-0043";
    WriteFile(dir.File("token"), token.toStdString() + "\n");
    QFile::setPermissions(QString::fromStdString(dir.File("token")),
                          QFile::ReadOwner | QFile::WriteOwner);
    // The adapter's name stays; the device behind it goes and comes, as a USB one does.
    const QString adapter = QString::fromStdString(dir.File("ttyUSB0"));
    // Held by pointer so that the test can destroy the simulator in mid-run and later make another
    // under the same link path, while serve keeps the one port name it was started with.
    auto plug = std::make_unique<Simulator>(QStringList{"--full-speed", "--link", adapter});
    const quint16 port = FreePort();
    QProcess serve;
    serve.start(TAVRIK_CLI,
                {"serve", "--port", adapter, "--band", "20 m", "--allow-start", "--feedline",
                 "RG-213:25", "--listen", QString("127.0.0.1:%1").arg(port), "--token-file",
                 QString::fromStdString(dir.File("token"))});
    ASSERT_TRUE(serve.waitForStarted());
    const QString address = QString("http://127.0.0.1:%1/?token=%2").arg(port).arg(token);
    Browser browser(QString::fromStdString(dir.File("profile")));
    if (!browser.Ready())
        GTEST_SKIP() << browser.Why().toStdString();
    auto text = [&](const char* id) {
        return browser.Evaluate(QString("document.getElementById('%1').textContent").arg(id));
    };
    // String() turns the element's boolean into text, which is what is compared here.
    auto hidden = [&](const char* id) {
        return browser.Evaluate(QString("String(document.getElementById('%1').hidden)").arg(id)) ==
               "true";
    };
    ASSERT_TRUE(browser.Open(address, 390, 844));
    // A first sweep must be on the page before the analyser goes, or there would be no last good
    // figures to keep.
    ASSERT_TRUE(WaitFor(
        [&] {
            const QString swr = text("min-swr");
            return !swr.isEmpty() && swr != "—";
        },
        15000))
        << text("status").toStdString();
    EXPECT_TRUE(hidden("trouble"));
    // The cable given as RG-213:25 comes back with its length to a tenth, 25.0 m.
    EXPECT_EQ(text("antenna-side"), "At the antenna: RG-213, 25.0 m");

    // Pressed while the run's next sweep arrives: refused, and the page says why.
    ASSERT_TRUE(WaitFor(
        [&] {
            // Clicked again at each poll until an answer shows, since a single click might not
            // fall while a sweep is arriving.
            browser.Evaluate("document.getElementById('start').click()");
            // The condition is never true, so this is a plain pause of 100 ms for the answer to
            // reach the page.
            RunUntil([] { return false; }, 100);
            return !text("answer").isEmpty();
        },
        5000));
    EXPECT_EQ(text("answer"), "Not started: A sweep is already arriving");

    // Pulled out.
    plug.reset();
    ASSERT_TRUE(WaitFor([&] { return !hidden("trouble"); }, 10000));
    EXPECT_EQ(text("trouble"), "Analyser lost — retrying in 5 s");
    EXPECT_EQ(browser.Evaluate("document.querySelector('main').className"), "stale");
    // Only the form of the time is checked, as its value depends on when the test runs.
    EXPECT_TRUE(QRegularExpression(R"(^Last sweep: \d\d:\d\d$)").match(text("status")).hasMatch())
        << text("status").toStdString();
    EXPECT_EQ(text("min-swr").isEmpty(), false) << "the last good figures stay, greyed";
    // The class keeps the "on" of normal running and adds "trouble" to it.
    EXPECT_EQ(browser.Evaluate("document.getElementById('link').className"), "on trouble");
    {
        // The block closes the file as soon as the picture is written, and leaves the name free
        // for the second picture.
        QFile keep("page-lost-390x844.png");
        if (keep.open(QIODevice::WriteOnly))
            keep.write(browser.Screenshot());
    }
    // 6 s is longer than the 5 s between tries, so a retry falls within the wait.
    RunUntil([] { return false; }, 6000); // a retry fails: still lost, not a new fault
    EXPECT_EQ(text("trouble"), "Analyser lost — retrying in 5 s");
    // Repeat off from the phone: nothing is tried by itself any more, and the page says so.
    browser.Evaluate("document.getElementById('repeat').click()");
    EXPECT_TRUE(WaitFor([&] { return text("trouble") == "Analyser lost — press “Start”"; }, 5000))
        << text("trouble").toStdString();
    // Repeat has to be on again before the analyser returns, because the sweeps below must resume
    // with no press of Start.
    browser.Evaluate("document.getElementById('repeat').click()");
    EXPECT_TRUE(WaitFor([&] { return text("trouble") == "Analyser lost — retrying in 5 s"; }, 5000))
        << text("trouble").toStdString();

    // Plugged back: sweeps come again by themselves.
    plug = std::make_unique<Simulator>(QStringList{"--full-speed", "--link", adapter});
    ASSERT_TRUE(
        WaitFor([&] { return hidden("trouble") && !text("status").startsWith("Analyser"); }, 15000))
        << text("trouble").toStdString();
    // With the analyser back, the "stale" class must be gone, so the figures are no longer greyed.
    EXPECT_EQ(browser.Evaluate("document.querySelector('main').className"), "");
    {
        QFile keep("page-back-390x844.png");
        if (keep.open(QIODevice::WriteOnly))
            keep.write(browser.Screenshot());
    }

    serve.terminate();
    ASSERT_TRUE(serve.waitForFinished(5000));
    // The first read of standard error in this test, so it holds all that serve wrote there from
    // its start, the loss included.
    const QString said = QString::fromUtf8(serve.readAllStandardError());
    EXPECT_FALSE(said.contains(QRegularExpression("[А-Яа-яЁё]"))) << said.toStdString();
    EXPECT_TRUE(said.contains("the analyser on " + adapter + " was lost")) << said.toStdString();
    EXPECT_TRUE(said.contains("trying again in 5 s")) << said.toStdString();
}

// --listen as people write it; anything else is a usage error, said in English.
// serve keeps its sweeps, and the page draws the band's last five behind the current one.
TEST(Page, TheBandsLastSweepsBehindTheCurrentOne)
{
    TempDir dir;
    // At the analyser's own pace each sweep ends in a second of its own.
    Simulator sim({"--drift", "-5"});
    const quint16 port = FreePort();
    const QString token = "history-at-the-mast-0042";
    WriteFile(dir.File("token"), token.toStdString() + "\n");
    QFile::setPermissions(QString::fromStdString(dir.File("token")),
                          QFile::ReadOwner | QFile::WriteOwner);
    QProcess serve;
    serve.start(TAVRIK_CLI, {"serve", "--port", QString::fromStdString(sim.Device()), "--band",
                             "30 m", "--listen", QString("127.0.0.1:%1").arg(port), "--token-file",
                             QString::fromStdString(dir.File("token")), "--journal",
                             QString::fromStdString(dir.File("journal.sqlite")), "-q"});
    QJsonObject state;
    // Five in the history means at least six sweeps, as the current one is kept apart, hence the
    // long limit. A failed request counts as 0 and is simply tried again.
    ASSERT_TRUE(WaitFor(
        [&] {
            state = StateOf(port, token);
            return state.value("history").toArray().size() == 5;
        },
        60000))
        << serve.readAllStandardError().toStdString();
    // Taken from the state that ended the wait, so the checks below all look at one moment.
    const QJsonArray history = state.value("history").toArray();
    QStringList times;
    for (const QJsonValue& h : history) {
        times << h["time"].toString();
        EXPECT_EQ(h["frequency_khz"].toArray().size(), 51) << "30 m, as the page draws it";
        EXPECT_EQ(h["swr"].toArray().size(), 51);
    }
    QStringList sorted = times;
    // The times are sorted as text, so this relies on a format whose text order is also its time
    // order.
    sorted.sort();
    EXPECT_EQ(times, sorted) << "oldest first";
    EXPECT_FALSE(times.contains(state.value("built_time").toString())) << "the current one apart";
    // removeDuplicates returns how many it took out, so 0 means five distinct times. It changes
    // the list, so it comes after the other checks.
    EXPECT_EQ(times.removeDuplicates(), 0);

    Browser browser(QString::fromStdString(dir.File("profile")));
    if (!browser.Ready())
        GTEST_SKIP() << browser.Why().toStdString();
    ASSERT_TRUE(
        browser.Open(QString("http://127.0.0.1:%1/?token=%2").arg(port).arg(token), 390, 844));
    // Until the page has its state, the expression gives something other than "5" and the wait
    // goes on.
    ASSERT_TRUE(WaitFor(
        [&] { return browser.Evaluate("String(state && state.history.length)") == "5"; }, 15000));
    QFile keep("page-history-390x844.png"); // in the build folder, to be looked at
    if (keep.open(QIODevice::WriteOnly))
        keep.write(browser.Screenshot());
    serve.terminate();
    serve.waitForFinished(5000);
}

TEST(Page, ServeListensWhereItIsTold)
{
    TempDir dir;
    const quint16 port = FreePort();
    const QString p = QString::number(port);
    const struct
    {
        QString listen;
        int status; // -1: serves
        // Looked for in standard output when serve is to run, and in standard error when it is to
        // refuse.
        QString said;
    } cases[] = {
        {p, -1, "http://127.0.0.1:" + p + "/?token="},
        {"[::1]:" + p, -1, "http://[::1]:" + p + "/?token="},
        {"127.0.0.1:" + p, -1, "http://127.0.0.1:" + p + "/?token="},
        {"8733x", 2, "--listen takes"},
        {"127.0.0.1:", 2, "--listen takes"},
        {"127.0.0.1:70000", 2, "a port 1..65535"},
        {"[::1", 2, "--listen takes"},
        {"nowhere:80", 2, "an IP address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listen.toStdString());
        QProcess serve;
        // The device named here does not exist, so no simulator is needed: serve must print its
        // address, or refuse the value, without an analyser.
        serve.start(TAVRIK_CLI, {"serve", "--port", QString::fromStdString(dir.File("none")),
                                 "--band", "20", "--listen", c.listen});
        if (c.status >= 0) {
            ASSERT_TRUE(serve.waitForFinished(5000));
            EXPECT_EQ(serve.exitCode(), c.status);
            const QString said = QString::fromUtf8(serve.readAllStandardError());
            EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
            EXPECT_FALSE(said.contains(QRegularExpression("[А-Яа-яЁё]"))) << said.toStdString();
            continue;
        }
        QString out;
        // EXPECT, not ASSERT, so that after a miss serve is still stopped below and the other rows
        // still run.
        EXPECT_TRUE(WaitFor(
            [&] {
                out += QString::fromUtf8(serve.readAllStandardOutput());
                return out.contains(c.said);
            },
            5000))
            << out.toStdString() << serve.readAllStandardError().toStdString();
        // The first three rows share one port number, so each serve must be gone before the next
        // one starts.
        serve.terminate();
        serve.waitForFinished(5000);
    }
    // The port taken: said in English, with the way out.
    QTcpServer busy;
    // This socket goes on listening to the end of the test, so serve finds the port taken.
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    QProcess serve;
    serve.start(TAVRIK_CLI, {"serve", "--port", QString::fromStdString(dir.File("none")), "--band",
                             "20", "--listen", QString("127.0.0.1:%1").arg(busy.serverPort())});
    ASSERT_TRUE(serve.waitForFinished(5000));
    // A taken port gives 1, unlike the 2 of a value that cannot be used.
    EXPECT_EQ(serve.exitCode(), 1);
    const QString said = QString::fromUtf8(serve.readAllStandardError());
    EXPECT_TRUE(said.contains("cannot listen on 127.0.0.1 port")) << said.toStdString();
    EXPECT_TRUE(said.contains("choose another with --listen")) << said.toStdString();
}

TEST(Page, ServeRefusesATokenFileItCannotTrust)
{
    TempDir dir;
    const struct
    {
        // Each row is wrong in one way only: "abc" is too short but has the owner's mode, while
        // the other token, at 22 characters, is long enough and fails by its mode alone.
        const char* content;
        QFile::Permissions mode;
        const char* said;
    } files[] = {
        {"abc\n", QFile::ReadOwner | QFile::WriteOwner, "at least 16 characters"},
        // As ssh refuses a private key others can read.
        {"a-good-long-token-0001\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther,
         "may be read by others; make it yours alone with 'chmod 600 "},
        {"a-good-long-token-0001\n", QFile::ReadOwner | QFile::ReadGroup, "chmod 600"},
    };
    for (const auto& f : files) {
        const QString path = QString::fromStdString(dir.File("token"));
        // Each row starts from a new file, with nothing left of the last row's content or mode.
        QFile::remove(path);
        WriteFile(path.toStdString(), f.content);
        // Set after writing, as the last row's mode gives even the owner no right to write.
        QFile::setPermissions(path, f.mode);
        QProcess serve;
        serve.start(TAVRIK_CLI,
                    {"serve", "--port", "/dev/null", "--band", "20", "--token-file", path});
        // serve has to give up by itself here; nothing in the loop tells it to stop.
        ASSERT_TRUE(serve.waitForFinished(5000));
        EXPECT_EQ(serve.exitCode(), 2);
        const QByteArray said = serve.readAllStandardError();
        EXPECT_TRUE(said.contains(f.said)) << said.constData();
    }
}

} // namespace
