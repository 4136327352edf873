// The page in a real browser: tavrik-cli serve against the simulator cutting its antenna, and
// Debian's chromium, headless, at a phone's size.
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

namespace {

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QJsonObject StateOf(quint16 port, const QString& token)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(2000);
    socket.write("GET /state.json?token=" + token.toLatin1() + " HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray all;
    WaitFor(
        [&] {
            all += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        3000);
    all += socket.readAll();
    return QJsonDocument::fromJson(all.mid(all.indexOf("\r\n\r\n") + 4)).object();
}

// As the page writes a frequency: whole kilohertz bare, else to a tenth.
QString Shown(double khz)
{
    return khz == std::round(khz) ? QString::number(khz, 'f', 0) : QString::number(khz, 'f', 1);
}

TEST(Page, TheResonanceOnAPhoneFollowsTheCuts)
{
    TempDir dir;
    const QString token = "phone-at-the-mast-0042";
    WriteFile(dir.File("token"), token.toStdString() + "\nignored\n");
    QFile::setPermissions(QString::fromStdString(dir.File("token")),
                          QFile::ReadOwner | QFile::WriteOwner);
    Simulator sim({"--drift", "-7"}); // 960 bytes a second: a 30 m sweep a second
    const quint16 port = FreePort();
    QProcess serve;
    serve.start(TAVRIK_CLI, {"serve", "--port", QString::fromStdString(sim.Device()), "--band",
                             "30 m", "--listen", QString("127.0.0.1:%1").arg(port), "--token-file",
                             QString::fromStdString(dir.File("token"))});
    QString out;
    ASSERT_TRUE(WaitFor(
        [&] {
            out += QString::fromUtf8(serve.readAllStandardOutput());
            return out.contains("token=");
        },
        10000))
        << serve.readAllStandardError().toStdString();
    const QString address = QString("http://127.0.0.1:%1/?token=%2").arg(port).arg(token);
    EXPECT_TRUE(out.contains(address)) << out.toStdString();
    EXPECT_FALSE(serve.arguments().join(' ').contains(token)) << "ps does not show the token";

    Browser browser(QString::fromStdString(dir.File("profile")));
    if (!browser.Ready())
        GTEST_SKIP() << browser.Why().toStdString();
    ASSERT_TRUE(browser.Open(address, 390, 844));
    const QString resonance = "document.getElementById('resonance').textContent";
    QString first;
    ASSERT_TRUE(WaitFor(
        [&] {
            first = browser.Evaluate(resonance);
            return !first.isEmpty() && first != "—";
        },
        20000))
        << first.toStdString();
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
    EXPECT_LT(next.toDouble(), first.toDouble()) << "the simulator's resonance falls 7 kHz a sweep";
    EXPECT_EQ(browser.Evaluate("document.getElementById('link').className"), "on");
    // serve speaks English, and so does its page; an address may ask for Russian.
    const QString words = "document.getElementById('status').textContent + ' | ' + "
                          "document.getElementById('advice').textContent + ' | ' + "
                          "document.getElementById('advice-more').textContent + ' | ' + "
                          "document.getElementById('start').textContent";
    const QRegularExpression cyrillic("[А-Яа-яЁё]");
    EXPECT_EQ(browser.Evaluate("document.documentElement.lang"), "en");
    const QString english = browser.Evaluate(words);
    EXPECT_FALSE(english.contains(cyrillic)) << english.toStdString();
    EXPECT_TRUE(english.contains(QRegularExpression(R"(^(Sweeping|Done): \d+ points? \|)")))
        << english.toStdString();
    EXPECT_TRUE(english.endsWith("| Start")) << english.toStdString();

    const QByteArray png = browser.Screenshot();
    const QImage picture = QImage::fromData(png, "PNG");
    EXPECT_EQ(picture.size(), QSize(390, 844));
    QFile keep("page-390x844.png"); // in the build folder, to be looked at
    if (keep.open(QIODevice::WriteOnly))
        keep.write(png);

    ASSERT_TRUE(browser.Open(address + "&lang=ru", 390, 844));
    QString russian;
    EXPECT_TRUE(WaitFor(
        [&] {
            russian = browser.Evaluate(words);
            return russian.contains(QRegularExpression(R"(^(Сканирование|Готово): \d+ точ)"));
        },
        15000))
        << russian.toStdString();
    EXPECT_TRUE(russian.endsWith("| Старт")) << russian.toStdString();

    serve.terminate();
    ASSERT_TRUE(serve.waitForFinished(5000));
    EXPECT_EQ(serve.exitCode(), 0);
    EXPECT_TRUE(serve.readAllStandardError().contains("stopped"));
}

TEST(Page, ServeRefusesATokenFileItCannotTrust)
{
    TempDir dir;
    const struct
    {
        const char* content;
        QFile::Permissions mode;
        const char* said;
    } files[] = {
        {"abc\n", QFile::ReadOwner | QFile::WriteOwner, "at least 16 characters"},
        // As ssh refuses a private key others can read.
        {"a-good-long-token-0001\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther,
         "may be read by others; make it yours alone with \"chmod 600 "},
        {"a-good-long-token-0001\n", QFile::ReadOwner | QFile::ReadGroup, "chmod 600"},
    };
    for (const auto& f : files) {
        const QString path = QString::fromStdString(dir.File("token"));
        QFile::remove(path);
        WriteFile(path.toStdString(), f.content);
        QFile::setPermissions(path, f.mode);
        QProcess serve;
        serve.start(TAVRIK_CLI,
                    {"serve", "--port", "/dev/null", "--band", "20", "--token-file", path});
        ASSERT_TRUE(serve.waitForFinished(5000));
        EXPECT_EQ(serve.exitCode(), 2);
        const QByteArray said = serve.readAllStandardError();
        EXPECT_TRUE(said.contains(f.said)) << said.constData();
    }
}

} // namespace
