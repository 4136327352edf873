// Many sweeps in one run: memory and open descriptors stay flat.
#include <QDir>
#include <QThread>
#include <fstream>
#include <unistd.h>

#include "WindowFixture.h"

namespace {

// The second field of statm is resident memory in pages; with 4096-byte pages each counts as 4
// KiB.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux gives each thread a directory of its own under /proc/self/task.
long Threads()
{
    return QDir("/proc/self/task").entryList(QDir::NoDotAndDotDot | QDir::Dirs).size();
}

// Beyond the threads' own (an eventfd each): Qt's image pool grows its threads with the load,
// up to one a core, and whether it does within a run is timing.
long OpenDescriptors()
{
    // QDir::System is needed to list descriptors of sockets, pipes and eventfds, whose links lead
    // to no ordinary file.
    return QDir("/proc/self/fd")
               .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
               .size() -
           Threads();
}

using Soak = WindowTest;

TEST_F(Soak, TwoHundredSweepsWithBuildsExportsAndRedraws)
{
    Simulator sim({"--full-speed"});
    Start(PortsSection(2, sim.Device()));
    BoxAnswerer boxes;
    ChooseBand("20 m");
    const qint64 bytes = 23 + 351 * 17 + 2;
    long rss10 = 0, fds10 = 0;
    for (int sweep = 1; sweep <= 200; ++sweep) {
        Click(form->Button1);
        // Bytes taken by the window and bytes still waiting in the port are added, so the wait
        // ends at 5992 wherever they lie; clicking on before that would work on a sweep cut short.
        ASSERT_TRUE(WaitFor([&] {
            return form->ForTests().Received.ReceivedByteCount + form->Com1->InBuffUsed() == bytes;
        })) << "sweep "
            << sweep;
        Click(form->Button2);
        Click(form->Button3);
        Click(sweep % 2 ? form->CheckBox1 : form->CheckBox2);
        Click(form->Button4);
        ASSERT_EQ(form->ForTests().Store.LastPointIndex, 350);
        // The baseline is taken after ten sweeps, so growth at start-up does not count as a leak.
        if (sweep == 10) {
            rss10 = ResidentKiB();
            fds10 = OpenDescriptors();
        }
    }
    const long rss200 = ResidentKiB(), fds200 = OpenDescriptors();
    std::cout << "resident memory after 10 sweeps " << rss10 << " KiB, after 200 " << rss200
              << " KiB; open descriptors " << fds10 << " and " << fds200 << std::endl;
    RecordProperty("rss_kib_10", static_cast<int>(rss10));
    RecordProperty("rss_kib_200", static_cast<int>(rss200));
#ifdef __SANITIZE_ADDRESS__
    std::cout << "AddressSanitizer keeps freed memory in quarantine: resident memory not compared"
              << std::endl;
#else
    EXPECT_LT(std::abs(rss200 - rss10), rss10 / 20);
#endif
    // With 40 descriptors at sweep 10 a change of 1 passes (20 < 40) and 2 fails; with 20 or fewer
    // no change is allowed.
    EXPECT_LT(std::abs(fds200 - fds10) * 20, std::max(fds10, 20L));
    // With 8 cores the limit is 24, far below the 200 that a thread left behind by each sweep
    // would reach.
    EXPECT_LE(Threads(), 2 * QThread::idealThreadCount() + 8) << "no thread a sweep";
    EXPECT_EQ(boxes.Texts().count("Файл сохранен"), 200);
    EXPECT_EQ(boxes.Texts().size(), 400) << "notices and confirmations only";
}

} // namespace
