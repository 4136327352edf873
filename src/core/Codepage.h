#pragma once

#include <string>
#include <string_view>

// The program's single-byte text (files, analyser bytes) is Windows-1251.
std::string Cp1251ToUtf8(std::string_view bytes);
// Characters that Windows-1251 cannot hold become '?'.
std::string Utf8ToCp1251(std::string_view text);
