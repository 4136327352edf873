// The main window: its controls and the steps of each handler.
#include "Unit1.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "BandPlan.h"
#include "Behaviour.h"
#include "DataExport.h"
#include "Dialogs.h"
#include "Failure.h"
#include "FeedlineDialog.h"
#include "LiveDrawing.h"
#include "MarkerPanel.h"
#include "MatchWindow.h"
#include "Settings.h"
#include "SmithChart.h"
#include "SurveyWindow.h"
#include "SweepFileOps.h"
#include "SweepParser.h"
#include "TApdComPort.h"
#include "TChart.h"
#include "TrendStrip.h"

namespace {

// The live drawing redraws at most this often.
constexpr int LiveRedrawMs = 100;

const QColor HotLight(0, 102, 204);
const QColor Green(0, 128, 0);

QFont DesignFont(int pixelSize, bool bold)
{
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif); // the fallback where the face is missing
    // The fallback faces are wider than the design's; narrowed, the captions fit their places.
    font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

template <class W> W* Place(W* widget, const char* name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

void Colour(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, int x, int w,
                        const QColor& color)
{
    auto* box = Place(new QCheckBox(caption, parent), name, x, 10, w, 17);
    box->setChecked(true);
    box->setFont(DesignFont(13, true));
    Colour(box, color);
    return box;
}

// A tool window shown the first time over the chart's right-hand side, where the summary and
// the curves' start stay in sight; after that where the user left it.
void ShowToolWindow(QWidget& tool)
{
    if (!tool.isVisible() && !tool.property("placed").toBool()) {
        const QRect main = tool.parentWidget()->window()->frameGeometry();
        tool.move(std::max(main.left(), main.right() - tool.width() - 24), main.top() + 90);
        tool.setProperty("placed", true);
    }
    tool.show();
    tool.raise();
}

// A slot running a handler; what fails in it goes to the error box.
auto Handler(TForm1* form, void (TForm1::*handler)())
{
    return [form, handler] { Guarded([=] { (form->*handler)(); }); };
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
    return {Session->Store, Session->Received,
            DataFilePath,   Own,
            Smith,          &Session->End.SilenceTimer(),
            ConfigFile,     Session->Trend(),
            Matcher,        Surveyor};
}

void TForm1::CreateControls()
{
    setObjectName("Form1");
    setWindowTitle("Tavrik");
    setFont(DesignFont(11, false));
    move(64, 18);
    resize(1017, 665);

    Button1 = Place(new QPushButton("Старт", this), "Button1", 5, 5, 52, 20);
    Button2 = Place(new QPushButton("График", this), "Button2", 61, 5, 52, 20);
    Chart1 = Place(new TChart(this), "Chart1", 0, 32, 1017, 633);
    Chart1->setFocusPolicy(Qt::StrongFocus);
    Button3 = Place(new QPushButton("В файл", this), "Button3", 117, 5, 60, 20);
    ComboBox1 = Place(new QComboBox(this), "ComboBox1", 181, 5, 81, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const BandCommand& band : BandCommands)
        ComboBox1->addItem(QString::fromUtf8(band.Label));
    ComboBox1->setCurrentIndex(0);
    TakeWheelOnlyWithFocus(ComboBox1);
    CheckBox1 = MakeCheckBox(this, "CheckBox1", "KCB", 272, 51, HotLight);
    CheckBox2 = MakeCheckBox(this, "CheckBox2", "Активное", 332, 96, Qt::red);
    CheckBox3 = MakeCheckBox(this, "CheckBox3", "Реактивное", 437, 111, Green);
    Button4 = Place(new QPushButton("Перерисовать", this), "Button4", 554, 5, 86, 20);
    Button4->setEnabled(false);
    Label4 = Place(new QLabel("№ COM-порта:", this), "Label4", 649, 10, 73, 13);
    Edit1 = Place(new QLineEdit("2", this), "Edit1", 725, 5, 36, 21);
    Button5 = Place(new QPushButton("Измен.", this), "Button5", 765, 5, 56, 20);
    Label3 = Place(new QLabel("Байт принято:", this), "Label3", 825, 10, 71, 13);
    // Labels size themselves to their text, so the fallback face is never cut off.
    Label4->adjustSize();
    Label3->adjustSize();
    Label2 = Place(new QLabel("0", this), "Label2", 904, 10, 9, 16);
    Label2->setFont(DesignFont(13, true));
    Label2->setMinimumWidth(9);
    Label2->adjustSize();
    Colour(Label2, Qt::red);
    // Never narrower than the row of controls, the byte figure of the largest sweep included.
    setMinimumWidth(Label2->x() + Label2->fontMetrics().horizontalAdvance("0000000") + 5);
    Strip = Place(new TrendStrip(this), "TrendStrip", 0, height() - TrendStrip::Height, width(),
                  TrendStrip::Height);
    Strip->hide();
    Panel = Place(new MarkerPanel(this), "MarkerPanel", 0, height(), width(), 0);
    Panel->hide();
    Com1 = new TApdComPort(ConfigFile, this);
    Com1->setObjectName("Com1");
    Com1->Chooser = ChoosePortDialog;

    // Enter presses the focused button, as Space does.
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5})
        button->setAutoDefault(true);
    Session = new SweepSession(*Com1, this);
    Result = Session->Result();
    Live = std::make_unique<LiveDrawing>(*Chart1);
    // At most ten redraws a second; the last bytes are drawn within a tenth of a second.
    LiveTimer = new QTimer(this);
    LiveTimer->setSingleShot(true);
    LiveTimer->setInterval(LiveRedrawMs);

    QWidget* order[] = {Button1,   Button2,   Chart1,  Button3, ComboBox1, CheckBox1,
                        CheckBox2, CheckBox3, Button4, Edit1,   Button5};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TForm1::WireEvents()
{
    auto on = [this](void (TForm1::*handler)()) { return Handler(this, handler); };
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
    connect(Session, &SweepSession::Started, this,
            [this](int run, long long dropped) { Guarded([&] { SweepStarted(run, dropped); }); });
    connect(Session, &SweepSession::SweepEnded, this,
            [this](const SweepEnding& ending) { Guarded([&] { SweepEnded(ending); }); });
    connect(Session, &SweepSession::Built, this,
            [this](const std::shared_ptr<const SweepBuild>& build) {
                Guarded([&] { ShowBuild(build); });
            });
    connect(Session, &SweepSession::Cleared, this, on(&TForm1::BuildCleared));
    connect(Session, &SweepSession::TrendChanged, this, on(&TForm1::ShowTrend));
    connect(Session, &SweepSession::FeedlineChanged, this, on(&TForm1::RedrawArriving));
    connect(Session, &SweepSession::Failed, this, [this](const QString& message) {
        Guarded([&] { throw Failure(message.toStdString()); });
    });
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { Guarded([&] { Chart1ContextMenu(position); }); });
    connect(Chart1, &TChart::MarkersChanged, this, on(&TForm1::Chart1MarkersChanged));
    connect(Chart1, &TChart::FileDropped, this,
            [this](const QString& path) { Guarded([&] { OpenReference(path); }); });
    connect(Com1, &TApdComPort::Failed, this,
            [this](const QString& message) { Guarded([&] { Com1Failed(message); }); });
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
    Chart1->SetMarkers(Own.Markers.For(ComboBox1->currentText().toStdString()));
    ShowMarkers();
    Session->ChangeBand(ComboBox1->currentText().toStdString());
    Session->SetRepeat(Own.Sweep.Repeat);
    SetFeedline(Own.Feedline.Line, Own.Feedline.AntennaSide);
    ApplyPortNumber(*Com1, Edit1->text().toStdString());
}

void TForm1::Button1Click()
{
    // With "Повторять сканирование" on, "Старт" begins a run of sweeps anew, without the notice.
    Session->Start(ComboBox1->currentText().toStdString());
    if (Session->RunSweep() == 0)
        ShowInformation(
            "Идет сканирование. Дождитесь окончания приема-цифры в правом верхнем углу!");
}

void TForm1::SweepStarted(int run, long long dropped)
{
    StopLiveDrawing();
    QString heading = run > 0 ? QString("Повтор: сканирование %1 · ").arg(run) : QString();
    if (dropped > 0)
        heading =
            QString("%1 байт после конца сканирования не вошли в него · ").arg(dropped) + heading;
    Live->SetHeading(heading);
    if (Own.Chart.Live)
        Live->Begin(Session->ShownStore(), Shown(), run > 1);
    else if (run > 0 || dropped > 0)
        Live->ShowDone(heading.chopped(3));
    ShowMarkers(); // as the chart now stands
}

void TForm1::Com1Trigger()
{
    Session->BytesArrived();
    if (Live->Active() && !LiveTimer->isActive())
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
    Live->ShowDone(Live->Heading() + DoneText(ending.Reader, ending.Seconds));
}

void TForm1::SetRepeat(bool on)
{
    Own.Sweep.Repeat = on;
    Session->SetRepeat(on);
}

void TForm1::StopLiveDrawing()
{
    LiveTimer->stop();
    Live->Stop();
}

void TForm1::ShowCount(int64_t count)
{
    Label2->setText(QString::number(count));
    Label2->adjustSize();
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
    UpdateMatching();
}

void TForm1::BuildCleared()
{
    Result = Session->Result();
    Chart1->ClearPredicted();
    UpdateMatching();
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

namespace {

// Points whose antenna end has R below 0, and why.
QString NegativeAtAntennaText(const SweepBuild& build)
{
    const QString head = QString("На антенне R < 0: %1 из %2 — ")
                             .arg(PointCount(build.NegativeAtAntenna))
                             .arg(build.Current.size());
    const QString line = "потери кабеля больше измеренного рассогласования, проверьте кабель и "
                         "длину";
    const QString limit = "показания анализатора на пределе поля (КСВ 9.99, R 9999, X −99 или 999)";
    if (build.NegativeAtFieldLimit == build.NegativeAtAntenna)
        return head + limit;
    if (build.NegativeAtFieldLimit == 0)
        return head + line;
    return head + line + QString("\n  из них %1 — ").arg(build.NegativeAtFieldLimit) + limit;
}

} // namespace

void TForm1::PresentAnalysis()
{
    // The target: the band's own, or the middle of the ham band the antenna is nearest.
    const std::string band = ComboBox1->currentText().toStdString();
    const double target = Own.Targets.For(band);
    const SweepAnalysis& analysis = Result->Analysis;
    QStringList more{
        CutText(AdviceFor(analysis,
                          target > 0 ? target : DefaultTargetKHz(analysis, Own.Chart.Region),
                          Own.Elements.For(band))),
        CoverageText(CoverageOf(analysis, Own.Chart.Region))};
    if (Result->AntennaSide && Result->NegativeAtAntenna > 0)
        more << NegativeAtAntennaText(*Result);
    more.removeAll(QString());
    Chart1->ShowAnalysis(analysis, Shown(), more.join('\n'));
    Chart1->replot(QCustomPlot::rpQueuedReplot); // one redraw with whatever follows
    UpdateSmithChart();
    ShowMarkers();
}

void TForm1::UpdateSmithChart()
{
    if (!Smith)
        return;
    const SweepStore& store = Session->Store;
    const int count = std::min(store.LastPointIndex + 1, store.CurrentSweep.FilledCount);
    const std::vector<AnalysisPoint>& current = Result->Current;
    // Each sweep up to its own filled slots, as the chart plots them.
    Smith->ShowSweeps(std::vector<AnalysisPoint>(
                          current.begin(),
                          current.begin() + std::min<size_t>(std::max(0, count), current.size())),
                      Result->Previous, Result->Analysis);
    Smith->ShowMarkers(Chart1->Markers());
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
    ShowInformation("Файл сохранен");
}

void TForm1::Button4Click()
{
    ClearAllSeries(*Chart1);
    Chart1->Repaint();
    PlotShown(Session->Store.LastPointIndex + 1);
    Live->Redraw(Shown());
    Chart1->ShowReference(Shown());
    if (!Live->Active())
        PresentAnalysis();
    Button4->setEnabled(false);
}

void TForm1::Button5Click()
{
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
    Session->ChangeBand(ComboBox1->currentText().toStdString());
    Chart1->ClearAnalysis();
    UpdateSmithChart();
    Chart1->SetMarkers(Own.Markers.For(ComboBox1->currentText().toStdString()));
    ShowMarkers();
}

void TForm1::FormClose()
{
    // Settings that were never read are not the user's: the file stays as it is.
    if (!SettingsLoaded)
        return;
    Own.Feedline.Line = Session->Line();
    Own.Feedline.AntennaSide = Session->AntennaSide();
    StoreGeometry(*this, Own.Window.Place);
    if (Smith)
        StoreGeometry(*Smith, Own.Smith.Place);
    SaveSettings(ConfigFile,
                 {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                  Edit1->text().toStdString(), ComboBox1->currentText().toStdString()},
                 &Own);
}

void TForm1::Chart1ContextMenu(const QPoint& position)
{
    QMenu menu(this);
    menu.setObjectName("Chart1Menu");
    connect(menu.addAction("Копировать изображение"), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1CopyImage));
    connect(menu.addAction("Сохранить изображение в PNG..."), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1SaveImage));
    menu.addSeparator();
    connect(menu.addAction("Сохранить сканирование как..."), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1SaveSweep));
    connect(menu.addAction("Открыть опорную кривую..."), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1OpenReference));
    QAction* remove = menu.addAction("Убрать опорную кривую");
    remove->setEnabled(Chart1->HasReference());
    connect(remove, &QAction::triggered, this, Handler(this, &TForm1::Chart1RemoveReference));
    menu.addSeparator();
    QAction* swrAxis = menu.addAction("КСВ на отдельной оси");
    swrAxis->setCheckable(true);
    swrAxis->setChecked(Own.Chart.SwrAxis);
    connect(swrAxis, &QAction::toggled, this, Handler(this, &TForm1::Chart1ToggleSwrAxis));
    connect(menu.addAction("Диаграмма Смита"), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1ShowSmith));
    connect(menu.addAction("Кабель..."), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1Feedline));
    connect(menu.addAction("Согласование..."), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1ShowMatching));
    connect(menu.addAction("Обзор диапазонов..."), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1Survey));
    QAction* live = menu.addAction("Рисовать во время приема");
    live->setObjectName("LiveSwitch");
    live->setCheckable(true);
    live->setChecked(Own.Chart.Live);
    connect(live, &QAction::toggled, this, [this](bool on) { Own.Chart.Live = on; });
    const double cursorKHz = Chart1->xAxis->pixelToCoord(position.x());
    connect(menu.addAction("Целевая частота..."), &QAction::triggered, this,
            [this, cursorKHz] { Guarded([&] { Chart1SetTarget(cursorKHz); }); });
    connect(menu.addAction("Длина элемента..."), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1SetElement));
    menu.addSeparator();
    connect(menu.addAction("Поставить маркер"), &QAction::triggered, this,
            [this, cursorKHz] { Guarded([&] { Chart1PlaceMarker(std::round(cursorKHz)); }); });
    connect(menu.addAction("Маркер на минимум КСВ"), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1MarkerAtMinimum));
    connect(menu.addAction("Маркер на резонанс"), &QAction::triggered, this,
            [this, cursorKHz] { Guarded([&] { Chart1MarkerAtResonance(cursorKHz); }); });
    if (const int near = Chart1->MarkerNear(position); near >= 0)
        connect(menu.addAction(QString("Убрать маркер %1").arg(near + 1)), &QAction::triggered,
                this, [this, near] { Guarded([&] { Chart1RemoveMarker(near); }); });
    QAction* removeAll = menu.addAction("Убрать все маркеры");
    removeAll->setEnabled(!Chart1->Markers().empty());
    connect(removeAll, &QAction::triggered, this, Handler(this, &TForm1::Chart1RemoveMarkers));
    QAction* panel = menu.addAction("Панель маркеров");
    panel->setCheckable(true);
    panel->setChecked(Own.Chart.MarkerPanel);
    connect(panel, &QAction::triggered, this, Handler(this, &TForm1::Chart1ToggleMarkerPanel));
    QMenu* plan = menu.addMenu("План диапазонов");
    plan->setObjectName("RegionMenu");
    const char* regions[] = {"Район 1 (Европа, Африка, Ближний Восток)", "Район 2 (Америка)",
                             "Район 3 (Азия, Океания)"};
    auto* group = new QActionGroup(plan);
    for (int region = 1; region <= 3; ++region) {
        QAction* choice = plan->addAction(regions[region - 1]);
        choice->setCheckable(true);
        choice->setChecked(Own.Chart.Region == region);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this,
                [this, region] { Guarded([&] { Chart1SetRegion(region); }); });
    }
    menu.addSeparator();
    QAction* repeat = menu.addAction("Повторять сканирование");
    repeat->setObjectName("RepeatSwitch");
    repeat->setCheckable(true);
    repeat->setChecked(Own.Sweep.Repeat);
    connect(repeat, &QAction::toggled, this, [this](bool on) { SetRepeat(on); });
    menu.addSeparator();
    connect(menu.addAction("О программе"), &QAction::triggered, this,
            Handler(this, &TForm1::Chart1About));
    menu.exec(Chart1->mapToGlobal(position));
}

void TForm1::Chart1SetTarget(double cursorKHz)
{
    // Offered: the band's target; the frequency under the cursor on a built sweep; else the
    // centre of the ham band the band list names.
    const std::string band = ComboBox1->currentText().toStdString();
    double offered = Own.Targets.For(band);
    if (offered <= 0 && Chart1->HasAnalysis())
        offered = std::round(cursorKHz);
    for (const HamBand& ham : HamBands(Own.Chart.Region))
        if (offered <= 0 && ham.Name == band)
            offered = (ham.FromKHz + ham.ToKHz) / 2;
    AskPerBand(Own.Targets, "Целевая частота", "Частота, на которую настраивается антенна, кГц:",
               offered > 0 ? offered : std::round(cursorKHz), 1);
}

void TForm1::Chart1SetElement()
{
    // Offered: the band's length, or a half wave in free space at the target.
    const std::string band = ComboBox1->currentText().toStdString();
    double target = Own.Targets.For(band);
    if (target <= 0 && Result->Analysis.Points > 0)
        target = DefaultTargetKHz(Result->Analysis, Own.Chart.Region);
    const double length = Own.Elements.For(band);
    AskPerBand(Own.Elements, "Длина элемента",
               "Длина резонансного элемента для этого диапазона, м:",
               length > 0   ? length
               : target > 0 ? std::round(299792.458 / (2 * target) * 100) / 100
                            : 1.0,
               3);
}

void TForm1::AskPerBand(PerBandSection& section, const QString& title, const QString& label,
                        double offered, int decimals)
{
    bool ok = false;
    const double value = QInputDialog::getDouble(
        this, title, label, offered, std::pow(10.0, -decimals), section.Most - 1, decimals, &ok);
    if (!ok)
        return;
    section.Set(ComboBox1->currentText().toStdString(), value);
    if (Chart1->HasAnalysis())
        PresentAnalysis();
}

void TForm1::Chart1About()
{
    QMessageBox::about(this, "О программе", AboutText(ConfigFile, DataFilePath));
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

void TForm1::Chart1SaveSweep()
{
    RequireBuiltSweep(Session->Store); // said before a file is chosen, not after
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, "Сохранить сканирование",
        SuggestedPath(Own.Files.Folder, ComboBox1->currentText(), QDateTime::currentDateTime(),
                      "s1p"),
        "Touchstone (*.s1p);;CSV (*.csv);;Текст, как \"В файл\" (*.txt)", &filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) // the format the chosen filter names
        path += filter.contains(".csv") ? ".csv" : filter.contains(".txt") ? ".txt" : ".s1p";
    RememberFolder(path);
    SaveSweepAs(path.toStdString(), Session->Store);
}

void TForm1::Chart1OpenReference()
{
    const QString path =
        QFileDialog::getOpenFileName(this, "Открыть опорную кривую", StartFolder(Own.Files.Folder),
                                     "Сканирования (*.s1p *.csv *.txt);;Все файлы (*)");
    if (!path.isEmpty())
        OpenReference(path);
}

void TForm1::OpenReference(const QString& path)
{
    RememberFolder(path);
    Chart1->SetReference(ReferenceFromFile(path.toStdString()), Shown());
    ShowMarkers();
}

void TForm1::Chart1RemoveReference()
{
    Chart1->ClearReference();
    ShowMarkers();
}

void TForm1::RememberFolder(const QString& path)
{
    Own.Files.Folder = QFileInfo(path).absolutePath().toStdString();
}

QString TForm1::Caption() const
{
    return PictureCaption(
        ComboBox1->currentText(), QDateTime::currentDateTime(),
        Chart1->Series(4).Count() + Chart1->Series(5).Count() + Chart1->Series(6).Count() > 0);
}

void TForm1::Chart1CopyImage()
{
    CopyChartImage(*Chart1, Caption());
}

void TForm1::Chart1SaveImage()
{
    const QString path =
        QFileDialog::getSaveFileName(this, "Сохранить изображение",
                                     SuggestedPath(Own.Files.Folder, ComboBox1->currentText(),
                                                   QDateTime::currentDateTime(), "png"),
                                     "PNG (*.png)");
    if (path.isEmpty())
        return;
    RememberFolder(path);
    SaveChartImage(*Chart1, path.toStdString(), Caption());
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

void ShowBand(QComboBox& list, const QString& text)
{
    // The list's position follows a text that is one of its labels, so the arrow keys move on
    // from the band shown.
    const int index = list.findText(text, Qt::MatchExactly);
    if (index >= 0)
        list.setCurrentIndex(index);
    list.setEditText(text);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void TForm1::LayOut()
{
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
        Smith->ShowMarkers(Chart1->Markers());
}

void TForm1::Chart1MarkersChanged()
{
    Own.Markers.Set(ComboBox1->currentText().toStdString(), Chart1->Markers());
    ShowMarkers();
    if (Matcher && Matcher->isVisible()) // the markers it offers
        UpdateMatching();
}

void TForm1::Chart1PlaceMarker(double khz)
{
    if (!Chart1->AddMarker(khz))
        throw Failure("Маркеров может быть не больше " + std::to_string(TChart::MostMarkers) +
                      ": уберите один, чтобы поставить новый");
}

void TForm1::Chart1MarkerAtMinimum()
{
    const SweepAnalysis& analysis = Result->Analysis;
    if (analysis.MinimumIndex < 0)
        throw Failure("Минимума КСВ пока нет: постройте график сканирования");
    Chart1PlaceMarker(analysis.MinimumKHz);
}

void TForm1::Chart1MarkerAtResonance(double cursorKHz)
{
    const SweepAnalysis& analysis = Result->Analysis;
    if (analysis.ResonancesKHz.empty())
        throw Failure(analysis.MinimumIndex < 0
                          ? "Резонанса пока нет: постройте график сканирования"
                          : "В этом сканировании резонанса нет");
    double nearest = analysis.ResonancesKHz.front();
    for (double f : analysis.ResonancesKHz)
        if (std::abs(f - cursorKHz) < std::abs(nearest - cursorKHz))
            nearest = f;
    Chart1PlaceMarker(nearest);
}

void TForm1::Chart1RemoveMarker(int index)
{
    Chart1->RemoveMarker(index);
}

void TForm1::Chart1RemoveMarkers()
{
    Chart1->SetMarkers({});
    Chart1MarkersChanged();
}

void TForm1::Chart1ToggleMarkerPanel()
{
    Own.Chart.MarkerPanel = !Own.Chart.MarkerPanel;
    ShowMarkers();
}

void TForm1::PlotShown(int n)
{
    const SweepStore& store = Session->Store;
    if (!Result->AntennaSide) {
        PlotSweeps(*Chart1, store, n, Shown());
        return;
    }
    // The curves draw whole ohms; the read-out and the markers take the unrounded values.
    SweepStore drawn;
    drawn.CurrentSweep = DrawnArray(Result->Current);
    drawn.PreviousSweep = DrawnArray(Result->Previous);
    drawn.SweepCount = store.SweepCount;
    drawn.LastPointIndex = store.LastPointIndex;
    PlotSweeps(*Chart1, drawn, n, Shown());
    Chart1->KeepExactPoints(0, Result->Current);
    if (store.SweepCount > 1)
        Chart1->KeepExactPoints(1, Result->Previous);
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
    if (!Matcher) {
        Matcher = new MatchWindow(this);
        connect(Matcher, &MatchWindow::FrequencyChosen, this,
                [this](double khz) { Guarded([&] { MatchAt(khz); }); });
        connect(Matcher, &MatchWindow::NetworkChosen, this,
                [this](int index) { Guarded([&] { MatchChosen(index); }); });
        connect(Matcher, &MatchWindow::Closed, this, [this] { Chart1->ClearPredicted(); });
    }
    ShowToolWindow(*Matcher);
    UpdateMatching();
}

void TForm1::UpdateMatching()
{
    if (!Matcher)
        return;
    Match = SweepMatch();
    const SweepAnalysis& analysis = Result->Analysis;
    if (analysis.Points == 0) {
        Matcher->ShowNothing("Постройте график сканирования: цепь рассчитывается по нему.");
        return;
    }
    // Offered: the markers, the resonances, the lowest SWR.
    std::vector<std::pair<QString, double>> choices;
    for (size_t i = 0; i < Chart1->Markers().size(); ++i) {
        const double khz = Chart1->Markers()[i];
        if (khz >= analysis.StartKHz && khz <= analysis.StopKHz)
            choices.push_back({QString("маркер %1").arg(i + 1), khz});
    }
    for (double khz : analysis.ResonancesKHz)
        choices.push_back({"резонанс", khz});
    choices.push_back({"минимум КСВ", analysis.MinimumKHz});
    Matcher->SetChoices(choices, analysis.StartKHz, analysis.StopKHz);
    MatchAt(Matcher->FrequencyKHz());
}

void TForm1::MatchAt(double khz)
{
    Chart1->ClearPredicted();
    Match = SweepMatch();
    Matcher->ShowNothing(QString());
    if (Result->Analysis.Points == 0)
        return; // a sweep under way: nothing built to match
    const std::vector<AnalysisPoint>& points = Result->Current;
    // A load that no network matches is a reading like any other, said in the window.
    if (const ValuesAt load = InterpolateAt(points, khz); load.Inside && !(load.R > 0)) {
        Matcher->ShowNothing(QString("%1 кГц: R = %2 Ом — без активного сопротивления нагрузку "
                                     "L-цепью не согласовать.")
                                 .arg(khz, 0, 'f', 1)
                                 .arg(load.R, 0, 'f', 1));
        return;
    }
    Match = MatchSweep(points, khz);
    Matcher->ShowMatch(Match, Result->AntennaSide ? "на антенне" : "на входе анализатора");
}

void TForm1::MatchChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(Match.Networks.size()))
        return;
    const std::vector<AnalysisPoint>& points = Result->Current;
    std::vector<double> khz;
    khz.reserve(points.size());
    for (const AnalysisPoint& p : points)
        khz.push_back(p.KHz);
    Chart1->ShowPredicted(khz, MatchedSwr(points, Match.Networks[static_cast<size_t>(index)]));
}

void TForm1::Chart1Survey()
{
    if (!Surveyor) {
        Surveyor = new SurveyWindow(*Session, Own.Survey, Own.Chart.Region, Own.Files.Folder, this);
        connect(Surveyor, &SurveyWindow::Busy, this,
                [this](bool busy) { Guarded([&] { SurveyBusy(busy); }); });
        connect(Surveyor, &SurveyWindow::BandWanted, this,
                [this](const QString& label, const std::string& text) {
                    Guarded([&] { ShowSurveyBand(label, text); });
                });
    }
    ShowToolWindow(*Surveyor);
}

void TForm1::SurveyBusy(bool busy)
{
    if (busy)
        StopLiveDrawing();
    // "График" would take the survey's bytes from the port, "Измен." the port itself.
    for (QWidget* control : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                             static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Button5),
                             static_cast<QWidget*>(Edit1)})
        control->setEnabled(!busy);
}

void TForm1::ShowSurveyBand(const QString& label, const std::string& text)
{
    if (Session->Survey.Running())
        throw Failure("Идет обзор диапазонов: дождитесь его конца и щелкните строку снова");
    ShowBand(*ComboBox1, label); // a band change: the sweeps before go
    Session->BuildText(text);
}

void TForm1::Chart1SetRegion(int region)
{
    Own.Chart.Region = region;
    Chart1->ShowBands(HamBands(region));
    if (Chart1->HasAnalysis())
        PresentAnalysis();
}
