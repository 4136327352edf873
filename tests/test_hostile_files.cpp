// Settings files from elsewhere and file systems that refuse to write.
#include <random>
#include <sys/mount.h>

#include "WindowFixture.h"

#include "DataExport.h"
#include "Failure.h"
#include "Settings.h"
#include "SweepParser.h"

namespace {

std::string Binary(size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

std::string ManySections(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "[s" + std::to_string(i) + "]\r\nk=v\r\n";
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Every line of `before` is in `after`, in the same order.
bool KeptInOrder(const std::string& before, const std::string& after)
{
    const std::vector<std::string> old = Lines(before), now = Lines(after);
    size_t j = 0;
    for (const std::string& line : old) {
        while (j < now.size() && now[j] != line)
            ++j;
        if (j == now.size())
            return false;
        ++j;
    }
    return true;
}

struct HostileConfig
{
    const char* name;
    std::string content;
    QString band; // what the band list shows after start-up
};

using HostileFiles = WindowTest;

TEST_F(HostileFiles, StartUpAppliesDefaultsAndASaveKeepsEverything)
{
    const HostileConfig cases[] = {
        {"empty", "", "1-10 MHz"},
        {"binary", Binary(4096), "1-10 MHz"},
        {"10 MB", std::string(10 * 1024 * 1024 - 2, 'x') + "\r\n", "1-10 MHz"},
        {"100 000 sections", ManySections(100000), "1-10 MHz"},
        {"lines without =", "[show]\r\nswr\r\n[band]\r\nline\r\nnothing here\r\n", "1-10 MHz"},
        {"5000-character band", "[band]\r\nline=" + std::string(5000, 'b') + "\r\n",
         QString(2047, 'b')},
    };
    for (const HostileConfig& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(ConfigPath(), c.content);
        BoxAnswerer boxes;
        Start();
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("|");
        EXPECT_EQ(form->ComboBox1->currentText(), c.band);
        EXPECT_TRUE(form->CheckBox1->isChecked());
        EXPECT_EQ(form->Edit1->text(), "2");
        form->close();
        form.reset();
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("|");
        const std::string saved = ReadFile(ConfigPath());
        if (std::string(c.name) == "5000-character band")
            EXPECT_EQ(saved.find(std::string(2048, 'b')), std::string::npos);
        else
            EXPECT_TRUE(KeptInOrder(c.content, saved));
        const Settings back = LoadSettings(ConfigPath());
        EXPECT_TRUE(back.Swr && back.Akt && back.Reakt);
        EXPECT_EQ(back.Numb, "2");
    }
}

// A file system of 64 KiB, mounted for the test when root may.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const std::string& dir) : dir_(dir)
    {
        mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            umount(dir_.c_str());
    }
    bool Mounted() const { return mounted_; }

private:
    std::string dir_;
    bool mounted_;
};

TEST(HostileExport, FullFileSystemLeavesTheEarlierFileWhole)
{
    TempDir dir;
    const std::string mountPoint = dir.File("small");
    std::filesystem::create_directory(mountPoint);
    SmallFileSystem fs(mountPoint);
    if (!fs.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
    const std::string path = mountPoint + "/curent_data.txt";
    const std::string earlier(20000, 'e');
    WriteFile(path, earlier);

    SweepStore store;
    store.BeginSweep();
    for (int i = 0; i < SweepCapacity; ++i)
        store.CurrentSweep.Points[i] = {1.25f, 50, -12, 1000 + i};
    store.CurrentSweep.FilledCount = SweepCapacity;
    store.RecordBuild(SweepCapacity);
    try {
        SaveCurrentSweep(path, store);
        FAIL() << "saved 700 KB into 64 KiB";
    } catch (const Failure& f) {
        EXPECT_EQ(f.Message(), "Не удалось записать файл " + path + ": No space left on device");
    }
    EXPECT_EQ(ReadFile(path), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mountPoint),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left behind";
}

} // namespace
