// The page server's reading of a request's head, on anything a device on the LAN may send.
#include "Check.h"
#include <cstddef>
#include <cstdint>

#include "HttpHead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The server reads at most 8 KiB of a head.
    const QByteArray head(reinterpret_cast<const char*>(data),
                          static_cast<int>(size < 8192 ? size : 8192));
    const HttpRequest r = ParseHttpHead(head);
    if (r.Valid) {
        CHECK(r.Path.startsWith('/'));
        CHECK(!r.Path.contains('?'));
        CHECK(!r.Method.isEmpty() || head.startsWith(' '));
    }
    // No Origin is a script's request; an Origin that is not the host's own never passes.
    if (!r.HasOrigin)
        CHECK(FromOwnPage(r));
    else if (FromOwnPage(r))
        CHECK(r.Origin.toLower().endsWith("://" + r.Host.toLower()) && !r.Host.isEmpty());
    // Each part came from the head: none is longer than it.
    CHECK(r.Token.size() <= head.size() && r.CookieToken.size() <= head.size());
    return 0;
}
