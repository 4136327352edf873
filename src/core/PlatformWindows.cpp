// The operating system's calls on Windows. Paths cross as UTF-8 and reach Windows as UTF-16.
#include "Platform.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <io.h>
#include <windows.h>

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

int TakeTerminationSignals()
{
    return 0;
}

bool CanWriteFolder(const std::string& folder)
{
    return _waccess(Wide(folder).c_str(), 2) == 0;
}

namespace {

// Backup semantics open a folder too; no access asked, so a file in use still answers.
bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info)
{
    const HANDLE handle =
        CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const BOOL ok = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    return ok != 0;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    BY_HANDLE_FILE_INFORMATION first, second;
    return Identity(a, first) && Identity(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

std::string FileIdentity(const std::string& path)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!Identity(path, info))
        return {};
    return std::to_string(info.dwVolumeSerialNumber) + ":" +
           std::to_string((static_cast<unsigned long long>(info.nFileIndexHigh) << 32) |
                          info.nFileIndexLow);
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

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStop(int number)
{
    if (stopSignal == 0)
        stopSignal = number;
}

} // namespace

// Windows raises SIGINT for Ctrl+C and SIGBREAK for Ctrl+Break; the rest never come.
void NoteStopSignals()
{
    std::signal(SIGINT, OnStop);
    std::signal(SIGBREAK, OnStop);
    std::signal(SIGTERM, OnStop);
}

int StopAsked()
{
    return stopSignal;
}

void EndBySignal(int number)
{
    std::_Exit(128 + number);
}

long long ProcessId()
{
    return static_cast<long long>(GetCurrentProcessId());
}

bool ProcessAlive(long long id)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

void DieWithParent(long long) {}

void EndWithThisProcess(long long child)
{
    // One job for the run, closed only by the system when this process ends: its children
    // end with it.
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made)
            SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits,
                                    sizeof limits);
        return made;
    }();
    if (!job)
        return;
    const HANDLE process =
        OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(child));
    if (process) {
        AssignProcessToJobObject(job, process);
        CloseHandle(process);
    }
}
