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
// Missing or unreadable values take their defaults.
Settings LoadSettings(const std::string& path);
// Writes key by key, stopping at the first write that fails.
void SaveSettings(const std::string& path, const Settings& settings);
