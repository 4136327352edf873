#pragma once

#include <string>

// What survives a restart, in config.ini beside the executable.
struct Settings
{
    bool Swr = true;
    bool Akt = true;
    bool Reakt = true;
    std::string Numb = "2";
    std::string Line = "1-10 MHz";
};

std::string ConfigPath();
// Missing or malformed values take their defaults; a file that exists but cannot be read
// fails with the reason.
Settings LoadSettings(const std::string& path);
// The five keys as one atomic change of the file.
void SaveSettings(const std::string& path, const Settings& settings);
