// The core's files on every platform: the atomic replace, the bounded reader, the INI file.
#include <filesystem>
#include <gtest/gtest.h>

#include "AtomicFile.h"
#include "Failure.h"
#include "PlainFiles.h"
#include "TIniFile.h"

namespace {

TEST(CoreFiles, ReplaceReadAndRefuse)
{
    TempDir dir;
    const std::string path = dir.File("замер.txt"); // a name beyond ASCII
    std::string content;
    EXPECT_FALSE(ReadFileContent(path, content));
    EXPECT_FALSE(ReadRegularFile(path, 10, content));
    ReplaceFileContent(path, "first");
    ReplaceFileContent(path, std::string("second\0line\r\n", 13));
    ASSERT_TRUE(ReadFileContent(path, content));
    EXPECT_EQ(content, std::string("second\0line\r\n", 13));
    // At most the limit and one byte more, so a caller can tell the file is too large.
    ASSERT_TRUE(ReadRegularFile(path, 4, content));
    EXPECT_EQ(content, "secon");
    ASSERT_TRUE(ReadRegularFile(path, 100, content));
    EXPECT_EQ(content.size(), 13u);
    // Nothing but the file is left in the folder: no temporary file outlives a replace.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::u8path(dir.Path())))
        ++entries;
    EXPECT_EQ(entries, 1);
    // A folder is no file to read, nor one to replace.
    std::filesystem::create_directory(std::filesystem::u8path(dir.File("folder")));
    EXPECT_THROW(ReadRegularFile(dir.File("folder"), 10, content), Failure);
    EXPECT_THROW(ReplaceFileContent(dir.File("folder"), "x"), Failure);
    EXPECT_THROW(ReplaceFileContent(dir.File("no/such/folder/x"), "x"), Failure);
}

// A device is written as it is, never replaced by a file of that name; on Windows NUL, COM1
// and the like are devices in any folder and with any extension.
TEST(CoreFiles, ADeviceIsWrittenNotReplaced)
{
    TempDir dir;
#ifdef _WIN32
    const std::string device = dir.File("nul.txt");
#else
    const std::string device = "/dev/null";
#endif
    ReplaceFileContent(device, "to nowhere");
#ifdef _WIN32
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::u8path(dir.Path())))
        ++entries;
    EXPECT_EQ(entries, 0) << "no file named NUL was made";
#else
    EXPECT_TRUE(std::filesystem::is_character_file(device));
#endif
}

// The journal's files, by any name, are no output's.
TEST(CoreFiles, TheJournalsFilesAreNoOutput)
{
    TempDir dir;
    const std::string journal = dir.File("journal.sqlite");
    WriteFile(journal, "SQLite format 3");
    KeepFromOutputs(journal);
    for (const std::string& name : {journal, journal + "-wal", dir.File("./journal.sqlite")})
        EXPECT_THROW(ReplaceFileContent(name, "x"), Failure) << name;
    EXPECT_EQ(ReadFile(journal), "SQLite format 3");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(journal + "-wal")));
    ReplaceFileContent(dir.File("journal.s1p"), "x"); // a file beside it is any file
}

TEST(CoreFiles, IniFileKeepsItsEncodingAndForeignLines)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    // Windows-1251 "Заданный", a comment and a foreign section.
    WriteFile(path, "; mine\r\n[band]\r\nline=\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9\r\n[x]\r\ny=1\r\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("BAND", "Line", ""), "Заданный");
    ini.WriteValues({{"com", "numb", "5"}, {"files", "folder", "C:/Users/jürgen", true}});
    EXPECT_EQ(ReadFile(path), "; mine\r\n[band]\r\nline=\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9\r\n"
                              "[x]\r\ny=1\r\n[com]\r\nnumb=5\r\n"
                              "[files]\r\nfolder=utf8:C:/Users/j%C3%BCrgen\r\n");
    const TIniFile again(path);
    EXPECT_EQ(again.ReadOwnString("files", "folder", ""), "C:/Users/jürgen");
    EXPECT_TRUE(again.ReadBool("x", "y", false));
}

} // namespace
