// The operating system's calls on POSIX systems.
#include "Platform.h"

#include <sys/prctl.h>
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
    // The handler may interrupt code between a failing call and its look at errno, so write must
    // leave errno unchanged.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

int TerminationSignalsDescriptor(bool interrupt)
{
    // The pipe is made once, but the handlers are installed on each call. Non-blocking ends keep
    // OnTermination from hanging on a full pipe and let TakeTerminationSignals stop when it is
    // empty.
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

int TakeTerminationSignals()
{
    char bytes[64];
    int last = 0;
    ssize_t n;
    // Reads until the pipe is empty, keeping the last byte of each chunk: bytes 1 and 15 return
    // 15.
    while (signalPipe[0] >= 0 && (n = read(signalPipe[0], bytes, sizeof bytes)) > 0)
        last = static_cast<unsigned char>(bytes[n - 1]);
    return last;
}

bool CanWriteFolder(const std::string& folder)
{
    return access(folder.c_str(), W_OK) == 0;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string FileIdentity(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool OthersMayAccess(const std::string& path)
{
    struct stat st;
    // Mode 0640 leaves 040 under the mask and gives true; 0600 leaves 0. A failed stat gives
    // false.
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
    // Lowering the hard limit too keeps an unprivileged program from raising its cap again.
    limit.rlim_cur = limit.rlim_max = wanted;
    setrlimit(RLIMIT_AS, &limit);
}

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStop(int number)
{
    // The first signal is kept; later ones do not change what StopAsked returns.
    if (stopSignal == 0)
        stopSignal = number;
}

} // namespace

// TerminationSignalsDescriptor also handles SIGTERM and SIGHUP; whichever of the two is called
// later takes them over.
void NoteStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(number, &action, nullptr);
}

int StopAsked()
{
    return stopSignal;
}

void EndBySignal(int number)
{
    // The default action must be back before raise, or OnStop would merely note the signal. If the
    // process survives raise, it exits with 128 plus the number, 143 for SIGTERM.
    std::signal(number, SIG_DFL);
    std::raise(number);
    _exit(128 + number);
}

long long ProcessId()
{
    return getpid();
}

bool ProcessAlive(long long id)
{
    // Zero and negative ids would address process groups. Signal 0 only tests, and EPERM means the
    // process exists under another user.
    return id > 0 && (kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

void DieWithParent(long long parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone between fork and prctl: nobody would then kill this child.
    if (getppid() != static_cast<pid_t>(parent))
        _exit(1);
}

void EndWithThisProcess(long long) {}
