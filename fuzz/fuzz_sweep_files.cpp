// The sweep file readers on any text: a failure with a message, or points whose frequencies
// rise strictly and hold no NaN; what was read writes and reads back to as many points.
#include "Check.h"
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

#include "Failure.h"
#include "SweepFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte picks the reader; the rest is the file.
    using Reader = std::vector<FilePoint> (*)(std::string_view, const std::string&);
    static const Reader readers[] = {ReadExportText, ReadCsvText, ReadTouchstoneText};
    static const SweepFormat formats[] = {SweepFormat::Export, SweepFormat::Csv,
                                          SweepFormat::Touchstone};
    const size_t which = data[0] % 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<FilePoint> points;
    try {
        points = readers[which](text, "fuzz");
    } catch (const Failure& failure) {
        CHECK(failure.Message().rfind("fuzz:", 0) == 0);
        return 0;
    }
    CHECK(!points.empty());
    for (size_t i = 0; i < points.size(); ++i) {
        CHECK(!std::isnan(points[i].FrequencyHz) && !std::isnan(points[i].Swr) &&
              !std::isnan(points[i].R) && !std::isnan(points[i].X));
        CHECK(i == 0 || points[i].FrequencyHz > points[i - 1].FrequencyHz);
    }
    if (which != 0) { // the export's whole kHz may merge frequencies; the others keep them
        const std::string again = SweepFileText(formats[which], points, "fuzz", 0);
        CHECK(readers[which](again, "again").size() == points.size());
    }
    return 0;
}
