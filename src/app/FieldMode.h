// The sweep at the antenna: the page for a phone, the big read-out and the SWR tone, each one
// more view of the session.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "BigReadout.h"
#include "RemoteServer.h"
#include "Settings.h"
#include "SweepSession.h"
#include "SwrTone.h"
#include "TChart.h"

class PhoneWindow;

// The markers' readings as the page shows them.
QJsonArray MarkersJson(const std::vector<TChart::MarkerReading>& readings);

// What the window adds: the band chosen, its markers' readings, and the page's Start (a
// Failure says why it did not start).
struct FieldInputs
{
    std::function<std::string()> Band;
    std::function<QJsonArray()> Markers;
    std::function<void()> Start;
    // The band's earlier sweeps for the page, from the journal.
    std::function<std::vector<HistoryCurve>(const std::string& band, qint64 shownMs)> History;
};

// What keeps sweeps from coming, in a few words; "" when nothing does.
QString TroubleWords(const Trouble& trouble);

// The big read-out's figures for a build: the advice for the band's target as the summary
// gives it, in a few words.
BigFigures BigFiguresFor(const SweepBuild& build, const OwnSettings& own, const std::string& band);
// The SWR the tone says: at the target when the sweep holds it, else the minimum.
double ToneSwr(const SweepBuild& build, const OwnSettings& own, const std::string& band);

class FieldMode : public QObject
{
    Q_OBJECT
public:
    FieldMode(SweepSession& session, OwnSettings& own, FieldInputs inputs,
              QObject* parent = nullptr);
    ~FieldMode() override;

    // The page as the settings have it (on at start when it was on at the last close); a
    // Failure says why it cannot listen, and the setting stays as it was.
    void ApplyRemote();
    void SetRemote(bool on, int port, bool mayStart, bool keepAddress);
    RemoteServer& Server() { return server_; }
    // "Телефон...".
    void ShowPhone(QWidget* parent);
    // "Крупно" (F11): opened full screen, or closed when open.
    void ToggleBig(QWidget* parent);
    BigReadout* Big() const { return big_; }
    void SetTone(bool on);
    SwrTone& Tone() { return tone_; }
    // The tuning, the markers or the repeat changed: the page and the read-out anew.
    void Refresh();
    void Close();
    // Nobody may be at the window: a page is open, the big read-out shows or the tone sounds.
    // A failure then goes where those who are away see it, never into a box.
    bool Unattended() const;

signals:
    void RepeatWanted(bool on);
    // Said once where those away from the window see it: the progress line, and the big
    // read-out (the page has it from the session).
    void Said(const QString& text);

private:
    void OnBuilt(const std::shared_ptr<const SweepBuild>& build);
    void OnProgress();
    RemoteContext ContextNow() const;
    void ShowBig();

    SweepSession& session_;
    OwnSettings& own_;
    FieldInputs inputs_;
    RemoteServer server_;
    SwrTone tone_;
    QPointer<BigReadout> big_;
    QPointer<PhoneWindow> phone_;
    std::shared_ptr<const SweepBuild> last_;
    int ticked_ = 0; // hundreds of points ticked in the sweep arriving
    SweepStreamReader live_;
    size_t fed_ = 0;
};
