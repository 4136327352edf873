// Number conversions with "." as the decimal separator and their failure messages.
#include "Convert.h"

#include <algorithm>
#include <charconv>

#include "Codepage.h"
#include "Failure.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Rough power of ten of a well-formed unsigned number: > 0 when it is at least 1.
long long DecimalMagnitude(std::string_view number)
{
    long long position = 0; // of the first non-zero digit, relative to the point
    bool seenNonZero = false, afterPoint = false;
    long long intDigits = 0, leadingFractionZeros = 0;
    size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (seenNonZero || c != '0')
                ++intDigits;
            seenNonZero |= c != '0';
        } else if (!seenNonZero) {
            if (c == '0')
                ++leadingFractionZeros;
            else
                seenNonZero = true;
        }
    }
    if (!seenNonZero)
        return -1;
    position = intDigits > 0 ? intDigits : -leadingFractionZeros;
    long long exponent = 0;
    bool negative = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negative = number[i++] == '-';
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000LL);
    }
    return position + (negative ? -exponent : exponent);
}

} // namespace

std::string NotIntegerMessage(std::string_view text)
{
    return "'" + Cp1251ToUtf8(text) + "' is not a valid integer value";
}

std::string NotFloatMessage(std::string_view text)
{
    return "'" + Cp1251ToUtf8(text) + "' is not a valid floating point value";
}

int32_t StrToInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t firstDigit = i;
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            throw Failure(NotIntegerMessage(text));
    }
    if (i == firstDigit || i != text.size())
        throw Failure(NotIntegerMessage(text));
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        throw Failure(NotIntegerMessage(text));
    return static_cast<int32_t>(value);
}

double StrToFloat(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    std::string_view body = text.substr(b, e - b);

    // Check the grammar ourselves: from_chars also takes "inf", "nan" and hex forms.
    size_t i = 0;
    if (i < body.size() && (body[i] == '+' || body[i] == '-'))
        ++i;
    const size_t numberStart = i;
    // The digits are gathered while the grammar is checked; they serve the fast path below.
    size_t digits = 0;
    int decimals = 0;
    long long mantissa = 0;
    for (; i < body.size() && IsDigit(body[i]); ++i)
        if (++digits <= 15)
            mantissa = mantissa * 10 + (body[i] - '0');
    if (i < body.size() && body[i] == '.') {
        ++i;
        for (; i < body.size() && IsDigit(body[i]); ++i, ++decimals)
            if (++digits <= 15)
                mantissa = mantissa * 10 + (body[i] - '0');
    }
    if (digits == 0)
        throw Failure(NotFloatMessage(text));
    const bool hasExponent = i < body.size() && (body[i] == 'e' || body[i] == 'E');
    if (hasExponent) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
            ++i;
        const size_t expStart = i;
        for (; i < body.size() && IsDigit(body[i]); ++i) {
        }
        if (i == expStart)
            throw Failure(NotFloatMessage(text));
    }
    if (i != body.size())
        throw Failure(NotFloatMessage(text));

    const bool negative = body[0] == '-';
    if (!hasExponent && digits <= 15) {
        // Up to 15 digits and a power of ten up to 1e15 are exact doubles, and one division
        // rounds correctly: the same value from_chars gives. Measured on the 30005-point parse
        // benchmark: 0.59-0.63 ms with this path, 0.88-0.89 ms with from_chars alone (-30 %).
        static const double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = static_cast<double>(mantissa) / powers[decimals];
        return negative ? -value : value;
    }

    double value = 0;
    const char* first = body.data() + numberStart;
    const char* last = body.data() + body.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small is a zero; too large does not convert.
        if (DecimalMagnitude(std::string_view(first, last - first)) < 0)
            value = 0;
        else
            throw Failure(NotFloatMessage(text));
    } else if (ec != std::errc() || ptr != last) {
        throw Failure(NotFloatMessage(text));
    }
    return negative ? -value : value;
}

std::string IntToStr(long long value)
{
    return std::to_string(value);
}
