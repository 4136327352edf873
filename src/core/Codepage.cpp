// Windows-1251, the analyser's and the settings file's single-byte text.
#include "Codepage.h"

#include <array>

namespace {

// Unicode of the bytes 0x80..0xFF; 0 where the code page has no character (0x98).
constexpr char32_t Upper[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

// ASCII bytes are their own code points and the rest index Upper, so 0xC0 gives Upper[0x40], which
// is 0x0410. A result of 0 is ambiguous: both the NUL byte and the unassigned 0x98 give it, so a
// caller that cares must look at the byte too.
char32_t ToUnicode(unsigned char c)
{
    return c < 0x80 ? c : Upper[c - 0x80];
}

// Byte of a code point, or -1 when the code page has none.
int FromUnicode(char32_t u)
{
    if (u < 0x80)
        return static_cast<int>(u);
    // These 64 letters run in the same order in both encodings, so an offset is enough: 0x0430
    // becomes 0xE0.
    if (u >= 0x0410 && u <= 0x044F)
        return static_cast<int>(u - 0x0410 + 0xC0);
    // Only the first half of Upper needs a search; its second half is the run handled above.
    for (int i = 0; i < 64; ++i)
        if (Upper[i] == u && u != 0)
            return 0x80 + i;
    return -1;
}

// Covers the capitals the code page holds. The two Cyrillic blocks lie at different distances from
// their small letters: 0x0410 goes to 0x0430, but 0x0401 to 0x0451.
char32_t LowerUnicode(char32_t u)
{
    if ((u >= 'A' && u <= 'Z') || (u >= 0x0410 && u <= 0x042F))
        return u + 0x20;
    if (u >= 0x0400 && u <= 0x040F)
        return u + 0x50;
    if (u == 0x0490)
        return 0x0491;
    return u;
}

const std::array<unsigned char, 256>& FoldTable()
{
    // Built once, on the first call; the language makes this initialisation safe between threads.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            // Folding goes through Unicode because the code page scatters its letter pairs: 0xA8
            // is 0x0401, lowered to 0x0451, which is byte 0xB8.
            const int lower = FromUnicode(LowerUnicode(ToUnicode(static_cast<unsigned char>(c))));
            t[static_cast<size_t>(c)] = static_cast<unsigned char>(lower < 0 ? c : lower);
        }
        return t;
    }();
    return table;
}

// Writes at most three bytes, so `u` must stay below 0x10000; the values in Upper and 0xFFFD do.
// For example, 0x0410 becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Decodes one character at `i`, advancing `i`; false (and `i` past the bad unit and its
// continuation bytes) for a malformed sequence.
bool NextUtf8(std::string_view s, size_t& i, char32_t& u)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    // The smallest code point that needs this length; a lower result is an overlong form, such as
    // 0xC0 0x80 for NUL, and is rejected.
    char32_t min = 0;
    if (c < 0x80) {
        u = c;
        ++i;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2, u = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, u = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, u = c & 0x07, min = 0x10000;
    }
    // The length stays 0 for a stray continuation byte or a lead of 0xF8 and above. Checking the
    // end first keeps the loop below within `s`.
    bool ok = length > 0 && i + length <= s.size();
    for (size_t k = 1; ok && k < length; ++k) {
        const unsigned char n = static_cast<unsigned char>(s[i + k]);
        ok = IsContinuation(n);
        u = (u << 6) | (n & 0x3F);
    }
    ok = ok && u >= min && u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF);
    if (ok) {
        i += length;
        return true;
    }
    // At least one byte is always consumed, so the callers' loops end.
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i])))
        ++i;
    return false;
}

} // namespace

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const char32_t u = ToUnicode(static_cast<unsigned char>(c));
        // Tells the unassigned byte, shown as U+FFFD, from a real NUL, which is kept.
        AppendUtf8(out, u == 0 && c != 0 ? 0xFFFD : u);
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t u = 0;
        // A malformed sequence also yields a single '?', however many bytes it skipped.
        const int byte = NextUtf8(text, i, u) ? FromUnicode(u) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

unsigned char FoldCp1251(unsigned char c)
{
    return FoldTable()[c];
}

// Empty and pure ASCII input give false, and the first malformed sequence ends the scan.
// Windows-1251 bytes 0xCF 0xF0 fail, since 0xF0 cannot continue the two-byte lead 0xCF.
bool IsNonAsciiUtf8(std::string_view bytes)
{
    bool beyondAscii = false;
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t u = 0;
        if (!NextUtf8(bytes, i, u))
            return false;
        beyondAscii |= u >= 0x80;
    }
    return beyondAscii;
}
