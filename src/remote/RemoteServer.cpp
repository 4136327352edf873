// The page on a phone: HTTP and a WebSocket over the session, for holders of the token only.
//
// Our own small HTTP over QTcpServer rather than Qt HttpServer: its 6.4 upgrades a WebSocket
// before any route sees the request, so a wrong token could not be refused with 403 there.
#include "RemoteServer.h"

#include "HttpHead.h"
#include "PageTexts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <cstdio>

#include "Failure.h"
#include "Feedline.h"
#include "SweepSession.h"
#include "Texts.h"

namespace {

constexpr int MostHead = 8192;
// A request's head comes within this, and an answer is read within AnswerMs, or the
// connection ends: a client that stalls holds no place another needs.
constexpr int HeadMs = 3000;
constexpr int AnswerMs = 30000;
constexpr int MostPending = 32;
// A burst of pages opened together from one phone (a reload of several tabs) all get theirs.
constexpr int MostPendingPerPeer = 2 * RemoteServer::MostClients;
const char* const Cookie = TokenCookie;

QByteArray Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

QByteArray Resource(const QString& name)
{
    QFile file(":/remote/" + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

template <class Socket> QString Peer(const Socket* socket)
{
    return QString("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
}

} // namespace

QString NewToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

bool SameToken(const QByteArray& given, const QByteArray& token)
{
    if (token.isEmpty())
        return false;
    // Every byte of the token is compared whatever the given text is.
    unsigned difference = given.size() != token.size();
    for (int i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(token[i]) ^
                      static_cast<unsigned char>(i < given.size() ? given[i] : 0);
    return difference == 0;
}

RemoteServer::RemoteServer(SweepSession& session, QObject* parent)
    : QObject(parent), session_(session), tcp_(new QTcpServer(this)),
      ws_(new QWebSocketServer("tavrik", QWebSocketServer::NonSecureMode, this))
{
    connect(tcp_, &QTcpServer::newConnection, this, &RemoteServer::Accept);
    connect(ws_, &QWebSocketServer::newConnection, this, &RemoteServer::TakeWebSocket);
    liveTimer_.setSingleShot(true);
    liveTimer_.setInterval(250);
    connect(&liveTimer_, &QTimer::timeout, this, &RemoteServer::PushPoints);
    stateTimer_.setSingleShot(true);
    stateTimer_.setInterval(0);
    connect(&stateTimer_, &QTimer::timeout, this, &RemoteServer::PushState);
    connect(&session_, &SweepSession::Started, this, &RemoteServer::OnStarted);
    connect(&session_, &SweepSession::Progress, this, [this] {
        if (!liveTimer_.isActive())
            liveTimer_.start();
    });
    connect(&session_, &SweepSession::Built, this, &RemoteServer::OnBuilt);
    // The last points, taken with the sweep's end, before its build is shown.
    connect(&session_, &SweepSession::SweepEnded, this, [this](const SweepEnding& ending) {
        if (ending.Reader.Points().size() <= live_.Points().size())
            return;
        live_ = ending.Reader;
        liveTimer_.stop();
        SendPoints();
    });
    connect(&session_, &SweepSession::StateChanged, this, [this] { stateTimer_.start(); });
    connect(&session_, &SweepSession::Cleared, this, [this] {
        if (build_ && build_->Band != session_.Band()) { // another band: its build is no answer
            build_.reset();
            contextChanged_ = true;
            built_.clear();
            builtForPage_.clear();
            historyJson_.clear();
        }
        stateTimer_.start();
    });
    connect(&session_, &SweepSession::TroubleChanged, this, [this] {
        contextChanged_ = true; // said whole: the figures stand as the last good sweep's
        stateTimer_.start();
    });
    alive_.start();
    ping_.setInterval(pingMs_);
    connect(&ping_, &QTimer::timeout, this, &RemoteServer::Ping);
    connect(&session_, &SweepSession::FeedlineChanged, this, [this] {
        sent_ = 0; // the points so far, seen at the other end of the line
        SendAll(R"({"type":"restart"})");
        liveTimer_.start();
    });
    log_ = [](const QString& line) { std::fprintf(stderr, "%s\n", qUtf8Printable(line)); };
}

RemoteServer::~RemoteServer()
{
    Close();
}

void RemoteServer::Listen(const QHostAddress& address, quint16 port, const QString& token)
{
    Close();
    token_ = token.isEmpty() ? NewToken() : token;
    if (!tcp_->listen(address, port)) {
        listenError_ = tcp_->errorString();
        throw Failure(Tr("RemoteServer", "Не удалось открыть страницу для телефона на порту %1: "
                                         "%2. Выберите другой порт: «Порт TCP» в «Меню ▾ "
                                         "→ Телефон...»")
                          .arg(port)
                          .arg(listenError_)
                          .toStdString());
    }
}

void RemoteServer::Close()
{
    tcp_->close();
    ping_.stop();
    for (const QPointer<QWebSocket>& client : clients_)
        if (client) {
            client->disconnect(this);
            client->abort();
            client->deleteLater();
        }
    clients_.clear();
}

bool RemoteServer::Listening() const
{
    return tcp_->isListening();
}

quint16 RemoteServer::Port() const
{
    return tcp_->serverPort();
}

QStringList RemoteServer::Addresses() const
{
    QStringList result, loopback;
    if (!Listening())
        return result;
    auto address = [this](const QHostAddress& host) {
        const QString name = host.protocol() == QAbstractSocket::IPv6Protocol
                                 ? "[" + host.toString() + "]"
                                 : host.toString();
        return QString("http://%1:%2/?token=%3").arg(name).arg(Port()).arg(token_);
    };
    const QHostAddress bound = tcp_->serverAddress();
    if (bound != QHostAddress::Any && bound != QHostAddress::AnyIPv4 &&
        bound != QHostAddress::AnyIPv6)
        return {address(bound)};
    for (const QHostAddress& host : QNetworkInterface::allAddresses()) {
        if (host.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        (host.isLoopback() ? loopback : result) << address(host);
    }
    return result + loopback;
}

void RemoteServer::SetContext(const RemoteContext& context)
{
    context_ = context;
    contextChanged_ = true;
    stateTimer_.start();
}

void RemoteServer::FeedLive()
{
    if (!session_.Receiving())
        return;
    const std::string& text = session_.SweepText();
    if (text.size() < fed_) { // a sweep begun anew
        live_ = SweepStreamReader();
        fed_ = sent_ = 0;
    }
    live_.Feed(std::string_view(text).substr(fed_));
    fed_ = text.size();
}

QByteArray RemoteServer::State(bool forPage)
{
    FeedLive();
    QByteArray& built = forPage ? builtForPage_ : built_;
    if (built.isEmpty())
        built = BuiltJson(build_.get(), forPage);
    RemoteState state;
    state.Band = session_.Band();
    state.Sweeping = session_.Receiving();
    state.PointsReceived = state.Sweeping ? static_cast<long long>(live_.Points().size())
                                          : (build_ ? build_->Count : 0);
    state.Build = build_;
    state.Trend = &session_.Trend();
    state.Fault = session_.CurrentTrouble();
    if (troubleWords_ && state.Fault.Kind != TroubleKind::None)
        state.Fault.Message = troubleWords_(state.Fault);
    if (historyJson_.isEmpty()) {
        try {
            historyJson_ = history_ ? HistoryJson(history_(state.Band, build_ ? build_->TimeMs : 0))
                                    : QByteArray("[]");
        } catch (const std::exception& e) {
            // A journal that cannot be read leaves the page its sweep, without those before.
            Log(QString("history: %1").arg(QString::fromUtf8(e.what())));
            historyJson_ = "[]";
        }
    }
    return StateJson(state, context_, built, historyJson_);
}

void RemoteServer::Log(const QString& line) const
{
    if (log_)
        log_(line);
}

void RemoteServer::Accept()
{
    while (QTcpSocket* socket = tcp_->nextPendingConnection()) {
        pending_.erase(std::remove(pending_.begin(), pending_.end(), nullptr), pending_.end());
        // Full, or one address holding many: the oldest that has not said what it wants goes,
        // never the one that has just come.
        const QHostAddress from = socket->peerAddress();
        const auto same = std::count_if(pending_.begin(), pending_.end(),
                                        [&](auto& s) { return s->peerAddress() == from; });
        if (same >= MostPendingPerPeer || static_cast<int>(pending_.size()) >= MostPending) {
            const bool perPeer = same >= MostPendingPerPeer;
            auto among = [&](auto& s) { return !perPeer || s->peerAddress() == from; };
            auto oldest = std::find_if(pending_.begin(), pending_.end(), [&](auto& s) {
                return among(s) && !s->property("tavrik.answered").toBool();
            });
            if (oldest == pending_.end())
                oldest = std::find_if(pending_.begin(), pending_.end(), among);
            QTcpSocket* gone = oldest->data();
            Log("dropped " + Peer(gone) + ": too many requests at once");
            Forget(gone);
            gone->abort();
        }
        pending_.emplace_back(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadHead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            Forget(socket);
            socket->deleteLater();
        });
        // A request whose head never comes ends here.
        QTimer::singleShot(HeadMs, socket, [socket] {
            if (!socket->property("tavrik.answered").toBool())
                socket->abort();
        });
    }
}

void RemoteServer::ReadHead(QTcpSocket* socket)
{
    if (socket->property("tavrik.answered").toBool()) {
        socket->readAll(); // a body nobody asked for
        return;
    }
    // Peeked, not read: a WebSocket's handshake is read again by the WebSocket server.
    const QByteArray seen = socket->peek(MostHead);
    const int end = seen.indexOf("\r\n\r\n");
    if (end < 0) {
        if (seen.size() >= MostHead) {
            socket->setProperty("tavrik.answered", true);
            Log("refused " + Peer(socket) + ": request head too long");
            Respond(socket, 431, "text/plain", "431\n");
        }
        return;
    }
    socket->setProperty("tavrik.answered", true);
    Answer(socket, seen.left(end + 4));
}

void RemoteServer::Answer(QTcpSocket* socket, const QByteArray& head)
{
    const HttpRequest r = ParseHttpHead(head);
    if (!r.Valid) {
        Log("refused " + Peer(socket) + ": not an HTTP request");
        Respond(socket, 400, "text/plain", "400\n");
        return;
    }
    const QByteArray given = r.Token.isEmpty() ? r.CookieToken : r.Token;
    if (!SameToken(given, token_.toLatin1())) {
        Log("refused " + Peer(socket) + ": " + (given.isEmpty() ? "no token" : "wrong token"));
        Respond(socket, 403, "text/plain", "403\n");
        return;
    }
    const bool get = r.Method == "GET", post = r.Method == "POST";
    // Another site's page in the same browser has the cookie too: it may not look or press.
    if ((post || r.Path == "/ws") && !FromOwnPage(r)) {
        // What anyone sends is logged as printable ASCII only.
        QByteArray origin = r.Origin.left(100);
        for (char& c : origin)
            if (c < 0x20 || c > 0x7e)
                c = '?';
        Log("refused " + Peer(socket) + ": a page of " + QString::fromLatin1(origin));
        Respond(socket, 403, "text/plain", "403\n");
        return;
    }
    auto only = [&](bool allowed) {
        if (!allowed)
            Respond(socket, 405, "text/plain", "405\n");
        return allowed;
    };
    if (r.Path == "/" || r.Path == "/index.html") {
        if (only(get))
            Respond(socket, 200, "text/html; charset=utf-8",
                    PageHtml(Resource("index.html"),
                             r.Language.isEmpty() ? context_.Language : r.Language),
                    r.Token.isEmpty() ? QByteArray()
                                      : QByteArray("Set-Cookie: ") + Cookie + "=" + r.Token +
                                            "; Path=/; HttpOnly; SameSite=Strict\r\n");
    } else if (r.Path == "/app.js") {
        if (only(get))
            Respond(socket, 200, "text/javascript; charset=utf-8", Resource("app.js"));
    } else if (r.Path == "/style.css") {
        if (only(get))
            Respond(socket, 200, "text/css; charset=utf-8", Resource("style.css"));
    } else if (r.Path == "/texts.json") {
        if (only(get))
            Respond(socket, 200, "application/json",
                    PageTextsJson(r.Language.isEmpty() ? context_.Language : r.Language));
    } else if (r.Path == "/state.json") {
        if (only(get))
            Respond(socket, 200, "application/json", State());
    } else if (r.Path == "/ws") {
        if (!only(get))
            return;
        if (!r.Upgrade) {
            Respond(socket, 400, "text/plain", "400\n");
        } else if (Clients() >= MostClients && !DropDeadPageOf(socket->peerAddress())) {
            Log("refused " + Peer(socket) + ": " + QString::number(MostClients) +
                " pages are open already");
            Respond(socket, 503, "text/plain", "503\n");
        } else {
            socket->disconnect(this);
            Forget(socket);
            ws_->handleConnection(socket); // reads the handshake peeked above
        }
    } else if ((r.Path == "/start" || r.Path == "/repeat") && context_.MayStart) {
        if (!only(post))
            return;
        Log("page at " + Peer(socket) + " asked " + QString::fromLatin1(r.Path));
        const QString language = r.Language.isEmpty() ? context_.Language : r.Language;
        // Queued: what the host does for it must not run inside this socket's own reading.
        // The answer says what was done, so it waits for that; the socket may be gone by then.
        QPointer<QTcpSocket> asker(socket);
        if (r.Path == "/start")
            QMetaObject::invokeMethod(
                this,
                [this, asker, language] {
                    const QString refused = TryStart(language);
                    if (asker)
                        Respond(asker, 200, "application/json",
                                QJsonDocument(refused.isEmpty()
                                                  ? QJsonObject{{"ok", true}}
                                                  : QJsonObject{{"ok", false}, {"reason", refused}})
                                    .toJson(QJsonDocument::Compact));
                },
                Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(
                this,
                [this, asker, on = !context_.Repeat] {
                    emit RepeatWanted(on);
                    if (asker)
                        Respond(
                            asker, 200, "application/json",
                            QJsonDocument(QJsonObject{{"ok", true}, {"repeat", context_.Repeat}})
                                .toJson(QJsonDocument::Compact));
                },
                Qt::QueuedConnection);
    } else {
        Respond(socket, 404, "text/plain", "404\n");
    }
}

QString RemoteServer::TryStart(const QString& language)
{
    // What the server sees itself is said in the page's own language.
    if (session_.Survey.Running() || session_.SurveyWaiting())
        return PageText(language, "Идет обзор диапазонов: Старт после его конца");
    if (session_.Arriving())
        return PageText(language, "Сканирование уже идет");
    if (!starter_)
        return PageText(language, "Старт с телефона не разрешен");
    return starter_();
}

bool RemoteServer::DropDeadPageOf(const QHostAddress& peer)
{
    // A phone that slept and opens its page again: its old page, silent since, makes way.
    QWebSocket* stalest = nullptr;
    qint64 heardAt = 0;
    for (const QPointer<QWebSocket>& client : clients_) {
        if (!client || client->peerAddress() != peer)
            continue;
        const qint64 at = client->property("tavrik.heard").toLongLong();
        if (alive_.elapsed() - at > pingMs_ * 3 / 2 && (!stalest || at < heardAt)) {
            stalest = client;
            heardAt = at;
        }
    }
    if (!stalest)
        return false;
    Log("dropped page at " + Peer(stalest) + ": silent, and the same address opens a new one");
    DropPage(stalest);
    return true;
}

void RemoteServer::DropPage(QWebSocket* client)
{
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
    client->disconnect(this);
    client->abort();
    client->deleteLater();
}

void RemoteServer::SetPing(int everyMs, int deadMs)
{
    pingMs_ = everyMs;
    deadMs_ = deadMs;
    ping_.setInterval(everyMs);
}

void RemoteServer::Ping()
{
    const std::vector<QPointer<QWebSocket>> clients = clients_;
    for (const QPointer<QWebSocket>& client : clients) {
        if (!client)
            continue;
        if (alive_.elapsed() - client->property("tavrik.heard").toLongLong() > deadMs_) {
            Log("dropped page at " + Peer(client.data()) + ": it stopped answering");
            DropPage(client.data());
            continue;
        }
        client->ping();
    }
}

void RemoteServer::Respond(QTcpSocket* socket, int status, const QByteArray& type,
                           const QByteArray& body, const QByteArray& extraHeaders)
{
    socket->readAll();
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " " + Reason(status) + "\r\n";
    reply += "Content-Type: " + type + "\r\n";
    reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    reply += "Cache-Control: no-store\r\n";
    reply += "Content-Security-Policy: default-src 'self'; img-src 'self' data:; "
             "base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n";
    reply += "X-Content-Type-Options: nosniff\r\n";
    reply += "Referrer-Policy: no-referrer\r\n";
    reply += extraHeaders;
    reply += "Connection: close\r\n\r\n";
    socket->write(reply + body);
    socket->disconnectFromHost();
    QTimer::singleShot(AnswerMs, socket, [socket] { socket->abort(); });
}

void RemoteServer::Forget(QTcpSocket* socket)
{
    pending_.erase(std::remove(pending_.begin(), pending_.end(), socket), pending_.end());
}

void RemoteServer::TakeWebSocket()
{
    while (QWebSocket* client = ws_->nextPendingConnection()) {
        const QString peer = Peer(client);
        // The token was checked on the handshake's head; pages that connected meanwhile may
        // have filled the server.
        if (Clients() >= MostClients || !Listening()) {
            Log("refused " + peer + ": " + QString::number(MostClients) +
                " pages are open already");
            client->abort();
            client->deleteLater();
            continue;
        }
        // The pages already open get what arrived so far first: from here on every page is
        // sent the same points.
        if (session_.Receiving()) {
            FeedLive();
            SendPoints();
        }
        clients_.emplace_back(client);
        Log("page connected from " + peer);
        // The page sends nothing the server needs: anything large is an attack on memory.
        client->setMaxAllowedIncomingFrameSize(MostIncoming);
        client->setMaxAllowedIncomingMessageSize(MostIncoming);
        client->setProperty("tavrik.heard", alive_.elapsed());
        connect(client, &QWebSocket::pong, this,
                [this, client] { client->setProperty("tavrik.heard", alive_.elapsed()); });
        if (!ping_.isActive())
            ping_.start();
        connect(client, &QWebSocket::disconnected, this, [this, client, peer] {
            clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
            Log("page at " + peer + " went");
            client->deleteLater();
        });
        // The page says nothing the server listens to: its buttons are requests of their own.
        Send(client, "{\"type\":\"state\",\"state\":" + State(true) + "}");
        if (session_.Receiving() && sent_ > 0) {
            std::vector<AnalysisPoint> so_far = LivePoints();
            so_far.resize(sent_);
            Send(client, PointsJson(so_far, 0));
        }
    }
}

void RemoteServer::Send(QWebSocket* client, const QByteArray& message)
{
    if (!client || client->state() != QAbstractSocket::ConnectedState)
        return;
    if (client->bytesToWrite() > MostUnsent) {
        Log("dropped page at " + Peer(client) + ": it does not read");
        client->abort(); // its disconnected takes it off the list
        return;
    }
    client->sendBinaryMessage(message);
}

void RemoteServer::SendAll(const QByteArray& message)
{
    const std::vector<QPointer<QWebSocket>> clients = clients_; // a send may drop one
    for (const QPointer<QWebSocket>& client : clients)
        Send(client, message);
}

void RemoteServer::PushState()
{
    stateTimer_.stop();
    if (clients_.empty())
        return;
    // The whole state only when the build or the context changed; else what the run is doing.
    if (build_ != pushedBuild_ || contextChanged_) {
        pushedBuild_ = build_;
        contextChanged_ = false;
        SendAll("{\"type\":\"state\",\"state\":" + State(true) + "}");
        return;
    }
    FeedLive();
    const bool sweeping = session_.Receiving();
    SendAll(QJsonDocument(QJsonObject{{"type", "status"},
                                      {"band", QString::fromStdString(session_.Band())},
                                      {"sweeping", sweeping},
                                      {"points_received",
                                       sweeping ? static_cast<qint64>(live_.Points().size())
                                                : static_cast<qint64>(build_ ? build_->Count : 0)}})
                .toJson(QJsonDocument::Compact));
}

std::vector<AnalysisPoint> RemoteServer::LivePoints() const
{
    std::vector<AnalysisPoint> points;
    points.reserve(live_.Points().size());
    for (const SweepPoint& p : live_.Points())
        points.push_back({double(p.FrequencyKHz), p.Swr, double(p.R), double(p.X)});
    return session_.AntennaSide() ? AntennaSide(session_.Line(), points) : points;
}

void RemoteServer::PushPoints()
{
    if (!session_.Receiving())
        return;
    FeedLive();
    SendPoints();
}

void RemoteServer::SendPoints()
{
    if (live_.Points().size() <= sent_ || clients_.empty())
        return;
    SendAll(PointsJson(LivePoints(), sent_));
    sent_ = live_.Points().size();
}

void RemoteServer::OnStarted()
{
    live_ = SweepStreamReader();
    fed_ = sent_ = 0;
    // A run's sweeps follow one another: the pages drop the last one's points now, not when
    // the next one's first come (a silent analyser sends none).
    SendAll(R"({"type":"restart"})");
    stateTimer_.start();
}

void RemoteServer::PushNow()
{
    if (stateTimer_.isActive())
        PushState();
}

void RemoteServer::OnBuilt(const std::shared_ptr<const SweepBuild>& build)
{
    if (!build || build->Count == 0)
        return;
    build_ = build;
    built_.clear();
    builtForPage_.clear();
    historyJson_.clear(); // the sweep before this one is kept by now, or soon
    // Pushed once the session has done with the sweep's end (and begun the next in a run).
    stateTimer_.start();
}
