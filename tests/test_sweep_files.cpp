// The sweep file formats: the export's, CSV and one-port Touchstone.
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Failure.h"
#include "Helpers.h"
#include "SweepFiles.h"

namespace {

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
    double re, im;
    Reflection(r, x, re, im);
    return SwrOfMagnitude(std::abs(std::complex<double>(re, im)));
}

TEST(SweepFiles, RoundTripsThroughEachFormat)
{
    TempDir dir;
    for (const auto& points : {Sample(), Largest()}) {
        for (const char* extension : {".csv", ".txt", ".s1p"}) {
            SCOPED_TRACE(std::string(extension) + " of " + std::to_string(points.size()));
            const std::string path = dir.File(std::string("sweep") + extension);
            WriteSweepFile(path, points, "Tavrik test");
            const std::vector<FilePoint> back = ReadSweepFile(path);
            ASSERT_EQ(back.size(), points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                SCOPED_TRACE(i);
                const FilePoint &a = points[i], &b = back[i];
                ASSERT_EQ(b.FrequencyHz, a.FrequencyHz);
                if (extension == std::string(".csv")) {
                    // The analyser's SWR is a float, written as the shortest text of it.
                    ASSERT_EQ(static_cast<float>(b.Swr), static_cast<float>(a.Swr));
                    ASSERT_EQ(b.R, a.R);
                    ASSERT_EQ(b.X, a.X);
                } else if (extension == std::string(".txt")) {
                    ASSERT_NEAR(b.Swr, a.Swr, 0.005 + 1e-9);
                    ASSERT_EQ(b.R, a.R);
                    ASSERT_EQ(b.X, a.X);
                } else { // S11 holds the impedance; the SWR is the one it gives
                    ASSERT_NEAR(b.R, a.R, 1e-6 * std::max(1.0, std::fabs(a.R)));
                    ASSERT_NEAR(b.X, a.X, 1e-6 * std::max(1.0, std::fabs(a.X)));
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
    EXPECT_EQ(CsvTextOf({{14000e3, 1.1f, 50, -12}}),
              "frequency_hz,swr,r_ohm,x_ohm\n14000000,1.1,50,-12\n");
    const std::string s1p = TouchstoneTextOf({{14000e3, 1.5, 50, 0}}, "Tavrik 9.9", 0);
    EXPECT_NE(s1p.find("! Tavrik 9.9\n! 1970-01-01 00:00:00 UTC\n"), std::string::npos) << s1p;
    EXPECT_NE(s1p.find("# HZ S RI R 50\n14000000 0 0\n"), std::string::npos) << s1p;
}

TEST(SweepFiles, TouchstoneInItsManyForms)
{
    const struct
    {
        const char* name;
        std::string text;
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
    for (const FilePoint& p : open) {
        EXPECT_TRUE(std::isinf(p.Swr));
        EXPECT_FALSE(std::isnan(p.R) || std::isnan(p.X));
    }
}

TEST(SweepFiles, ReadersNameTheFileTheLineAndWhatWasExpected)
{
    const struct
    {
        const char* name;
        std::vector<FilePoint> (*read)(std::string_view, const std::string&);
        std::string text;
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
            EXPECT_EQ(f.Message().rfind(c.message, 0), 0u) << f.Message();
        }
    }
}

TEST(SweepFiles, FilesAreCheckedBeforeTheyAreRead)
{
    TempDir dir;
    EXPECT_THROW(FormatForPath("sweep.s2p"), Failure);
    EXPECT_EQ(FormatForPath("/a.b/SWEEP.S1P"), SweepFormat::Touchstone);
    const std::string huge = dir.File("huge.csv");
    WriteFile(huge, "");
    ASSERT_EQ(truncate(huge.c_str(), MaxFileBytes + 1), 0);
    try {
        ReadSweepFile(huge);
        ADD_FAILURE() << "read";
    } catch (const Failure& f) {
        EXPECT_NE(f.Message().find("слишком велик"), std::string::npos) << f.Message();
    }
    // Without a header, with CR LF.
    WriteFile(dir.File("plain.csv"), "1000,1.5,50,-1\r\n2000,inf,inf,0\r\n");
    const auto points = ReadSweepFile(dir.File("plain.csv"));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(std::isinf(points[1].Swr));
}

} // namespace
