// A request's head as a phone, a script or anything else on the network sends it.
#pragma once

#include <QByteArray>
#include <QString>

struct HttpRequest
{
    QByteArray Method, Path, Token, CookieToken;
    QString Language; // ?lang=
    // Origin as sent ("" when the client sent none, as scripts and curl do); Host as sent.
    QByteArray Origin, Host;
    bool HasOrigin = false;
    bool Upgrade = false;
    bool Valid = false;
};

// The name of the cookie that carries the token after the first page.
constexpr const char* TokenCookie = "tavrik_token";

// Reads `head` (up to and including its blank line); anything malformed gives Valid false.
HttpRequest ParseHttpHead(const QByteArray& head);

// A browser says where a request's page came from: one from another site (any other host or
// port) may neither read the sweep nor press Start. No Origin at all is a script's request.
bool FromOwnPage(const HttpRequest& request);
