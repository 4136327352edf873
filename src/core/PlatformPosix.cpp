// The operating system's calls on POSIX systems.
#include "Platform.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool StandardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

bool StandardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO) != 0;
}

namespace {

int signalPipe[2] = {-1, -1};

void OnTermination(int number)
{
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

int TerminationSignalsDescriptor(bool interrupt)
{
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    struct sigaction action = {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    if (interrupt)
        sigaction(SIGINT, &action, nullptr);
    return signalPipe[0];
}

void TakeTerminationSignals()
{
    char bytes[64];
    while (signalPipe[0] >= 0 && read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
}

bool CanWriteFolder(const std::string& folder)
{
    return access(folder.c_str(), W_OK) == 0;
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool OthersMayAccess(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0;
}

bool CanReadAndWrite(const std::string& path)
{
    return access(path.c_str(), R_OK | W_OK) == 0;
}

std::tm UtcTime(std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    return utc;
}

void LimitAddressSpace(long long bytes)
{
    // Never above a hard limit already set: setrlimit would refuse the whole call.
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    const rlim_t wanted = static_cast<rlim_t>(bytes);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
        return;
    limit.rlim_cur = limit.rlim_max = wanted;
    setrlimit(RLIMIT_AS, &limit);
}
