// Windows-1251, the analyser's and the settings file's single-byte text.
#pragma once

#include <string>
#include <string_view>

// The program's single-byte text (files, analyser bytes) is Windows-1251.
std::string Cp1251ToUtf8(std::string_view bytes);
// Characters that Windows-1251 cannot hold become '?'.
std::string Utf8ToCp1251(std::string_view text);
// The lower-case letter of a Windows-1251 byte (Latin and Cyrillic), other bytes as they are.
unsigned char FoldCp1251(unsigned char c);
// Well-formed UTF-8 with at least one character beyond ASCII.
bool IsNonAsciiUtf8(std::string_view bytes);
