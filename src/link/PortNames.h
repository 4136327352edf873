// Port numbers to devices, the devices present, and where the settings file lives.
#pragma once

#include <string>
#include <vector>

// Device of port number n (1..65535): "COMn" in the "ports" section of the settings
// file, otherwise /dev/ttyS<n-1>.
std::string DeviceForPort(int number, const std::string& configPath);
// Serial devices that exist: what the system reports (USB and ACM adapters first) plus those
// named in "ports".
std::vector<std::string> AvailableDevices(const std::string& configPath);
// The name of `device` that stays with the adapter whatever order adapters are plugged in (its
// /dev/serial/by-id link), or `device` itself.
std::string StableDeviceName(const std::string& device);
// What the system says of a device ("CP2102 USB to UART Bridge Controller, Silicon Labs"),
// or "".
std::string PortDescription(const std::string& device);

// The settings file: config.ini beside the executable when that folder can be written (a
// copy in a build or a home folder), otherwise config.ini in the user's configuration folder
// (~/.config/tavrik), as for an installed copy.
std::string SettingsFilePath();
