#include "Settings.h"

#include <QCoreApplication>

#include "TIniFile.h"

std::string ConfigPath()
{
    return QCoreApplication::applicationDirPath().toStdString() + "/config.ini";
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

void SaveSettings(const std::string& path, const Settings& settings)
{
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    TIniFile(path).WriteValues({{"show", "swr", flag(settings.Swr)},
                                {"show", "akt", flag(settings.Akt)},
                                {"show", "reakt", flag(settings.Reakt)},
                                {"com", "numb", settings.Numb},
                                {"band", "line", settings.Line}});
}
