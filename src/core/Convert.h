// Number conversions with "." as the decimal separator and their failure messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number conversions with "." as the decimal separator whatever the locale.
// Text is single-byte; a failure quotes it in the message.

// Leading blanks, an optional sign, then decimal digits up to the end; 32-bit range.
int32_t StrToInt(std::string_view text);
// Leading and trailing blanks, an optional sign, digits with an optional "." and exponent.
double StrToFloat(std::string_view text);

std::string IntToStr(long long value);

std::string NotIntegerMessage(std::string_view text);
std::string NotFloatMessage(std::string_view text);
