// The analyser on a pseudo-terminal: answers each band command with one sweep.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "SweepText.h"

namespace {

struct Options
{
    std::string link;
    bool fullSpeed = false;
    long hangupAfter = -1;
    long corruptRecord = -1;
    long points = -1;
    double drift = 0; // kHz per sweep
    bool multiband = false;
    bool cableGiven = false;
    SimLoad load = SimLoad::Antenna;
    SimCable cable;
    std::string stray;
    SweepPlan custom{70000, 3, 31};
};

// The usage text: asked for, on standard output with status 0; after a bad argument, on
// standard error with status 2.
[[noreturn]] void Usage(bool asked = false)
{
    std::fprintf(
        asked ? stdout : stderr,
        "usage: tavrik-analyser-sim [--link PATH] [--full-speed] [--points N]\n"
        "                           [--custom START_TENTHS_KHZ,STEP_CODE,POINTS]\n"
        "                           [--hangup-after N] [--corrupt-record K] [--stray HEX]\n"
        "                           [--drift KHZ] [--multiband]\n"
        "                           [--load open|short|antenna] [--cable z0=,vf=,length=,loss=]\n"
        "Prints the device path of the program's end of a new pseudo-terminal,\n"
        "then answers every byte 0x30..0x3C with one sweep (header, records, an\n"
        "empty line), at 960 bytes a second\n"
        "unless --full-speed. Faults: hang up after N bytes of a sweep; record K\n"
        "(from 0) garbled with NUL and bytes above 0x7F; bytes (hex) before the header.\n"
        "--drift moves the antenna's resonance by KHZ (may be negative) after every\n"
        "sweep, as cutting a wire does. --multiband answers with a fan dipole's\n"
        "sweeps: 40 m and 20 m matched, 80 m, 15 m and 10 m partly, the rest not.\n"
        "--cable puts a coax between the analyser and its load (z0 ohm, vf, length m, loss\n"
        "dB per 100 m at 10 MHz; default z0=50,vf=0.66,length=20,loss=0), --load says what\n"
        "ends it: open, short, or the antenna (the default).\n");
    std::exit(asked ? (std::fflush(stdout) == 0 ? 0 : 1) : 2);
}

long Number(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0)
        Usage();
    return value;
}

std::string FromHex(const std::string& hex)
{
    if (hex.size() % 2 != 0)
        Usage();
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                Usage();
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h")
            Usage(true);
        else if (arg == "--link")
            o.link = value();
        else if (arg == "--full-speed")
            o.fullSpeed = true;
        else if (arg == "--hangup-after")
            o.hangupAfter = Number(value());
        else if (arg == "--corrupt-record")
            o.corruptRecord = Number(value());
        else if (arg == "--points")
            o.points = Number(value());
        else if (arg == "--multiband")
            o.multiband = true;
        else if (arg == "--cable") {
            o.cableGiven = true;
            if (!ParseSimCable(value(), o.cable))
                Usage();
        } else if (arg == "--load") {
            const std::string load = value();
            o.cableGiven = true;
            if (load == "open")
                o.load = SimLoad::Open;
            else if (load == "short")
                o.load = SimLoad::Short;
            else if (load == "antenna")
                o.load = SimLoad::Antenna;
            else
                Usage();
        } else if (arg == "--drift") {
            const char* text = value();
            char* end = nullptr;
            o.drift = std::strtod(text, &end);
            if (end == text || *end != '\0' || !std::isfinite(o.drift))
                Usage();
        } else if (arg == "--stray")
            o.stray = FromHex(value());
        else if (arg == "--custom") {
            if (std::sscanf(value(), "%d,%d,%d", &o.custom.startTenths, &o.custom.stepCode,
                            &o.custom.points) != 3)
                Usage();
        } else
            Usage();
    }
    return o;
}

volatile std::sig_atomic_t stopping = 0;

void OnSignal(int)
{
    stopping = 1;
}

// Writes all of `bytes`, paced at 960 bytes a second unless at full speed; stops early
// (returning false) when the hang-up point is reached.
bool Send(int master, const std::string& bytes, const Options& o)
{
    const size_t limit = o.hangupAfter >= 0 ? static_cast<size_t>(o.hangupAfter) : bytes.size();
    const size_t total = std::min(limit, bytes.size());
    const size_t chunk = o.fullSpeed ? 4096 : 24; // 24 bytes every 25 ms
    const auto started = std::chrono::steady_clock::now();
    size_t sent = 0;
    while (sent < total && !stopping) {
        const size_t n = std::min(chunk, total - sent);
        const ssize_t written = write(master, bytes.data() + sent, n);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            return false;
        }
        sent += static_cast<size_t>(written);
        if (!o.fullSpeed)
            std::this_thread::sleep_until(started +
                                          std::chrono::microseconds(sent * 1000000 / 960));
    }
    return total == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = Parse(argc, argv);
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    tcsetattr(slave, TCSANOW, &raw);
    // Our own slave descriptor stays open, so the master never sees a hang-up when the
    // program closes and reopens the port.
    if (!o.link.empty()) {
        unlink(o.link.c_str());
        if (symlink(name, o.link.c_str()) != 0) {
            std::perror("symlink");
            return 1;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("%s\n", name);
    std::fflush(stdout);

    int status = 0;
    double shift = 0;
    while (!stopping) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char command;
        const ssize_t n = read(master, &command, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        SweepPlan plan;
        if (command == '3')
            plan = o.custom;
        else if (!PlanForCommand(command, plan))
            continue;
        if (o.points >= 0)
            plan.points = static_cast<int>(o.points);
        std::string text = o.cableGiven  ? CableSweepText(plan, o.load, o.cable, shift)
                           : o.multiband ? MultibandSweepText(plan)
                                         : SweepText(plan, shift);
        shift += o.drift;
        if (o.corruptRecord >= 0 && o.corruptRecord < plan.points)
            text.replace(23 + static_cast<size_t>(o.corruptRecord) * 17, 4,
                         std::string("\0\xC8\xFF?", 4));
        text.insert(0, o.stray);
        if (!Send(master, text, o)) {
            if (o.hangupAfter >= 0) {
                // A pseudo-terminal drops what the other side has not read when it hangs up.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                std::fprintf(stderr, "analyser-sim: hung up after %ld bytes\n", o.hangupAfter);
                status = 3;
            }
            break;
        }
        // Commands that came while sending were not for this sweep.
        tcflush(master, TCIFLUSH);
    }
    close(slave);
    close(master);
    if (!o.link.empty())
        unlink(o.link.c_str());
    return status;
}
