// Figures as the program writes them for people: one way each, wherever they are shown.
#pragma once

#include <string>

// `value` with `decimals` digits after a ".", whatever the C library's locale.
std::string FixedText(double value, int decimals);
// A frequency in kHz to a tenth, without ".0" (14000, 14157.5).
std::string KHzText(double khz);
// `value` rounded to `digits` significant digits (a binary noise tail dropped); a value that is
// not finite as it is.
double Rounded(double value, int digits);
// Three significant digits, without an exponent: 12345 is "12300", 0.28417 "0.284".
std::string ThreeDigits(double value);

// `value` to `significant` digits as std::to_chars(first, last, value, general, significant)
// writes it, byte for byte, in a fraction of its time (its exact rounding is slow); returns
// the end. `last` - `first` of at least 32 always suffices.
char* GeneralDigits(char* first, char* last, double value, int significant);
