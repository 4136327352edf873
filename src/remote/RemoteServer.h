// The page on a phone: HTTP and a WebSocket over the session, for holders of the token only.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

#include "StateJson.h"
#include "SweepParser.h"

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;
class SweepSession;
struct SweepBuild;

// 128 random bits from the system's generator, as 32 hex digits.
QString NewToken();
// Compares in a time that does not depend on where the texts differ.
bool SameToken(const QByteArray& given, const QByteArray& token);

class RemoteServer : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 8733;
    static constexpr int MostClients = 8;
    // A client this far behind in reading is dropped rather than kept waiting on.
    static constexpr qint64 MostUnsent = 4 << 20;

    explicit RemoteServer(SweepSession& session, QObject* parent = nullptr);
    ~RemoteServer() override;

    // Listens on `address`:`port` (0: any free port) with `token` (empty: a new one). A Failure
    // says why it cannot.
    void Listen(const QHostAddress& address, quint16 port, const QString& token = {});
    void Close();
    bool Listening() const;
    quint16 Port() const;
    const QString& Token() const { return token_; }
    // The addresses a phone can open: one per interface address (loopback last), with the token.
    QStringList Addresses() const;
    int Clients() const { return static_cast<int>(clients_.size()); }
    // Pushes to the pages what waits for the event loop's next turn (a build is pushed after
    // the session has done with the sweep's end).
    void PushNow();

    void SetContext(const RemoteContext& context);
    const RemoteContext& Context() const { return context_; }
    // /state.json now; `forPage`: the page's, without R and X.
    QByteArray State(bool forPage = false);
    // Where the connects and refusals are said; standard error by default.
    void SetLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

signals:
    // The page's "Старт", and its "Повторять сканирование"; only when the context allows.
    void StartWanted();
    void RepeatWanted(bool on);

private:
    struct Pending;
    void Accept();
    void ReadHead(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const QByteArray& head);
    void Respond(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body,
                 const QByteArray& extraHeaders = {});
    void TakeWebSocket();
    void Forget(QTcpSocket* socket);
    void Send(QWebSocket* client, const QByteArray& message);
    void SendAll(const QByteArray& message);
    void PushState();
    void PushPoints();
    void FeedLive();
    void SendPoints();
    void OnStarted();
    void OnBuilt(const std::shared_ptr<const SweepBuild>& build);
    void Log(const QString& line) const;
    std::vector<AnalysisPoint> LivePoints() const;

    SweepSession& session_;
    QTcpServer* tcp_;
    QWebSocketServer* ws_;
    QString token_;
    RemoteContext context_;
    std::vector<QPointer<QWebSocket>> clients_;
    // Connections not yet answered or handed to the WebSocket server, oldest first.
    std::deque<QPointer<QTcpSocket>> pending_;
    // BuiltJson of the build shown, with and without R and X, each written once when first
    // wanted.
    QByteArray built_, builtForPage_;
    std::shared_ptr<const SweepBuild> build_;
    // What the pages were last sent whole.
    std::shared_ptr<const SweepBuild> pushedBuild_;
    bool contextChanged_ = true;
    // The sweep arriving as the page draws it live.
    SweepStreamReader live_;
    size_t fed_ = 0, sent_ = 0;
    QTimer liveTimer_, stateTimer_;
    std::function<void(const QString&)> log_;
};
