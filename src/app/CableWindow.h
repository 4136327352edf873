// "Кабель: измерить...": the coax measured from a sweep of it open and one of it shorted.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "CableMeasure.h"
#include "Feedline.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SweepSession;
struct SweepEnding;

class CableWindow : public QDialog
{
    Q_OBJECT
public:
    CableWindow(SweepSession& session, QWidget* parent = nullptr);

    // A sweep for one end, from the analyser (the next sweep's end) or a file.
    void SetSweep(LineEnd end, const std::vector<AnalysisPoint>& points, const QString& from);
    const CableMeasurement& Measurement() const { return measurement_; }
    // The measured line, as "Применить как кабель" gives it; none before a length is known.
    // What applying takes in place of figures the sweeps do not give; "" when none.
    QString Assumed() const;
    std::optional<Feedline> Line() const;

    QPushButton* SweepOpen;
    QPushButton* SweepShort;
    QPushButton* FileOpen;
    QPushButton* FileShort;
    QLabel* OpenState;
    QLabel* ShortState;
    QLineEdit* Length;
    QLineEdit* Factor;
    QComboBox* CableKind;
    QLabel* Figures;
    QTableWidget* Resonances;
    QLineEdit* StubKHz;
    QLabel* Stub;
    QPushButton* Apply;

signals:
    // "Снять": the window's "Старт" on the band chosen, for this end.
    void SweepWanted();
    void Applied(const Feedline& line);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Every text made here, in the language now in force.
    void SayAnew();
    // What each end has: its sweep, or one awaited.
    void ShowEnds();
    void Measure();
    void ShowStub();
    void TakeFile(LineEnd end);
    void Ended(const SweepEnding& ending);

    SweepSession& session_;
    std::vector<AnalysisPoint> open_, short_;
    std::optional<LineEnd> awaiting_;
    // Where each end's sweep came from: a file's name, or the band swept (and whether the sweep
    // was cut short), said in the language in force.
    struct Source
    {
        QString Name;
        bool Band = false;
        bool Lost = false;
    };
    Source from_[2];
    static QString Said(const Source& from);
    void Take(LineEnd end, const std::vector<AnalysisPoint>& points, const Source& from);
    CableMeasurement measurement_;
};

// The figure with its uncertainty as the window says it ("30.30 ± 0.09 м").
QString WithUncertainty(const CableFigure& figure, int decimals, const QString& unit);
// Why a figure is not given, as the window says it.
QString CableNoteText(CableNote note, const CableMeasurement& m);
