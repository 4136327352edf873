// The export of "В файл": curent_data.txt, one line per point.
#include "DataExport.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "AtomicFile.h"
#include "Failure.h"

namespace {

// A decimal number 0.d1d2d3... x 10^exponent; empty digits mean zero.
struct Decimal
{
    // The first digit is never '0' for a nonzero value and trailing zeros are stripped, so the
    // size is the count of significant digits. 12.5 is "125" with exponent 2.
    std::string digits;
    int exponent = 0;
};

Decimal ExactDigits(float value)
{
    // 120 places hold every float exactly; to_chars ignores the locale.
    char buffer[160];
    // Works on the magnitude only; FormatSwr puts the sign back.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                      std::chars_format::scientific, 120);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    Decimal d;
    // Joins the digit before the point to those after it. 12.5 prints as "1.25...e+01", which
    // gives "125" and exponent 1 + 1, because Decimal has no digit before its point.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `keep` significant digits, rounding half up.
Decimal RoundTo(const Decimal& d, int keep)
{
    // A negative `keep` means the value is below a tenth of the last place, so it rounds to zero.
    if (d.digits.empty() || keep < 0)
        return {};
    // The first digit stands just after the last kept place. 0.006 has exponent -2, so two
    // decimals keep 0 digits, and '6' rounds up to 0.01.
    if (keep == 0)
        return d.digits[0] >= '5' ? Decimal{"1", d.exponent + 1} : Decimal{};
    if (static_cast<int>(d.digits.size()) <= keep)
        return d;
    Decimal r{d.digits.substr(0, static_cast<size_t>(keep)), d.exponent};
    // The digits are exact, so the first dropped one decides alone: 0.125 keeps "12", sees '5' and
    // becomes "13".
    if (d.digits[static_cast<size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && r.digits[static_cast<size_t>(i)] == '9')
            r.digits[static_cast<size_t>(i--)] = '0';
        // The carry ran through a row of nines: 9.996 kept to "999" turns into "000", then "100"
        // with the exponent raised to 2, which is 10.
        if (i < 0) {
            r.digits.insert(r.digits.begin(), '1');
            r.digits.pop_back();
            ++r.exponent;
        } else {
            ++r.digits[static_cast<size_t>(i)];
        }
    }
    while (!r.digits.empty() && r.digits.back() == '0')
        r.digits.pop_back();
    return r;
}

// Places outside the stored digits read as zero, both the stripped zeros at the end and the
// negative indexes of values below 0.1.
char DigitAt(const Decimal& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<size_t>(index)]
               : '0';
}

constexpr int Precision = 7;
constexpr int Decimals = 2;

} // namespace

std::string FormatSwr(float value)
{
    // Our own decimal rounding: the bytes must match the original's (0.125 gives "0.13").
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    const std::string sign = std::signbit(value) ? "-" : "";
    const Decimal exact = ExactDigits(value);
    const Decimal significant = RoundTo(exact, Precision);
    // More than 7 digits before the point: 16777216 has exponent 8 and is written as
    // "1.677722E07".
    if (significant.exponent > Precision) {
        std::string text = sign + significant.digits.substr(0, 1);
        if (significant.digits.size() > 1)
            text += "." + significant.digits.substr(1);
        const int exponent = significant.exponent - 1;
        const std::string digits = std::to_string(std::abs(exponent));
        return text + "E" + (exponent < 0 ? "-" : "") + (digits.size() < 2 ? "0" : "") + digits;
    }
    // One rounding, at whichever comes first: the 7th digit or the 2nd decimal.
    const Decimal r = RoundTo(exact, std::min(Precision, exact.exponent + Decimals));
    // The sign is dropped here, so -0.001 gives "0.00" too.
    if (r.digits.empty())
        return "0.00";
    std::string integer;
    for (int i = 0; i < r.exponent; ++i)
        integer += DigitAt(r, i);
    if (integer.empty())
        integer = "0";
    std::string text = sign + integer + ".";
    // Decimals beyond the 7 kept digits come out as zeros: 123456.78 gives "123456.80".
    for (int i = 0; i < Decimals; ++i)
        text += DigitAt(r, r.exponent + i);
    return text;
}

std::string ExportLine(const SweepPoint& point)
{
    return std::to_string(point.FrequencyKHz) + " ; " + FormatSwr(point.Swr) + " ; " +
           std::to_string(point.R) + " ; " + std::to_string(point.X) + "\r\n";
}

Phrase NothingToExportMessage()
{
    return TAVRIK_TEXT("Failure", "Нечего записывать: для текущего сканирования не построен "
                                  "график (нажмите \"График\")");
}

Phrase WriteFailure(const std::string& path, const Failure& reason)
{
    return Phrase(TAVRIK_TEXT("Failure", "Не удалось записать файл %1: %2"), {path, reason.Said()});
}

std::string ExportText(const SweepStore& store)
{
    // Must come before the loop, which indexes Points without a check of its own.
    if (!store.CurrentSweep.Held() || !store.CurrentSweep.Built)
        throw Failure(NothingToExportMessage());
    std::string text;
    text.reserve(static_cast<size_t>(store.LastPointIndex + 1) * 32);
    for (int i = 0; i <= store.LastPointIndex; ++i)
        text += ExportLine(store.CurrentSweep.Points[i]);
    return text;
}

void SaveCurrentSweep(const std::string& path, const SweepStore& store)
{
    // Built outside the try, so "nothing to export" reaches the user without the write-failure
    // wording, and before the file is touched.
    const std::string text = ExportText(store);
    try {
        ReplaceFileContent(path, text);
    } catch (const Failure& failure) {
        throw Failure(WriteFailure(path, failure));
    }
}

std::string StartupDataFilePath()
{
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::current_path(error);
    if (error)
        return "curent_data.txt";
    return (directory / "curent_data.txt").string();
}
