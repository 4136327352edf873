// Debian's chromium, headless, driven over its DevTools protocol: a real browser for the page.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWebSocket>
#include <memory>

class Browser
{
public:
    // Starts chromium with a profile in `folder`; Ready() is false when it is not installed or
    // did not start (Why() says which).
    explicit Browser(const QString& folder);
    ~Browser();
    bool Ready() const { return ready_; }
    const QString& Why() const { return why_; }
    // Opens `url` in a page of `width` x `height` CSS pixels.
    bool Open(const QString& url, int width, int height);
    // The value of a JavaScript expression in the page, as text ("" on failure).
    QString Evaluate(const QString& expression);
    // A PNG of the page as it stands.
    QByteArray Screenshot();
    // Every URL the page asked for since it was opened, the page's own among them.
    const QStringList& Requests() const { return requests_; }

private:
    QJsonObject Call(const QString& method, const QJsonObject& params = {}, bool onPage = true);

    QProcess process_;
    QWebSocket socket_;
    QString session_;
    int next_ = 1;
    bool ready_ = false;
    QString why_;
    QStringList requests_;
};
