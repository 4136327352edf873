// The data file's SWR field for any 32-bit float: its form, and that it reads back close.
#include "Check.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "DataExport.h"

// Reads exactly four bytes as a float and checks the text FormatSwr makes of it: a word for NaN
// and the infinities, otherwise two decimals or scientific form. ExportLine must then carry that
// same text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::regex fixed("^-?[0-9]+\\.[0-9]{2}$");
    static const std::regex scientific("^-?[1-9](\\.[0-9]*[1-9])?E-?[0-9]{2,}$");
    if (size != 4)
        return 0;
    float value;
    std::memcpy(&value, data, 4);
    const std::string text = FormatSwr(value);
    if (std::isnan(value)) {
        CHECK(text == "NAN");
        return 0;
    }
    if (std::isinf(value)) {
        CHECK(text == (value > 0 ? "INF" : "-INF"));
        return 0;
    }
    const double back = std::strtod(text.c_str(), nullptr);
    const double v = value;
    if (std::regex_match(text, fixed)) {
        // 0.005 is half a unit of the second decimal; the relative part allows for rounding to
        // seven significant digits.
        CHECK(std::fabs(back - v) <= 0.005 + std::fabs(v) * 5e-7 + 1e-12);
        CHECK(text != "-0.00");
        CHECK(std::fabs(v) < 1e7);
    } else {
        CHECK(std::regex_match(text, scientific));
        // Floats of this size are whole numbers, so none can pass both this limit and the 1e7 one
        // above.
        CHECK(std::fabs(v) >= 9999999.5);
        CHECK(std::fabs(back - v) <= std::fabs(v) * 5.0000001e-7);
    }
    SweepPoint point{value, -1, 2, 3};
    const std::string line = ExportLine(point);
    CHECK(line == "3 ; " + text + " ; -1 ; 2\r\n");
    return 0;
}
