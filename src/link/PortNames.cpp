// Port numbers to devices, the devices present, and where the settings file lives.
#include "PortNames.h"

#include <QCoreApplication>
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

std::vector<std::string> AvailableDevices(const std::string& configPath)
{
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    for (const auto& entry : TIniFile(configPath).ReadSection("ports")) {
        if (PathExists(entry.second) &&
            std::find(devices.begin(), devices.end(), entry.second) == devices.end())
            devices.push_back(entry.second);
    }
    return devices;
}

namespace {

// The program runs from an installed tree: its folder is "bin" with the menu entry under
// "share/applications" beside it (/usr, /usr/local, or any `cmake --install --prefix`).
bool InstalledPrefix(const QString& folder)
{
    return QFileInfo(folder).fileName() == "bin" &&
           QFileInfo(folder + "/../share/applications/org.tavrik.Tavrik.desktop").isFile();
}

} // namespace

std::string SettingsFilePath()
{
    const QString folder = QCoreApplication::applicationDirPath();
    const std::string beside = folder.toStdString() + "/config.ini";
    // A config.ini standing beside the program is used where this user may replace it;
    // otherwise beside it only for a copy outside an install prefix (a build, an unpacked
    // folder) that may write there. One that another user left there (root, before) is not
    // this user's.
    const bool writable = CanWriteFolder(folder.toStdString());
    const bool exists = QFileInfo(QString::fromStdString(beside)).exists();
    if (writable && (exists ? CanReadAndWrite(beside) : !InstalledPrefix(folder)))
        return beside;
    // The window's AppConfigLocation, shared with tavrik-cli whatever its own name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/tavrik/config.ini";
}
