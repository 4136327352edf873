#include "SweepParser.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "Codepage.h"
#include "Convert.h"
#include "Failure.h"

namespace {

// Characters `from`..`from + width - 1` (counting from 1), as many as the text has.
std::string_view Field(std::string_view text, size_t from, size_t width)
{
    if (from - 1 >= text.size())
        return {};
    return text.substr(from - 1, width);
}

// Tenths of a kHz to kHz, ties to the even integer.
int32_t TenthsToKHz(int32_t tenths)
{
    const int32_t magnitude = tenths < 0 ? -tenths : tenths;
    int32_t q = magnitude / 10;
    const int32_t r = magnitude % 10;
    if (r > 5 || (r == 5 && q % 2 == 1))
        ++q;
    return tenths < 0 ? -q : q;
}

float SwrField(std::string_view field)
{
    const double value = StrToFloat(field);
    if (!(std::fabs(value) <= FLT_MAX))
        throw Failure(NotFloatMessage(field));
    return static_cast<float>(value);
}

} // namespace

std::string NoSweepMessage()
{
    return "Нет начатого сканирования: сначала нажмите \"Старт\"";
}

std::string UnknownStepMessage(const std::string& field)
{
    return "Неизвестный код шага частоты '" + Cp1251ToUtf8(field) +
           "' в заголовке (ожидается 1, 2, 3 или 4)";
}

int StepForCode(int code)
{
    switch (code) {
    case 1:
        return 250;
    case 2:
        return 100;
    case 3:
        return 10;
    case 4:
        return 1;
    default:
        return 0;
    }
}

int ParseSweep(std::string& receivedText, SweepStore& store)
{
    const std::string_view text = receivedText;
    const int32_t startKHz = TenthsToKHz(StrToInt(Field(text, 4, 6)));
    StrToInt(Field(text, 12, 6));
    const std::string_view stepField = Field(text, 20, 2);
    const int step = StepForCode(StrToInt(stepField));
    if (step == 0)
        throw Failure(UnknownStepMessage(std::string(stepField)));
    if (!store.CurrentSweep.Held())
        throw Failure(NoSweepMessage());

    SweepArray& sweep = store.CurrentSweep;
    size_t offset = std::min<size_t>(SweepHeaderLength, text.size());
    int count = 0;
    // Records past the array's end stay unparsed in the text.
    try {
        while (text.size() - offset > SweepRecordLength && count < SweepCapacity) {
            const std::string_view record = text.substr(offset, SweepRecordLength);
            const float swr = SwrField(Field(record, 1, 4));
            const int32_t r = StrToInt(Field(record, 6, 4));
            const int32_t x = StrToInt(Field(record, 11, 3));
            SweepPoint& point = sweep.Points[count];
            point.Swr = swr;
            point.R = r;
            point.X = x;
            point.FrequencyKHz = startKHz + count * step;
            ++count;
            if (count > sweep.FilledCount)
                sweep.FilledCount = count;
            offset += SweepRecordLength;
        }
    } catch (...) {
        receivedText.erase(0, offset);
        throw;
    }
    receivedText.erase(0, offset);
    return count;
}
