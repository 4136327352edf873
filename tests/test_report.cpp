// The report to share: curves reduced without losing a dip, small, outside text kept as text,
// opened in a real browser without a fetch, its figures those of report --json, and its PDF
// read back by poppler.
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

#include "Browser.h"
#include "Helpers.h"
#include "JournalKeeper.h"
#include "JournalTool.h"
#include "ReportTool.h"
#include "ShareReport.h"
#include "SweepSession.h"
#include "TApdComPort.h"
#include "ToolsMenu.h"
#include "WindowFixture.h"

namespace {

Ran Execute(const QString& program, const QStringList& arguments, int ms = 60000)
{
    return RunProgram(program, arguments, ms);
}

// A smooth dip of SWR around `centreKHz`, R and X of a series resonance there.
std::vector<AnalysisPoint> Resonant(double fromKHz, double stepKHz, int count, double centreKHz)
{
    std::vector<AnalysisPoint> points;
    for (int i = 0; i < count; ++i) {
        const double f = fromKHz + stepKHz * i;
        const double x = (f - centreKHz) * 0.4;
        const double r = 55;
        const double g =
            std::abs(std::complex<double>(r - 50, x) / std::complex<double>(r + 50, x));
        points.push_back({f, (1 + g) / (1 - g), r, x});
    }
    return points;
}

// Shown numbers in `text`, in order: "1.10 на 14157.5 кГц" gives 1.10 and 14157.5.
std::vector<double> NumbersIn(const QString& text)
{
    std::vector<double> numbers;
    QRegularExpression number("[−-]?\\d+(\\.\\d+)?");
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured(0).replace("−", "-").toDouble());
    return numbers;
}

// The figure as shown equals the exact one to its last digit.
void ExpectShown(double shown, double exact, double lastDigit, const QString& where)
{
    EXPECT_LE(std::abs(shown - exact), lastDigit / 2 + 1e-9)
        << where << ": " << shown << " vs " << exact;
}

} // namespace

TEST(Report, TheReducedCurveKeepsEachPixelsLowestAndHighest)
{
    // 30005 points with a dip one point wide, far from the smooth curve's own minimum.
    std::vector<AnalysisPoint> points = Resonant(1000, 1, 30005, 20000);
    const size_t dip = 7777;
    points[dip].Swr = 1.01;
    points[dip + 5000].Swr = 40; // and a spike
    const int bins = ReportChartPixels;
    const auto reduced =
        ReducedCurve(points, 1000, 31004, bins, [](const AnalysisPoint& p) { return p.Swr; });
    EXPECT_LE(reduced.size(), 3u * bins);
    // Worked out here bin by bin: each bin's lowest and highest are among the kept points.
    std::vector<double> low(bins, INFINITY), high(bins, -INFINITY), keptLow(bins, INFINITY),
        keptHigh(bins, -INFINITY);
    auto binOf = [&](double f) {
        return std::min(bins - 1, static_cast<int>(std::floor((f - 1000) / 30004 * bins)));
    };
    for (const AnalysisPoint& p : points) {
        low[binOf(p.KHz)] = std::min(low[binOf(p.KHz)], p.Swr);
        high[binOf(p.KHz)] = std::max(high[binOf(p.KHz)], p.Swr);
    }
    for (const auto& [f, v] : reduced) {
        ASSERT_FALSE(std::isnan(f));
        keptLow[binOf(f)] = std::min(keptLow[binOf(f)], v);
        keptHigh[binOf(f)] = std::max(keptHigh[binOf(f)], v);
    }
    for (int b = 0; b < bins; ++b) {
        ASSERT_EQ(keptLow[b], low[b]) << "bin " << b;
        ASSERT_EQ(keptHigh[b], high[b]) << "bin " << b;
    }
    EXPECT_TRUE(std::any_of(reduced.begin(), reduced.end(), [&](const auto& kv) {
        return kv.first == points[dip].KHz && kv.second == 1.01;
    }));
    // Frequencies keep rising: the polyline never turns back.
    for (size_t i = 1; i < reduced.size(); ++i)
        ASSERT_GT(reduced[i].first, reduced[i - 1].first);

    // A point with no value splits the curve; a sweep under the width keeps every point.
    std::vector<AnalysisPoint> few = Resonant(14000, 1, 9, 14004);
    few[4].Swr = NAN;
    const auto kept =
        ReducedCurve(few, 14000, 14008, bins, [](const AnalysisPoint& p) { return p.Swr; });
    ASSERT_EQ(kept.size(), 9u);
    EXPECT_TRUE(std::isnan(kept[4].first));
    EXPECT_EQ(kept[5].first, 14005);
}

TEST(Report, ABigSweepMakesAReportUnderAMegabyteAndOutsideTextStaysText)
{
    ShareReport report;
    report.Current = Resonant(1000, 1, 30005, 20000);
    report.Previous = Resonant(1000, 1, 30005, 20100);
    report.MarkersKHz = {14000, 20000};
    report.Version = "test";
    report.Antenna = "<b>диполь</b> & \"вертикал\"";
    report.Note = "после дождя <script>alert('x')</script> & \"кавычки\"\nвторая строка";
    report.Source = "/dev/tty<USB0>";
    report.Traces.push_back({"<img src=x onerror=alert(1)>", Resonant(1000, 10, 3001, 19900)});
    const QString html = ReportHtml(report);
    EXPECT_LT(html.toUtf8().size(), 1000000);
    EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains("<img", Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains("<b>"));
    EXPECT_TRUE(html.contains("после дождя &lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; "
                              "&quot;кавычки&quot;<br>вторая строка"));
    // One line a band: the sweep spans 1–31 MHz.
    EXPECT_TRUE(QRegularExpression("data-key=\"bands\">[^<]*160 m[^<]*<br>[^<]*80 m")
                    .match(html)
                    .hasMatch());
    EXPECT_TRUE(html.contains("/dev/tty&lt;USB0&gt;"));
    // Every figure in the page's own folder: nothing names another place.
    EXPECT_FALSE(html.contains("src=\""));
    EXPECT_FALSE(html.contains("href=\"http"));
    EXPECT_TRUE(html.contains("default-src 'none'"));
}

class ReportFiles : public ::testing::Test
{
protected:
    // A 20 m sweep as a CSV, its resonance at 14157.3 kHz and SWR 2 on both sides.
    void SetUp() override
    {
        std::string text = "frequency_hz,swr,r_ohm,x_ohm\n";
        for (const AnalysisPoint& p : Resonant(14000, 1, 351, 14157.3))
            text += QString("%1,%2,%3,%4\n")
                        .arg(p.KHz * 1000, 0, 'f', 0)
                        .arg(p.Swr, 0, 'f', 4)
                        .arg(p.R, 0, 'f', 3)
                        .arg(p.X, 0, 'f', 3)
                        .toStdString();
        WriteFile(dir.File("a\"<b>.csv"), text);
        sweep = QString::fromStdString(dir.File("a\"<b>.csv"));
    }
    TempDir dir;
    QString sweep;
};

TEST_F(ReportFiles, ABrowserShowsItWithoutAFetchAndItsFiguresAreThoseOfReportJson)
{
    const QString html = QString::fromStdString(dir.File("report.html"));
    const QString note = "Проверка <script>alert(1)</script> & \"кавычки\"";
    const Ran made = Execute(TAVRIK_CLI, {"report", sweep, "--html", html, "--at", "14100,14200",
                                          "--target", "14175", "--note", note});
    ASSERT_EQ(made.status, 0) << made.err;
    const Ran json = Execute(TAVRIK_CLI, {"report", "--json", sweep});
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject figures = QJsonDocument::fromJson(json.out.toUtf8()).object();

    Browser browser(QString::fromStdString(dir.File("profile")));
    if (!browser.Ready())
        GTEST_SKIP() << browser.Why();
    // The recorder sees a fetch where a page makes one.
    WriteFile(dir.File("control.html"), "<img src=\"http://127.0.0.1:9/x.png\">");
    ASSERT_TRUE(browser.Open(
        QUrl::fromLocalFile(QString::fromStdString(dir.File("control.html"))).toString(), 800,
        600));
    ASSERT_TRUE(WaitFor([&] { return browser.Requests().size() >= 2; }, 10000))
        << browser.Requests().join(" ").toStdString();

    const QString url = QUrl::fromLocalFile(html).toString();
    for (const int width : {390, 1200}) {
        ASSERT_TRUE(browser.Open(url, width, 900));
        ASSERT_TRUE(
            WaitFor([&] { return browser.Evaluate("document.readyState") == "complete"; }, 10000));
        QTest::qWait(300);
        for (const QString& asked : browser.Requests())
            EXPECT_EQ(asked, url) << "a fetch while loading the report";
        EXPECT_EQ(browser.Evaluate("String(document.querySelectorAll('script').length)"), "0");
        EXPECT_EQ(browser.Evaluate("document.querySelector('.note').textContent"), note);
        // The chart's curves are there, with points.
        EXPECT_GT(browser.Evaluate("document.querySelector('polyline.swr').points.length").toInt(),
                  300);
        EXPECT_GE(browser
                      .Evaluate("String(document.querySelectorAll('polyline.r, polyline.x')"
                                ".length)")
                      .toInt(),
                  2);
        // The page fits the screen: only a wide table scrolls, inside its box.
        EXPECT_LE(browser.Evaluate("String(document.documentElement.scrollWidth)").toInt(), width);
        const QImage shot = QImage::fromData(browser.Screenshot(), "PNG");
        ASSERT_FALSE(shot.isNull());
        int inked = 0;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                inked += qGray(shot.pixel(x, y)) < 200;
        EXPECT_GT(inked, shot.width() * shot.height() / 9 / 100) << "a blank page";
        shot.save(QString("report-%1.png").arg(width));
    }

    // The figures as shown, against report --json to the digits shown.
    auto cell = [&](const char* key) {
        return browser.Evaluate(
            QString("document.querySelector('td[data-key=%1]').textContent").arg(key));
    };
    const std::vector<double> minimum = NumbersIn(cell("min_swr"));
    ASSERT_EQ(minimum.size(), 2u) << cell("min_swr");
    ExpectShown(minimum[0], figures["min_swr"]["swr"].toDouble(), 0.01, "minimum SWR");
    ExpectShown(minimum[1], figures["min_swr"]["frequency_khz"].toDouble(), 0.1, "minimum at");
    const std::vector<double> resonances = NumbersIn(cell("resonances_khz"));
    ASSERT_EQ(resonances.size(), 1u);
    ExpectShown(resonances[0], figures["resonances_khz"][0].toDouble(), 0.1, "resonance");
    EXPECT_NEAR(resonances[0], 14157.3, 0.05);
    int compared = 0;
    for (const auto& [key, swr] : {std::pair{"swr2", 2.0}, {"swr15", 1.5}}) {
        const std::vector<double> shown = NumbersIn(cell(key));
        std::vector<double> exact;
        for (const QJsonValue& r : figures["bandwidths"].toArray())
            if (r["swr_max"].toDouble() == swr)
                exact.insert(exact.end(), {r["from_khz"].toDouble(), r["to_khz"].toDouble(),
                                           r["width_khz"].toDouble()});
        ASSERT_EQ(shown.size(), exact.size()) << cell(key);
        for (size_t i = 0; i < exact.size(); ++i, ++compared)
            ExpectShown(shown[i], exact[i], 0.1, key);
    }
    EXPECT_EQ(compared, 6);
    // The markers, at the frequencies asked.
    EXPECT_EQ(browser.Evaluate("String(document.querySelectorAll('table.grid tr').length)"), "3");
}

TEST_F(ReportFiles, ThePdfIsA4WithTheSameFiguresAsSearchableText)
{
    const QString pdf = QString::fromStdString(dir.File("report.pdf"));
    const Ran made = Execute(
        TAVRIK_CLI, {"report", sweep, "--pdf", pdf, "--target", "14175", "--language", "ru"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(made.err.isEmpty()) << made.err;
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const Ran info = Execute("pdfinfo", {pdf});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(info.out.contains("595 x 842 pts (A4)")) << info.out;
    const Ran text = Execute("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.status, 0);
    const QJsonObject figures =
        QJsonDocument::fromJson(Execute(TAVRIK_CLI, {"report", "--json", sweep}).out.toUtf8())
            .object();
    const QString minimum = QString("%1 на %2 кГц")
                                .arg(figures["min_swr"]["swr"].toDouble(), 0, 'f', 2)
                                .arg(std::round(figures["min_swr"]["frequency_khz"].toDouble()));
    EXPECT_TRUE(text.out.contains(minimum)) << minimum << "\n" << text.out.left(2000);
    EXPECT_TRUE(text.out.contains("Итог"));
    EXPECT_TRUE(text.out.contains("Цель 14175 кГц"));
    // The chart is drawn, not pasted as a picture.
    const Ran images = Execute("pdfimages", {"-list", pdf});
    ASSERT_EQ(images.status, 0);
    EXPECT_EQ(images.out.trimmed().split('\n').size(), 2) << images.out; // the header alone

    // A report nobody can write is a failure, not a success.
    const Ran refused = Execute(TAVRIK_CLI, {"report", sweep, "--html",
                                             QString::fromStdString(dir.File("no/such/r.html"))});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("no/such/r.html")) << refused.err;
}

class ReportWindowTest : public WindowTest
{
protected:
    Simulator sim{{"--full-speed"}};
    BoxAnswerer boxes;
};

TEST_F(ReportWindowTest, TheWindowsReportHoldsWhatItShows)
{
    Start(PortsSection(2, sim.Device()) + "[chart]\r\nlive=0\r\n[journal]\r\nantenna=диполь\r\n");
    ChooseBand("20 m");
    for (int i = 0; i < 2; ++i) {
        SweepAndBuild(23 + 351 * 17 + 2);
        ASSERT_TRUE(RunUntil([&] { return form->Session->State() == SweepState::Built; }, 10000));
        form->Book->Keeper->Flush();
    }
    form->Chart1->SetMarkers({14100});
    form->Session->StartSurvey({"20 m", "17 m"}, 1);
    ASSERT_TRUE(RunUntil([&] { return form->Session->Survey.Done().size() == 2; }, 30000));
    RunUntil([&] { return !form->Session->Survey.Running(); }, 5000);

    // Ctrl+P in "Файлы", its dialog answered as a user does.
    EXPECT_EQ(form->Tools->Report->shortcut(), QKeySequence("Ctrl+P"));
    const QString path = QString::fromStdString(dir.File("отчёт.html"));
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>("ReportPath")->setText(path);
        dialog->findChild<QPlainTextEdit*>("ReportNote")->setPlainText("после обрезки");
        dialog->findChild<QCheckBox*>("ReportPdf")->setChecked(true);
        dialog->accept();
    });
    form->Tools->Report->trigger();
    const std::string html = ReadFile(path.toStdString());
    ASSERT_FALSE(html.empty());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.File("отчёт.pdf"))));
    const QString page = QString::fromStdString(html);
    EXPECT_TRUE(page.contains("<h1>диполь · 20 m</h1>"));
    EXPECT_TRUE(page.contains(QString::fromStdString(sim.Device())));
    EXPECT_TRUE(page.contains("после обрезки"));
    EXPECT_TRUE(page.contains("<td>14100</td>")) << "the marker's row";
    EXPECT_TRUE(page.contains("polyline class=\"previous\"")) << "the previous sweep, dotted";
    EXPECT_TRUE(page.contains("<td>17 m</td>")) << "the survey's row";
    EXPECT_EQ(page.count("class=\"covered\"") > 0, true);
    // The antenna's course: the window's two sweeps of the band and the survey's.
    const QRegularExpressionMatch course =
        QRegularExpression("(\\d+) сканировани\\S* из журнала").match(page);
    ASSERT_TRUE(course.hasMatch());
    EXPECT_EQ(course.captured(1), "3");
    EXPECT_TRUE(ProgressLine().contains("отчёт.html")) << ProgressLine();
    // Kept beside the test to be looked at.
    WriteFile(StartFolder() + "/report-window.html", html);
    WriteFile(StartFolder() + "/report-window.pdf", ReadFile(dir.File("отчёт.pdf")));
    form->close();
    EXPECT_NE(ReadFile(ConfigPath()).find("report_pdf=1"), std::string::npos);
}
