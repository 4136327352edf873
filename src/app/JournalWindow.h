// "Журнал": every sweep kept, newest first, filtered, noted, removed (with undo), imported and
// exported, shown on the chart as traces, and the antenna's course over time.
#pragma once

#include <QAbstractTableModel>
#include <QThread>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Journal.h"
#include "Traces.h"

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

// The rows of the journal as the table shows them, sortable by any column.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Time,
        Band,
        Antenna,
        Points,
        Resonance,
        MinimumSwr,
        MinimumAt,
        Swr2Width,
        Source,
        Note,
        ColumnCount
    };
    using QAbstractTableModel::QAbstractTableModel;

    // The sweeps of `filter` in `journal`, in the order chosen; their rows are read a page at a
    // time as the table shows them, so that a journal of years opens at once.
    void List(const Journal& journal, const JournalFilter& filter);
    // A sweep kept since: listed anew when the filter lets it through.
    void Added(qint64 id);
    qint64 Id(int index) const { return ids_.at(static_cast<size_t>(index)); }
    // The row of a listed id; -1 when it is not listed.
    int IndexOf(qint64 id) const;
    const JournalRow& Row(int index) const;
    // The sweep's points would not read: its row says so from now on.
    void MarkDamaged(qint64 id);
    bool Damaged(qint64 id) const { return damaged_.count(id) > 0; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    // The column's SQL a sort orders by.
    static QString SortKey(int column);

private:
    static constexpr int PageRows = 200;
    // The ids anew, as the filter and the sort have them.
    void Fetch();

    const Journal* journal_ = nullptr;
    JournalFilter filter_;
    std::vector<qint64> ids_;
    mutable std::map<int, std::vector<JournalRow>> pages_; // read as shown
    std::set<qint64> damaged_;
    int sortColumn_ = Time;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

// The label a sweep's trace carries: its date and time, its antenna, its note.
QString TraceLabel(const JournalRow& row);

class JournalWindow : public QWidget
{
    Q_OBJECT
public:
    // The journal at `path`, read on this thread; `targetOf`: the band's target in kHz (0 none).
    // `band`: the one listed first (the chart's), where the journal has sweeps of it.
    JournalWindow(const std::string& path, std::function<double(const std::string&)> targetOf,
                  QWidget* parent = nullptr, const std::string& band = {});
    ~JournalWindow() override;

    QComboBox* BandFilter;
    QComboBox* AntennaFilter;
    QCheckBox* FromOn;
    QDateEdit* From;
    QCheckBox* ToOn;
    QDateEdit* To;
    QTableView* Table;
    JournalModel* Model;
    QPushButton* ShowButton;
    QPushButton* ClearButton;
    QPushButton* NoteButton;
    QPushButton* RemoveButton;
    QPushButton* UndoButton;
    QPushButton* ImportButton;
    QPushButton* ExportButton;
    QPushButton* TrendButton;
    QCustomPlot* TrendPlot;
    QLabel* Status;

    Journal& Book() { return *journal_; }
    // The rows anew, as the filters have them (a sweep was kept, a filter changed).
    void Refresh();
    // A sweep just kept: its row added where the filters let it in, without listing anew.
    void Kept(qint64 id);
    // The rows chosen, in the table's order.
    std::vector<qint64> Chosen() const;
    // Selects the rows of these ids.
    void Choose(const std::vector<qint64>& ids);
    // "Показать на графике": the chosen sweeps as traces, oldest first.
    void ShowChosen();
    void NoteChosen(const QString& note);
    // "Удалить", and "Отменить удаление" while the window is open.
    void RemoveChosen();
    void UndoRemove();
    void Import(const QStringList& files, const std::string& antenna);
    // The IARU region whose plan files an imported sweep under its band.
    void SetRegion(int region);
    // One sweep to `path` in its extension's format (.txt of the analyser's: its bytes as they
    // came); several into the folder `path` as .s1p.
    void ExportChosen(const QString& path);
    // The band's (or the chosen sweep's band's) course: resonance, lowest SWR, SWR 2 width.
    void ShowTrend();

signals:
    void TracesWanted(const std::vector<ChartTrace>& traces);
    void TracesCleared();
    // The antenna names in use changed (an import named one).
    void AntennasChanged();
    // The check after opening found the file damaged and saved what still read: said once.
    void Notice(const QString& message);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Fill(QComboBox& box, const std::vector<std::string>& names, const QString& all);
    std::string BandChosen() const;
    JournalFilter FilterChosen() const;
    std::string AntennaChosen() const;
    void ImportClick();
    void ExportClick();
    void NoteClick();
    // The journal's sweep; one that does not read is marked in the table, then said.
    JournalSweep Load(qint64 id);
    void FitColumns();
    // The journal's quick check, on a thread of its own once the list shows; a damaged file is
    // saved there into a new one, which the window then opens.
    void CheckInBackground();
    void Checked(const QString& notice);

    std::unique_ptr<Journal> journal_;
    int region_ = 1;
    std::unique_ptr<QThread> check_;
    std::function<double(const std::string&)> targetOf_;
    std::vector<JournalSweep> removed_;
    bool trendShown_ = false;
};
