// The number conversions against an independent reading of their grammar.
#include "Check.h"
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "Convert.h"
#include "Failure.h"

// Gives the same text to StrToInt and StrToFloat and to a reference built from a regular
// expression with strtoll or strtod, then checks that both accept the same texts and read the same
// values. Text with a NUL counts as no number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::regex integer("^ *[+-]?[0-9]+$");
    static const std::regex floating("^ *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)? *$");
    if (size > 64)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool hasNul = text.find('\0') != std::string::npos;

    bool intOk = !hasNul && std::regex_match(text, integer);
    long long expected = 0;
    if (intOk) {
        errno = 0;
        expected = std::strtoll(text.c_str(), nullptr, 10);
        // 2147483648 fits the grammar but not 32 bits, so StrToInt must refuse it.
        intOk = errno == 0 && expected >= INT32_MIN && expected <= INT32_MAX;
    }
    try {
        const int32_t value = StrToInt(text);
        CHECK(intOk && value == expected);
    } catch (const Failure& f) {
        CHECK(!intOk);
        CHECK(f.Message().size() > text.size());
    }

    const bool floatGrammar = !hasNul && std::regex_match(text, floating);
    try {
        const double value = StrToFloat(text);
        CHECK(floatGrammar);
        errno = 0;
        const double reference = std::strtod(text.c_str(), nullptr); // "C" locale here
        CHECK(std::isfinite(value));
        CHECK(value == reference || (errno == ERANGE && std::fabs(reference) < DBL_MIN));
    } catch (const Failure&) {
        // "1e999" fits the grammar yet reads as infinity, so refusing it is right.
        CHECK(!floatGrammar || std::isinf(std::strtod(text.c_str(), nullptr)));
    }
    return 0;
}
