// What a broken cable, a stray byte or another program does to the window.
#include <QProcess>
#include <sys/stat.h>

#include "WindowFixture.h"

#include "Dialogs.h"
#include "SweepParser.h"

namespace {

// The window with a simulated analyser behind its port. Most tests wait until a known number of
// bytes has arrived, then press "График" (Button2) and look at the points, the bytes left over and
// the boxes shown.
class Faults : public WindowTest
{
protected:
    // Element 0 is Series(1). After one sweep the first three series are filled, after a second
    // one all six.
    std::vector<int> Counts()
    {
        std::vector<int> counts;
        for (int i = 1; i <= 6; ++i)
            counts.push_back(form->Chart1->Series(i).Count());
        return counts;
    }
    // Bytes the form has taken plus those still waiting in the port, so the sum doesn't depend on
    // when the form last read.
    qint64 Arrived()
    {
        return form->ForTests().Received.ReceivedByteCount + form->Com1->InBuffUsed();
    }
    // Texts() lists the boxes in order. A "Старт" that opens the port adds one of its own, so an
    // error that follows it is at index 1.
    BoxAnswerer boxes;
};

// A 23-byte header, 17 bytes a record and a closing CR LF: 5 points make 23 + 85 + 2 = 110 bytes.
int SweepBytes(int points)
{
    return 23 + points * 17 + 2;
}

TEST_F(Faults, HangUpMidSweepThenTheDeviceComesBack)
{
    // Both simulators use this one name, so the port's setting still holds when the device comes
    // back.
    const std::string link = dir.File("analyser");
    auto sim = std::make_unique<Simulator>(QStringList{"--full-speed", "--hangup-after", "3000",
                                                       "--link", QString::fromStdString(link)});
    Start(PortsSection(2, link));
    ChooseBand("20 m");
    Click(form->Button1);
    ASSERT_TRUE(WaitFor([&] { return boxes.Texts().size() == 2; }))
        << boxes.Texts().join("|") << " arrived " << Arrived() << " open " << form->Com1->IsOpen();
    // The condition is never true: this just lets events run for 300 ms, in which a repeated error
    // box would show up.
    WaitFor([] { return false; }, 300);
    ASSERT_EQ(boxes.Texts().size(), 2) << "one error box";
    EXPECT_TRUE(boxes.Texts()[1].startsWith("Связь с портом COM2 (" + QString::fromStdString(link)))
        << boxes.Texts()[1];
    EXPECT_FALSE(form->Com1->IsOpen());
    EXPECT_EQ(Arrived(), 3000) << "every byte sent before the hang-up is kept";
    // (3000 - 23 header bytes) / 17 a record: 175 whole points before the loss.
    EXPECT_TRUE(ProgressLine().startsWith("Прервано: 175 точек, 14000–14174 кГц"))
        << ProgressLine().toStdString();
    EXPECT_EQ(sim->Wait(3000), 3);

    // The new simulator is built before the assignment destroys the old one, and both use the same
    // link, so the first is waited for above.
    sim = std::make_unique<Simulator>(
        QStringList{"--full-speed", "--points", "5", "--link", QString::fromStdString(link)});
    Click(form->Button1);
    EXPECT_TRUE(form->Com1->IsOpen());
    ASSERT_TRUE(WaitFor([&] { return Arrived() == SweepBytes(5); }));
    Click(form->Button2);
    EXPECT_EQ(form->ForTests().Store.LastPointIndex, 4);
    // The first start, the lost port and the second start; the repeated sweep adds no error.
    EXPECT_EQ(boxes.Texts().size(), 3) << boxes.Texts().join("|");
}

TEST_F(Faults, BinaryBytesBeforeTheHeader)
{
    // Six stray bytes shift the header. The number is read from the fourth byte on, six characters
    // long, so it gets the last three stray bytes and "F0=" instead of digits.
    Simulator sim({"--full-speed", "--points", "5", "--stray", "41424300c8ff"});
    Start(PortsSection(2, sim.Device()));
    Click(form->Button1);
    ASSERT_TRUE(WaitFor([&] { return Arrived() == 6 + SweepBytes(5); }));
    Click(form->Button2);
    ASSERT_EQ(boxes.Texts().size(), 2);
    // The zero byte is added as a QChar, since a literal would end there.
    EXPECT_EQ(boxes.Texts()[1], QString("'") + QChar(0) + "ИяF0=' is not a valid integer value.");
    EXPECT_EQ(form->ForTests().Received.ReceivedText.size(), 6u + SweepBytes(5))
        << "nothing consumed";
    EXPECT_EQ(Counts(), std::vector<int>(6, 0));
    EXPECT_EQ(form->ForTests().Store.LastPointIndex, -1);
}

TEST_F(Faults, FullLengthSweepsLoseNothing)
{
    // The first sweep fills the store exactly; the second has 95 points more than fit.
    Simulator full({"--full-speed", "--points", "30005"});
    Simulator longer({"--full-speed", "--points", "30100"});
    Start(PortsSection(2, full.Device()) + "COM3=" + longer.Device() + "\r\n");

    Click(form->Button1);
    ASSERT_TRUE(WaitFor([&] { return Arrived() == SweepBytes(30005); }, 60000)) << Arrived();
    Click(form->Button2);
    EXPECT_EQ(form->ForTests().Received.ReceivedByteCount, SweepBytes(30005));
    EXPECT_EQ(form->ForTests().Store.LastPointIndex, SweepCapacity - 1);
    EXPECT_EQ(Counts(), (std::vector<int>{30005, 30005, 30005, 0, 0, 0}));
    // Parsed records leave the text, so only the closing CR LF remains.
    EXPECT_EQ(form->ForTests().Received.ReceivedText, "\r\n");

    // Edit1 holds the port number and Button5 applies it, which moves the form to the longer
    // simulator on COM3.
    form->Edit1->setText("3");
    Click(form->Button5);
    Click(form->Button1);
    ASSERT_TRUE(WaitFor([&] { return Arrived() == SweepBytes(30100); }, 60000)) << Arrived();
    Click(form->Button2);
    EXPECT_EQ(form->ForTests().Received.ReceivedByteCount, SweepBytes(30100));
    EXPECT_EQ(form->ForTests().Store.LastPointIndex, SweepCapacity - 1);
    EXPECT_EQ(Counts(), std::vector<int>(6, 30005));
    EXPECT_EQ(form->ForTests().Received.ReceivedText.size(), 95u * 17 + 2)
        << "the surplus stays unparsed";
    EXPECT_EQ(boxes.Texts().size(), 2) << boxes.Texts().join("|");
}

TEST_F(Faults, ButtonsPressedDuringReception)
{
    Simulator sim({"--points", "120"}); // paced like the analyser: about 2 s
    Start(PortsSection(2, sim.Device()));

    // "График" halfway: the records so far are built.
    Click(form->Button1);
    // 600 bytes hold (600 - 23) / 17 = 33 whole records, well above the lower bound of 20 below
    // and far from all 120.
    ASSERT_TRUE(WaitFor([&] { return Arrived() >= 600; }));
    Click(form->Button2);
    const int partial = form->ForTests().Store.LastPointIndex + 1;
    EXPECT_GT(partial, 20);
    EXPECT_LT(partial, 120);
    EXPECT_EQ(Counts()[0], partial);
    EXPECT_EQ(boxes.Texts().size(), 1);

    // "Старт" again while the analyser still sends: a new sweep, the old bytes gone.
    Click(form->Button1);
    EXPECT_EQ(form->ForTests().Store.SweepCount, 2);
    // At least 600 bytes had been counted, so a figure under 100 shows that the count began again.
    EXPECT_LT(form->ForTests().Received.ReceivedByteCount, 100);

    // A band change while bytes still arrive: no sweep, reception counts on from zero.
    ChooseBand("40 m");
    EXPECT_EQ(form->ForTests().Store.SweepCount, 0);
    EXPECT_EQ(Counts(), std::vector<int>(6, 0));
    WaitFor([&] { return form->ForTests().Received.ReceivedByteCount > 40; });
    Click(form->Button2);
    EXPECT_EQ(boxes.Texts().size(), 3);
    EXPECT_EQ(form->ForTests().Store.SweepCount, 0);
}

// The probe is copied where any user can run it.
std::string Probe(const TempDir& dir)
{
    const std::string probe = dir.File("port_probe");
    std::filesystem::copy_file(PORT_PROBE, probe);
    // Another user has to pass through the folder to reach the probe and the settings in it.
    chmod(dir.Path().c_str(), 0755);
    return probe;
}

TEST_F(Faults, PortsThatCannotBeOpened)
{
    Pty held, locked;
    const std::string config = PortsSection(2, held.Device()) + "COM3=" + dir.File("missing") +
                               "\r\nCOM4=" + locked.Device() + "\r\n";
    Start(config);
    chmod(ConfigPath().c_str(), 0644);

    QProcess holder;
    holder.start(QString::fromStdString(Probe(dir)), {"hold", QString::fromStdString(held.Device()),
                                                      QString::fromStdString(ConfigPath())});
    // The probe prints "open" once it holds the port; trying earlier could find the port still
    // free.
    ASSERT_TRUE(holder.waitForReadyRead(5000));
    ASSERT_EQ(holder.readLine().trimmed(), "open");

    const std::pair<QString, QString> cases[] = {
        {"2", "Не удалось открыть порт COM2 (" + QString::fromStdString(held.Device()) +
                  "): порт занят другой программой."},
        {"3", "Не удалось открыть порт COM3 (" + QString::fromStdString(dir.File("missing")) +
                  "): No such file or directory. Выберите порт 0, чтобы выбрать устройство из "
                  "списка."},
    };
    for (const auto& [port, message] : cases) {
        SCOPED_TRACE(port.toStdString());
        // Cleared for each case, so the comparison below also proves that a failed start shows its
        // error and no other box.
        boxes.Clear();
        form->Edit1->setText(port);
        Click(form->Button5);
        Click(form->Button1);
        EXPECT_EQ(boxes.Texts(), QStringList{message});
        EXPECT_EQ(form->ForTests().Store.SweepCount, 0);
    }
    // The end of its input tells the holder to let go of the port.
    holder.closeWriteChannel();
    holder.waitForFinished(3000);

    // Without read permission, as a user outside the device's group.
    chmod(locked.Device().c_str(), 0600);
    // Changing user and dropping groups needs privileges, so the test is skipped where setpriv
    // can't start, crashes or prints nothing to standard output.
    QProcess user;
    user.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                           QString::fromStdString(dir.File("port_probe")), "open",
                           QString::fromStdString(locked.Device()),
                           QString::fromStdString(dir.File("config4.ini"))});
    WriteFile(dir.File("config4.ini"), "[ports]\r\nCOM2=" + locked.Device() + "\r\n");
    chmod(dir.File("config4.ini").c_str(), 0644);
    if (!user.waitForFinished(5000) || user.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "setpriv cannot run the probe as another user here";
    const QString seen = QString::fromUtf8(user.readAllStandardOutput()).trimmed();
    if (seen.isEmpty())
        GTEST_SKIP() << "setpriv refused: " << user.readAllStandardError().toStdString();
    EXPECT_TRUE(seen.startsWith("Не удалось открыть порт COM2 (" +
                                QString::fromStdString(locked.Device()) + "): Permission denied"))
        << seen;
    // On many Linux systems dialout is the group that owns serial ports, so the message has to
    // name it.
    EXPECT_TRUE(seen.contains("dialout")) << seen;
}

} // namespace
