// Everything beyond the top row's controls, in one menu: the "Меню ▾" button, the
// chart's right-click and the Menu key open the same one, and its shortcuts work anywhere in
// the window.
#pragma once

#include <QMenu>
#include <functional>
#include <optional>

class QPushButton;
class TForm1;
struct Text;

class ToolsMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ToolsMenu(TForm1& form);

    // Opened under the tools button.
    void PopupUnderButton(QPushButton& button);
    // Opened by a right-click at `position` on the chart: its marker entries for that point.
    void PopupAtChart(const QPoint& position);

    QAction* MarkerHere;
    QAction* RemoveMarker;
    QAction* HereEnd;
    QMenu* Scanning;
    QMenu* Antenna;
    QMenu* LineAndMatching;
    QMenu* Files;
    QMenu* Field;
    QAction* Phone;
    QAction* Big;
    QAction* Tone;
    QMenu* View;
    QAction* Start;
    QAction* Build;
    QAction* Repeat;
    QAction* Live;
    QAction* Survey;
    QAction* Target;
    QAction* Element;
    QAction* PlaceMarker;
    QAction* MarkerAtMinimum;
    QAction* MarkerAtResonance;
    QAction* RemoveMarkers;
    QAction* MarkerPanel;
    QAction* Feedline;
    QAction* Matching;
    QAction* MeasureCable;
    QAction* SaveSweep;
    QAction* OpenReference;
    QAction* RemoveReference;
    QAction* JournalWindow;
    QAction* KeepJournal;
    QAction* ClearTraces;
    QAction* AntennaName;
    QAction* AntennaModel;
    QAction* Report;
    QAction* CopyImage;
    QAction* SaveImage;
    QAction* SwrAxis;
    QAction* Smith;
    QMenu* Region;
    // "Язык / Language": Russian or English, at once.
    QMenu* Languages;
    QAction* About;

    // The checks and the entries that depend on the chart, as things stand.
    void Sync();

private:
    // The frequency the marker and target entries take: the point right-clicked while the
    // menu that was opened there is in use; else the mouse over the chart, else its middle.
    double CursorKHz() const;
    QAction* Add(QMenu* menu, Text text, std::function<void()> handler,
                 const QKeySequence& keys = {});

    TForm1& form_;
    std::optional<QPoint> chartPoint_;
    int nearMarker_ = -1;
};
