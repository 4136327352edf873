// The journal kept to the window: every sweep the session ends kept beside config.ini, the
// antenna's name, the journal's window and its traces on the chart.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "Journal.h"
#include "Traces.h"

class Journal;
class JournalKeeper;
class JournalWindow;
class TForm1;

class JournalTool : public QObject
{
    Q_OBJECT
public:
    explicit JournalTool(TForm1& form);
    ~JournalTool() override;

    // The settings in force: kept or not, and the antenna's name.
    void Apply();
    // "Вести журнал".
    void SetEnabled(bool on);
    // "Антенна: ...": the name new sweeps carry, asked for among those in use.
    void AskAntenna();
    void SetAntenna(const std::string& name);
    // "Журнал...": the window, made when first asked for.
    void Show();
    void ShowTraces(const std::vector<ChartTrace>& traces);
    // The band's last five sweeps but the one shown, oldest first; none when the journal is
    // off or cannot be read.
    std::vector<std::pair<qint64, std::vector<AnalysisPoint>>> Recent(const std::string& band,
                                                                      qint64 shownMs);
    void ClearTraces();
    // The band's course over time for the antenna named now; none when the journal is off or
    // cannot be read.
    std::vector<JournalTrendPoint> Trend(const std::string& band, double aimKHz);

    JournalKeeper* Keeper;
    QPointer<JournalWindow> Window;

private:
    // What opening the journal did that the user should know, said once.
    void Tell(const QString& message, bool box = true);

    TForm1& form_;
    // Read on the window's thread; the keeper writes on its own.
    std::unique_ptr<Journal> reader_;
};
