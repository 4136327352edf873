/*
 * Tests the serial link to the analyser over pseudo-terminals: the test plays the device at one
 * end, and TApdComPort opens the other by the path config.ini gives for its COM number. The port
 * opens on first use, here mostly through FlushInPort, so that call comes before the device
 * writes. Bytes then wait in the port until ReceptionStep or DrainReceived moves them into a
 * Reception. The last tests hang the terminal up and check that the loss is reported once, by the
 * Failed signal or by the exception of a send, and that the port closes.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "AnalyserLink.h"
#include "Failure.h"
#include "Helpers.h"
#include "TApdComPort.h"

namespace {

// A port component whose COM2 is the slave side of a fresh pseudo-terminal.
struct Linked
{
    TempDir dir;
    Pty pty;
    TApdComPort port;
    // The port is declared last because members are initialised in declaration order, and
    // ConfigWith needs the directory and the terminal to exist.
    Linked() : port(ConfigWith(dir, pty)) {}
    static std::string ConfigWith(const TempDir& d, const Pty& p)
    {
        WriteFile(d.File("config.ini"), PortsSection(2, p.Device()));
        return d.File("config.ini");
    }
};

TEST(Link, EachBandSendsExactlyItsByteAndOtherTextFailsSendingNothing)
{
    Linked link;
    link.port.FlushInPort();
    // The commands are consecutive characters from '0': 40 m stands at index 10, and '0' + 10 is
    // ':'. The labels with an empty command are near misses in case, spacing or alphabet, and must
    // match nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"1-10 MHz", "0"}, {"10-20 MHz", "1"}, {"20-30 MHz", "2"}, {"Заданный", "3"}, {"10 m", "4"},
        {"12 m", "5"},     {"15 m", "6"},      {"17 m", "7"},      {"20 m", "8"},     {"30 m", "9"},
        {"40 m", ":"},     {"80 m", ";"},      {"160 m", "<"},     {"20m", ""},       {"20 M", ""},
        {" 20 m", ""},     {"", ""},           {"заданный", ""},   {"20 м", ""},
    };
    for (const auto& [label, expected] : cases) {
        SCOPED_TRACE(label);
        if (expected.empty()) {
            try {
                SendBandCommand(link.port, label);
                ADD_FAILURE() << "no failure";
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.Message(), UnknownBandMessage(label));
            }
        } else {
            SendBandCommand(link.port, label);
        }
        // Runs for refused labels too, where the empty result shows that nothing was sent before
        // the failure.
        EXPECT_EQ(link.pty.Read(30), expected);
    }
}

TEST(Link, TriggerTakesTwentyOnlyWhenMoreThanTwentyWait)
{
    Linked link;
    link.port.FlushInPort();
    Reception reception;
    link.pty.Write(std::string(20, 'a'));
    ASSERT_TRUE(WaitFor([&] { return link.port.InBuffUsed() == 20; }));
    // Exactly 20 bytes are not enough: the step takes nothing and leaves them waiting.
    EXPECT_EQ(ReceptionStep(link.port, reception), 0);
    EXPECT_EQ(link.port.InBuffUsed(), 20);

    link.pty.Write(std::string(25, 'b'));
    ASSERT_TRUE(WaitFor([&] { return link.port.InBuffUsed() == 45; }));
    // One step takes one block even though the 25 bytes left would again be over the limit.
    EXPECT_EQ(ReceptionStep(link.port, reception), 20);
    EXPECT_EQ(reception.ReceivedText, std::string(20, 'a'));
    EXPECT_EQ(link.port.InBuffUsed(), 25);

    DrainReceived(link.port, reception);
    EXPECT_EQ(reception.ReceivedByteCount, 45);
    EXPECT_EQ(reception.ReceivedText, std::string(20, 'a') + std::string(25, 'b'));
    ResetReception(reception);
    EXPECT_EQ(reception.ReceivedByteCount, 0);
    EXPECT_TRUE(reception.ReceivedText.empty());
}

TEST(Link, DrainBeforeAnyOpenTakesNothingAndOpensNothing)
{
    Linked link;
    Reception reception;
    DrainReceived(link.port, reception);
    EXPECT_FALSE(link.port.IsOpen());
    EXPECT_EQ(reception.ReceivedByteCount, 0);
}

TEST(Link, DrainTakesMoreThan65535WaitingBytes)
{
    Linked link;
    link.port.FlushInPort();
    std::string sent;
    // Since 7 is odd, the low byte runs through all 256 values before repeating, so zero and
    // control bytes have to pass unchanged as well.
    for (int i = 0; i < 200000; ++i)
        sent += static_cast<char>(i * 7);
    link.pty.Write(sent);
    ASSERT_TRUE(WaitFor([&] { return link.port.InBuffUsed() == 200000; }, 20000));
    Reception reception;
    DrainReceived(link.port, reception);
    EXPECT_EQ(reception.ReceivedByteCount, 200000);
    // Compared as a condition, so that a failure does not print 200000 bytes.
    EXPECT_TRUE(reception.ReceivedText == sent);
}

TEST(Link, FlushDiscardsWaitingInput)
{
    Linked link;
    link.port.FlushInPort();
    link.pty.Write("stale");
    // Without this wait the flush could run before the bytes arrive, and they would turn up after
    // it.
    ASSERT_TRUE(WaitFor([&] { return link.port.InBuffUsed() == 5; }));
    link.port.FlushInPort();
    EXPECT_EQ(link.port.InBuffUsed(), 0);
}

TEST(Link, OpenFailuresNameThePortAndDevice)
{
    TempDir dir;
    WriteFile(dir.File("config.ini"), PortsSection(3, dir.File("no-such-tty")));
    TApdComPort port(dir.File("config.ini"));
    port.SetComNumber(3);
    try {
        port.FlushInPort();
        FAIL() << "opened";
    } catch (const Failure& f) {
        EXPECT_NE(f.Message().find("COM3 (" + dir.File("no-such-tty") + ")"), std::string::npos)
            << f.Message();
        EXPECT_NE(f.Message().find("No such file or directory"), std::string::npos) << f.Message();
    }
    EXPECT_FALSE(port.IsOpen());
}

TEST(Link, PortNumberChanges)
{
    Linked link;
    Pty other;
    // The port object already exists when COM7 is added, so the later change to 7 works only if
    // the device is looked up after construction.
    WriteFile(link.dir.File("config.ini"),
              PortsSection(2, link.pty.Device()) + "COM7=" + other.Device() + "\r\n");
    link.port.FlushInPort();
    ASSERT_TRUE(link.port.IsOpen());

    ApplyPortNumber(link.port, "2"); // same number: stays open on the same device
    EXPECT_TRUE(link.port.IsOpen());
    SendBandCommand(link.port, "20 m");
    EXPECT_EQ(link.pty.Read(30), "8");

    const std::string range = PortRangeMessage();
    // Two kinds of refusal: text that is no integer, and integers outside the range, such as
    // 65536. A trailing space makes the text invalid, while a leading one is accepted.
    const std::pair<std::string, std::string> bad[] = {
        {"x", "'x' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"7 ", "'7 ' is not a valid integer value"},
        {"65536", range},
        {"70000", range},
        {"-1", range},
        {" 99999999999", range},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        try {
            ApplyPortNumber(link.port, text);
            ADD_FAILURE() << "applied";
        } catch (const Failure& f) {
            EXPECT_EQ(f.Message(), message);
        }
        // A refused text leaves the earlier number in force.
        EXPECT_EQ(link.port.ComNumber(), 2);
    }

    ApplyPortNumber(link.port, " 7"); // open: closed and opened on the new device
    EXPECT_TRUE(link.port.IsOpen());
    SendBandCommand(link.port, "40 m");
    EXPECT_EQ(other.Read(30), ":");
    // The old device must get nothing once the number has changed.
    EXPECT_EQ(link.pty.Read(30), "");
}

TEST(Link, LostDeviceIsReportedOnceAndKeepsWaitingBytes)
{
    Linked link;
    QSignalSpy failed(&link.port, &TApdComPort::Failed);
    link.port.FlushInPort();
    link.pty.Write("0123456789");
    ASSERT_TRUE(WaitFor([&] { return link.port.InBuffUsed() == 10; }));
    link.pty.HangUp();
    ASSERT_TRUE(WaitFor([&] { return failed.count() > 0; }));
    // The condition is never true, so this only keeps events running for a while, giving a second
    // report the chance to appear.
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(link.port.IsOpen());
    EXPECT_NE(failed.at(0).at(0).toString().indexOf("COM2"), -1);
    Reception reception;
    // Bytes received before the loss can still be taken after the port has closed.
    DrainReceived(link.port, reception);
    EXPECT_EQ(reception.ReceivedText, "0123456789");
}

} // namespace

namespace {

TEST(Link, LostDeviceFoundByADrainIsReportedToo)
{
    Linked link;
    QSignalSpy failed(&link.port, &TApdComPort::Failed);
    link.port.FlushInPort();
    link.pty.Write("abc");
    // No wait follows the hang-up, so the drain is the first to meet it.
    link.pty.HangUp();
    Reception reception;
    DrainReceived(link.port, reception); // before the event loop has seen the hang-up
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(link.port.IsOpen());
}

} // namespace

namespace {

TEST(Link, LostDeviceFoundBySendingIsOneFailureAndClosesThePort)
{
    Linked link;
    QSignalSpy failed(&link.port, &TApdComPort::Failed);
    link.port.FlushInPort();
    link.pty.Write("abc");
    // The bytes must have arrived before the hang-up, as the end of the test expects to read them.
    ASSERT_TRUE(WaitFor([&] { return link.port.InBuffUsed() == 3; }));
    link.pty.HangUp();
    try {
        link.port.PutChar('8');
        ADD_FAILURE() << "sending to a hung-up device succeeded";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.Message().find("потеряна"), std::string::npos) << failure.Message();
    }
    WaitFor([] { return false; }, 200);
    // The caller already has the exception; a signal as well would tell the user of one loss
    // twice.
    EXPECT_EQ(failed.count(), 0) << "the failure of the send is the only report";
    EXPECT_FALSE(link.port.IsOpen());
    Reception reception;
    DrainReceived(link.port, reception);
    EXPECT_EQ(reception.ReceivedText, "abc");
}

} // namespace
