// The main window: its controls and the steps of each handler.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "AnalyserLink.h"
#include "Analysis.h"
#include "ChartOps.h"
#include "Language.h"
#include "Matching.h"
#include "Settings.h"
#include "SweepSession.h"
#include "SweepStore.h"
#include "Trend.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTimer;
class LiveDrawing;
class TSmithChart;
class TApdComPort;
class TChart;
class TrendStrip;
class MarkerPanel;
class MatchWindow;
class MatchingTool;
class SurveyWindow;
class ToolsMenu;
class FieldMode;
class CableWindow;
class ChartFiles;
class ReportTool;
class ModelTool;
class MarkerTool;
class SurveyTool;
class JournalTool;

// The main window. Each handler is the ordered steps of its event; the operations live in
// link, sweep and view.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // `configPath` defaults to config.ini beside the executable.
    explicit TForm1(std::string configPath = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    QPushButton* Button1;
    QPushButton* Button2;
    TChart* Chart1;
    QPushButton* Button3;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QPushButton* Button4;
    QLabel* Label4;
    QLineEdit* Edit1;
    QPushButton* Button5;
    QLabel* Label3;
    QLabel* Label2;
    TApdComPort* Com1;
    // At the row's right end: every tool beyond the row, the same menu as a right-click.
    QPushButton* ToolsButton;
    ToolsMenu* Tools;
    // Under the chart once a band has two sweeps: where the resonance and the SWR went.
    TrendStrip* Strip;
    // Under the chart while there are markers: their figures.
    MarkerPanel* Panel;
    // The sweep's life: the port's reception, its end, the builds, the run, the survey.
    SweepSession* Session;
    // At the antenna: the page for a phone, the big read-out, the SWR tone.
    FieldMode* Field;
    // The chart's files and pictures, the markers, the survey's window.
    ChartFiles* Files;
    MarkerTool* Markers;
    SurveyTool* Survey;
    // Every sweep kept, its window and its traces on the chart.
    JournalTool* Book;
    ReportTool* Reports;
    ModelTool* Models;

    // The run's state as tests read and set it; the window's own code never goes through it.
    struct State
    {
        SweepStore& Store;
        Reception& Received;
        std::string& DataFilePath;
        OwnSettings& Own;
        TSmithChart*& Smith;
        QTimer* SilenceTimer;
        const std::string& ConfigFile;
        const SweepTrend& Trend;
        MatchWindow*& Matcher;
        SurveyWindow*& Surveyor;
    };
    State ForTests();

    void FormCreate();
    void Button1Click();
    // A close asked from outside the window (SIGTERM, SIGHUP, a logout): with the scanning
    // notice up it is kept, the notice closed, and carried out once its loop has returned.
    void RequestClose();
    bool NoticeOpen() const { return !Notice.isNull(); }
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void CheckBoxClick();
    void ComboBox1Change();
    void Com1Trigger();
    void Com1Failed(const QString& message);
    void LiveTimerTimer();
    // "Повторять сканирование": on, the next "Старт" begins a run; off, a run ends.
    void SetRepeat(bool on);
    // "Кабель: измерить...".
    void Chart1MeasureCable();
    // "Рисовать во время приема".
    void SetLive(bool on);
    void FormClose();
    void Chart1ToggleSwrAxis();
    void Chart1ShowSmith();
    // The antenna model drawn or taken away: the summary and the Smith chart say it.
    void ModelChanged();
    void Chart1About();
    // "Целевая частота...": the band's target, typed or the frequency under the cursor.
    void Chart1SetTarget(double cursorKHz);
    // "Длина элемента...": the band's element length in metres.
    void Chart1SetElement();
    // "План диапазонов": the IARU region whose bands the chart and the summary use.
    void Chart1SetRegion(int region);
    // "Кабель...": the feedline, and whether the chart shows the antenna end of it.
    void Chart1Feedline();
    // A feedline chosen: everything shown follows it.
    void SetFeedline(const Feedline& line, bool antennaSide);
    // "Согласование...": the matching networks' tool window.
    void Chart1ShowMatching();
    // "Обзор диапазонов...": the survey's tool window.
    void Chart1Survey();
    // "Язык / Language": every window in `language` at once, and kept.
    void SetLanguage(Language language);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // They show the settings in force and act on the form's views.
    friend class ToolsMenu;
    friend class ChartFiles;
    friend class MarkerTool;
    friend class SurveyTool;
    friend class JournalTool;
    friend class ReportTool;
    friend class ModelTool;
    // The sweep drawn while it arrives, and the timer that paces its redraws.
    std::unique_ptr<LiveDrawing> Live;
    QTimer* LiveTimer;
    // The Smith chart's window, made when first asked for.
    TSmithChart* Smith = nullptr;
    // The matching networks' window and what it lists.
    MatchingTool* Matching;
    // The cable measurement's window, likewise.
    QPointer<CableWindow> Cable;
    // The scanning notice while it is open: it closes itself when the sweep ends or fails.
    QPointer<QMessageBox> Notice;
    // The box that says why sweeps do not come, while it is open.
    QPointer<QMessageBox> FailureBox;
    // The session's last build, as every view shows it.
    std::shared_ptr<const SweepBuild> Result;
    // The build whose analysis the chart's summary says.
    std::shared_ptr<const SweepBuild> Presented;
    std::string DataFilePath;
    // The settings were read at start-up; only then does closing write them.
    bool SettingsLoaded = false;
    // The last close failed to write the settings and left the window open.
    bool CloseRefused = false;
    bool CloseWanted = false; // asked while the notice's loop ran
    // What the window keeps in config.ini besides the five settings.
    OwnSettings Own;
    const std::string ConfigFile;

    // A sweep began (in a run: its number), after `dropped` bytes that came too late for the last.
    void SweepStarted(int run, long long dropped);
    void SweepEnded(const SweepEnding& ending);
    void ShowBuild(const std::shared_ptr<const SweepBuild>& build);
    void BuildCleared();
    // The feedline changed while a sweep arrives.
    void RedrawArriving();
    void CreateControls();
    void WireEvents();
    ShownQuantities Shown() const;
    // The summary's lines after the analysis: the advice, the coverage, the model.
    QString SummaryLines(const SweepBuild& build) const;
    // Plots the build's sweeps.
    void PlotShown(int n);
    void CloseNotice();
    // A failure of the session outside any handler: in a box, or where those away see it.
    void SessionFailed(const QString& message);
    void SayUnattended(const QString& text);
    void CloseFailureBox();
    // The band's target as a thin line on the chart and on the trend strip.
    void ShowTarget();
    void ShowCount(int64_t count);
    void StopLiveDrawing();
    // The analysis already made, shown anew (after a redraw or a change of scale).
    void PresentAnalysis();
    void UpdateSmithChart();
    // The markers' figures in the panel and on the Smith chart.
    void ShowMarkers();
    void ShowTrend();
    // The chart above the trend strip, both the window's width.
    void LayOut();
};
