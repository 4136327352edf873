// The settings in config.ini: the five keys and the window's own sections.
#include "Settings.h"

#include <QDir>
#include <algorithm>

#include "PortNames.h"

#include "TIniFile.h"

std::string ConfigPath()
{
    return SettingsFilePath();
}

Settings LoadSettings(const std::string& path)
{
    const Settings defaults;
    const TIniFile ini(path);
    Settings s;
    s.Swr = ini.ReadBool("show", "swr", defaults.Swr);
    s.Akt = ini.ReadBool("show", "akt", defaults.Akt);
    s.Reakt = ini.ReadBool("show", "reakt", defaults.Reakt);
    s.Numb = ini.ReadString("com", "numb", defaults.Numb);
    s.Line = ini.ReadString("band", "line", defaults.Line);
    return s;
}

Extras LoadExtras(const std::string& path)
{
    const TIniFile ini(path);
    Extras e;
    auto place = [&](const char* section) {
        auto number = [&](const char* key) {
            long long value = 0;
            return ProfileInteger(ini.ReadString(section, key, ""), value)
                       ? static_cast<int>(std::clamp(value, -100000LL, 100000LL))
                       : 0;
        };
        WindowPlace p{number("left"), number("top"), number("width"), number("height")};
        if (p.Width <= 0 || p.Height <= 0)
            p.Width = p.Height = 0;
        return p;
    };
    e.Window = place("window");
    e.Smith = place("smith");
    e.Folder = ini.ReadOwnString("files", "folder", "");
    e.SwrAxis = ini.ReadBool("chart", "swr_axis", false);
    e.Live = ini.ReadBool("chart", "live", true);
    return e;
}

void SaveSettings(const std::string& path, const Settings& settings, const Extras* extras)
{
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    std::vector<TIniFile::Entry> entries = {{"show", "swr", flag(settings.Swr)},
                                            {"show", "akt", flag(settings.Akt)},
                                            {"show", "reakt", flag(settings.Reakt)},
                                            {"com", "numb", settings.Numb},
                                            {"band", "line", settings.Line}};
    if (extras) {
        const Extras& e = *extras;
        auto place = [&](const char* section, const WindowPlace& p) {
            if (p.Width > 0)
                entries.insert(entries.end(), {{section, "left", std::to_string(p.Left)},
                                               {section, "top", std::to_string(p.Top)},
                                               {section, "width", std::to_string(p.Width)},
                                               {section, "height", std::to_string(p.Height)}});
        };
        place("window", e.Window);
        place("smith", e.Smith);
        entries.insert(entries.end(),
                       {{"chart", "swr_axis", flag(e.SwrAxis)}, {"chart", "live", flag(e.Live)}});
        if (!e.Folder.empty())
            entries.push_back({"files", "folder", e.Folder, true});
    }
    // The user's configuration folder may not exist before the first close.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        QDir().mkpath(QString::fromStdString(path.substr(0, slash)));
    TIniFile(path).WriteValues(entries);
}
