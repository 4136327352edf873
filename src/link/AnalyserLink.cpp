// The analyser link: band commands, reception and the silent-analyser message.
#include "AnalyserLink.h"

#include <algorithm>

#include "Codepage.h"
#include "Convert.h"
#include "Failure.h"
#include "TApdComPort.h"
#include "Texts.h"

const std::array<BandCommand, 13> BandCommands = {{
    {"1-10 MHz", '0'},
    {"10-20 MHz", '1'},
    {"20-30 MHz", '2'},
    {TAVRIK_TEXT("Bands", "Заданный"), '3'},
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

// Blanks, an optional sign and digits only: the integer grammar without its range.
bool IsWholeNumber(const std::string& text)
{
    size_t i = text.find_first_not_of(' ');
    if (i != std::string::npos && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i < text.size() && text.find_first_not_of("0123456789", i) == std::string::npos;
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
    // The driver hands over far more than 20 bytes at a time: without another step the count
    // would stop short of what arrived. Queued, so the window stays responsive.
    if (port.InBuffUsed() > BytesPerTrigger)
        port.RetriggerLater();
    return reception.ReceivedByteCount;
}

void DrainReceived(TApdComPort& port, Reception& reception, int64_t most)
{
    port.PollInput();
    Take(port, reception,
         most < 0 ? port.InBuffUsed() : std::min<int64_t>(most, port.InBuffUsed()));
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
    return Tr("AnalyserLink",
              "Диапазон \"%1\" не входит в список диапазонов: выберите диапазон из списка")
        .arg(QString::fromStdString(label))
        .toStdString();
}

std::string PortRangeMessage()
{
    return Tr("AnalyserLink", "Номер порта должен быть от 0 до 65535").toStdString();
}

void ApplyPortNumber(TApdComPort& port, const std::string& text)
{
    const std::string bytes = Utf8ToCp1251(text);
    int32_t number = 0;
    try {
        number = StrToInt(bytes);
    } catch (const Failure&) {
        // A whole number too large for 32 bits is out of range too, not "no integer".
        if (!IsWholeNumber(bytes))
            throw;
        throw Failure(PortRangeMessage());
    }
    if (number < 0 || number > 65535)
        throw Failure(PortRangeMessage());
    port.SetComNumber(number);
}

std::string SilenceMessage(const TApdComPort& port, int seconds)
{
    return Tr("AnalyserLink", "Анализатор не отвечает: за %1 с после \"Старт\" с порта COM%2 (%3) "
                              "не пришло ни одного байта. Проверьте номер порта, раздел [ports] "
                              "в config.ini, кабель и питание анализатора")
        .arg(seconds)
        .arg(port.ComNumber())
        .arg(QString::fromStdString(port.DevicePath()))
        .toStdString();
}
