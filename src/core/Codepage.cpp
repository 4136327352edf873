#include "Codepage.h"

#include <cerrno>
#include <iconv.h>

#include "Failure.h"

namespace {

// iconv that steps over input it cannot convert, writing `replacement` for it.
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw Failure(std::string("iconv cannot convert ") + from + " to " + to);
    std::string out;
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[4096];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL: skip one unconvertible unit.
            size_t skip = 1;
            if (std::string_view(from) == "UTF-8") {
                while (skip < srcLeft && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
                    ++skip;
            }
            src += skip;
            srcLeft -= skip;
            out.append(replacement);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view bytes)
{
    return Convert("UTF-8", "CP1251", bytes, "\xEF\xBF\xBD");
}

std::string Utf8ToCp1251(std::string_view text)
{
    return Convert("CP1251", "UTF-8", text, "?");
}
