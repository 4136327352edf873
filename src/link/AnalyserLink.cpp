#include "AnalyserLink.h"

#include "Codepage.h"
#include "Convert.h"
#include "Failure.h"
#include "TApdComPort.h"

const std::array<BandCommand, 13> BandCommands = {{
    {"1-10 MHz", '0'},
    {"10-20 MHz", '1'},
    {"20-30 MHz", '2'},
    {"Заданный", '3'},
    {"10 m", '4'},
    {"12 m", '5'},
    {"15 m", '6'},
    {"17 m", '7'},
    {"20 m", '8'},
    {"30 m", '9'},
    {"40 m", ':'},
    {"80 m", ';'},
    {"160 m", '<'},
}};

namespace {

constexpr int BytesPerTrigger = 20;

void Take(TApdComPort& port, Reception& reception, int64_t count)
{
    const std::string bytes = port.GetBlock(count);
    reception.ReceivedText += bytes;
    reception.ReceivedByteCount += static_cast<int64_t>(bytes.size());
}

} // namespace

void ResetReception(Reception& reception)
{
    reception.ReceivedText.clear();
    reception.ReceivedByteCount = 0;
}

int64_t ReceptionStep(TApdComPort& port, Reception& reception)
{
    if (port.InBuffUsed() > BytesPerTrigger)
        Take(port, reception, BytesPerTrigger);
    return reception.ReceivedByteCount;
}

void DrainReceived(TApdComPort& port, Reception& reception)
{
    port.PollInput();
    Take(port, reception, port.InBuffUsed());
}

void SendBandCommand(TApdComPort& port, const std::string& label)
{
    for (const BandCommand& band : BandCommands) {
        if (label == band.Label) {
            port.PutChar(band.Command);
            return;
        }
    }
    throw Failure(UnknownBandMessage(label));
}

std::string UnknownBandMessage(const std::string& label)
{
    return "Диапазон \"" + label + "\" не входит в список диапазонов: выберите диапазон из списка";
}

void ApplyPortNumber(TApdComPort& port, const std::string& text)
{
    const int32_t number = StrToInt(Utf8ToCp1251(text));
    if (number < 0 || number > 65535)
        throw Failure(NotIntegerMessage(Utf8ToCp1251(text)));
    port.SetComNumber(number);
}
