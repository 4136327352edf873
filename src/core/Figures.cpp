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
