// Figures as the program writes them for people: one way each, wherever they are shown.
#include "Figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Always "." whatever the C library's locale (Qt sets it from the system's at start-up).
std::string FixedText(double value, int decimals)
{
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

std::string KHzText(double khz)
{
    if (!std::isfinite(khz))
        return std::isnan(khz) ? "nan" : khz > 0 ? "inf" : "-inf";
    std::string text = FixedText(khz, 1);
    // The tenth is dropped after rounding: 14000.04 is "14000", never "14000.0".
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text == "-0" ? "0" : text;
}

double Rounded(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

std::string ThreeDigits(double value)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : KHzText(value);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, magnitude - 2);
    const double rounded = std::round(value / scale) * scale;
    // Rounding may carry into a new digit (999.6 is 1000): count again.
    const int digits = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    return FixedText(rounded, std::max(0, 2 - digits));
}

char* GeneralDigits(char* first, char* last, double value, int significant)
{
    // The library rounds the exact binary value, which is slow. Scaled by an exact power of ten,
    // the value is off its exact scaling by at most half an ulp; unless that leaves it too near
    // a tie to tell, its rounding to an integer is the exact value's. Else the library's.
    auto exact = [&] {
        return std::to_chars(first, last, value, std::chars_format::general, significant).ptr;
    };
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-7 && magnitude < 1e15) || significant < 1 || significant > 15 ||
        last - first < 32)
        return exact();
    int exponent = 0; // magnitude within [10^exponent, 10^(exponent + 1))
    while (exponent < 14 && magnitude >= powers[exponent + 1])
        ++exponent;
    while (exponent <= 0 && exponent > -7 && magnitude < 1 / powers[-exponent])
        --exponent;
    double scaled = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int shift = significant - 1 - exponent; // within -14 ... 21
        scaled = shift >= 0 ? magnitude * powers[shift] : magnitude / powers[-shift];
        // A reciprocal power of ten is inexact: the exponent may be one off at a boundary.
        if (scaled >= powers[significant])
            ++exponent;
        else if (scaled < powers[significant - 1])
            --exponent;
        else
            break;
    }
    if (!(scaled >= powers[significant - 1] && scaled < powers[significant]))
        return exact();
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 4.5e-16 + 1e-300)
        return exact();
    if (fraction > 0.5)
        whole += 1;
    if (whole >= powers[significant]) {
        whole = powers[significant - 1];
        ++exponent;
    }
    char digits[24];
    const int count0 = static_cast<int>(
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr - digits);
    int count = count0;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    char* out = first;
    if (value < 0)
        *out++ = '-';
    if (exponent < -4 || exponent >= significant) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            for (int i = 1; i < count; ++i)
                *out++ = digits[i];
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int e = exponent < 0 ? -exponent : exponent;
        if (e < 10)
            *out++ = '0';
        out = std::to_chars(out, last, e).ptr;
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *out++ = '.';
            for (int i = exponent + 1; i < count; ++i)
                *out++ = digits[i];
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *out++ = '0';
        for (int i = 0; i < count; ++i)
            *out++ = digits[i];
    }
    return out;
}
