// The operating system's calls on Windows. Paths cross as UTF-8 and reach Windows as UTF-16.
#include "Platform.h"

#include <cstdio>
#include <filesystem>
#include <io.h>

namespace {

std::wstring Wide(const std::string& utf8)
{
    return std::filesystem::u8path(utf8).wstring();
}

} // namespace

bool StandardErrorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

bool StandardOutputIsTerminal()
{
    return _isatty(_fileno(stdout)) != 0;
}

// Windows ends a program by other means than these signals: nothing to watch.
int TerminationSignalsDescriptor(bool)
{
    return -1;
}

void TakeTerminationSignals() {}

bool CanWriteFolder(const std::string& folder)
{
    return _waccess(Wide(folder).c_str(), 2) == 0;
}

bool PathExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::u8path(path), error);
}

// A file in the user's profile is kept from others by the profile's own access list.
bool OthersMayAccess(const std::string&)
{
    return false;
}

bool CanReadAndWrite(const std::string& path)
{
    return _waccess(Wide(path).c_str(), 6) == 0;
}

std::tm UtcTime(std::time_t when)
{
    std::tm utc{};
    gmtime_s(&utc, &when);
    return utc;
}

void LimitAddressSpace(long long) {}
