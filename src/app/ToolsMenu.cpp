/*
 * Builds the tools menu once and ties its entries to the main form and the tools that form holds.
 * Before the menu or one of its submenus shows, Sync copies the settings and the chart's state
 * into check marks, captions and visibility, so the entries keep no state of their own that
 * matters. The menu opens under a button or at a point of the chart; chartPoint_ and nearMarker_
 * remember which, and must be set before popup() because Sync reads them. CursorKHz turns that
 * point, or else the mouse position, into the frequency that marker and target entries work on.
 */
#include "ToolsMenu.h"

#include <QActionGroup>
#include <QCursor>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "Dialogs.h"
#include "FieldMode.h"
#include "JournalTool.h"
#include "Language.h"
#include "ModelTool.h"
#include "ReportTool.h"
#include "TChart.h"
#include "Texts.h"
#include "Unit1.h"
#include "WindowTools.h"

ToolsMenu::ToolsMenu(TForm1& form) : QMenu(&form), form_(form)
{
    setObjectName("ToolsMenu");
    // Opened at the chart, the point clicked comes first: a marker there, or the one there
    // removed.
    MarkerHere = Caption(addAction(QString()), Tx("ToolsMenu", "Поставить маркер здесь"));
    // The frequency is worked out when the entry is triggered, not when the menu is built, and
    // rounded to a whole kilohertz: 14195.6 places the marker at 14196.
    connect(MarkerHere, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Markers->PlaceAt(std::round(CursorKHz())); }); });
    RemoveMarker = Caption(addAction(QString()), Tx("ToolsMenu", "Убрать маркер"));
    // nearMarker_ is the index found when the menu was opened at the chart; Sync hides this entry
    // when it is negative.
    connect(RemoveMarker, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Markers->Remove(nearMarker_); }); });
    // Held in a member so that Sync can hide the separator together with the entries above it.
    HereEnd = addSeparator();
    Scanning = Caption(addMenu(QString()), Tx("ToolsMenu", "Сканирование"));
    Start = Add(
        Scanning, Tx("ToolsMenu", "Старт"), [this] { form_.Button1Click(); }, Qt::Key_F5);
    Build = Add(
        Scanning, Tx("ToolsMenu", "График"), [this] { form_.Button2Click(); }, Qt::Key_F6);
    Scanning->addSeparator();
    // No handler goes to Add because its handlers take no argument, and a switch needs the new
    // check state. The connection below takes it from triggered(bool), which setChecked() does not
    // emit, so Sync can set the mark without calling SetRepeat again. The other switches connected
    // this way rely on the same thing.
    Repeat =
        Add(Scanning, Tx("ToolsMenu", "Повторять сканирование"), nullptr, QKeySequence("Ctrl+R"));
    Repeat->setObjectName("RepeatSwitch");
    Repeat->setCheckable(true);
    connect(Repeat, &QAction::triggered, this, [this](bool on) { form_.SetRepeat(on); });
    Live = Add(Scanning, Tx("ToolsMenu", "Рисовать во время приема"), nullptr);
    Live->setObjectName("LiveSwitch");
    Live->setCheckable(true);
    connect(Live, &QAction::triggered, this, [this](bool on) { form_.SetLive(on); });
    Survey =
        Add(Scanning, Tx("ToolsMenu", "Обзор диапазонов..."), [this] { form_.Chart1Survey(); });

    Antenna = Caption(addMenu(QString()), Tx("ToolsMenu", "Антенна"));
    Target = Add(Antenna, Tx("ToolsMenu", "Целевая частота..."), nullptr);
    connect(Target, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Chart1SetTarget(CursorKHz()); }); });
    Element =
        Add(Antenna, Tx("ToolsMenu", "Длина элемента..."), [this] { form_.Chart1SetElement(); });
    AntennaName = Add(Antenna, Tx("ToolsMenu", "Антенна..."), [this] { form_.Book->AskAntenna(); });
    AntennaModel =
        Add(Antenna, Tx("ToolsMenu", "Модель антенны..."), [this] { form_.Models->Show(); });
    AntennaName->setObjectName("AntennaName");
    Antenna->addSeparator();
    PlaceMarker =
        Add(Antenna, Tx("ToolsMenu", "Поставить маркер"), nullptr, QKeySequence("Ctrl+M"));
    // By shortcut the menu is closed and chartPoint_ empty, so the marker goes under the mouse, or
    // to the middle of the plot when the mouse is outside it.
    connect(PlaceMarker, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Markers->PlaceAt(std::round(CursorKHz())); }); });
    MarkerAtMinimum = Add(Antenna, Tx("ToolsMenu", "Маркер на минимум КСВ"),
                          [this] { form_.Markers->AtMinimum(); });
    MarkerAtResonance = Add(Antenna, Tx("ToolsMenu", "Маркер на резонанс"), nullptr);
    // The frequency is passed on unrounded here, as it is for the target; only placing a marker
    // rounds it.
    connect(MarkerAtResonance, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Markers->AtResonance(CursorKHz()); }); });
    RemoveMarkers =
        Add(Antenna, Tx("ToolsMenu", "Убрать все маркеры"), [this] { form_.Markers->RemoveAll(); });
    MarkerPanel =
        Add(Antenna, Tx("ToolsMenu", "Панель маркеров"), [this] { form_.Markers->TogglePanel(); });
    // Qt flips the mark itself on a click, while the handler only asks for a toggle; Sync sets the
    // mark from the settings at the next opening, so the two cannot drift apart for long.
    MarkerPanel->setCheckable(true);

    LineAndMatching = Caption(addMenu(QString()), Tx("ToolsMenu", "Кабель и согласование"));
    Feedline = Add(
        LineAndMatching, Tx("ToolsMenu", "Кабель..."), [this] { form_.Chart1Feedline(); },
        QKeySequence("Ctrl+K"));
    MeasureCable = Add(LineAndMatching, Tx("ToolsMenu", "Кабель: измерить..."),
                       [this] { form_.Chart1MeasureCable(); });
    Matching = Add(
        LineAndMatching, Tx("ToolsMenu", "Согласование..."), [this] { form_.Chart1ShowMatching(); },
        QKeySequence("Ctrl+T"));

    Field = Caption(addMenu(QString()), Tx("ToolsMenu", "У антенны"));
    // Views of the session of their own: the form only holds them.
    Phone = Add(Field, Tx("ToolsMenu", "Телефон..."), nullptr);
    connect(Phone, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Field->ShowPhone(&form_); }); });
    Big = Add(Field, Tx("ToolsMenu", "Крупно"), nullptr, Qt::Key_F11);
    connect(Big, &QAction::triggered, this,
            [this] { Guarded([&] { form_.Field->ToggleBig(&form_); }); });
    Tone = Add(Field, Tx("ToolsMenu", "Звук КСВ"), nullptr);
    Tone->setObjectName("ToneSwitch");
    Tone->setCheckable(true);
    connect(Tone, &QAction::triggered, this, [this](bool on) { form_.Field->SetTone(on); });

    Files = Caption(addMenu(QString()), Tx("ToolsMenu", "Файлы"));
    // QKeySequence::Save and Open follow the platform's own standard keys, Ctrl+S and Ctrl+O on
    // Windows.
    SaveSweep = Add(
        Files, Tx("ToolsMenu", "Сохранить сканирование как..."),
        [this] { form_.Files->SaveSweep(); }, QKeySequence::Save);
    OpenReference = Add(
        Files, Tx("ToolsMenu", "Открыть опорную кривую..."),
        [this] { form_.Files->AskReference(); }, QKeySequence::Open);
    RemoveReference = Add(Files, Tx("ToolsMenu", "Убрать опорную кривую"),
                          [this] { form_.Files->RemoveReference(); });
    Files->addSeparator();
    JournalWindow = Add(
        Files, Tx("ToolsMenu", "Журнал..."), [this] { form_.Book->Show(); },
        QKeySequence("Ctrl+J"));
    KeepJournal = Add(Files, Tx("ToolsMenu", "Вести журнал"), nullptr);
    KeepJournal->setObjectName("JournalSwitch");
    KeepJournal->setCheckable(true);
    connect(KeepJournal, &QAction::triggered, this,
            [this](bool on) { form_.Book->SetEnabled(on); });
    ClearTraces =
        Add(Files, Tx("ToolsMenu", "Убрать кривые журнала"), [this] { form_.Book->ClearTraces(); });
    Files->addSeparator();
    Report = Add(
        Files, Tx("ToolsMenu", "Отчёт..."), [this] { form_.Reports->Ask(); },
        QKeySequence("Ctrl+P"));
    CopyImage =
        Add(Files, Tx("ToolsMenu", "Копировать изображение"), [this] { form_.Files->CopyImage(); });
    SaveImage = Add(Files, Tx("ToolsMenu", "Сохранить изображение в PNG..."),
                    [this] { form_.Files->SaveImage(); });

    View = Caption(addMenu(QString()), Tx("ToolsMenu", "Вид"));
    SwrAxis =
        Add(View, Tx("ToolsMenu", "КСВ на отдельной оси"), [this] { form_.Chart1ToggleSwrAxis(); });
    SwrAxis->setCheckable(true);
    Smith = Add(View, Tx("ToolsMenu", "Диаграмма Смита"), [this] { form_.Chart1ShowSmith(); });
    Region = Caption(View->addMenu(QString()), Tx("ToolsMenu", "План диапазонов"));
    Region->setObjectName("RegionMenu");
    // The order matters: region 1 takes regions[0], region 3 takes regions[2].
    const Text regions[] = {Tx("ToolsMenu", "Район 1 (Европа, Африка, Ближний Восток)"),
                            Tx("ToolsMenu", "Район 2 (Америка)"),
                            Tx("ToolsMenu", "Район 3 (Азия, Океания)")};
    // An action group is exclusive by default, so ticking one region clears the others. The menu
    // is its parent and deletes it.
    auto* group = new QActionGroup(Region);
    for (int region = 1; region <= 3; ++region) {
        QAction* choice = Caption(Region->addAction(QString()), regions[region - 1]);
        choice->setCheckable(true);
        // Sync compares this number with the saved region to find the entry to tick.
        choice->setData(region);
        group->addAction(choice);
        // The region is captured by value, since the loop variable is gone by the time the entry
        // is clicked.
        connect(choice, &QAction::triggered, this,
                [this, region] { Guarded([&] { form_.Chart1SetRegion(region); }); });
    }
    // Written in both languages: whoever cannot read the one in force finds it.
    Languages = addMenu("Язык / Language");
    Languages->setObjectName("LanguageMenu");
    auto* languages = new QActionGroup(Languages);
    for (auto [language, name] :
         {std::pair{Language::Russian, "Русский"}, std::pair{Language::English, "English"}}) {
        QAction* choice = Languages->addAction(name);
        choice->setCheckable(true);
        choice->setData(static_cast<int>(language));
        languages->addAction(choice);
        // The init capture makes a plain copy: before C++20 a lambda cannot capture a structured
        // binding by its name.
        connect(choice, &QAction::triggered, this,
                [this, language = language] { Guarded([&] { form_.SetLanguage(language); }); });
    }
    addSeparator();
    About = Add(this, Tx("ToolsMenu", "О программе"), [this] { form_.Chart1About(); });
    // Submenus refresh as they open too, so a state that changed while the main menu stood open is
    // shown as it is now. A new submenu with entries that Sync updates belongs in this list.
    for (QMenu* menu : {Scanning, Antenna, LineAndMatching, Field, Files, View, Region, Languages})
        connect(menu, &QMenu::aboutToShow, this, &ToolsMenu::Sync);
    connect(this, &QMenu::aboutToShow, this, &ToolsMenu::Sync);
    // The point right-clicked serves the entry chosen from this opening only: the entry is
    // triggered after the menu hides, and a later shortcut takes the mouse as it then is.
    connect(this, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { chartPoint_.reset(); }); });
}

// Creates one captioned entry and runs its handler through Guarded. A null handler makes an empty
// std::function, and then nothing is connected: the caller connects triggered itself. The action
// is returned so that it can be kept in a member and updated by Sync.
QAction* ToolsMenu::Add(QMenu* menu, Text text, std::function<void()> handler,
                        const QKeySequence& keys)
{
    QAction* action = Caption(menu->addAction(QString()), text);
    if (handler)
        connect(action, &QAction::triggered, this,
                [handler = std::move(handler)] { Guarded(handler); });
    // A shortcut can fire without the menu ever having been opened, so a handler must not count on
    // Sync having run just before it.
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // Also while the menu is closed: the window holds the action too.
        form_.addAction(action);
    }
    return action;
}

void ToolsMenu::PopupUnderButton(QPushButton& button)
{
    // Both are cleared before popup(), which makes Sync run. The marker index needs it as well,
    // because hiding the menu resets only the point.
    chartPoint_.reset();
    nearMarker_ = -1;
    // Right edges are aligned: with a button 80 wide and a menu 200 wide, x is -120, and y is the
    // button's lower edge.
    popup(button.mapToGlobal(QPoint(button.width() - sizeHint().width(), button.height())));
}

void ToolsMenu::PopupAtChart(const QPoint& position)
{
    // The position is in the chart widget's coordinates, as MarkerNear, mapToGlobal and later
    // CursorKHz all use it.
    chartPoint_ = position;
    nearMarker_ = form_.Chart1->MarkerNear(position);
    popup(form_.Chart1->mapToGlobal(position));
}

double ToolsMenu::CursorKHz() const
{
    TChart& chart = *form_.Chart1;
    QPoint point = chartPoint_.value_or(chart.mapFromGlobal(QCursor::pos()));
    // Only a live mouse position is replaced by the centre. On a linear axis from 14000 to 14350
    // kHz that gives 14175, so a shortcut pressed with the mouse elsewhere still gets a frequency
    // in view.
    if (!chartPoint_ && !chart.axisRect()->rect().contains(point))
        point = chart.axisRect()->center();
    // Only the horizontal position counts; the height of the point in the plot plays no part.
    return chart.xAxis->pixelToCoord(point.x());
}

// Reads the settings and the chart and changes nothing but the menu's own entries. It can
// therefore run several times during one opening, once for the menu and again for each submenu.
void ToolsMenu::Sync()
{
    const OwnSettings& own = form_.Own;
    Repeat->setChecked(own.Sweep.Repeat);
    Live->setChecked(own.Chart.Live);
    Tone->setChecked(own.Sound.SwrTone);
    SwrAxis->setChecked(own.Chart.SwrAxis);
    MarkerPanel->setChecked(own.Chart.MarkerPanel);
    // The data stored with each entry is compared, not its text, so the captions may change
    // freely.
    for (QAction* choice : Languages->actions())
        choice->setChecked(choice->data().toInt() == static_cast<int>(LanguageInForce()));
    for (QAction* choice : Region->actions())
        choice->setChecked(choice->data().toInt() == own.Chart.Region);
    RemoveReference->setEnabled(form_.Chart1->HasReference());
    KeepJournal->setChecked(own.Journal.Enabled);
    ClearTraces->setEnabled(!form_.Chart1->Traces().empty());
    // The text is rebuilt at each opening, because both the antenna's name and the language can
    // have changed since the last one.
    AntennaName->setText(
        own.Journal.Antenna.empty()
            ? tr("Антенна: без имени...")
            : tr("Антенна: %1...").arg(QString::fromStdString(own.Journal.Antenna)));
    RemoveMarkers->setEnabled(!form_.Chart1->Markers().empty());
    // The entries for the point right-clicked, and removing the marker there.
    MarkerHere->setVisible(chartPoint_.has_value());
    HereEnd->setVisible(chartPoint_.has_value());
    // Both tests are needed: nearMarker_ keeps its last value after the menu hides, while
    // chartPoint_ is cleared then.
    RemoveMarker->setVisible(chartPoint_ && nearMarker_ >= 0);
    // The index is tested first because -1 stands for no marker; the caption shows the chart's
    // number for the marker, which is asked for separately from its index.
    if (nearMarker_ >= 0)
        RemoveMarker->setText(tr("Убрать маркер %1").arg(form_.Chart1->MarkerNumber(nearMarker_)));
}
