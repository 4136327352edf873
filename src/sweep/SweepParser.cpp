// The analyser's sweep text into points, whole or as it arrives.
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

Phrase NoSweepMessage()
{
    return TAVRIK_TEXT("Failure", "Нет начатого сканирования: сначала нажмите \"Старт\"");
}

Phrase UnknownStepMessage(const std::string& field)
{
    return Phrase(
        TAVRIK_TEXT("Failure",
                    "Неизвестный код шага частоты '%1' в заголовке (ожидается 1, 2, 3 или 4)"),
        {Cp1251ToUtf8(field)});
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

SweepHeader ParseSweepHeader(std::string_view text)
{
    SweepHeader header;
    header.StartKHz = TenthsToKHz(StrToInt(Field(text, 4, 6)));
    StrToInt(Field(text, 12, 6));
    const std::string_view stepField = Field(text, 20, 2);
    header.StepKHz = StepForCode(StrToInt(stepField));
    if (header.StepKHz == 0)
        throw Failure(UnknownStepMessage(std::string(stepField)));
    return header;
}

SweepPoint ParseSweepRecord(std::string_view record, const SweepHeader& header, int index)
{
    SweepPoint point;
    point.Swr = SwrField(Field(record, 1, 4));
    point.R = StrToInt(Field(record, 6, 4));
    point.X = StrToInt(Field(record, 11, 3));
    point.FrequencyKHz = header.StartKHz + index * header.StepKHz;
    return point;
}

SweepParse ParseSweepUpToFailure(std::string& receivedText, SweepStore& store)
{
    const std::string_view text = receivedText;
    const SweepHeader header = ParseSweepHeader(text);
    if (!store.CurrentSweep.Held())
        throw Failure(NoSweepMessage());

    SweepArray& sweep = store.CurrentSweep;
    size_t offset = std::min<size_t>(SweepHeaderLength, text.size());
    SweepParse result;
    // Records past the array's end stay unparsed in the text.
    while (text.size() - offset > SweepRecordLength && result.Count < SweepCapacity) {
        try {
            sweep.Points[result.Count] =
                ParseSweepRecord(text.substr(offset, SweepRecordLength), header, result.Count);
        } catch (const Failure& failure) {
            result.FailedRecord = result.Count + 1;
            result.Failure = failure.Message();
            break;
        }
        ++result.Count;
        if (result.Count > sweep.FilledCount)
            sweep.FilledCount = result.Count;
        offset += SweepRecordLength;
    }
    receivedText.erase(0, offset);
    return result;
}

int ParseSweep(std::string& receivedText, SweepStore& store)
{
    const SweepParse parse = ParseSweepUpToFailure(receivedText, store);
    if (parse.FailedRecord > 0)
        throw Failure(parse.Failure);
    return parse.Count;
}

void SweepStreamReader::Feed(std::string_view bytes)
{
    if (stopped_)
        return;
    pending_.append(bytes);
    try {
        // As the graph build reads: the header once 23 characters are there, a record once a
        // character follows it.
        if (!headerRead_ && pending_.size() - offset_ >= SweepHeaderLength) {
            header_ = ParseSweepHeader(std::string_view(pending_).substr(offset_));
            headerRead_ = true;
            offset_ += SweepHeaderLength;
        }
        while (headerRead_ && pending_.size() - offset_ > SweepRecordLength &&
               points_.size() < static_cast<size_t>(SweepCapacity)) {
            points_.push_back(
                ParseSweepRecord(std::string_view(pending_).substr(offset_, SweepRecordLength),
                                 header_, static_cast<int>(points_.size())));
            offset_ += SweepRecordLength;
        }
    } catch (const Failure& failure) {
        stopped_ = true;
        failedAt_ = headerRead_ ? static_cast<int>(points_.size()) + 1 : 0;
        failure_ = failure.Message();
        said_ = failure.Said();
    }
    if (points_.size() == static_cast<size_t>(SweepCapacity))
        stopped_ = true; // nothing past the array's end is ever drawn
    pending_.erase(0, offset_);
    offset_ = 0;
}
