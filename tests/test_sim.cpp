/*
 * Talks to the simulator over its terminal device and compares its answers byte for byte, with no
 * window or parser between. Both tests go through one exchange, which writes a command and gathers
 * bytes until the device falls silent, so a missing answer shows as an empty string.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "Helpers.h"

namespace {

// Opens the program's end of the simulator's terminal, sends `command`, reads the answer.
std::string Exchange(const Simulator& sim, const std::string& command, int quietMs = 300)
{
    const int fd = open(sim.Device().c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(fd, 0);
    // Raw mode keeps the terminal layer from turning CR into LF or holding bytes back until a line
    // ends; either would spoil the counts below.
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    EXPECT_EQ(write(fd, command.data(), command.size()), static_cast<ssize_t>(command.size()));
    std::string answer;
    char buf[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // Silence for quietMs ends the answer, as does a hang-up with no bytes left to read.
        if (poll(&p, 1, quietMs) <= 0 || (p.revents & POLLIN) == 0)
            break;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        answer.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

TEST(Simulator, TwentyMetreSweepByteForByte)
{
    Simulator sim;
    const std::string answer = Exchange(sim, "8");
    // Header 23, 351 records of 17 and an empty line of 2: 5992 bytes.
    ASSERT_EQ(answer.size(), 23u + 351u * 17u + 2u);
    EXPECT_EQ(answer.substr(0, 23 + 3 * 17), "F0=140000 N   351 S 4\r\n"
                                             "6.99   46 -99  \r\n"
                                             "6.92   46 -99  \r\n"
                                             "6.85   46 -99  \r\n");
    EXPECT_EQ(answer.substr(answer.size() - 19), "7.15   66 131  \r\n\r\n");
}

TEST(Simulator, IgnoresOtherBytesAndHonoursFaultSwitches)
{
    {
        Simulator sim;
        EXPECT_EQ(Exchange(sim, "A\r\n="), "");
    }
    {
        Simulator sim({"--full-speed", "--points", "2", "--stray", "00ff", "--corrupt-record", "1",
                       "--custom", "12345,1,7"});
        const std::string answer = Exchange(sim, "3");
        ASSERT_EQ(answer.size(), 2u + 23u + 2u * 17u + 2u);
        EXPECT_EQ(answer.substr(0, 2 + 23), std::string("\0\xFF", 2) + "F0= 12345 N     2 S 1\r\n");
        // Records count from 0, so record 1 starts at 2 + 23 + 17 = 42; the explicit length keeps
        // the leading zero byte.
        EXPECT_EQ(answer.substr(2 + 23 + 17, 4), std::string("\0\xC8\xFF?", 4));
    }
    {
        Simulator sim({"--full-speed", "--hangup-after", "100"});
        EXPECT_EQ(Exchange(sim, "8").size(), 100u);
        EXPECT_EQ(sim.Wait(3000), 3);
    }
}

} // namespace
