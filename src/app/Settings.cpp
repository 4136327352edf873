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
    TIniFile ini(path);
    ini.WriteBool("show", "swr", settings.Swr);
    ini.WriteBool("show", "akt", settings.Akt);
    ini.WriteBool("show", "reakt", settings.Reakt);
    ini.WriteString("com", "numb", settings.Numb);
    ini.WriteString("band", "line", settings.Line);
}
