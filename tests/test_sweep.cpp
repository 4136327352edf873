/*
 * Checks how received text becomes points and how a store hands one sweep on to the next, using
 * texts built in memory, without a port or a window. The parser fills the store's current array
 * and cuts what it has used from the front of the caller's string, so the tests look at the
 * points, the returned count and the remaining text together. A sweep must have been begun in the
 * store before parsing. A failure comes as an exception and keeps the records converted before it.
 */
#include <gtest/gtest.h>

#include "Failure.h"
#include "SweepParser.h"
#include "SweepStore.h"

namespace {

// The caller pads start to 6 characters and step to 2, which makes 23 in all. The count field says
// 123 in every text built here, yet the cases below give 0, 1 or 3 points: it is the text that
// ends a sweep, not this number.
std::string Header(const std::string& start, const std::string& step)
{
    // positions 4-9 start, 12-17 count, 20-21 step code
    return "F0=" + start + " N   123 S" + step + "\r\n";
}

// Fields must come padded to 4, 4 and 3 characters for the 17 of a record; a shorter one would
// shift everything after it.
std::string Record(const std::string& swr, const std::string& r, const std::string& x)
{
    return swr + " " + r + " " + x + "  \r\n";
}

// Looks at the slots from `from` to the end of the capacity, so passing the number of filled
// points checks that nothing was written past them.
bool AllZero(const SweepArray& a, int from = 0)
{
    for (int i = from; i < SweepCapacity; ++i) {
        const SweepPoint& p = a.Points[i];
        if (p.Swr != 0 || p.R != 0 || p.X != 0 || p.FrequencyKHz != 0)
            return false;
    }
    return true;
}

TEST(SweepStore, ThreeStatesAndNoCopy)
{
    SweepStore store;
    EXPECT_FALSE(store.CurrentSweep.Held());
    EXPECT_FALSE(store.PreviousSweep.Held());

    store.BeginSweep(); // Empty -> First sweep
    EXPECT_EQ(store.SweepCount, 1);
    ASSERT_TRUE(store.CurrentSweep.Held() && store.PreviousSweep.Held());
    EXPECT_TRUE(AllZero(store.CurrentSweep));
    EXPECT_TRUE(AllZero(store.PreviousSweep));

    // Frequencies run from 1000, so slot 149 holds 1149, the value looked for after the hand-over.
    for (int i = 0; i < 150; ++i)
        store.CurrentSweep.Points[i] = {1.5f, 50, -3, 1000 + i};
    store.CurrentSweep.FilledCount = 150;
    store.RecordBuild(150);
    // The address is kept to tell a hand-over from a copy, which would hold equal points
    // elsewhere.
    const SweepPoint* built = store.CurrentSweep.Points.get();

    store.BeginSweep(); // First sweep -> Comparing
    EXPECT_EQ(store.SweepCount, 2);
    EXPECT_EQ(store.PreviousSweep.Points.get(), built) << "handed over, not copied";
    EXPECT_EQ(store.PreviousSweep.Points[149].FrequencyKHz, 1149);
    EXPECT_TRUE(AllZero(store.PreviousSweep, 150));
    EXPECT_TRUE(AllZero(store.CurrentSweep));
    EXPECT_FALSE(store.CurrentSweep.Built);

    store.ReleaseSweeps(); // any -> Empty
    EXPECT_EQ(store.SweepCount, 0);
    EXPECT_FALSE(store.CurrentSweep.Held());
    EXPECT_FALSE(store.PreviousSweep.Held());
    // The index of the last built point (150 points, so 149) outlives the arrays it referred to.
    EXPECT_EQ(store.LastPointIndex, 149);
}

// `points` lists what the store holds afterwards, in failing cases too: a sweep that fails in its
// second record still keeps the first.
struct ParseCase
{
    const char* name;
    std::string text;
    int count;         // -1: fails
    std::string error; // message when it fails
    std::string rest;  // ReceivedText afterwards
    std::vector<SweepPoint> points;
};

// A record is taken only while more than 17 characters remain: exactly 17 give no point, 18 give
// one, hence the "x" closing most texts. Frequencies are the start field divided by 10, ties going
// to the even number: 25 gives 2, 35 gives 4 and -15 gives -2.
TEST(SweepParser, Table)
{
    // Start 10000 is 1000 kHz and step code 2 adds 100 kHz a record: 1000, 1100, 1200.
    const std::string h = Header(" 10000", " 2");
    const std::string r1 = Record("1.25", "  50", "-12");
    // A blank after the SWR converts, while blanks after R ("12  ") make the record fail.
    const std::string r2 = Record("1.5 ", "  51", "  0");
    const std::string r3 = Record("2.00", "1000", "999");
    const ParseCase cases[] = {
        {"three records, 100 kHz step",
         h + r1 + r2 + r3 + "x",
         3,
         "",
         "x",
         {{1.25f, 50, -12, 1000}, {1.5f, 51, 0, 1100}, {2.0f, 1000, 999, 1200}}},
        {"tie to even 25 -> 2",
         Header("    25", " 4") + r1 + "x",
         1,
         "",
         "x",
         {{1.25f, 50, -12, 2}}},
        {"tie to even 35 -> 4",
         Header("    35", " 1") + r1 + "x",
         1,
         "",
         "x",
         {{1.25f, 50, -12, 4}}},
        {"negative start", Header("   -15", " 3") + r1 + "x", 1, "", "x", {{1.25f, 50, -12, -2}}},
        {"exactly 17 after the header", h + r1, 0, "", r1, {}},
        {"18 after the header", h + r1 + "Z", 1, "", "Z", {{1.25f, 50, -12, 1000}}},
        {"header only, shorter",
         "F0= 10000 N   1",
         -1,
         "'' is not a valid integer value",
         "F0= 10000 N   1",
         {}},
        {"nothing received", "", -1, "'' is not a valid integer value", "", {}},
        {"remainder read as a header", r1, -1, "'5   50' is not a valid integer value", r1, {}},
        {"bad count field",
         "F0= 10000 N  x123 S 2\r\n" + r1,
         -1,
         "'  x123' is not a valid integer value",
         "F0= 10000 N  x123 S 2\r\n" + r1,
         {}},
        {"step code 5",
         Header(" 10000", " 5") + r1 + "x",
         -1,
         UnknownStepMessage(" 5").Russian(),
         Header(" 10000", " 5") + r1 + "x",
         {}},
        {"step code 0",
         Header(" 10000", "00") + r1 + "x",
         -1,
         UnknownStepMessage("00").Russian(),
         Header(" 10000", "00") + r1 + "x",
         {}},
        {"R with trailing blanks fails in record 1",
         h + r1 + Record("1.5 ", "12  ", "  1") + "x",
         -1,
         "'12  ' is not a valid integer value",
         Record("1.5 ", "12  ", "  1") + "x",
         {{1.25f, 50, -12, 1000}}},
        {"SWR that does not convert",
         h + Record("1,25", "  50", "  1") + "x",
         -1,
         "'1,25' is not a valid floating point value",
         Record("1,25", "  50", "  1") + "x",
         {}},
        {"SWR beyond a 32-bit float",
         h + Record("9e99", "  50", "  1") + "x",
         -1,
         "'9e99' is not a valid floating point value",
         Record("9e99", "  50", "  1") + "x",
         {}},
        {"binary bytes in a record",
         h + std::string("\0\xC8\xFF?", 4) + " 50   1    \r\nx",
         -1,
         std::string("'") + '\0' + "Ия?' is not a valid floating point value",
         std::string("\0\xC8\xFF?", 4) + " 50   1    \r\nx",
         {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SweepStore store;
        store.BeginSweep();
        // The parser shortens the string it is given, so it works on a copy and the table stays as
        // written.
        std::string text = c.text;
        if (c.count >= 0) {
            EXPECT_EQ(ParseSweep(text, store), c.count);
        } else {
            try {
                ParseSweep(text, store);
                // Unlike FAIL, this does not leave the test, so the remaining cases still run.
                ADD_FAILURE() << "parsed";
            } catch (const Failure& f) {
                EXPECT_EQ(f.Message(), c.error);
            }
        }
        // Text is cut in whole pieces: a bad header leaves it untouched, while a bad record stays
        // at the front with the header and earlier records gone.
        EXPECT_EQ(text, c.rest);
        for (size_t i = 0; i < c.points.size(); ++i) {
            const SweepPoint& p = store.CurrentSweep.Points[i];
            // Exact comparison works because 1.25, 1.5 and 2.0 have exact binary forms.
            EXPECT_EQ(p.Swr, c.points[i].Swr) << i;
            EXPECT_EQ(p.R, c.points[i].R) << i;
            EXPECT_EQ(p.X, c.points[i].X) << i;
            EXPECT_EQ(p.FrequencyKHz, c.points[i].FrequencyKHz) << i;
        }
        // A record that fails halfway, say in R after a good SWR, must leave its slot all zero.
        EXPECT_TRUE(AllZero(store.CurrentSweep, static_cast<int>(c.points.size())));
        EXPECT_EQ(store.CurrentSweep.FilledCount, static_cast<int>(c.points.size()));
        EXPECT_EQ(store.LastPointIndex, -1) << "the parser leaves the build record alone";
    }
}

TEST(SweepParser, WithoutASweepNothingChanges)
{
    SweepStore store;
    std::string text = Header(" 10000", " 2") + Record("1.25", "  50", "-12") + "x";
    // Equality with this copy shows that the check for a sweep comes before the header is cut off.
    const std::string before = text;
    try {
        ParseSweep(text, store);
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.Message(), NoSweepMessage().Russian());
    }
    EXPECT_EQ(text, before);
}

TEST(SweepParser, StopsAtTheLastSlot)
{
    SweepStore store;
    store.BeginSweep();
    std::string text = Header("100000", " 4");
    // 95 records more than the array holds; parsing must stop at the capacity instead of writing
    // past it.
    const int records = SweepCapacity + 95;
    for (int i = 0; i < records; ++i)
        text += Record("1.10", "  50", "  1");
    text += "END";
    EXPECT_EQ(ParseSweep(text, store), SweepCapacity);
    // The surplus stays in the text unparsed: 95 * 17 + 3 for "END" is 1618 characters.
    EXPECT_EQ(text.size(), 95u * 17 + 3);
    // Start 100000 is 10000 kHz and step code 4 adds 1 kHz a record, so the last slot lies
    // capacity - 1 above the start.
    EXPECT_EQ(store.CurrentSweep.Points[SweepCapacity - 1].FrequencyKHz, 10000 + SweepCapacity - 1);
}

} // namespace
