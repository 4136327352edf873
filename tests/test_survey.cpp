// A survey of every band: the window's tool window, its rows, files and picture.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "Expected.h"
#include "SurveyWindow.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "WindowFixture.h"

namespace {

// The simulator's multiband sweep of a band, parsed apart from the window.
std::vector<SweepPoint> MultibandPoints(const std::string& band)
{
    const char commands[] = {'<', ';', ':', '9', '8', '7', '6', '5', '4'}; // 160 m .. 10 m
    const auto& bands = SurveyBands();
    const size_t i = std::find(bands.begin(), bands.end(), band) - bands.begin();
    SweepPlan plan;
    PlanForCommand(commands[i], plan);
    std::string text = MultibandSweepText(plan);
    SweepStore store;
    store.BeginSweep();
    const int n = ParseSweep(text, store);
    return {store.CurrentSweep.Points.get(), store.CurrentSweep.Points.get() + n};
}

class Survey : public WindowTest
{
protected:
    SurveyWindow& Open(const std::string& config = "")
    {
        Start(PortsSection(2, sim.Device()) + config);
        form->Chart1Survey();
        return *form->ForTests().Surveyor;
    }
    bool Finish(SurveyWindow& w, int ms = 60000)
    {
        return RunUntil([&] { return !w.Run.Running(); }, ms);
    }
    QString Cell(SurveyWindow& w, int row, int column)
    {
        const QTableWidgetItem* item = w.Table->item(row, column);
        return item ? item->text() : QString();
    }
    Simulator sim{{"--full-speed", "--multiband"}};
    BoxAnswerer boxes;
};

TEST_F(Survey, EveryBandWithoutAClick)
{
    SurveyWindow& w = Open();
    const QString bandBefore = form->ComboBox1->currentText();
    w.StartButton->click();
    EXPECT_FALSE(form->Button1->isEnabled()) << "the window's own sweeps wait";
    EXPECT_FALSE(form->Button2->isEnabled());
    ASSERT_TRUE(Finish(w));
    ASSERT_EQ(w.Table->rowCount(), 9);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("|");
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_EQ(form->ComboBox1->currentText(), bandBefore) << "the band list untouched";
    EXPECT_EQ(form->ForTests().Store.SweepCount, 0);

    // The antenna: matched over 40 m and 20 m, partly on 80, 15 and 10 m, nowhere else.
    const char* verdicts[] = {"нет", "частично", "весь диапазон", "нет",     "весь диапазон",
                              "нет", "частично", "нет",           "частично"};
    for (int row = 0; row < 9; ++row) {
        const std::string band = SurveyBands()[size_t(row)];
        SCOPED_TRACE(band);
        EXPECT_EQ(Cell(w, row, 0), QString::fromStdString(band));
        EXPECT_EQ(Cell(w, row, 6), QString::fromUtf8(verdicts[row]));
        // The lowest SWR: where the reflection the analyser's R and X give is least.
        const std::vector<SweepPoint> points = MultibandPoints(band);
        const SweepPoint* lowest = &points[LowestReflectionAt(points)];
        // At the end of the analyser's field (9.99) it only says the SWR is no lower anywhere.
        const bool fieldEnd = lowest->Swr >= 9.99f;
        EXPECT_EQ(Cell(w, row, 2), fieldEnd ? "≥ 9.99" : QString::number(lowest->Swr, 'f', 2));
        EXPECT_EQ(Cell(w, row, 3), fieldEnd ? "—" : QString::number(lowest->FrequencyKHz));
        EXPECT_EQ(fieldEnd, verdicts[row] == std::string("нет"));
    }
    // 20 m: the whole 350 kHz; 10 m: 28000-29700 partly, its percent that of 1700 kHz.
    EXPECT_EQ(Cell(w, 4, 4), "350");
    EXPECT_EQ(Cell(w, 4, 5), "100");
    // Rounded down: only a whole band reads 100.
    EXPECT_EQ(Cell(w, 8, 5), QString::number(std::floor(Cell(w, 8, 4).toDouble() / 1700 * 100)));
    EXPECT_EQ(Cell(w, 0, 1), "нет");

    // Saved: the table as CSV and every band's sweep.
    TempDir out;
    w.SaveTo(QString::fromStdString(out.Path()));
    const std::string csv = ReadFile(out.File("survey.csv"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 10) << csv;
    EXPECT_NE(csv.find("\n20 m,"), std::string::npos);
    EXPECT_EQ(ReadSweepFile(out.File("20m.s1p")).size(), 351u);
    EXPECT_EQ(ReadSweepFile(out.File("160m.s1p")).size(), MultibandPoints("160 m").size());
    // The picture: a bar per band.
    const QPixmap picture = w.Picture();
    EXPECT_EQ(picture.height() / picture.devicePixelRatio(), 34 + 26 * 9 + 10);

    // A double click shows the band's sweep as "График" builds it, its band chosen.
    emit w.Table->cellDoubleClicked(4, 0);
    EXPECT_EQ(form->ComboBox1->currentText(), "20 m");
    EXPECT_EQ(form->Chart1->Series(3).Count(), 351);
    EXPECT_TRUE(form->Chart1->HasAnalysis());
}

// A port lost, then a survey through an analyser that answers: the lost state goes with the
// first band's header, for the read-out, the page and the progress line alike.
TEST_F(Survey, ASurveyThatAnswersEndsALostPortsTrouble)
{
    SurveyWindow& w = Open();
    form->Session->PortLost("the adapter was pulled");
    ASSERT_EQ(form->Session->CurrentTrouble().Kind, TroubleKind::Lost);
    for (int i = 0; i < w.Bands->count(); ++i)
        w.Bands->item(i)->setCheckState(w.Bands->item(i)->text() == "20 m" ? Qt::Checked
                                                                           : Qt::Unchecked);
    w.StartButton->click();
    ASSERT_TRUE(Finish(w));
    EXPECT_EQ(w.Table->rowCount(), 1);
    EXPECT_EQ(form->Session->CurrentTrouble().Kind, TroubleKind::None);
}

TEST_F(Survey, StopAfterTheBandUnderWayAndTheChoiceKept)
{
    SurveyWindow& w = Open();
    // 30 m, 17 m and 12 m only.
    for (int i = 0; i < w.Bands->count(); ++i) {
        const QString band = w.Bands->item(i)->text();
        w.Bands->item(i)->setCheckState(
            band == "30 m" || band == "17 m" || band == "12 m" ? Qt::Checked : Qt::Unchecked);
    }
    w.StartButton->click();
    ASSERT_TRUE(RunUntil([&] { return w.Table->rowCount() == 1; }, 20000));
    w.StopButton->click();
    ASSERT_TRUE(Finish(w));
    EXPECT_EQ(w.Table->rowCount(), 2) << "the band under way was finished";
    EXPECT_EQ(Cell(w, 1, 0), "17 m");
    EXPECT_EQ(w.ProgressLine->text(), "Остановлено: 2 из 3");
    // Closed with the rows unsaved: they are kept in a folder of their own, and said.
    boxes.Clear();
    form->close();
    const QStringList kept = QDir(QDir::homePath()).entryList({"survey-*"}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    const QString folder = QDir(QDir::homePath()).filePath(kept[0]);
    EXPECT_TRUE(QFileInfo::exists(folder + "/survey.csv"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/17m.s1p"));
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Строки обзора (2) сохранены в " + folder))
        << boxes.Texts()[0].toStdString();
    EXPECT_NE(ReadFile(ConfigPath()).find("[survey]\r\nbands=30 m;17 m;12 m\r\n"),
              std::string::npos);
    form.reset();
    Start();
    form->Chart1Survey();
    EXPECT_EQ(form->ForTests().Own.Survey.Bands,
              (std::vector<std::string>{"30 m", "17 m", "12 m"}));
}

// Rows that cannot be written at close are said, and never cost the settings.
TEST_F(Survey, RowsThatCannotBeKeptNeverCostTheSettings)
{
    SurveyWindow& w = Open("[survey]\r\nbands=30 m\r\n");
    w.StartButton->click();
    ASSERT_TRUE(Finish(w));
    ASSERT_EQ(w.Table->rowCount(), 1);
    w.Folder = "/proc"; // nothing can be made there, nor in the home folder below
    qputenv("HOME", "/proc");
    form->ForTests().Own.Targets.Set("20 m", 14150);
    boxes.Clear();
    form->close();
    EXPECT_TRUE(form->isVisible()) << "kept open for the rows";
    EXPECT_NE(ReadFile(ConfigPath()).find("[targets]\r\n20 m=14150\r\n"), std::string::npos);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Строки обзора не сохранены"))
        << boxes.Texts()[0].toStdString();
}

// Each piece under SWR 2 drawn where it lies in the band: 80 m of region 1 is 3500-3800 kHz,
// so 3650-3800 fills the right half of a 300 px bar and 3500-3530 its first 30 px.
TEST(SurveyBars, CoveredPiecesWhereTheyLie)
{
    SurveyRow row;
    row.FromKHz = 3500;
    row.ToKHz = 3800;
    row.Covered = {{3500, 3530}, {3650, 3800}};
    const auto pieces = CoveredBar(row, 10, 300);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(pieces[0].first, 10);
    EXPECT_DOUBLE_EQ(pieces[0].second, 40);
    EXPECT_DOUBLE_EQ(pieces[1].first, 160);
    EXPECT_DOUBLE_EQ(pieces[1].second, 310);
    row.Covered = {{3600, 3600}};
    EXPECT_DOUBLE_EQ(CoveredBar(row, 10, 300)[0].second, 111) << "a sliver still shows";
}

TEST(SurveyLost, ALostPortEndsItWithTheRowsDoneKept)
{
    // 30 m's 892 bytes come whole; 20 m's sweep is cut at 3000 bytes by a hang-up.
    Simulator sim({"--full-speed", "--multiband", "--hangup-after", "3000"});
    BoxAnswerer boxes;
    TempDir dir;
    WriteFile(dir.File("config.ini"),
              PortsSection(2, sim.Device()) + "[survey]\r\nbands=30 m;20 m\r\n");
    TForm1 form(dir.File("config.ini"));
    form.show();
    form.Chart1Survey();
    SurveyWindow& w = *form.ForTests().Surveyor;
    w.StartButton->click();
    ASSERT_TRUE(RunUntil([&] { return !w.Run.Running(); }, 20000));
    EXPECT_EQ(w.Table->rowCount(), 1);
    EXPECT_EQ(w.Table->item(0, 0)->text(), "30 m");
    ASSERT_EQ(boxes.Texts().size(), 1) << "its usual box";
    EXPECT_EQ(w.ProgressLine->text(), "Прервано на 20 m: связь с портом потеряна; 1 из 2")
        << "what ended it, never \"Готово\"";
    EXPECT_TRUE(w.StartButton->isEnabled());
    EXPECT_TRUE(form.Button1->isEnabled());
}

} // namespace

namespace {

// What a survey cannot do: take a port that will not open, take bytes that never become a
// record, or start over a sweep of the window's own still arriving.
TEST(SurveyRefused, NoPortNoRecordsOrTheWindowsOwnSweep)
{
    BoxAnswerer boxes;
    TempDir dir;
    {
        WriteFile(dir.File("config.ini"),
                  PortsSection(2, dir.File("no-such-port")) + "[survey]\r\nbands=20 m\r\n");
        TForm1 form(dir.File("config.ini"));
        form.show();
        form.Chart1Survey();
        SurveyWindow& w = *form.ForTests().Surveyor;
        w.StartButton->click();
        EXPECT_FALSE(w.Run.Running()) << "nothing left waiting for bytes";
        EXPECT_EQ(boxes.Texts().size(), 1);
        EXPECT_TRUE(w.StartButton->isEnabled());
        EXPECT_TRUE(form.Button1->isEnabled());
    }
    boxes.Clear();
    {
        // A header and the empty line, no record: the silence still ends it.
        Simulator sim({"--full-speed", "--multiband", "--points", "0"});
        WriteFile(dir.File("config.ini"),
                  PortsSection(2, sim.Device()) + "[survey]\r\nbands=30 m\r\n");
        TForm1 form(dir.File("config.ini"));
        form.show();
        form.Chart1Survey();
        SurveyWindow& w = *form.ForTests().Surveyor;
        w.StartButton->click();
        ASSERT_TRUE(RunUntil([&] { return !w.Run.Running(); }, 10000));
        EXPECT_EQ(w.Table->rowCount(), 0);
        EXPECT_EQ(boxes.Texts().size(), 1);
    }
    boxes.Clear();
    {
        Simulator sim({"--multiband"}); // the analyser's pace: 30 m takes a second
        WriteFile(dir.File("config.ini"), PortsSection(2, sim.Device()) +
                                              "[band]\r\nline=30 m\r\n[survey]\r\nbands=20 m\r\n");
        TForm1 form(dir.File("config.ini"));
        form.show();
        form.Button1Click();
        form.Chart1Survey();
        SurveyWindow& w = *form.ForTests().Surveyor;
        w.StartButton->click();
        // The window's own sweep is let end (its bytes would run into the survey's first
        // band); the survey then begins by itself.
        EXPECT_FALSE(w.Run.Running());
        EXPECT_TRUE(w.ProgressLine->text().startsWith("Обзор начнется")) << w.ProgressLine->text();
        ASSERT_TRUE(RunUntil([&] { return w.Run.Running(); }, 10000));
        EXPECT_EQ(form.Session->Store.SweepCount, 1);
        ASSERT_TRUE(RunUntil([&] { return !w.Run.Running(); }, 10000));
        EXPECT_EQ(w.Table->rowCount(), 1);
        EXPECT_EQ(boxes.Texts().size(), 1) << boxes.Texts().join("|"); // the notice only
    }
}

} // namespace
