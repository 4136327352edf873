// Debian's chromium, headless, driven over its DevTools protocol: a real browser for the page.
#include "Browser.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

Browser::Browser(const QString& folder)
{
    const QString program = "/usr/bin/chromium";
    if (!QFileInfo::exists(program)) {
        why_ = "chromium is not installed";
        return;
    }
    // Port 0 lets chromium choose a free port, which it then announces on its standard error.
    process_.start(program,
                   {"--headless=new", "--no-sandbox", "--disable-gpu", "--remote-debugging-port=0",
                    "--user-data-dir=" + folder, "--no-first-run", "about:blank"});
    QString said;
    QRegularExpressionMatch found;
    // The output is gathered in `said` because the announcement may arrive in pieces. The wait
    // also ends when the process dies, so a true result alone does not mean an address was found.
    const bool listening = QTest::qWaitFor(
        [&] {
            said += QString::fromUtf8(process_.readAllStandardError());
            found = QRegularExpression("DevTools listening on (ws://\\S+)").match(said);
            return found.hasMatch() || process_.state() == QProcess::NotRunning;
        },
        30000);
    if (!listening || !found.hasMatch()) {
        why_ = "chromium did not start: " + said.left(300);
        return;
    }
    // Stays connected beside the handlers that Call adds, so requests are recorded even while a
    // call waits for its answer.
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
        const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
        if (m.value("method").toString() == "Network.requestWillBeSent")
            requests_
                << m.value("params").toObject().value("request").toObject().value("url").toString();
    });
    socket_.open(QUrl(found.captured(1)));
    ready_ =
        QTest::qWaitFor([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 10000);
    if (!ready_)
        why_ = "no connection to chromium's DevTools";
}

Browser::~Browser()
{
    // Asks chromium to end first and kills it only after five seconds; the last wait collects the
    // killed process.
    socket_.close();
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
    process_.waitForFinished(2000);
}

// Sends one command and turns the event loop until the reply with the same id comes. Events carry
// no id and read as 0, while next_ starts at 1, so an event is never taken for the answer. An
// error reply has no "result" and gives an empty object.
QJsonObject Browser::Call(const QString& method, const QJsonObject& params, bool onPage)
{
    const int id = next_++;
    QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
    if (onPage && !session_.isEmpty())
        message.insert("sessionId", session_);
    QJsonObject answer;
    auto take = [&](const QString& text) {
        const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
        if (m.value("id").toInt() == id)
            answer = m;
    };
    const auto connection = QObject::connect(&socket_, &QWebSocket::textMessageReceived, take);
    socket_.sendTextMessage(QJsonDocument(message).toJson(QJsonDocument::Compact));
    if (!QTest::qWaitFor([&] { return !answer.isEmpty(); }, 20000))
        return {};
    QObject::disconnect(connection);
    return answer.value("result").toObject();
}

bool Browser::Open(const QString& url, int width, int height)
{
    // Both calls go to the browser itself, without a session: session_ is empty at first and still
    // names the former page on a second Open.
    const QString target =
        Call("Target.createTarget", {{"url", "about:blank"}}, false).value("targetId").toString();
    // `flatten` lets the page's messages share this socket, told apart by the sessionId that Call
    // inserts.
    session_ = Call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, false)
                   .value("sessionId")
                   .toString();
    if (session_.isEmpty())
        return false;
    Call("Emulation.setDeviceMetricsOverride",
         {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", true}});
    Call("Page.enable");
    // Must come before the navigation, or the page's first requests would go unreported. The list
    // is cleared in between, so it starts with the new page.
    Call("Network.enable");
    requests_.clear();
    // Loading goes on after this returns, so a true result means only that the navigation was
    // requested; the caller must wait for the content it needs.
    Call("Page.navigate", {{"url", url}});
    return true;
}

QString Browser::Evaluate(const QString& expression)
{
    const QJsonObject result =
        Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    const QJsonValue value = result.value("result").toObject().value("value");
    // Numbers keep six significant digits, so 1234567 reads "1.23457e+06". Other types, booleans
    // among them, give an empty string; an expression can convert them itself.
    return value.isString()   ? value.toString()
           : value.isDouble() ? QString::number(value.toDouble())
                              : QString();
}

QByteArray Browser::Screenshot()
{
    // The picture travels as base64 text inside the JSON reply; without a reply the array is
    // empty.
    return QByteArray::fromBase64(
        Call("Page.captureScreenshot", {{"format", "png"}}).value("data").toString().toLatin1());
}
