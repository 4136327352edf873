// A request's head as a phone, a script or anything else on the network sends it.
#include "HttpHead.h"

#include <QList>
#include <QUrlQuery>

// Picks out of a request's head the fields needed to answer it, and tells whether it came from a
// page of the same host. ParseHttpHead reads the request line, then the headers, and sets Valid
// last, so an early return leaves it false. FromOwnPage then compares the Origin and Host stored
// there.
HttpRequest ParseHttpHead(const QByteArray& head)
{
    HttpRequest r;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first[2].startsWith("HTTP/1."))
        return r;
    r.Method = first[0];
    const QByteArray target = first[1];
    const int query = target.indexOf('?');
    r.Path = query < 0 ? target : target.left(query);
    if (query >= 0) {
        const QUrlQuery items(QString::fromLatin1(target.mid(query + 1)));
        r.Token = items.queryItemValue("token", QUrl::FullyDecoded).toLatin1();
        r.Language = items.queryItemValue("lang", QUrl::FullyDecoded);
    }
    const QByteArray cookie = QByteArray(TokenCookie) + "=";
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // Skips lines without a colon, the closing blank one among them, and lines with an empty
        // name.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "upgrade" && value.toLower() == "websocket")
            r.Upgrade = true;
        else if (name == "origin") {
            r.Origin = value;
            r.HasOrigin = true;
        } else if (name == "host")
            r.Host = value;
        else if (name == "cookie")
            for (const QByteArray& part : value.split(';')) {
                const QByteArray pair = part.trimmed();
                // The prefix ends in "=", so a longer cookie name that begins with ours does not
                // match. Of several matches the last one stays.
                if (pair.startsWith(cookie))
                    r.CookieToken = pair.mid(cookie.size());
            }
    }
    r.Valid = r.Path.startsWith('/');
    return r;
}

bool FromOwnPage(const HttpRequest& request)
{
    if (!request.HasOrigin)
        return true;
    // Scheme and host:port as the browser wrote them; hosts compare without case.
    const QByteArray origin = request.Origin.toLower(), host = request.Host.toLower();
    return !host.isEmpty() && (origin == "http://" + host || origin == "https://" + host);
}
