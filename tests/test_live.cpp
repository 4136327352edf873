// The sweep drawn while it arrives.
#include <QEventLoop>
#include <QTimer>

#include "LiveDrawing.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "WindowFixture.h"

namespace {

// A copy of one chart series, keys in kHz beside their values. Being a copy, it can be taken
// before a click and compared afterwards, whatever the window does to its graphs. The comparison
// is exact, with no tolerance.
struct Plotted
{
    std::vector<double> keys, values;
    bool operator==(const Plotted& o) const { return keys == o.keys && values == o.values; }
};

// Plays the analyser at one end of a pseudo-terminal while the real window reads the other. A test
// calls StartSweep once per window, then Feed with the bytes of a sweep, whole or cut short, and
// then inspects the chart. Sweep(n) starts at 14000 kHz with a point every 1 kHz, so 351 points
// end at 14350.
class Live : public WindowTest
{
protected:
    static std::string Sweep(int points) { return SweepText(SweepPlan{140000, 4, points}); }
    // `config` is appended to the settings the window starts with. The command "8" must be read
    // here, before any sweep is written, so that the bytes fed answer a request. A failed ASSERT
    // leaves only this helper, not the calling test.
    void StartSweep(const std::string& config = "")
    {
        Start(PortsSection(2, pty.Device()) + config);
        ChooseBand("20 m");
        Click(form->Button1);
        ASSERT_EQ(pty.Read(50), "8");
    }
    // The window's own event loop, as the program runs it, for `ms`.
    static void Run(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Sends `text` in chunks as a driver hands them over, the window running in between.
    void Feed(const std::string& text, size_t chunk = 960)
    {
        // A 351-point sweep is 23 + 351 * 17 + 2 = 5992 bytes, so the default chunk gives six full
        // writes and one of 232 bytes. Chunks need not end where a record ends.
        for (size_t i = 0; i < text.size(); i += chunk) {
            pty.Write(text.substr(i, chunk));
            Run(15);
        }
        Run(300); // the last steps and the last redraw
    }
    Plotted Series(int number)
    {
        Plotted p;
        // The graph's container is ordered by key, so the copy comes out in rising frequency.
        for (const auto& point : *form->Chart1->Series(number).Graph()->data()) {
            p.keys.push_back(point.key);
            p.values.push_back(point.value);
        }
        return p;
    }
    std::vector<Plotted> AllSeries()
    {
        std::vector<Plotted> all;
        for (int i = 1; i <= 6; ++i)
            all.push_back(Series(i));
        return all;
    }
    Pty pty;
    BoxAnswerer boxes;
};

TEST_F(Live, PointsAppearWhileReceivingAndTheGraphBuildLooksTheSame)
{
    StartSweep();
    const std::string text = Sweep(351);
    // The header is 23 bytes and each record 17, so this sends 100 whole records and 5 bytes of
    // the next. That fragment must not be drawn, and the second Feed completes it.
    Feed(text.substr(0, 23 + 100 * 17 + 5));
    EXPECT_EQ(form->Chart1->Series(1).Count(), 100) << "the records received so far";
    EXPECT_TRUE(ProgressLine().startsWith("Прием: 100 точек, 14099 кГц")) << ProgressLine();
    Feed(text.substr(23 + 100 * 17 + 5));
    EXPECT_EQ(form->Chart1->Series(3).Count(), 351);

    std::string copy = text;
    SweepStore expected;
    expected.BeginSweep();
    ASSERT_EQ(ParseSweep(copy, expected), 351);
    const Plotted swr = Series(3);
    for (int i = 0; i < 351; ++i) {
        // Series 3 must hold the very numbers the parser gives for the same text, hence equality
        // and no tolerance.
        ASSERT_EQ(swr.keys[i], expected.CurrentSweep.Points[i].FrequencyKHz) << i;
        ASSERT_EQ(swr.values[i], expected.CurrentSweep.Points[i].Swr) << i;
    }

    // Taken before the build, so that the comparison covers all six series as they were drawn
    // live.
    const auto live = AllSeries();
    Click(form->Button2);
    EXPECT_EQ(AllSeries(), live);
    EXPECT_EQ(ProgressLine(), "");
    EXPECT_EQ(boxes.Texts().size(), 1) << "the notice only";
}

TEST_F(Live, ThePreviousSweepIsDrawnDottedOverTheSameRange)
{
    StartSweep();
    Feed(Sweep(351));
    Click(form->Button2);
    Click(form->Button1);
    // One byte past 50 records. Series 4 holds the earlier sweep, which has 351 points, yet shows
    // only the 50 that the new one has reached.
    Feed(Sweep(351).substr(0, 23 + 50 * 17 + 1));
    EXPECT_EQ(form->Chart1->Series(1).Count(), 50);
    EXPECT_EQ(form->Chart1->Series(4).Count(), 50);
}

TEST_F(Live, TheSwitchChangesNothingButTheDrawing)
{
    struct Seen
    {
        std::string text;
        int64_t count, waiting;
        QString label;
        int last;
        std::vector<SweepPoint> points;
        int drawnBeforeGraph;
    };
    const std::string text = Sweep(351);
    auto run = [&](bool live) {
        // The old window goes first, since the next one opens the same pseudo-terminal.
        form.reset();
        Seen seen;
        StartSweep(live ? "" : "[chart]\r\nlive=0\r\n");
        // 333 bytes do not fit the record length: the first chunk holds the header, 18 records and
        // 4 bytes of another, so records arrive split.
        Feed(text, 333);
        seen.text = form->ForTests().Received.ReceivedText;
        seen.count = form->ForTests().Received.ReceivedByteCount;
        seen.waiting = form->Com1->InBuffUsed();
        seen.label = form->Label2->text();
        // Has to be read before Button2, which draws the points in either mode.
        seen.drawnBeforeGraph = form->Chart1->Series(1).Count();
        Click(form->Button2);
        seen.last = form->ForTests().Store.LastPointIndex;
        // Copied out because the store belongs to the window, which the next run destroys.
        seen.points.assign(form->ForTests().Store.CurrentSweep.Points.get(),
                           form->ForTests().Store.CurrentSweep.Points.get() + 351);
        return seen;
    };
    const Seen on = run(true), off = run(false);
    EXPECT_EQ(on.drawnBeforeGraph, 351);
    EXPECT_EQ(off.drawnBeforeGraph, 0);
    EXPECT_EQ(on.text, off.text);
    EXPECT_EQ(on.count, off.count);
    EXPECT_EQ(on.waiting, off.waiting);
    EXPECT_LE(on.waiting, 20) << "the count keeps up with what arrived";
    EXPECT_EQ(on.label, QString::number(on.count));
    EXPECT_EQ(on.label, off.label);
    EXPECT_EQ(on.last, 350);
    EXPECT_EQ(on.last, off.last);
    EXPECT_EQ(0, std::memcmp(on.points.data(), off.points.data(), 351 * sizeof(SweepPoint)));
}

TEST_F(Live, ARecordThatDoesNotConvertStopsTheDrawingBeforeIt)
{
    StartSweep();
    std::string text = Sweep(20);
    // Offset 74 is the first character of the record with index 3. Indexes 0 to 2 stay drawn,
    // giving a count of 3, while the message counts from 1 and names record 4.
    text[23 + 3 * 17] = 'x'; // the SWR of record 3
    Feed(text);
    EXPECT_EQ(form->Chart1->Series(1).Count(), 3);
    EXPECT_TRUE(ProgressLine().endsWith("; запись 4 не читается")) << ProgressLine();
    EXPECT_EQ(boxes.Texts().size(), 1) << "the error comes from the graph build, not before";
}

// Switched off during a sweep, the drawing of that sweep ends at the next "Старт": the new
// sweep is never drawn at the old one's frequencies.
TEST_F(Live, SwitchedOffTheNextStartDrawsNothing)
{
    StartSweep();
    Feed(Sweep(351).substr(0, 2000));
    const int drawn = form->Chart1->Series(1).Count();
    ASSERT_GT(drawn, 0);
    // Changed in the running window with a sweep half received: 2000 bytes carry 116 whole
    // records.
    form->ForTests().Own.Chart.Live = false;
    Click(form->Button1);
    ASSERT_EQ(pty.Read(50), "8");
    // Starts at 7000 kHz though the band is still 20 m, so the first key tells which sweep is on
    // the chart: 14000 for the old one, 7000 for the new.
    Feed(SweepText(SweepPlan{70000, 4, 100}));
    // The line says at most what was dropped of the sweep given up; it follows no reception.
    EXPECT_TRUE(ProgressLine().isEmpty() ||
                ProgressLine().startsWith("Прерванное сканирование отброшено: "))
        << ProgressLine();
    // As without the drawing: the chart keeps what it showed until "График".
    EXPECT_EQ(form->Chart1->Series(1).Count(), drawn);
    EXPECT_EQ(form->Chart1->Series(1).Graph()->data()->constBegin()->key, 14000);
    Click(form->Button2);
    EXPECT_EQ(form->Chart1->Series(1).Count(), 100);
    EXPECT_EQ(form->Chart1->Series(1).Graph()->data()->constBegin()->key, 7000);
}

TEST_F(Live, ABandChangeClearsTheDrawingForGood)
{
    StartSweep();
    const std::string text = Sweep(351);
    Feed(text.substr(0, 2000));
    ASSERT_GT(form->Chart1->Series(1).Count(), 0);
    ChooseBand("40 m");
    // The rest of the abandoned sweep keeps arriving after the band change and must not bring any
    // series back.
    Feed(text.substr(2000));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(form->Chart1->Series(i).Count(), 0) << i;
    EXPECT_EQ(ProgressLine(), "");
}

} // namespace

namespace {

TEST(PointCount, RussianPluralForms)
{
    // The last digit picks the form: 1 as in 21, 2 to 4 as in 173, otherwise the third. Endings 11
    // to 14 take the third form whatever their last digit, hence 111 and 112 beside 101.
    const std::pair<long long, const char*> cases[] = {
        {0, "0 точек"},        {1, "1 точка"},     {2, "2 точки"},     {4, "4 точки"},
        {5, "5 точек"},        {11, "11 точек"},   {12, "12 точек"},   {14, "14 точек"},
        {21, "21 точка"},      {22, "22 точки"},   {25, "25 точек"},   {101, "101 точка"},
        {111, "111 точек"},    {112, "112 точек"}, {173, "173 точки"}, {351, "351 точка"},
        {30005, "30005 точек"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(PointCount(n), QString::fromUtf8(text)) << n;
}

// The analyser says nothing when it is done: a second of silence after the records ends the
// sweep, and the progress line says so, drawn live or not; "График" stays the user's.
TEST_F(Live, ASecondOfSilenceEndsTheSweep)
{
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live);
        form.reset();
        StartSweep(live ? "" : "[chart]\r\nlive=0\r\n");
        Feed(Sweep(351));
        // Feed ends with 300 ms of quiet, less than the second that ends a sweep, so the line
        // cannot yet say it is finished.
        EXPECT_TRUE(ProgressLine().isEmpty() || ProgressLine().startsWith("Прием"))
            << ProgressLine();
        EXPECT_TRUE(WaitFor([&] { return ProgressLine().startsWith("Готово"); }, 3000));
        EXPECT_TRUE(ProgressLine().startsWith("Готово: 351 точка, 14000–14350 кГц, "))
            << ProgressLine();
        EXPECT_EQ(form->ForTests().Store.LastPointIndex, -1) << "no graph build of its own";
        EXPECT_EQ(form->Chart1->Series(1).Count(), live ? 351 : 0);
        // Only this click fills the store: the last index goes from -1 to 350, and the progress
        // line empties.
        Click(form->Button2);
        EXPECT_EQ(ProgressLine(), "");
        EXPECT_EQ(form->ForTests().Store.LastPointIndex, 350);
    }
}

} // namespace
