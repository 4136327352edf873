#include <gtest/gtest.h>

#include "Failure.h"
#include "Helpers.h"
#include "Settings.h"
#include "TIniFile.h"

namespace {

const char* const EightLines = "[show]\r\nswr=1\r\nakt=1\r\nreakt=1\r\n[com]\r\nnumb=2\r\n"
                               "[band]\r\nline=1-10 MHz\r\n";

TEST(Settings, SavedIntoAnEmptyDirectoryGivesTheEightLines)
{
    TempDir dir;
    SaveSettings(dir.File("config.ini"), Settings());
    EXPECT_EQ(ReadFile(dir.File("config.ini")), EightLines);
}

struct LoadCase
{
    const char* name;
    std::string file; // empty: no file
    Settings expected;
};

Settings With(bool swr, bool akt, bool reakt, std::string numb = "2", std::string line = "1-10 MHz")
{
    return {swr, akt, reakt, std::move(numb), std::move(line)};
}

TEST(Settings, LoadTable)
{
    const LoadCase cases[] = {
        {"missing file", "", With(true, true, true)},
        {"swr=0 only", "[show]\nswr=0\n", With(false, true, true)},
        {"hex zero", "[show]\nswr=0x0\n", With(false, true, true)},
        {"hex non-zero", "[show]\nswr=0X1f\n", With(true, true, true)},
        {"yes is unreadable", "[show]\nswr=yes\nakt=0\n", With(true, false, true)},
        {"blanks and sign", "[show]\nswr=  -1\nakt= 0\n", With(true, false, true)},
        {"trailing junk", "[show]\nswr=0abc\n", With(true, true, true)},
        {"empty value", "[show]\nswr=\n", With(true, true, true)},
        {"other case", "[SHOW]\nSWR=0\n[Com]\nNUMB=5\n[BAND]\nLine=20 m\n",
         With(false, true, true, "5", "20 m")},
        {"quoted values", "[com]\nnumb=\"7\"\n[band]\nline='40 m'\n",
         With(true, true, true, "7", "40 m")},
        {"mismatched quotes stay", "[band]\nline=\"40 m'\n",
         With(true, true, true, "2", "\"40 m'")},
        {"CR LF, blanks, comments", "; comment\r\n  [ show ]  \r\n; swr=0\r\n akt = 0 \r\n",
         With(true, false, true)},
        {"CR only", "[show]\rreakt=0\r", With(true, true, false)},
        {"first match wins", "[show]\nswr=0\nswr=1\n[show]\nakt=0\n", With(false, true, true)},
        {"non-numeric port kept", "[com]\nnumb=abc\n", With(true, true, true, "abc")},
        {"Windows-1251 band", "[band]\nline=\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9\n",
         With(true, true, true, "2", "Заданный")},
        {"lines without =", "[show]\nswr\ngarbage\nakt=0\n", With(true, false, true)},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!c.file.empty())
            WriteFile(dir.File("config.ini"), c.file);
        const Settings s = LoadSettings(dir.File("config.ini"));
        EXPECT_EQ(s.Swr, c.expected.Swr);
        EXPECT_EQ(s.Akt, c.expected.Akt);
        EXPECT_EQ(s.Reakt, c.expected.Reakt);
        EXPECT_EQ(s.Numb, c.expected.Numb);
        EXPECT_EQ(s.Line, c.expected.Line);
    }
}

TEST(Settings, LongTextIsReadUpTo2047Characters)
{
    TempDir dir;
    WriteFile(dir.File("config.ini"), "[band]\nline=" + std::string(5000, 'x') + "\n");
    EXPECT_EQ(LoadSettings(dir.File("config.ini")).Line, std::string(2047, 'x'));
}

TEST(Settings, SaveKeepsForeignContentByteForByte)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    WriteFile(path, "; my notes\n[ports]\nCOM2=/dev/ttyUSB0\n\n[Show]\nSWR = 1\n"
                    "extra=keep\n\n[other]\nx=1");
    SaveSettings(path, With(false, true, false, "3", "Заданный"));
    EXPECT_EQ(ReadFile(path),
              "; my notes\n[ports]\nCOM2=/dev/ttyUSB0\n\n[Show]\nSWR =0\n"
              "extra=keep\nakt=1\r\nreakt=0\r\n\n[other]\nx=1\r\n"
              "[com]\r\nnumb=3\r\n[band]\r\nline=\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9\r\n");
    const Settings back = LoadSettings(path);
    EXPECT_EQ(back.Line, "Заданный");
    EXPECT_FALSE(back.Swr);
    EXPECT_EQ(TIniFile(path).ReadString("ports", "com2", ""), "/dev/ttyUSB0");
}

TEST(Settings, WrittenValuesStayOnTheirLine)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    TIniFile(path).WriteString("com", "numb", "2\r\n[show]\r\nswr=0");
    EXPECT_TRUE(LoadSettings(path).Swr);
}

TEST(Settings, UnwritableDirectoryFailsAndLeavesTheFileWhole)
{
    if (geteuid() == 0 && system("command -v chattr >/dev/null") != 0)
        GTEST_SKIP() << "root, and no chattr to make a directory read-only";
    TempDir dir;
    const std::string path = dir.File("config.ini");
    WriteFile(path, EightLines);
    const std::string lock = "chattr +i '" + dir.Path() + "' 2>/dev/null";
    const bool immutable =
        geteuid() == 0 ? system(lock.c_str()) == 0 : chmod(dir.Path().c_str(), 0555) == 0;
    if (!immutable)
        GTEST_SKIP() << "this file system cannot make a directory read-only for root";
    try {
        SaveSettings(path, With(false, false, false));
        ADD_FAILURE() << "saved";
    } catch (const Failure& f) {
        EXPECT_EQ(f.Message(), "Unable to write to " + path);
    }
    EXPECT_EQ(ReadFile(path), EightLines);
    if (geteuid() == 0)
        system(("chattr -i '" + dir.Path() + "'").c_str());
    else
        chmod(dir.Path().c_str(), 0755);
}

} // namespace

namespace {

// Found by fuzzing: a key added inside a section also gave the file's last line a line end.
TEST(Settings, KeyAddedInsideASectionLeavesTheLastLineAlone)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    WriteFile(path, "[show]\r\n[other]\nx=1");
    TIniFile(path).WriteString("Show", "numb", "v1");
    EXPECT_EQ(ReadFile(path), "[show]\r\nnumb=v1\r\n[other]\nx=1");
}

} // namespace

namespace {

// Our own values come back exactly, whatever their characters, in a file of the original's
// code page; the five keys and every other byte stay as they were.
TEST(Settings, OwnValuesRoundTripInAWindows1251File)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    // "Заданный" in Windows-1251.
    const std::string band = "\xC7\xE0\xE4\xE0\xED\xED\xFB\xE9";
    WriteFile(path, "[band]\r\nline=" + band + "\r\n");
    // The last: 2000 characters the code page cannot hold, six escaped bytes each.
    std::string longest = "/";
    for (int i = 0; i < 1000; ++i)
        longest += "ü√";
    for (const std::string& folder :
         {std::string("/home/jürgen/Messungen"), std::string("utf8:%41"), std::string(" edges "),
          std::string("\"quoted\""), std::string("/home/пётр/замеры"), longest}) {
        SCOPED_TRACE(folder);
        OwnSettings own;
        own.Files.Folder = folder;
        SaveSettings(path, LoadSettings(path), &own);
        EXPECT_EQ(LoadOwnSettings(path).Files.Folder, folder);
        EXPECT_EQ(LoadSettings(path).Line, "Заданный");
        EXPECT_NE(ReadFile(path).find("line=" + band + "\r\n"), std::string::npos);
    }
    // A folder the code page holds is written as it is.
    OwnSettings plain;
    plain.Files.Folder = "/home/пётр";
    SaveSettings(path, LoadSettings(path), &plain);
    EXPECT_NE(ReadFile(path).find("folder=/home/\xEF\xB8\xF2\xF0\r\n"), std::string::npos);
}

TEST(Settings, TypedBandLabelsRoundTripAsKeysAndCorruptNothing)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    const std::string foreign = "; mine\r\n[window]\r\nleft=10\r\n";
    WriteFile(path, foreign);
    const std::vector<std::string> labels = {"a=b",  "[window]", ";x",  "utf8:%41", " 40 m ",
                                             "20 m", "пётр",     "x]y", "#1"};
    OwnSettings own;
    for (size_t i = 0; i < labels.size(); ++i) {
        own.Targets.Set(labels[i], 7000 + double(i));
        own.Markers.Set(labels[i], {7100 + double(i)});
    }
    for (int close = 0; close < 2; ++close) { // a second close changes nothing
        SaveSettings(path, LoadSettings(path), &own);
        const std::string first = ReadFile(path);
        SaveSettings(path, LoadSettings(path), &own);
        EXPECT_EQ(ReadFile(path), first);
    }
    const OwnSettings back = LoadOwnSettings(path);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(back.Targets.For(labels[i]), 7000 + double(i));
        EXPECT_EQ(back.Markers.For(labels[i]), std::vector<double>{7100 + double(i)});
    }
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.rfind(foreign, 0), 0u) << text;
    EXPECT_EQ(LoadOwnSettings(path).Window.Place.Left, 10);
    // No line of ours is a section header or a comment, and plain labels stay readable.
    EXPECT_EQ(text.find("\r\n[window]="), std::string::npos);
    EXPECT_EQ(text.find("\r\n;x"), std::string::npos);
    EXPECT_NE(text.find("\r\n20 m=7005\r\n"), std::string::npos) << text;
}

TEST(Settings, AByteOrderMarkIsReadAndKept)
{
    TempDir dir;
    const std::string path = dir.File("config.ini");
    WriteFile(path, "\xEF\xBB\xBF[show]\r\nswr=0\r\n[band]\r\nline=Заданный\r\n");
    const Settings loaded = LoadSettings(path);
    EXPECT_FALSE(loaded.Swr);
    EXPECT_EQ(loaded.Line, "Заданный");
    SaveSettings(path, loaded);
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF[show]\r\nswr=0\r\nakt=1\r\nreakt=1\r\n[band]\r\n"
                              "line=Заданный\r\n[com]\r\nnumb=2\r\n");
}

} // namespace
