// The sweep file formats: the export's, CSV and one-port Touchstone.
#include <cmath>
#include <complex>
#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Failure.h"
#include "PlainFiles.h"
#include "RfMath.h"
#include "SweepFiles.h"

namespace {

// Whole kHz, rising frequencies, whole R and X: values that each of the three formats can store.
// The SWR column does not follow from R and X, so a reader that worked it out instead of reading
// it would fail for .csv and .txt.
std::vector<FilePoint> Sample()
{
    return {
        {1000e3, 1.25, 50, -12},         // the export's example point
        {1001e3, 1.0, 50, 0},            // a perfect match
        {1002e3, 1.1f, 47, -130},        // an SWR that floats cannot hold exactly
        {1003e3, 9999.5, 1, 480},        // a very large SWR
        {30000000e3, 3, 2147483, -9999}, // the top of the range
    };
}

// Runs from 1000 kHz to 31004 kHz in steps of 1 kHz, with SWR 1.00 to 5.99, R 20 to 109 and X -60
// to 60. The cycles have lengths 500, 90 and 121, so a shifted row shows up as a mismatch.
std::vector<FilePoint> Largest()
{
    std::vector<FilePoint> points;
    for (int i = 0; i < 30005; ++i)
        points.push_back(
            {(1000 + i) * 1e3, 1 + (i % 500) / 100.0f, 20.0 + i % 90, -60.0 + i % 121});
    return points;
}

double SwrOf(double r, double x)
{
    return SwrOfMagnitude(std::abs(ReflectionOf({r, x})));
}

TEST(SweepFiles, RoundTripsThroughEachFormat)
{
    TempDir dir;
    for (const auto& points : {Sample(), Largest()}) {
        for (const char* extension : {".csv", ".txt", ".s1p"}) {
            SCOPED_TRACE(std::string(extension) + " of " + std::to_string(points.size()));
            // The extension alone picks the format. The second set goes to the first one's file
            // names, so rows appended to an old file would fail the read or the count.
            const std::string path = dir.File(std::string("sweep") + extension);
            WriteSweepFile(path, points, "Tavrik test");
            const std::vector<FilePoint> back = ReadSweepFile(path);
            ASSERT_EQ(back.size(), points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                SCOPED_TRACE(i);
                const FilePoint &a = points[i], &b = back[i];
                ASSERT_EQ(b.FrequencyHz, a.FrequencyHz);
                // std::string makes this a comparison of characters; two `const char*` would be
                // compared as addresses.
                if (extension == std::string(".csv")) {
                    // The analyser's SWR is a float, written as the shortest text of it.
                    ASSERT_EQ(static_cast<float>(b.Swr), static_cast<float>(a.Swr));
                    ASSERT_EQ(b.R, a.R);
                    ASSERT_EQ(b.X, a.X);
                } else if (extension == std::string(".txt")) {
                    // Two decimals are off by at most half a unit of the last one, 0.005; the 1e-9
                    // covers binary rounding at that edge.
                    ASSERT_NEAR(b.Swr, a.Swr, 0.005 + 1e-9);
                    ASSERT_EQ(b.R, a.R);
                    ASSERT_EQ(b.X, a.X);
                } else { // S11 holds the impedance; the SWR is the one it gives
                    // Relative for large values, absolute below 1: R = 2147483 may differ by about
                    // 2.1 ohm, X = 0 by 1e-6.
                    ASSERT_NEAR(b.R, a.R, 1e-6 * std::max(1.0, std::fabs(a.R)));
                    ASSERT_NEAR(b.X, a.X, 1e-6 * std::max(1.0, std::fabs(a.X)));
                    // The first sample point was written with 1.25 but is expected back as 1.27:
                    // 50 - 12j reflects 12 / 100.7 = 0.119, and 1.119 / 0.881 = 1.27.
                    ASSERT_NEAR(b.Swr, SwrOf(a.R, a.X), 1e-6 * SwrOf(a.R, a.X));
                }
            }
        }
    }
}

TEST(SweepFiles, TheExportFormatIsTheWindowsOwn)
{
    EXPECT_EQ(ExportTextOf({{1000e3, 1.25, 50, -12}, {1001e3, 3, 51, 7}}),
              "1000 ; 1.25 ; 50 ; -12\r\n1001 ; 3.00 ; 51 ; 7\r\n");
    // Hz here, and LF alone at the line ends. 1.1f is about 1.10000002 as a double; it must appear
    // as 1.1.
    EXPECT_EQ(CsvTextOf({{14000e3, 1.1f, 50, -12}}),
              "frequency_hz,swr,r_ohm,x_ohm\n14000000,1.1,50,-12\n");
    // The last argument is the time in seconds since the epoch, so 0 fixes the header's date. The
    // SWR of 1.5 leaves no trace in the data: 50 + 0j has the reflection 0 0.
    const std::string s1p = TouchstoneTextOf({{14000e3, 1.5, 50, 0}}, "Tavrik 9.9", 0);
    EXPECT_NE(s1p.find("! Tavrik 9.9\n! 1970-01-01 00:00:00 UTC\n"), std::string::npos) << s1p;
    EXPECT_NE(s1p.find("# HZ S RI R 50\n14000000 0 0\n"), std::string::npos) << s1p;
}

TEST(SweepFiles, TouchstoneInItsManyForms)
{
    // 30 + 40j recurs because it is a reflection of 0.5 at 90 degrees against 50 ohm: 50 (1 +
    // 0.5j) / (1 - 0.5j) = 50 (0.75 + 1j) / 1.25. The dB case says the same, as 20 log10(0.5) is
    // -6.0206.
    const struct
    {
        const char* name;
        std::string text;
        // Always Hz and ohms. Normalised Z is multiplied by the reference: 1 and -0.5 at R 50 mean
        // 50 and -25 ohm.
        double hz, r, x;
    } cases[] = {
        {"MHz, RI, comments and blank lines",
         "! made elsewhere\n\n# MHz S RI R 50\n14.0005 0 0 ! matched\n", 14000500, 50, 0},
        {"kHz, MA in degrees", "#khz s ma r 50\n  14000\t0.5   90\n", 14000e3, 30, 40},
        {"Hz, DB", "# HZ S DB R 50\n14000000 -6.0205999 90\n", 14000e3, 30, 40},
        {"GHz and MA by default", "0.014 0.5 90\n", 14000e3, 30, 40},
        {"another reference resistance", "# MHZ S RI R 75\n14 0 0\n", 14e6, 75, 0},
        {"Z normalised", "# MHZ Z RI R 50\n14 1 -0.5\n", 14e6, 50, -25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto points = ReadTouchstoneText(c.text, "t.s1p");
        ASSERT_EQ(points.size(), 1u);
        EXPECT_NEAR(points[0].FrequencyHz, c.hz, 1e-6);
        EXPECT_NEAR(points[0].R, c.r, 1e-5);
        EXPECT_NEAR(points[0].X, c.x, 1e-5);
        EXPECT_FALSE(std::isnan(points[0].Swr));
    }
    // A reflection of 1 or more: an infinite SWR, never a NaN.
    const auto open = ReadTouchstoneText("# HZ S RI R 50\n1 1 0\n2 0 1\n3 1.5 0\n", "o.s1p");
    // 1 + 0j makes the divisor 1 - gamma zero, 0 + 1j is the pure reactance 50j, and 1.5 stands
    // for the negative resistance 50 * 2.5 / -0.5 = -250 ohm. R and X may be infinite, but not
    // NaN.
    for (const FilePoint& p : open) {
        EXPECT_TRUE(std::isinf(p.Swr));
        EXPECT_FALSE(std::isnan(p.R) || std::isnan(p.X));
    }
}

// The impedance a reflection means against `z0`, and the SWR of that impedance against
// 50 ohm, worked independently of the reader.
std::complex<double> ZOf(std::complex<double> gamma, double z0)
{
    // Inverse of gamma = (Z - z0) / (Z + z0). A gamma of 1 would divide by zero; the caller passes
    // a magnitude of 0.2.
    return z0 * (1.0 + gamma) / (1.0 - gamma);
}
double SwrAgainst50(std::complex<double> z)
{
    const double g = std::abs((z - 50.0) / (z + 50.0));
    return (1 + g) / (1 - g);
}

// The reference can come from the option line, from a comment after a data row or from the
// [Reference] keyword. The SWR is expected against 50 ohm in each case.
TEST(SweepFiles, TouchstoneReferencesFromCommentsAndVersion2)
{
    // A field solver's export: the option line says R 50, each frequency's own port impedance
    // follows it as a comment and is what the data are referenced to.
    const auto solver = ReadTouchstoneText("! Exported by a field solver\n"
                                           "! Port impedance: as below, per frequency\n"
                                           "! Port Impedance 75 0\n" // before any data: a comment
                                           "# MHZ S RI R 50\n"
                                           "14 0.2 0.1\n"
                                           "! Gamma ! 1 0\n"
                                           "! Port Impedance 100 0\n"
                                           "14.1 0.5 0\n"
                                           "! Port Impedance377 0\n"
                                           "14.2 0.5 0\n",
                                           "s.s1p");
    // Comments add no points. After the first row the Gamma comment is passed over, and the port
    // impedance reaches back to the row above it. "Port Impedance377", without a space, counts as
    // well.
    ASSERT_EQ(solver.size(), 3u);
    // 100 (1.2 + 0.1j) / (0.8 - 0.1j) = 146.154 + 30.769j on paper.
    EXPECT_NEAR(solver[0].R, 146.1538, 1e-3);
    EXPECT_NEAR(solver[0].X, 30.7692, 1e-3);
    EXPECT_NEAR(solver[0].Swr, SwrAgainst50({146.1538, 30.7692}), 1e-3);
    EXPECT_NEAR(solver[1].R, 1131, 1e-9); // 377 * 1.5 / 0.5
    // A port impedance belongs to a single row: carried over from the row before, 377 would give
    // 1131 here instead of 50 * 1.5 / 0.5 = 150.
    EXPECT_NEAR(solver[2].R, 150, 1e-9);  // no comment: the option line's 50
    EXPECT_NEAR(solver[2].Swr, 3, 1e-9);

    // Version 2.0: [Reference] overrides R, on its own line too; Z in ohms, not normalised.
    const auto z = ReadTouchstoneText("[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1\n"
                                      "[Number of Frequencies] 2\n[Reference] 75\n"
                                      "[Begin Information]\nanything [at all]\n"
                                      "[End Information]\n[Network Data]\n"
                                      "14.0 75 0\n14.1 37.5 10 ! a comment\n[End]\n"
                                      "what follows [End] is no data\n",
                                      "z.ts.s1p");
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].FrequencyHz, 14.1e6);
    EXPECT_NEAR(z[0].R, 75, 1e-9);
    // In version 2 the 75 is already in ohms; scaled by the reference it would be 5625. Against 50
    // ohm it reflects 25 / 125 = 0.2, and 1.2 / 0.8 = 1.5.
    EXPECT_NEAR(z[0].Swr, 1.5, 1e-12);
    EXPECT_NEAR(z[1].R, 37.5, 1e-9);
    EXPECT_NEAR(z[1].X, 10, 1e-9);
    const auto s = ReadTouchstoneText("[VERSION] 2.0\n# GHz S MA R 50\n[Number of Ports] 1\n"
                                      "[Reference]\n75\n[Matrix Format] Full\n"
                                      "[Network Data]\n0.014 0.2 90\n[End]\n",
                                      "s2.s1p");
    ASSERT_EQ(s.size(), 1u);
    // 0.2 at 90 degrees against the 75 that follows [Reference] on a line of its own: about 69.2 +
    // 28.8j ohm.
    const auto want = ZOf(std::polar(0.2, 3.14159265358979323846 / 2), 75);
    EXPECT_NEAR(s[0].R, want.real(), 1e-9);
    EXPECT_NEAR(s[0].X, want.imag(), 1e-9);
    EXPECT_NEAR(s[0].Swr, SwrAgainst50(want), 1e-9);
}

// Each case must end in a Failure whose message opens with the file name and the line number,
// counted from 1 with comments and keywords included.
TEST(SweepFiles, ReadersNameTheFileTheLineAndWhatWasExpected)
{
    const struct
    {
        const char* name;
        std::vector<FilePoint> (*read)(std::string_view, const std::string&);
        std::string text;
        // Only the start of the message. Faults found at the end of the text carry its last line:
        // a missing [End] after five lines is f:5, an empty text f:1.
        std::string message;
    } cases[] = {
        {"wrong option line", ReadTouchstoneText, "! x\n# MHZ S XY R 50\n1 0 0\n",
         "f:2: expected an option line"},
        {"Y parameters", ReadTouchstoneText, "# MHZ Y RI R 50\n", "f:1: expected parameter S or Z"},
        {"two-port data", ReadTouchstoneText, "# MHZ S RI R 50\n1 0 0 0 0\n",
         "f:2: expected a one-port data line"},
        {"too few columns", ReadCsvText, "frequency_hz,swr,r_ohm,x_ohm\n1,1.5,50\n",
         "f:2: expected 4 columns"},
        {"falling frequency", ReadCsvText, "2,1,50,0\r\n1,1,50,0\r\n",
         "f:2: expected a frequency above the line before"},
        {"equal frequency", ReadExportText, "1 ; 1.00 ; 50 ; 0\r\n1 ; 1.00 ; 50 ; 0\r\n",
         "f:2: expected a frequency above"},
        {"text in a number", ReadExportText, "1000 ; 1.25 ; 5O ; -12\r\n",
         "f:1: expected a whole R in field 3"},
        {"nan is no number", ReadCsvText, "1,nan,50,0\n", "f:1: expected an SWR in column 2"},
        {"complex port impedance", ReadTouchstoneText,
         "# MHZ S RI R 50\n14 0.5 0\n! Port Impedance 386 -154\n",
         "f:3: expected a real port impedance"},
        {"an impedance no file could hold again", ReadTouchstoneText,
         "# HZ Z RI R 50\n1000 1 1e307\n", "f:2: expected finite values"},
        {"keyword in 1.x", ReadTouchstoneText, "# MHZ S RI R 50\n[Number of Ports] 1\n",
         "f:2: expected no keywords"},
        {"two ports in 2.0", ReadTouchstoneText, "[Version] 2.0\n# MHZ S RI\n[Number of Ports] 2\n",
         "f:3: expected a one-port file"},
        {"2.0 without [End]", ReadTouchstoneText,
         "[Version] 2.0\n# MHZ S RI\n[Number of Ports] 1\n[Network Data]\n1 0 0\n",
         "f:5: expected [End]"},
        {"2.0 data before [Network Data]", ReadTouchstoneText,
         "[Version] 2.0\n# MHZ S RI\n[Number of Ports] 1\n1 0 0\n", "f:4: expected [Network Data]"},
        {"2.0 count differs", ReadTouchstoneText,
         "[Version] 2.0\n# MHZ S RI\n[Number of Ports] 1\n[Number of Frequencies] 2\n"
         "[Network Data]\n1 0 0\n[End]\n",
         "f:7: expected 2 frequencies"},
        {"version 3", ReadTouchstoneText, "[Version] 3.0\n", "f:1: expected [Version] 2.0"},
        {"empty file", ReadExportText, "", "f:1: expected at least one point"},
        {"header only", ReadCsvText, "frequency_hz,swr,r_ohm,x_ohm\n",
         "f:1: expected at least one point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read(c.text, "f");
            ADD_FAILURE() << "read";
        } catch (const Failure& f) {
            // rfind with position 0 matches at the start or not at all, so this is a prefix test.
            EXPECT_EQ(f.Message().rfind(c.message, 0), 0u) << f.Message();
        }
    }
}

TEST(SweepFiles, FilesAreCheckedBeforeTheyAreRead)
{
    TempDir dir;
    EXPECT_THROW(FormatForPath("sweep.s2p"), Failure);
    // Case does not matter, and the dot in the folder name is not taken for the extension.
    EXPECT_EQ(FormatForPath("/a.b/SWEEP.S1P"), SweepFormat::Touchstone);
    const std::string huge = dir.File("huge.csv");
    WriteFile(huge, "");
    // Growing an empty file puts the size one byte over the limit without writing that much data.
    std::filesystem::resize_file(std::filesystem::u8path(huge), MaxFileBytes + 1);
    try {
        ReadSweepFile(huge);
        ADD_FAILURE() << "read";
    } catch (const Failure& f) {
        EXPECT_NE(f.Message().find("слишком велик"), std::string::npos) << f.Message();
    }
    // Nothing but a regular file is opened: a FIFO would block, a device would never end.
    std::vector<std::string> special = {"folder.s1p"};
    std::filesystem::create_directory(std::filesystem::u8path(dir.File("folder.s1p")));
#ifndef _WIN32
    ASSERT_EQ(mkfifo(dir.File("x.csv").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.File("zero.csv").c_str()), 0);
    special.insert(special.end(), {"x.csv", "zero.csv"});
#endif
    for (const std::string& name : special) {
        try {
            ReadSweepFile(dir.File(name));
            ADD_FAILURE() << name << " was read";
        } catch (const Failure& f) {
            EXPECT_EQ(f.Message(),
                      "Не удалось прочитать файл " + dir.File(name) + ": это не обычный файл");
        }
    }
    // Whole kHz cannot hold a finer step: refused, naming the points, and nothing written.
    const std::vector<FilePoint> fine = {
        {14000000, 1.5, 50, 0}, {14001000, 1.4, 50, 0}, {14001400, 1.3, 50, 0}};
    // Both 14001000 and 14001400 Hz would become 14001 kHz, and the reader refuses equal
    // frequencies. The message counts points from 1.
    try {
        WriteSweepFile(dir.File("fine.txt"), fine, "test");
        ADD_FAILURE() << "written";
    } catch (const Failure& f) {
        EXPECT_EQ(f.Message(), "Не удалось записать файл " + dir.File("fine.txt") +
                                   ": Формат .txt хранит частоту в целых кГц: точки 2 "
                                   "(14001000 Гц) и 3 (14001400 Гц) совпали бы; сохраните в "
                                   ".csv или .s1p");
    }
    // The check has to come before the file is created, or an empty one would be left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(dir.File("fine.txt"))));
    // Without a header, with CR LF.
    WriteFile(dir.File("plain.csv"), "1000,1.5,50,-1\r\n2000,inf,inf,0\r\n");
    const auto points = ReadSweepFile(dir.File("plain.csv"));
    ASSERT_EQ(points.size(), 2u);
    // inf is a valid SWR in CSV, unlike nan, which the reader refuses.
    EXPECT_TRUE(std::isinf(points[1].Swr));
}

} // namespace
