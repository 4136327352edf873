// The main window: its controls and the steps of each handler.
#include "Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <climits>

#include "BandPlan.h"
#include "Behaviour.h"
#include "CableWindow.h"
#include "Controls.h"
#include "DataExport.h"
#include "Dialogs.h"
#include "Failure.h"
#include "FeedlineDialog.h"
#include "FieldMode.h"
#include "JournalTool.h"
#include "Language.h"
#include "LiveDrawing.h"
#include "MarkerPanel.h"
#include "MatchingTool.h"
#include "ModelTool.h"
#include "ReportTool.h"
#include "Settings.h"
#include "SmithChart.h"
#include "SurveyWindow.h"
#include "SweepFileOps.h"
#include "TApdComPort.h"
#include "TChart.h"
#include "Texts.h"
#include "ToolsMenu.h"
#include "TrendStrip.h"
#include "Tuning.h"
#include "WindowTools.h"

namespace {

// The live drawing redraws at most this often.
constexpr int LiveRedrawMs = 100;

const QColor HotLight(0, 102, 204);
const QColor Green(0, 128, 0);

// A slot running a handler; what fails in it goes to the error box.
template <class... Args> auto Handler(TForm1* form, void (TForm1::*handler)(Args...))
{
    return [form, handler](Args... args) { Guarded([&] { (form->*handler)(args...); }); };
}

} // namespace

TForm1::TForm1(std::string configPath, QWidget* parent)
    : QWidget(parent), ConfigFile(configPath.empty() ? ConfigPath() : std::move(configPath))
{
    CreateControls();
    Guarded([this] { FormCreate(); });
    WireEvents();
}

TForm1::~TForm1() = default;

TForm1::State TForm1::ForTests()
{
    return {Session->Store,
            Session->Received,
            DataFilePath,
            Own,
            Smith,
            &Session->End.SilenceTimer(),
            ConfigFile,
            Session->Trend(),
            Matching->Window,
            Survey->Window};
}

void TForm1::CreateControls()
{
    setObjectName("Form1");
    setWindowTitle("Tavrik");
    setFont(DesignFont(11, false));
    move(64, 18);
    resize(1017, 665);

    Button1 = Place(Caption(new QPushButton(this), Tx("TForm1", "Старт")), "Button1", 5, 5, 52, 20);
    Button2 =
        Place(Caption(new QPushButton(this), Tx("TForm1", "График")), "Button2", 61, 5, 52, 20);
    Chart1 = Place(new TChart(this), "Chart1", 0, 32, 1017, 633);
    Chart1->setFocusPolicy(Qt::StrongFocus);
    Button3 =
        Place(Caption(new QPushButton(this), Tx("TForm1", "В файл")), "Button3", 117, 5, 60, 20);
    ComboBox1 = Place(new QComboBox(this), "ComboBox1", 181, 5, 81, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const BandCommand& band : BandCommands)
        ComboBox1->addItem(BandShown(band.Label), QString::fromUtf8(band.Label));
    ComboBox1->setCurrentIndex(0);
    TakeWheelOnlyWithFocus(ComboBox1);
    CheckBox1 = MakeCheckBox(this, "CheckBox1", Tx("TForm1", "KCB"), 272, 51, HotLight);
    CheckBox2 = MakeCheckBox(this, "CheckBox2", Tx("TForm1", "Активное"), 332, 96, Qt::red);
    CheckBox3 = MakeCheckBox(this, "CheckBox3", Tx("TForm1", "Реактивное"), 437, 111, Green);
    Button4 = Place(Caption(new QPushButton(this), Tx("TForm1", "Перерисовать")), "Button4", 554, 5,
                    86, 20);
    Button4->setEnabled(false);
    Label4 =
        Place(Caption(new QLabel(this), Tx("TForm1", "№ COM-порта:")), "Label4", 649, 10, 73, 13);
    Edit1 = Place(new QLineEdit("2", this), "Edit1", 725, 5, 36, 21);
    Button5 =
        Place(Caption(new QPushButton(this), Tx("TForm1", "Измен.")), "Button5", 765, 5, 56, 20);
    Label3 =
        Place(Caption(new QLabel(this), Tx("TForm1", "Байт принято:")), "Label3", 825, 10, 71, 13);
    Label2 = Place(new QLabel("0", this), "Label2", 904, 10, 9, 16);
    Label2->setFont(DesignFont(13, true));
    Colour(Label2, Qt::red);
    ToolsButton =
        Place(Caption(new QPushButton(this), Tx("TForm1", "Меню ▾")), "ToolsButton", 0, 5, 90, 20);
    Bind(ToolsButton, "toolTip",
         Tx("TForm1", "Все инструменты: сканирование, антенна, кабель и согласование, "
                      "файлы, вид (также правый щелчок по графику и клавиша Menu)"));
    // Never narrower than the row, the byte figure of the largest sweep included.
    setMinimumWidth(LayOutTopRow(*this) + 5);
    resize(std::max(width(), minimumWidth()), height());
    Strip = Place(new TrendStrip(this), "TrendStrip", 0, height() - TrendStrip::Height, width(),
                  TrendStrip::Height);
    Strip->hide();
    Panel = Place(new MarkerPanel(this), "MarkerPanel", 0, height(), width(), 0);
    Panel->hide();
    Com1 = new TApdComPort(ConfigFile, this);
    Com1->setObjectName("Com1");
    Com1->Chooser = ChoosePortDialog;

    // Enter presses the focused button, as Space does.
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5, ToolsButton})
        button->setAutoDefault(true);
    Session = new SweepSession(*Com1, this);
    Result = Session->Result();
    Live = std::make_unique<LiveDrawing>(*Chart1);
    // At most ten redraws a second; the last bytes are drawn within a tenth of a second.
    LiveTimer = new QTimer(this);
    LiveTimer->setSingleShot(true);
    LiveTimer->setInterval(LiveRedrawMs);
    Matching = new MatchingTool(*Session, *Chart1, this);
    Field = new FieldMode(
        *Session, Own,
        {[this] { return BandOf(*ComboBox1); },
         [this] { return MarkersJson(Chart1->MarkerReadings()); },
         // From the page: nobody at the window to read a notice.
         [this] { Session->Start(BandOf(*ComboBox1)); },
         [this](const std::string& band, qint64 shownMs) { return Book->Recent(band, shownMs); }},
        this);
    Files = new ChartFiles(*this);
    Markers = new MarkerTool(*this);
    Survey = new SurveyTool(*this);
    Book = new JournalTool(*this);
    Reports = new ReportTool(*this);
    Models = new ModelTool(*this);
    Tools = new ToolsMenu(*this);

    QWidget* order[] = {Button1,   Button2,   Chart1,  Button3, ComboBox1, CheckBox1,
                        CheckBox2, CheckBox3, Button4, Edit1,   Button5,   ToolsButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TForm1::WireEvents()
{
    auto on = [this](auto handler) { return Handler(this, handler); };
    connect(Button1, &QPushButton::clicked, this, on(&TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, on(&TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, on(&TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, on(&TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, on(&TForm1::Button5Click));
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        connect(box, &QCheckBox::clicked, this, on(&TForm1::CheckBoxClick));
    connect(ComboBox1, &QComboBox::editTextChanged, this, on(&TForm1::ComboBox1Change));
    connect(Com1, &TApdComPort::Trigger, this, on(&TForm1::Com1Trigger));
    connect(LiveTimer, &QTimer::timeout, this, on(&TForm1::LiveTimerTimer));
    // The session's signals: each view shows what it says.
    connect(Session, &SweepSession::Progress, this, [this](long long count) { ShowCount(count); });
    connect(Session, &SweepSession::Started, this, on(&TForm1::SweepStarted));
    connect(Session, &SweepSession::SweepEnded, this, on(&TForm1::SweepEnded));
    connect(Session, &SweepSession::Built, this, on(&TForm1::ShowBuild));
    connect(Session, &SweepSession::Cleared, this, on(&TForm1::BuildCleared));
    connect(Session, &SweepSession::TrendChanged, this, on(&TForm1::ShowTrend));
    connect(Session, &SweepSession::FeedlineChanged, this, on(&TForm1::RedrawArriving));
    connect(Session, &SweepSession::Failed, this, &TForm1::SessionFailed);
    // A box that says why sweeps do not come goes once they come again.
    connect(Session, &SweepSession::Started, this, &TForm1::CloseFailureBox);
    connect(Session, &SweepSession::TroubleChanged, this, [this] {
        if (Session->CurrentTrouble().Kind == TroubleKind::None)
            CloseFailureBox();
    });
    connect(ToolsButton, &QPushButton::clicked, this,
            [this] { Tools->PopupUnderButton(*ToolsButton); });
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_Menu), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { Tools->PopupUnderButton(*ToolsButton); });
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { Tools->PopupAtChart(position); });
    connect(Chart1, &TChart::MarkersChanged, this,
            [this] { Guarded([&] { Markers->Changed(); }); });
    connect(Chart1, &TChart::FileDropped, this,
            [this](const QString& path) { Guarded([&] { Files->OpenReference(path); }); });
    connect(Com1, &TApdComPort::Failed, this, on(&TForm1::Com1Failed));
    connect(Field, &FieldMode::RepeatWanted, this, on(&TForm1::SetRepeat));
    connect(Field, &FieldMode::Said, this, &TForm1::SayUnattended);
}

ShownQuantities TForm1::Shown() const
{
    return {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()};
}

void TForm1::FormCreate()
{
    DataFilePath = StartupDataFilePath();
    // The file is read once: the five keys and the window's own sections.
    const TIniFile ini(ConfigFile);
    const Settings settings = LoadSettings(ini);
    Own = LoadOwnSettings(ini);
    SettingsLoaded = true;
    CheckBox1->setChecked(settings.Swr);
    CheckBox2->setChecked(settings.Akt);
    CheckBox3->setChecked(settings.Reakt);
    Edit1->setText(QString::fromStdString(settings.Numb));
    ShowBand(*ComboBox1, QString::fromStdString(settings.Line));
    RestoreGeometry(*this, Own.Window.Place);
    Chart1->SetSwrAxis(Own.Chart.SwrAxis);
    Chart1->ShowBands(HamBands(Own.Chart.Region));
    Chart1->SetMarkers(Own.Markers.For(BandOf(*ComboBox1)));
    ShowMarkers();
    Session->ChangeBand(BandOf(*ComboBox1));
    Session->SetRepeat(Own.Sweep.Repeat);
    SetFeedline(Own.Feedline.Line, Own.Feedline.AntennaSide);
    ApplyPortNumber(*Com1, Edit1->text().toStdString());
    Tools->Sync(); // a key pressed before the menu is opened toggles from the settings
    Field->SetTone(Own.Sound.SwrTone);
    Book->Apply();
    // The page not opening is said; the window opens all the same.
    Guarded([&] { Field->ApplyRemote(); });
}

void TForm1::Button1Click()
{
    // With "Повторять сканирование" on, "Старт" begins a run of sweeps anew, without the notice.
    Session->Start(BandOf(*ComboBox1));
    // Nobody may be at the window to close it (a page open, the big read-out, the tone).
    if (Session->RunSweep() == 0 && !Field->Unattended())
        ShowInformation(
            tr("Идет сканирование. Дождитесь окончания приема-цифры в правом верхнем углу!"),
            &Notice);
    if (CloseWanted)
        close();
}

void TForm1::RequestClose()
{
    if (!Notice) {
        close();
        return;
    }
    CloseWanted = true;
    CloseNotice();
}

void TForm1::CloseNotice()
{
    if (Notice)
        Notice->done(QMessageBox::Ok);
}

void TForm1::SessionFailed(const QString& message)
{
    CloseNotice(); // the box that says why comes in its place
    if (Field->Unattended())
        SayUnattended(message);
    else
        ShowErrorBox(message, &FailureBox);
}

void TForm1::SayUnattended(const QString& text)
{
    Live->ShowDone([text] { return text; });
}

void TForm1::CloseFailureBox()
{
    if (FailureBox)
        FailureBox->done(QMessageBox::Ok);
}

void TForm1::SweepStarted(int run, long long dropped)
{
    StopLiveDrawing();
    // The rest of a sweep given up is said as that, however much of it comes after the start.
    auto heading = [run, dropped, session = Session] {
        QString text = run > 0 ? tr("Повтор: сканирование %1 · ").arg(run) : QString();
        const bool abandoned = session->DroppedAbandoned();
        const long long all = dropped + (abandoned ? session->AbandonedBytes() : 0);
        const int count = static_cast<int>(std::min<long long>(all, INT_MAX));
        if (all > 0)
            text = (abandoned ? tr("Прерванное сканирование отброшено: %n байт · ", nullptr, count)
                              : tr("%n байт после конца сканирования не вошли в него · ", nullptr,
                                   count)) +
                   text;
        return text;
    };
    Live->SetHeading(heading);
    if (Own.Chart.Live)
        Live->Begin(Session->ShownStore(), Shown(), run > 1);
    else if (run > 0 || dropped > 0)
        Live->ShowDone([heading] { return heading().chopped(3); });
    ShowMarkers(); // as the chart now stands
}

void TForm1::Com1Trigger()
{
    Session->BytesArrived();
    // Bytes after the sweep's end or loss are none of its drawing.
    if (Live->Active() && Session->Receiving() && !LiveTimer->isActive())
        LiveTimer->start();
}

void TForm1::LiveTimerTimer()
{
    Live->Update(Session->Received.ReceivedText, Com1->Waiting());
    if (!Chart1->Markers().empty())
        ShowMarkers();
}

void TForm1::SweepEnded(const SweepEnding& ending)
{
    CloseNotice();
    if (LiveTimer->isActive()) { // the last bytes drawn now, not over the line that says so
        LiveTimer->stop();
        LiveTimerTimer();
    }
    Live->ShowDone(
        [live = Live.get(), done = DoneText(ending.Reader, ending.Seconds, ending.Lost)] {
            return live->Heading() + done();
        });
}

void TForm1::SetRepeat(bool on)
{
    Own.Sweep.Repeat = on;
    Session->SetRepeat(on);
    Tools->Sync();
    Field->Refresh();
}

void TForm1::Chart1MeasureCable()
{
    if (!Cable) {
        Cable = new CableWindow(*Session, this);
        connect(Cable, &CableWindow::SweepWanted, this, Handler(this, &TForm1::Button1Click));
        // The chart then shows the antenna's end of the line just measured.
        connect(Cable, &CableWindow::Applied, this,
                [this](const Feedline& line) { Guarded([&] { SetFeedline(line, true); }); });
    }
    ShowToolWindow(*Cable);
}

void TForm1::SetLive(bool on)
{
    Own.Chart.Live = on;
}

void TForm1::StopLiveDrawing()
{
    LiveTimer->stop();
    Live->Stop();
}

void TForm1::ShowCount(int64_t count)
{
    Label2->setText(QString::number(count));
}

void TForm1::Com1Failed(const QString& message)
{
    Session->PortLost(message);
}

void TForm1::Button2Click()
{
    Session->Build();
}

void TForm1::ShowBuild(const std::shared_ptr<const SweepBuild>& build)
{
    StopLiveDrawing();
    Result = build;
    ClearAllSeries(*Chart1);
    PlotShown(build->Count);
    Chart1->ClearPredicted();
    PresentAnalysis();
}

void TForm1::BuildCleared()
{
    Result = Session->Result();
    Chart1->ClearPredicted();
}

void TForm1::RedrawArriving()
{
    // Everything drawn of the sweep arriving, at the end of the line now chosen.
    if (!Live->Active())
        return;
    // The last build's summary goes with it: its figures were of the other end.
    Live->Restart(Session->ShownStore(), Shown());
    Live->Update(Session->Received.ReceivedText, Com1->Waiting());
}

void TForm1::PresentAnalysis()
{
    Presented = Result;
    Chart1->ShowAnalysis(Result->Analysis, Shown(), SummaryLines(*Result));
    ShowTarget();
    Chart1->replot(QCustomPlot::rpQueuedReplot); // one redraw with whatever follows
    UpdateSmithChart();
    ShowMarkers();
}

void TForm1::ShowTarget()
{
    const Target target = TargetFor(Own, BandOf(*ComboBox1), Result->Analysis);
    Chart1->ShowTarget(target.KHz);
    Strip->SetTarget(target.KHz);
    Field->Refresh();
}

QString TForm1::SummaryLines(const SweepBuild& build) const
{
    const QString model = Models->SummaryLine();
    const QString more = SummaryMore(build, Own);
    return model.isEmpty() ? more : more.isEmpty() ? model : more + '\n' + model;
}

void TForm1::ModelChanged()
{
    if (Chart1->HasAnalysis() && Presented)
        Chart1->ShowAnalysis(Presented->Analysis, Shown(), SummaryLines(*Presented));
    if (Smith)
        Smith->ShowModel(Chart1->Model().Points());
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TForm1::UpdateSmithChart()
{
    if (!Smith)
        return;
    const SweepStore& store = Session->Store;
    Smith->ShowSweeps(Result->Current,
                      std::min(store.LastPointIndex + 1, store.CurrentSweep.FilledCount),
                      Result->Previous, Result->Analysis);
    Smith->ShowMarkers(Chart1->Markers(), Chart1->MarkerNumbers());
    Smith->ShowModel(Chart1->Model().Points());
}

void TForm1::ShowTrend()
{
    const SweepTrend& trend = Session->Trend();
    Strip->Show(trend);
    // One point is no trend yet.
    Strip->setHidden(trend.Points().size() < 2);
    LayOut();
}

void TForm1::Button3Click()
{
    SaveCurrentSweep(DataFilePath, Session->Store);
    ShowInformation(tr("Файл сохранен"));
}

void TForm1::Button4Click()
{
    ClearAllSeries(*Chart1);
    Chart1->Repaint();
    PlotShown(Session->Store.LastPointIndex + 1);
    Live->Redraw(Shown());
    Chart1->ShowReference(Shown());
    Chart1->ShowTraces(Shown());
    Chart1->ShowModel(Shown());
    if (!Live->Active())
        PresentAnalysis();
    Button4->setEnabled(false);
}

void TForm1::Button5Click()
{
    bool number = false;
    if (Edit1->text().trimmed().toInt(&number) == 0 && number) // port 0 anew: the list again
        Com1->ForgetChoice();
    ApplyPortNumber(*Com1, Edit1->text().toStdString());
}

void TForm1::CheckBoxClick()
{
    if (Session->Store.SweepCount > 0)
        Button4->setEnabled(true);
}

void TForm1::ComboBox1Change()
{
    StopLiveDrawing();
    ClearAllSeries(*Chart1);
    Chart1->Repaint();
    Session->ChangeBand(BandOf(*ComboBox1));
    Models->Remove(); // a model of another band says nothing here
    Chart1->ClearAnalysis();
    Chart1->ShowTarget(0);
    Strip->SetTarget(0);
    UpdateSmithChart();
    Chart1->SetMarkers(Own.Markers.For(BandOf(*ComboBox1)));
    ShowMarkers();
}

void TForm1::FormClose()
{
    // Settings that were never read are not the user's: the file stays as it is.
    if (!SettingsLoaded)
        return;
    Own.Feedline.Line = Session->Line();
    Own.Feedline.AntennaSide = Session->AntennaSide();
    Own.PortChoice.Device = Com1->NewChoice();
    Field->Close();
    StoreGeometry(*this, Own.Window.Place);
    if (Smith)
        StoreGeometry(*Smith, Own.Smith.Place);
    SaveSettings(ConfigFile,
                 {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                  Edit1->text().toStdString(), BandOf(*ComboBox1)},
                 &Own);
    // After the settings: rows that cannot be written keep the window open, never the settings
    // unwritten.
    if (Survey->Window)
        Survey->Window->KeepRows();
}

void TForm1::Chart1SetTarget(double cursorKHz)
{
    if (AskTarget(this, Own, BandOf(*ComboBox1), cursorKHz, Chart1->HasAnalysis()) &&
        Chart1->HasAnalysis())
        PresentAnalysis();
}

void TForm1::Chart1SetElement()
{
    if (AskElement(this, Own, BandOf(*ComboBox1), Result->Analysis) && Chart1->HasAnalysis())
        PresentAnalysis();
}

void TForm1::Chart1About()
{
    QMessageBox::about(this, tr("О программе"), AboutText(ConfigFile, DataFilePath));
}

void TForm1::Chart1ToggleSwrAxis()
{
    Own.Chart.SwrAxis = !Own.Chart.SwrAxis;
    Chart1->SetSwrAxis(Own.Chart.SwrAxis);
    if (Chart1->HasAnalysis()) // the guides follow the scale
        PresentAnalysis();
}

void TForm1::Chart1ShowSmith()
{
    if (!Smith) {
        Smith = new TSmithChart(this);
        RestoreGeometry(*Smith, Own.Smith.Place);
    }
    Result = Session->AsStored(); // as the store holds them now
    UpdateSmithChart();
    Smith->show();
    Smith->raise();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Settings that cannot be written are reported and the window stays open: a later close
    // tries again, and nothing the user set is lost without a word.
    // A second close in a row closes all the same: a file that can never be written must not
    // keep the window open for good.
    bool saved = false;
    Guarded([&] {
        FormClose();
        saved = true;
    });
    if (saved || CloseRefused)
        event->accept();
    else
        event->ignore();
    CloseRefused = !saved;
}

void TForm1::SetLanguage(Language language)
{
    Own.Window.Language = LanguageKey(language);
    UseLanguage(language);
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The texts made from figures, made again.
    SayBandsAnew(*ComboBox1);
    setMinimumWidth(LayOutTopRow(*this) + 5);
    // The summary of the build drawn: during the next sweep it is no longer the session's last.
    if (Chart1->HasAnalysis() && Presented)
        Chart1->ShowAnalysis(Presented->Analysis, Shown(), SummaryLines(*Presented));
    ShowMarkers();
    ShowTrend();
    Models->SayAnew();
    Live->SayAnew();
    Matching->SayAnew();
    Chart1->SetSideCaption(Own.Feedline.AntennaSide ? FeedlineCaption(Own.Feedline.Line)
                                                    : QString());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void TForm1::LayOut()
{
    ToolsButton->move(std::max(Label2->geometry().right() + 9, width() - ToolsButton->width() - 5),
                      ToolsButton->y());
    const int strip = Strip->isHidden() ? 0 : TrendStrip::Height;
    // The panel never takes more than a third of the window from the chart.
    const int panel = Panel->isHidden() ? 0 : std::min(Panel->Fit(), (height() - 32) / 3);
    const int chart = std::max(0, height() - 32 - strip - panel);
    Chart1->setGeometry(0, 32, width(), chart);
    Panel->setGeometry(0, 32 + chart, width(), panel);
    Strip->setGeometry(0, height() - strip, width(), strip);
}

void TForm1::ShowMarkers()
{
    const std::vector<TChart::MarkerReading> readings = Chart1->MarkerReadings();
    Panel->Show(readings);
    const bool hidden = readings.empty() || !Own.Chart.MarkerPanel;
    if (hidden != Panel->isHidden() || (!hidden && Panel->height() != Panel->Fit())) {
        Panel->setHidden(hidden);
        LayOut();
    }
    if (Smith)
        Smith->ShowMarkers(Chart1->Markers(), Chart1->MarkerNumbers());
    Field->Refresh();
}

void TForm1::PlotShown(int n)
{
    if (Result->AntennaSide)
        PlotShownSweeps(*Chart1, Session->Store, Result->Current, Result->Previous, n, Shown());
    else
        PlotSweeps(*Chart1, Session->Store, n, Shown());
}

void TForm1::Chart1Feedline()
{
    FeedlineDialog dialog(Own.Feedline.Line, Own.Feedline.AntennaSide, this);
    if (dialog.exec() == QDialog::Accepted)
        SetFeedline(dialog.Line(), dialog.AntennaSide->isChecked());
}

void TForm1::SetFeedline(const Feedline& line, bool antennaSide)
{
    Own.Feedline.Line = line;
    Own.Feedline.AntennaSide = antennaSide;
    Chart1->SetSideCaption(antennaSide ? FeedlineCaption(line) : QString());
    if (antennaSide)
        Live->SetPointView(
            [line](SweepPoint* points, int n) { MoveToAntennaSide(line, points, n); });
    else
        Live->SetPointView({});
    // The session redraws a sweep arriving and gives a built one anew at this end.
    Session->SetFeedline(line, antennaSide);
}

void TForm1::Chart1ShowMatching()
{
    Matching->Show();
}

void TForm1::Chart1Survey()
{
    Survey->Show();
}

void TForm1::Chart1SetRegion(int region)
{
    Own.Chart.Region = region;
    if (Survey->Window)
        Survey->Window->Region = region;
    Chart1->ShowBands(HamBands(region));
    if (Chart1->HasAnalysis())
        PresentAnalysis();
}
