// The analyser link: band commands, reception and the silent-analyser message.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TApdComPort;

struct BandCommand
{
    const char* Label; // UTF-8
    char Command;
};

// The band labels of the band list, in list order, and the byte that starts each sweep.
extern const std::array<BandCommand, 13> BandCommands;

// The bytes taken from the port since the last reset, one character per byte.
struct Reception
{
    std::string ReceivedText;
    int64_t ReceivedByteCount = 0;
};

void ResetReception(Reception& reception);
// One trigger: takes 20 bytes when more than 20 wait, and asks for another trigger while more
// than 20 still wait. Returns the count to show.
int64_t ReceptionStep(TApdComPort& port, Reception& reception);
// Takes every waiting byte, or at most `most` of them.
void DrainReceived(TApdComPort& port, Reception& reception, int64_t most = -1);
// Sends the command byte of an exactly matching band label; other text sends nothing and
// fails, since no sweep would ever come.
void SendBandCommand(TApdComPort& port, const std::string& label);
std::string UnknownBandMessage(const std::string& label);
// Port number from text (0..65535); a text that does not convert changes nothing.
void ApplyPortNumber(TApdComPort& port, const std::string& text);
std::string PortRangeMessage();
// What to tell a user whose analyser sent nothing for `seconds` after "Старт".
std::string SilenceMessage(const TApdComPort& port, int seconds);
