#pragma once

#include <string>
#include <vector>

// Device of port number n (1..65535): "COMn" in the "ports" section of the settings
// file, otherwise /dev/ttyS<n-1>.
std::string DeviceForPort(int number, const std::string& configPath);
// Serial devices that exist: what the system reports plus those named in "ports".
std::vector<std::string> AvailableDevices(const std::string& configPath);
