// Port numbers to devices, the devices present, and where the settings file lives.
#include "PortNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <algorithm>

#include "Platform.h"
#include "TIniFile.h"

std::string DeviceForPort(int number, const std::string& configPath)
{
    const std::string named =
        TIniFile(configPath).ReadString("ports", "COM" + std::to_string(number), "");
    if (!named.empty())
        return named;
    return "/dev/ttyS" + std::to_string(number - 1);
}

namespace {

// USB adapters and ACM devices are where an analyser is; the motherboard's ttyS ports rarely.
bool Adapter(const std::string& device)
{
    return device.find("ttyUSB") != std::string::npos || device.find("ttyACM") != std::string::npos;
}

} // namespace

std::vector<std::string> AvailableDevices(const std::string& configPath)
{
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    std::stable_partition(devices.begin(), devices.end(), Adapter);
    for (const auto& entry : TIniFile(configPath).ReadSection("ports")) {
        if (PathExists(entry.second) &&
            std::find(devices.begin(), devices.end(), entry.second) == devices.end())
            devices.push_back(entry.second);
    }
    return devices;
}

std::string StableDeviceName(const std::string& device)
{
    const QString real = QFileInfo(QString::fromStdString(device)).canonicalFilePath();
    if (real.isEmpty())
        return device;
    const QDir byId("/dev/serial/by-id");
    for (const QFileInfo& link :
         byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (link.canonicalFilePath() == real)
            return link.absoluteFilePath().toStdString();
    return device;
}

std::string PortDescription(const std::string& device)
{
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (info.systemLocation().toStdString() == device) {
            QStringList parts;
            if (!info.description().isEmpty())
                parts << info.description();
            if (!info.manufacturer().isEmpty() && !info.description().contains(info.manufacturer()))
                parts << info.manufacturer();
            return parts.join(", ").toStdString();
        }
    return {};
}

namespace {

// The program runs from an installed tree: its folder is "bin" with the menu entry under
// "share/applications" beside it (/usr, /usr/local, or any `cmake --install --prefix`).
bool InstalledPrefix(const QString& folder)
{
    return QFileInfo(folder).fileName() == "bin" &&
           QFileInfo(folder + "/../share/applications/org.tavrik.Tavrik.desktop").isFile();
}

// The window's AppConfigLocation, shared with tavrik-cli whatever its own name.
std::string UserSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/tavrik/config.ini";
}

} // namespace

std::string SettingsFilePath()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const std::string beside = folder.toStdString() + "/config.ini";
    const bool exists = QFileInfo(QString::fromStdString(beside)).exists();
    // A copy outside an install prefix (a build, an unpacked folder) keeps its settings beside
    // it, whatever that file's permissions: one it cannot read or write is reported, never
    // passed over for another. Only where there is none and none can be made do they go to
    // the user's folder.
    if (!InstalledPrefix(folder))
        return exists || CanWriteFolder(folder.toStdString()) ? beside : UserSettingsPath();
    // An installed copy uses one standing beside it only where this user may replace it; one
    // that another user left there (root, before) is not this user's.
    if (exists && CanWriteFolder(folder.toStdString()) && CanReadAndWrite(beside))
        return beside;
    return UserSettingsPath();
}
