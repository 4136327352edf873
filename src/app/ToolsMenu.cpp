#include "ToolsMenu.h"

#include <QActionGroup>
#include <QCursor>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "Dialogs.h"
#include "FieldMode.h"
#include "TChart.h"
#include "Unit1.h"

ToolsMenu::ToolsMenu(TForm1& form) : QMenu(&form), form_(form)
{
    setObjectName("ToolsMenu");
    // Opened at the chart, the point clicked comes first: a marker there, or the one there
    // removed.
    MarkerHere = addAction("Поставить маркер здесь");
    connect(MarkerHere, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Chart1PlaceMarker(std::round(CursorKHz())); }); });
    RemoveMarker = addAction("Убрать маркер");
    connect(RemoveMarker, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Chart1RemoveMarker(nearMarker_); }); });
    HereEnd = addSeparator();
    Scanning = addMenu("Сканирование");
    Start = Add(Scanning, "Старт", &TForm1::Button1Click, Qt::Key_F5);
    Build = Add(Scanning, "График", &TForm1::Button2Click, Qt::Key_F6);
    Scanning->addSeparator();
    Repeat = Add(Scanning, "Повторять сканирование", nullptr, QKeySequence("Ctrl+R"));
    Repeat->setObjectName("RepeatSwitch");
    Repeat->setCheckable(true);
    connect(Repeat, &QAction::triggered, this, [this](bool on) { form_.SetRepeat(on); });
    Live = Add(Scanning, "Рисовать во время приема", nullptr);
    Live->setObjectName("LiveSwitch");
    Live->setCheckable(true);
    connect(Live, &QAction::triggered, this, [this](bool on) { form_.SetLive(on); });
    Survey = Add(Scanning, "Обзор диапазонов...", &TForm1::Chart1Survey);

    Antenna = addMenu("Антенна");
    Target = Add(Antenna, "Целевая частота...", nullptr);
    connect(Target, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Chart1SetTarget(CursorKHz()); }); });
    Element = Add(Antenna, "Длина элемента...", &TForm1::Chart1SetElement);
    Antenna->addSeparator();
    PlaceMarker = Add(Antenna, "Поставить маркер", nullptr, QKeySequence("Ctrl+M"));
    connect(PlaceMarker, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Chart1PlaceMarker(std::round(CursorKHz())); }); });
    MarkerAtMinimum = Add(Antenna, "Маркер на минимум КСВ", &TForm1::Chart1MarkerAtMinimum);
    MarkerAtResonance = Add(Antenna, "Маркер на резонанс", nullptr);
    connect(MarkerAtResonance, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Chart1MarkerAtResonance(CursorKHz()); }); });
    RemoveMarkers = Add(Antenna, "Убрать все маркеры", &TForm1::Chart1RemoveMarkers);
    MarkerPanel = Add(Antenna, "Панель маркеров", &TForm1::Chart1ToggleMarkerPanel);
    MarkerPanel->setCheckable(true);

    LineAndMatching = addMenu("Кабель и согласование");
    Feedline = Add(LineAndMatching, "Кабель...", &TForm1::Chart1Feedline, QKeySequence("Ctrl+K"));
    MeasureCable = Add(LineAndMatching, "Кабель: измерить...", &TForm1::Chart1MeasureCable);
    Matching = Add(LineAndMatching, "Согласование...", &TForm1::Chart1ShowMatching,
                   QKeySequence("Ctrl+T"));

    Field = addMenu("У антенны");
    // Views of the session of their own: the form only holds them.
    Phone = Add(Field, "Телефон...", nullptr);
    connect(Phone, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Field->ShowPhone(&form_); }); });
    Big = Add(Field, "Крупно", nullptr, Qt::Key_F11);
    connect(Big, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Field->ToggleBig(&form_); }); });
    Tone = Add(Field, "Звук КСВ", nullptr);
    Tone->setObjectName("ToneSwitch");
    Tone->setCheckable(true);
    connect(Tone, &QAction::triggered, this, [this](bool on) { form_.Field->SetTone(on); });

    Files = addMenu("Файлы");
    SaveSweep =
        Add(Files, "Сохранить сканирование как...", &TForm1::Chart1SaveSweep, QKeySequence::Save);
    OpenReference =
        Add(Files, "Открыть опорную кривую...", &TForm1::Chart1OpenReference, QKeySequence::Open);
    RemoveReference = Add(Files, "Убрать опорную кривую", &TForm1::Chart1RemoveReference);
    Files->addSeparator();
    CopyImage = Add(Files, "Копировать изображение", &TForm1::Chart1CopyImage);
    SaveImage = Add(Files, "Сохранить изображение в PNG...", &TForm1::Chart1SaveImage);

    View = addMenu("Вид");
    SwrAxis = Add(View, "КСВ на отдельной оси", &TForm1::Chart1ToggleSwrAxis);
    SwrAxis->setCheckable(true);
    Smith = Add(View, "Диаграмма Смита", &TForm1::Chart1ShowSmith);
    Region = View->addMenu("План диапазонов");
    Region->setObjectName("RegionMenu");
    const char* regions[] = {"Район 1 (Европа, Африка, Ближний Восток)", "Район 2 (Америка)",
                             "Район 3 (Азия, Океания)"};
    auto* group = new QActionGroup(Region);
    for (int region = 1; region <= 3; ++region) {
        QAction* choice = Region->addAction(regions[region - 1]);
        choice->setCheckable(true);
        choice->setData(region);
        group->addAction(choice);
        connect(choice, &QAction::triggered, this,
                [this, region] { Guarded([&] { form_.Chart1SetRegion(region); }); });
    }
    addSeparator();
    About = Add(this, "О программе", &TForm1::Chart1About);
    for (QMenu* menu : {Scanning, Antenna, LineAndMatching, Field, Files, View, Region})
        connect(menu, &QMenu::aboutToShow, this, &ToolsMenu::Sync);
    connect(this, &QMenu::aboutToShow, this, &ToolsMenu::Sync);
    // The point right-clicked serves the entry chosen from this opening only: the entry is
    // triggered after the menu hides, and a later shortcut takes the mouse as it then is.
    connect(this, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { chartPoint_.reset(); }); });
}

QAction* ToolsMenu::Add(QMenu* menu, const QString& text, void (TForm1::*handler)(),
                        const QKeySequence& keys)
{
    QAction* action = menu->addAction(text);
    if (handler)
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded([&] { (form_.*handler)(); }); });
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // Also while the menu is closed: the window holds the action too.
        form_.addAction(action);
    }
    return action;
}

void ToolsMenu::PopupUnderButton(QPushButton& button)
{
    chartPoint_.reset();
    nearMarker_ = -1;
    popup(button.mapToGlobal(QPoint(button.width() - sizeHint().width(), button.height())));
}

void ToolsMenu::PopupAtChart(const QPoint& position)
{
    chartPoint_ = position;
    nearMarker_ = form_.Chart1->MarkerNear(position);
    popup(form_.Chart1->mapToGlobal(position));
}

double ToolsMenu::CursorKHz() const
{
    TChart& chart = *form_.Chart1;
    QPoint point = chartPoint_.value_or(chart.mapFromGlobal(QCursor::pos()));
    if (!chartPoint_ && !chart.axisRect()->rect().contains(point))
        point = chart.axisRect()->center();
    return chart.xAxis->pixelToCoord(point.x());
}

void ToolsMenu::Sync()
{
    const OwnSettings& own = form_.Own;
    Repeat->setChecked(own.Sweep.Repeat);
    Live->setChecked(own.Chart.Live);
    Tone->setChecked(own.Sound.SwrTone);
    SwrAxis->setChecked(own.Chart.SwrAxis);
    MarkerPanel->setChecked(own.Chart.MarkerPanel);
    for (QAction* choice : Region->actions())
        choice->setChecked(choice->data().toInt() == own.Chart.Region);
    RemoveReference->setEnabled(form_.Chart1->HasReference());
    RemoveMarkers->setEnabled(!form_.Chart1->Markers().empty());
    // The entries for the point right-clicked, and removing the marker there.
    MarkerHere->setVisible(chartPoint_.has_value());
    HereEnd->setVisible(chartPoint_.has_value());
    RemoveMarker->setVisible(chartPoint_ && nearMarker_ >= 0);
    if (nearMarker_ >= 0)
        RemoveMarker->setText(
            QString("Убрать маркер %1").arg(form_.Chart1->MarkerNumber(nearMarker_)));
}
