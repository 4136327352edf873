#include "PortNames.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <sys/stat.h>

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
