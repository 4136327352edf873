#include "PortNames.h"

#include <QCoreApplication>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "TIniFile.h"

std::string DeviceForPort(int number, const std::string& configPath)
{
    const std::string named =
        TIniFile(configPath).ReadString("ports", "COM" + std::to_string(number), "");
    if (!named.empty())
        return named;
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::vector<std::string> AvailableDevices(const std::string& configPath)
{
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    for (const auto& entry : TIniFile(configPath).ReadSection("ports")) {
        struct stat st;
        if (stat(entry.second.c_str(), &st) == 0 &&
            std::find(devices.begin(), devices.end(), entry.second) == devices.end())
            devices.push_back(entry.second);
    }
    return devices;
}

std::string SettingsFilePath()
{
    const std::string beside = QCoreApplication::applicationDirPath().toStdString();
    if (access(beside.c_str(), W_OK) == 0)
        return beside + "/config.ini";
    // The window's AppConfigLocation, shared with tavrik-cli whatever its own name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/tavrik/config.ini";
}
