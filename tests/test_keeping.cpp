/*
 * Checks how files are replaced and settings stored on a real file system, then how the main
 * window behaves when its surroundings fail. The FileWriter tests work in a scratch directory and
 * judge a write by content, permission bits and the directory's listing, where a leftover
 * temporary file would show as an extra name. The umask belongs to the whole process, so the tests
 * that change it put the old one back. The Keeping tests start the window through its fixture and
 * collect the message boxes it raises.
 */
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AnalyserLink.h"
#include "AtomicFile.h"
#include "Dialogs.h"
#include "Failure.h"
#include "Settings.h"
#include "TIniFile.h"
#include "WindowFixture.h"

namespace fs = std::filesystem;

namespace {

// Sorted, because directory iteration has no defined order and the callers compare with an exact
// list.
std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat Stat(const std::string& path)
{
    // Zeroed first: a path that cannot be examined then gives mode 0, which no expectation here
    // accepts.
    struct stat st
    {
    };
    stat(path.c_str(), &st);
    return st;
}

TEST(FileWriter, WritesThroughALinkKeepingModeAndOwner)
{
    TempDir dir;
    WriteFile(dir.File("real.ini"), "old");
    chmod(dir.File("real.ini").c_str(), 0640);
    // Only root may give a file away, so the expected result is 0 for root and -1 for anyone else.
    // The owner is compared further down for root alone.
    ASSERT_EQ(chown(dir.File("real.ini").c_str(), 65534, 65534), geteuid() == 0 ? 0 : -1);
    // The target is relative and resolves inside the link's own directory.
    fs::create_symlink("real.ini", dir.File("config.ini"));

    ReplaceFileContent(dir.File("config.ini"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.File("config.ini")));
    EXPECT_EQ(ReadFile(dir.File("real.ini")), "new");
    EXPECT_EQ(Stat(dir.File("real.ini")).st_mode & 07777, 0640u);
    if (geteuid() == 0) {
        EXPECT_EQ(Stat(dir.File("real.ini")).st_uid, 65534u);
    }
    // Exactly these two names: the new content reached real.ini and nothing temporary stayed
    // beside it.
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"config.ini", "real.ini"}));
}

TEST(FileWriter, NewFileTakesTheUmaskAndLeavesItAlone)
{
    TempDir dir;
    // A new file asks for 0666; without the bits of 027 that leaves 0640.
    const mode_t old = umask(027);
    ReplaceFileContent(dir.File("new.txt"), "x");
    // The umask can be read only by setting it. This call restores the old one and returns the one
    // in force after the write.
    const mode_t during = umask(old);
    EXPECT_EQ(during, 027u);
    EXPECT_EQ(Stat(dir.File("new.txt")).st_mode & 0777, 0640u);
}

TEST(FileWriter, AFailureLeavesNoTemporaryFile)
{
    TempDir dir;
    // A directory standing where the file should go makes the write fail even for root, whom
    // permission bits would not stop.
    fs::create_directory(dir.File("target"));
    EXPECT_THROW(ReplaceFileContent(dir.File("target"), "x"), Failure);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"target"});
}

// The page's address kept for good is a key: config.ini holding it is its owner's alone.
TEST(FileWriter, SettingsHoldingTheTokenAreTheOwnersAlone)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    // This umask alone gives 0644, so a 0600 below can come only from the token.
    const mode_t old = umask(022);
    OwnSettings own;
    SaveSettings(path, {true, true, true, "2", "20 m"}, &own);
    EXPECT_EQ(Stat(path).st_mode & 0777, 0644u) << "no secret: the usual mode";
    own.Remote.Token = "a-kept-token-000000000001";
    SaveSettings(path, {true, true, true, "2", "20 m"}, &own);
    EXPECT_EQ(Stat(path).st_mode & 0777, 0600u) << "an existing file loses the others' bits";
    std::filesystem::remove(path);
    SaveSettings(path, {true, true, true, "2", "20 m"}, &own);
    EXPECT_EQ(Stat(path).st_mode & 0777, 0600u) << "a new file is made 0600";
    EXPECT_NE(ReadFile(path).find("token=a-kept-token-000000000001"), std::string::npos);
    own.Remote.Token.clear();
    // 0640 is neither the 0600 of a secret nor the 0644 of the umask, so finding it again proves
    // that the file's own mode was kept.
    chmod(path.c_str(), 0640);
    SaveSettings(path, {true, true, true, "2", "20 m"}, &own);
    EXPECT_EQ(Stat(path).st_mode & 0777, 0640u) << "without it the file keeps its own mode";
    umask(old);
}

TEST(FileWriter, SettingsAreWrittenInOneReplace)
{
    TempDir dir;
    WriteFile(dir.File("config.ini"), "[ports]\r\nCOM2=/dev/ttyUSB0\r\n");
    // Non-blocking, so that the read loop ends once the queue is empty instead of waiting for
    // another event.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // A rename into the directory raises this event. The watch starts after the first WriteFile,
    // so only the save is counted.
    inotify_add_watch(watch, dir.Path().c_str(), IN_MOVED_TO);
    SaveSettings(dir.File("config.ini"), {false, true, false, "3", "20 m"});
    char buffer[4096];
    int renames = 0;
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        // Events vary in length: each is a fixed header followed by `len` bytes of name, and one
        // read may return several.
        for (char* p = buffer; p < buffer + n;
             p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
            ++renames;
    }
    close(watch);
    EXPECT_EQ(renames, 1);
    // The ports section, which the settings do not cover, must survive in its place with the new
    // sections after it.
    EXPECT_EQ(ReadFile(dir.File("config.ini")),
              "[ports]\r\nCOM2=/dev/ttyUSB0\r\n[show]\r\nswr=0\r\nakt=1\r\nreakt=0\r\n"
              "[com]\r\nnumb=3\r\n[band]\r\nline=20 m\r\n");
}

TEST(FileWriter, SettingsKeepTheirEncoding)
{
    const std::string cp1251 = "\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9"; // "Заданный"
    // Cyrillic anywhere in the file decides its encoding, even in another section's name, as the
    // last case shows. Plain ASCII decides nothing, and Cyrillic is then saved as Windows-1251. A
    // key already there keeps its spelling: "Line=" stays "Line=".
    const struct
    {
        const char* name;
        std::string file;
        std::string loaded;    // the band as read
        std::string savedLine; // the band line after saving "Заданный"
    } cases[] = {
        {"UTF-8 from a Linux editor", "[band]\nline=Заданный\n", "Заданный", "line=Заданный"},
        {"Windows-1251", "[band]\nline=" + cp1251 + "\n", "Заданный", "line=" + cp1251},
        {"plain ASCII", "[band]\nline=20 m\n", "20 m", "line=" + cp1251},
        {"UTF-8, names in other cases", "[Показ]\nКлюч=1\n[BAND]\nLine=x\n", "x", "Line=Заданный"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.File("config.ini"), c.file);
        EXPECT_EQ(LoadSettings(dir.File("config.ini")).Line, c.loaded);
        SaveSettings(dir.File("config.ini"), {true, true, true, "2", "Заданный"});
        // The line feed must follow the value directly, so a file with Linux line ends that gained
        // a carriage return here would fail.
        EXPECT_NE(ReadFile(dir.File("config.ini")).find(c.savedLine + "\n"), std::string::npos);
    }
    TempDir dir;
    WriteFile(dir.File("config.ini"), "[Показ]\nКлюч=1\n");
    // Section and key are found whatever their case, for Cyrillic letters too.
    EXPECT_EQ(TIniFile(dir.File("config.ini")).ReadString("пОКАЗ", "ключ", ""), "1");
}

// The writer and the reader run by an unprivileged user, for whom permissions count.
TEST(FileWriter, PermissionsCountForAnotherUser)
{
    TempDir dir;
    // In a directory open to everyone a rename over readonly.txt would succeed, so the refusal
    // expected below has to come from the file's own mode.
    chmod(dir.Path().c_str(), 0777);
    fs::copy_file(FILE_PROBE, dir.File("file_probe"));
    WriteFile(dir.File("readonly.txt"), "kept");
    chmod(dir.File("readonly.txt").c_str(), 0444);
    WriteFile(dir.File("config.ini"), "[ports]\r\nCOM2=/dev/ttyUSB0\r\n");
    chmod(dir.File("config.ini").c_str(), 0200);
    chown(dir.File("readonly.txt").c_str(), 65534, 65534);
    chown(dir.File("config.ini").c_str(), 65534, 65534);

    // Returns what the probe printed, or an empty string if it did not start, crashed or ran too
    // long.
    auto run = [&](const QStringList& arguments) {
        QProcess user;
        user.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                          QString::fromStdString(dir.File("file_probe"))} +
                                  arguments);
        if (!user.waitForFinished(5000) || user.exitStatus() != QProcess::NormalExit)
            return QString();
        return QString::fromUtf8(user.readAllStandardOutput()).trimmed();
    };
    const QString write = run({"write", QString::fromStdString(dir.File("readonly.txt")), "new"});
    if (write.isEmpty())
        GTEST_SKIP() << "setpriv cannot run the probe as another user here";
    EXPECT_EQ(write, "Permission denied");
    EXPECT_EQ(ReadFile(dir.File("readonly.txt")), "kept");

    EXPECT_EQ(run({"read", QString::fromStdString(dir.File("config.ini"))}),
              QString::fromStdString("Не удалось прочитать файл " + dir.File("config.ini") +
                                     ": Permission denied"));
    // A file that does not exist is no read failure, unlike one that exists but is closed to the
    // user.
    EXPECT_EQ(run({"read", QString::fromStdString(dir.File("missing.ini"))}), "ok");
    EXPECT_EQ(Names(dir.Path()),
              (std::vector<std::string>{"config.ini", "file_probe", "readonly.txt"}));
}

class Keeping : public WindowTest
{
};

TEST_F(Keeping, StartedInADeletedDirectoryTheSettingsAreStillRead)
{
    fs::create_directory(dir.File("gone"));
    // Linux lets a process's working directory be removed; looking up the current path fails from
    // then on.
    fs::current_path(dir.File("gone"));
    fs::remove(dir.File("gone"));
    BoxAnswerer boxes;
    Start("[show]\r\nswr=0\r\n[com]\r\nnumb=5\r\n");
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("|").toStdString();
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->Edit1->text(), "5");
    EXPECT_EQ(form->ForTests().DataFilePath, "curent_data.txt");
    form->close();
    EXPECT_NE(ReadFile(ConfigPath()).find("swr=0"), std::string::npos);
}

TEST_F(Keeping, SettingsThatCannotBeReadAreReportedAndNeverOverwritten)
{
    fs::create_directory(ConfigPath()); // read fails: EISDIR, even for root
    BoxAnswerer boxes;
    Start();
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith(
        QString::fromStdString("Не удалось прочитать файл " + ConfigPath() + ": ")))
        << boxes.Texts()[0];
    // Gives the close a changed setting that it would otherwise have to save.
    form->CheckBox1->setChecked(false);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(boxes.Texts().size(), 1) << "closing writes nothing";
    EXPECT_TRUE(fs::is_directory(ConfigPath()));
}

TEST_F(Keeping, StartWithATextThatIsNoBandSaysSoInsteadOfWaiting)
{
    Pty pty;
    Start(PortsSection(2, pty.Device()));
    BoxAnswerer boxes;
    form->ComboBox1->setEditText("20 м"); // a Cyrillic "м"
    Click(form->Button1);
    EXPECT_EQ(boxes.Texts(),
              QStringList{ErrorBoxText(QString::fromStdString(UnknownBandMessage("20 м")))});
    // The label was refused before any command byte went to the port.
    EXPECT_EQ(pty.Read(50), "");
    EXPECT_EQ(form->ForTests().Store.SweepCount, 1) << "the steps before the failure stay done";
}

} // namespace
