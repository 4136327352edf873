// The settings in config.ini: the five keys and the window's own sections.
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

// What the window adds, in sections of its own; the five above stay as they are.
// A window's place and size; Width 0 when none was saved.
struct WindowPlace
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct Extras
{
    WindowPlace Window;
    WindowPlace Smith;
    // The folder the file dialogs used last.
    std::string Folder;
    // SWR on a right-hand scale of its own.
    bool SwrAxis = false;
    // The sweep drawn while it arrives.
    bool Live = true;
};

std::string ConfigPath();
// Missing or malformed values take their defaults; a file that exists but cannot be read
// fails with the reason.
Settings LoadSettings(const std::string& path);
Extras LoadExtras(const std::string& path);
// The five keys, and the extras when given, as one atomic change of the file.
void SaveSettings(const std::string& path, const Settings& settings,
                  const Extras* extras = nullptr);
