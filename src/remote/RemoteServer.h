// The page on a phone: HTTP and a WebSocket over the session, for holders of the token only.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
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
    // The most a page may send in one frame or message: it needs to send nothing.
    static constexpr qint64 MostIncoming = 1024;
    // Every page is pinged this often, and dropped when it has not answered for DeadMs.
    static constexpr int PingMs = 10000, DeadMs = 30000;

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

    // The page's "Старт": what starts a sweep, giving "" when it began and else why not, in
    // the host's language. Only when the context allows.
    void SetStarter(std::function<QString()> start) { starter_ = std::move(start); }
    // The band's earlier sweeps for the page (the build shown, by the time its last byte came,
    // left out); none without it.
    void SetHistory(
        std::function<std::vector<HistoryCurve>(const std::string& band, qint64 shownMs)> history)
    {
        history_ = std::move(history);
        historyJson_.clear();
    }
    // How the host says a trouble, where its language is not the session's.
    void SetTroubleWords(std::function<QString(const Trouble&)> words)
    {
        troubleWords_ = std::move(words);
    }
    // Why the last Listen failed, as the system says it.
    const QString& ListenError() const { return listenError_; }
    // For tests that do not wait half a minute for a dead page.
    void SetPing(int everyMs, int deadMs);

signals:
    // The page's "Повторять сканирование"; only when the context allows.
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
    void DropPage(QWebSocket* client);
    // At capacity, a page of `peer` that has missed its pings makes way for `peer`'s new one.
    bool DropDeadPageOf(const QHostAddress& peer);
    void Ping();
    // "" when a sweep began, else why not in `language`.
    QString TryStart(const QString& language);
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
    std::function<std::vector<HistoryCurve>(const std::string&, qint64)> history_;
    // HistoryJson for the build shown, made when first wanted.
    QByteArray historyJson_;
    std::shared_ptr<const SweepBuild> build_;
    // What the pages were last sent whole.
    std::shared_ptr<const SweepBuild> pushedBuild_;
    bool contextChanged_ = true;
    // The sweep arriving as the page draws it live.
    SweepStreamReader live_;
    size_t fed_ = 0, sent_ = 0;
    QTimer liveTimer_, stateTimer_;
    std::function<void(const QString&)> log_;
    std::function<QString()> starter_;
    std::function<QString(const Trouble&)> troubleWords_;
    QString listenError_;
    QTimer ping_;
    // The time pages were last heard from is read off this clock.
    QElapsedTimer alive_;
    int pingMs_ = PingMs, deadMs_ = DeadMs;
};
