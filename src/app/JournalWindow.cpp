/*
 * Shows the journal's sweeps as a filtered, sortable table with a plot of their course over time,
 * and carries out notes, removal and undo, import, export and the choice of traces for the chart.
 * The model holds just the ids that match and reads the rows page by page as the table asks for
 * them. The window owns the journal and lends it to the model by address, so a Refresh has to
 * follow when it is replaced. A selection is carried over a reset as ids, since row numbers
 * change. Actions report failure by throwing, and the slots run them under Guarded.
 */
#include "JournalWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

#include "Dialogs.h"
#include "Failure.h"
#include "Figures.h"
#include "Reports.h"
#include "SweepFiles.h"
#include "Texts.h"

namespace {

// A figure that is not finite becomes a dash, so callers can pass a width or a frequency without
// testing it first.
QString KHzShown(double khz)
{
    return std::isfinite(khz) ? QString::fromStdString(KHzText(khz)) : QString("—");
}

// Gives the instant with the row's own UTC offset. The callers here turn it into this computer's
// local time, so the offset does not alter what they show.
QDateTime TimeOf(const JournalRow& row)
{
    return QDateTime::fromMSecsSinceEpoch(row.TimeMs, Qt::OffsetFromUTC, row.UtcOffsetS);
}

QString SourceShown(const JournalRow& row)
{
    switch (row.Source) {
    case JournalSource::File:
        return Tr("JournalWindow", "файл %1").arg(QString::fromStdString(row.FileName));
    case JournalSource::Survey:
        return Tr("JournalWindow", "обзор");
    case JournalSource::Analyser:
        // Shares the return after the switch, which also serves a value outside the enumeration.
        break;
    }
    return Tr("JournalWindow", "анализатор");
}

} // namespace

// Empty parts are left out before joining, so no separator is left dangling: a sweep with a note
// but no antenna reads as its time, one dot and the note.
QString TraceLabel(const JournalRow& row)
{
    QStringList parts{TimeOf(row).toLocalTime().toString("yyyy-MM-dd HH:mm:ss")};
    if (!row.Antenna.empty())
        parts << QString::fromStdString(row.Antenna);
    if (!row.Note.empty())
        parts << QString::fromStdString(row.Note);
    return parts.join(" · ");
}

// The journal is kept by address and not owned, so it must live until another List replaces it.
// The reset clears the selection in the view; Refresh saves and restores it around this call.
void JournalModel::List(const Journal& journal, const JournalFilter& filter)
{
    journal_ = &journal;
    filter_ = filter;
    beginResetModel();
    Fetch();
    endResetModel();
}

// Reads the ids in the table's order and drops the cached pages, which are keyed by page number
// and would be wrong for another list. It tells the views nothing: callers put it between the
// signals for a reset or a new layout. Without a journal the list is empty.
void JournalModel::Fetch()
{
    pages_.clear();
    ids_ = journal_ ? journal_->ListIds(filter_,
                                        SortKey(sortColumn_) +
                                            (sortOrder_ == Qt::AscendingOrder ? " ASC" : " DESC"))
                    : std::vector<qint64>{};
}

// Takes in one sweep without a reset where it can, so that the view keeps its selection. The list
// is fetched anew, and if it equals the old one once the new id is taken out, a single row was
// inserted. With 9, 7, 5 listed and 8 kept, the new list is 9, 8, 7, 5: at is 1, the rest matches,
// and row 1 is inserted.
void JournalModel::Added(qint64 id)
{
    // A Refresh may have listed the sweep before this call came; it must not get a second row.
    if (!journal_ || IndexOf(id) >= 0)
        return;
    const std::vector<qint64> before = ids_;
    Fetch();
    std::vector<qint64> now = ids_;
    const int at = IndexOf(id);
    if (at < 0 && now == before)
        return; // not the filter's
    std::vector<qint64> without = now;
    if (at >= 0)
        without.erase(without.begin() + at);
    if (at < 0 || without != before) {
        // More has changed than this one sweep (others kept meanwhile): listed anew.
        ids_ = before;
        beginResetModel();
        ids_ = std::move(now);
        pages_.clear();
        endResetModel();
        return;
    }
    // The ids before it and after it are as they were: one row inserted.
    ids_ = std::move(without);
    // Rows after the new one move down by one and may cross into the next page, so the cached
    // pages no longer fit.
    pages_.clear();
    // Qt needs rowCount() to give the old count when this is called and the new one when
    // endInsertRows is, so the id goes in between the two.
    beginInsertRows({}, at, at);
    ids_.insert(ids_.begin() + at, id);
    endInsertRows();
}

// Searches the list from its start; -1 means that the sweep is not among those listed.
int JournalModel::IndexOf(qint64 id) const
{
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

// Reads the whole page around the row at the first request and keeps it until the list changes. If
// PageRows were 100, index 250 would be row 50 of page 2, which holds ids 200 to 299 of the list.
// The index must be below rowCount(), and the reference is good only while the page stays cached.
const JournalRow& JournalModel::Row(int index) const
{
    const int page = index / PageRows;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        const auto from = ids_.begin() + page * PageRows;
        const auto to = ids_.begin() + std::min<size_t>(ids_.size(), size_t(page + 1) * PageRows);
        std::vector<JournalRow> rows = journal_->Rows(std::vector<qint64>(from, to));
        // A row removed by another program since keeps its place, shown empty.
        std::vector<JournalRow> placed(static_cast<size_t>(to - from));
        // Takes the next row read only where its id matches, which relies on Rows answering in the
        // order asked. For ids 9, 8, 7 with 8 gone, the rows are 9 and 7: the second place gets an
        // empty row that carries id 8, and 7 still lands in the third.
        size_t k = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            if (k < rows.size() && rows[k].Id == *(from + static_cast<long>(i)))
                placed[i] = std::move(rows[k++]);
            else
                placed[i].Id = *(from + static_cast<long>(i));
        }
        it = pages_.emplace(page, std::move(placed)).first;
    }
    return it->second.at(static_cast<size_t>(index % PageRows));
}

// Marked by id and not by row, so the mark outlasts sorting and filtering. The view is told at the
// first marking only, and only if the sweep is listed.
void JournalModel::MarkDamaged(qint64 id)
{
    if (!damaged_.insert(id).second)
        return;
    if (const int i = IndexOf(id); i >= 0)
        emit dataChanged(index(i, 0), index(i, ColumnCount - 1));
}

// A table's cells have no children: for a valid parent Qt expects 0 here and in columnCount.
int JournalModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Gives the SQL that ListIds orders by. Bands go by their start frequency and not by name. Missing
// figures get a value outside the real ones so that they gather at one end: in ascending order a
// sweep without a minimum comes last by SWR, as 1e9, and first by frequency, as -1. Time and an
// unknown column share the return at the end.
QString JournalModel::SortKey(int column)
{
    switch (column) {
    case Band:
        return "start_khz";
    case Antenna:
        return "antenna";
    case Points:
        return "points";
    case Resonance: // the first of them; none sorts first
        return "CASE WHEN resonances_khz = '' THEN -1 ELSE CAST(resonances_khz AS REAL) END";
    case MinimumSwr:
        return "COALESCE(min_swr, 1e9)";
    case MinimumAt:
        return "COALESCE(min_swr_khz, -1)";
    case Swr2Width:
        return "swr2_width_khz";
    case Source: // analyser, file, survey
        return "source";
    case Note:
        return "note";
    }
    return "time_ms";
}

// The order of the tests decides which state wins. Damage comes before interruption, so a sweep
// with both is red and its tooltip tells of the damage in every column. For one that was only
// interrupted, the tooltips of a note and of the source come first, and the other cells tell of
// the interruption.
QVariant JournalModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const JournalRow& r = Row(index.row());
    const SweepAnalysis& a = r.Figures;
    const bool damaged = Damaged(r.Id);
    if (role == Qt::ForegroundRole && damaged)
        return QColor(190, 0, 0);
    if (role == Qt::ToolTipRole && damaged)
        return Tr("JournalWindow", "Точки этого сканирования в журнале повреждены и не читаются");
    if (role == Qt::DisplayRole && damaged && index.column() == Points)
        return Tr("JournalWindow", "%1 (повреждено)").arg(a.Points);
    if (role == Qt::ForegroundRole && r.Cut)
        return QColor(150, 110, 0);
    // Relies on the figures' columns standing together in the enumeration, from Points to
    // Swr2Width.
    if (role == Qt::TextAlignmentRole && index.column() >= Points && index.column() <= Swr2Width)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Note && !r.Note.empty())
        return QString::fromStdString(r.Note);
    if (role == Qt::ToolTipRole && index.column() == Source)
        return SourceShown(r);
    if (role == Qt::ToolTipRole && r.Cut)
        return Tr("JournalWindow", "Сканирование прервано: точки только до обрыва");
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Time:
        return TimeOf(r).toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
    case Band:
        return QString::fromStdString(r.Band);
    case Antenna:
        return QString::fromStdString(r.Antenna);
    case Points:
        return r.Cut ? Tr("JournalWindow", "%1 (прервано)").arg(a.Points)
                     : QString::number(a.Points);
    case Resonance: {
        QStringList all;
        for (double f : a.ResonancesKHz)
            all << KHzShown(f);
        return all.isEmpty() ? Tr("JournalWindow", "нет") : all.join(", ");
    }
    case MinimumSwr:
        // An index below 0 means that the sweep has no minimum; its SWR and frequency are then not
        // to be shown.
        return a.MinimumIndex < 0 ? QString("—") : QString::number(a.MinimumSwr, 'f', 2);
    case MinimumAt:
        return a.MinimumIndex < 0 ? QString("—") : KHzShown(a.MinimumKHz);
    case Swr2Width:
        return KHzShown(r.Swr2WidthKHz());
    case Source:
        return SourceShown(r);
    case Note:
        return QString::fromStdString(r.Note);
    }
    return {};
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Listed in the order of the column numbers. A new column needs its name here too, as the test
    // below goes by ColumnCount and not by the length of this array. Made at each call, the names
    // follow the language in use.
    const QString names[] = {
        Tr("JournalWindow", "Время"),         Tr("JournalWindow", "Диапазон"),
        Tr("JournalWindow", "Антенна"),       Tr("JournalWindow", "Точек"),
        Tr("JournalWindow", "Резонанс, кГц"), Tr("JournalWindow", "Мин. КСВ"),
        Tr("JournalWindow", "где, кГц"),      Tr("JournalWindow", "КСВ ≤ 2, кГц"),
        Tr("JournalWindow", "Откуда"),        Tr("JournalWindow", "Заметка")};
    return section >= 0 && section < ColumnCount ? names[section] : QVariant();
}

// The journal's query does the sorting, so rows not read yet are sorted as well. Column and order
// are kept in the members, and later calls of List and Added fetch in the same order.
void JournalModel::sort(int column, Qt::SortOrder order)
{
    sortColumn_ = column;
    sortOrder_ = order;
    emit layoutAboutToBeChanged();
    Fetch();
    emit layoutChanged();
}

JournalWindow::JournalWindow(const std::string& path,
                             std::function<double(const std::string&)> targetOf, QWidget* parent,
                             const std::string& band)
    : QWidget(parent, Qt::Window), journal_(std::make_unique<Journal>(path)),
      targetOf_(std::move(targetOf))
{
    setObjectName("JournalWindow");
    Bind(this, "windowTitle", Tx("JournalWindow", "Журнал сканирований"));
    resize(900, 560);

    BandFilter = new QComboBox(this);
    BandFilter->setObjectName("JournalBand");
    AntennaFilter = new QComboBox(this);
    AntennaFilter->setObjectName("JournalAntenna");
    FromOn = Caption(new QCheckBox(this), Tx("JournalWindow", "с"));
    From = new QDateEdit(QDate::currentDate().addMonths(-1), this);
    From->setCalendarPopup(true);
    From->setDisplayFormat("yyyy-MM-dd");
    ToOn = Caption(new QCheckBox(this), Tx("JournalWindow", "по"));
    To = new QDateEdit(QDate::currentDate(), this);
    To->setCalendarPopup(true);
    To->setDisplayFormat("yyyy-MM-dd");
    auto* filters = new QHBoxLayout;
    filters->addWidget(Caption(new QLabel(this), Tx("JournalWindow", "Диапазон:")));
    filters->addWidget(BandFilter);
    filters->addWidget(Caption(new QLabel(this), Tx("JournalWindow", "Антенна:")));
    filters->addWidget(AntennaFilter, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{FromOn, From, ToOn, To})
        filters->addWidget(w);

    Model = new JournalModel(this);
    Table = new QTableView(this);
    Table->setObjectName("JournalTable");
    Table->setModel(Model);
    Table->setSortingEnabled(true);
    // The model has no journal yet, so this only sets the column and the order, newest first; the
    // Refresh at the end of the constructor lists by them.
    Table->sortByColumn(JournalModel::Time, Qt::DescendingOrder);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    // With a fixed height no row is measured by its contents, which would read its page from the
    // journal.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Table->horizontalHeader()->setStretchLastSection(true);
    // Widths from the first rows' texts: a journal of years is not measured whole.
    Table->horizontalHeader()->setResizeContentsPrecision(100);

    auto button = [this](const char* name, Text text) {
        auto* b = Caption(new QPushButton(this), text);
        b->setObjectName(name);
        return b;
    };
    ShowButton = button("JournalShow", Tx("JournalWindow", "Показать на графике"));
    ClearButton = button("JournalClear", Tx("JournalWindow", "Убрать с графика"));
    NoteButton = button("JournalNote", Tx("JournalWindow", "Заметка..."));
    RemoveButton = button("JournalRemove", Tx("JournalWindow", "Удалить"));
    UndoButton = button("JournalUndo", Tx("JournalWindow", "Отменить удаление"));
    UndoButton->setEnabled(false);
    ImportButton = button("JournalImport", Tx("JournalWindow", "Импорт..."));
    ExportButton = button("JournalExport", Tx("JournalWindow", "Экспорт..."));
    TrendButton = button("JournalTrend", Tx("JournalWindow", "Антенна во времени"));
    TrendButton->setCheckable(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ShowButton, ClearButton, NoteButton, RemoveButton, UndoButton,
                           ImportButton, ExportButton, TrendButton})
        buttons->addWidget(b);
    buttons->addStretch();

    TrendPlot = new QCustomPlot(this);
    TrendPlot->setObjectName("JournalTrendPlot");
    TrendPlot->setMinimumHeight(300);
    TrendPlot->hide();
    Status = new QLabel(this);
    Status->setObjectName("JournalStatus");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(Table, 1);
    layout->addLayout(buttons);
    layout->addWidget(TrendPlot, 2);
    layout->addWidget(Status);

    // Wraps an action for use as a slot, so that what it throws ends in Guarded: Qt does not
    // support exceptions passing through its event loop.
    auto guarded = [](auto f) { return [f] { Guarded(f); }; };
    connect(ShowButton, &QPushButton::clicked, this, guarded([this] { ShowChosen(); }));
    connect(ClearButton, &QPushButton::clicked, this, [this] { emit TracesCleared(); });
    connect(NoteButton, &QPushButton::clicked, this, guarded([this] { NoteClick(); }));
    connect(RemoveButton, &QPushButton::clicked, this, guarded([this] { RemoveChosen(); }));
    connect(UndoButton, &QPushButton::clicked, this, guarded([this] { UndoRemove(); }));
    connect(ImportButton, &QPushButton::clicked, this, guarded([this] { ImportClick(); }));
    connect(ExportButton, &QPushButton::clicked, this, guarded([this] { ExportClick(); }));
    // The flag is set before ShowTrend is called, because that reads it: when off, it empties the
    // plot and returns.
    connect(TrendButton, &QPushButton::toggled, this, [this](bool on) {
        trendShown_ = on;
        TrendPlot->setVisible(on);
        // Room for the course under the table, on a 1024 x 768 screen too.
        if (on && height() < 640)
            resize(width(), 640);
        Guarded([&] { ShowTrend(); });
    });
    connect(Table, &QTableView::doubleClicked, this, guarded([this] { ShowChosen(); }));
    // The activated signal comes from the user's choice and not from setCurrentIndex, so setting
    // the band below does not list the journal an extra time.
    for (QComboBox* box : {BandFilter, AntennaFilter})
        connect(box, qOverload<int>(&QComboBox::activated), this, guarded([this] { Refresh(); }));
    for (QCheckBox* box : {FromOn, ToOn})
        connect(box, &QCheckBox::toggled, this, guarded([this] { Refresh(); }));
    for (QDateEdit* edit : {From, To})
        connect(edit, &QDateEdit::dateChanged, this, guarded([this] { Refresh(); }));
    // The band on the chart first: a journal of years lists one band at a time at once.
    Fill(*BandFilter, journal_->Bands(), Tr("JournalWindow", "все"));
    // Possible only once the list is filled. A band without sweeps in the journal is not found,
    // and index 0, all bands, is taken. Refresh fills the list again but keeps this choice.
    BandFilter->setCurrentIndex(std::max(0, BandFilter->findData(QString::fromStdString(band))));
    Refresh();
    Table->resizeColumnsToContents();
    FitColumns();
    // Put off until control is back in the event loop, so that the check does not hold up the
    // opening of the window.
    QTimer::singleShot(0, this, [this] { CheckInBackground(); });
}

// Cuts a column to the width of the sample text, then raises it to what the header needs. With 90
// pixels for the sample and 60 for the header, a column of 200 becomes 90 and one of 40 becomes
// 60. Time, source and note keep their widths.
void JournalWindow::FitColumns()
{
    // The figures' columns as narrow as their headers allow, so that the note stays in view;
    // never narrower than the header itself, in either language.
    for (int c = JournalModel::Band; c <= JournalModel::Swr2Width; ++c)
        Table->setColumnWidth(c,
                              std::max(Table->horizontalHeader()->sectionSizeHint(c),
                                       std::min(Table->columnWidth(c),
                                                fontMetrics().horizontalAdvance("диполь 40 m+"))));
}

JournalWindow::~JournalWindow()
{
    // A QThread must not be destroyed while it runs, so closing waits for the check to end. There
    // is no thread if the window goes before the timer has fired.
    if (check_)
        check_->wait();
}

// Checks the file on another thread, has it salvaged if the check finds something, and brings the
// outcome back as text. When there is nothing to tell, no call is made. The path is copied first,
// so the thread uses neither journal_ nor the window itself.
void JournalWindow::CheckInBackground()
{
    const std::string path = journal_->Path();
    QPointer<JournalWindow> window(this);
    check_.reset(QThread::create([path, window] {
        QString notice;
        try {
            Journal own(path, JournalAccess::Read); // a connection of this thread's own
            if (const QString why = own.Check(); !why.isEmpty())
                notice = own.Salvage(why);
        } catch (const std::exception& e) {
            // An exception must not leave the thread's function; its text takes the same way as a
            // notice.
            notice = Shown(e);
        }
        // Queued to qApp, which lives in the main thread whatever becomes of the window. The
        // pointer is tested there, on the thread that destroys the window, so the window cannot
        // vanish between the test and the call.
        if (!notice.isEmpty())
            QMetaObject::invokeMethod(
                qApp,
                [window, notice] {
                    if (window)
                        window->Checked(notice);
                },
                Qt::QueuedConnection);
    }));
    check_->start();
}

// Until Refresh hands over the new journal, the model still holds the address of the one replaced
// here, so nothing between the two may make it read rows.
void JournalWindow::Checked(const QString& notice)
{
    // The file at the path is another now (or still the damaged one): opened anew.
    if (!journal_->StillThere())
        journal_ = std::make_unique<Journal>(journal_->Path());
    Refresh(); // the model lists from the journal opened now
    // Must come after Refresh, which writes the count and the path to the same label.
    Status->setText(notice);
    emit Notice(notice);
}

// Replaces the entries and keeps the choice, searching by data and not by text, so a translated
// first entry does no harm. That entry carries an empty string, which stands for all; a name no
// longer in the journal falls back to it.
void JournalWindow::Fill(QComboBox& box, const std::vector<std::string>& names, const QString& all)
{
    const QString chosen = box.currentData().toString();
    const QSignalBlocker quiet(box);
    box.clear();
    box.addItem(all, QString());
    for (const std::string& name : names)
        box.addItem(QString::fromStdString(name), QString::fromStdString(name));
    box.setCurrentIndex(std::max(0, box.findData(chosen)));
}

std::string JournalWindow::BandChosen() const
{
    return BandFilter->currentData().toString().toStdString();
}

std::string JournalWindow::AntennaChosen() const
{
    return AntennaFilter->currentData().toString().toStdString();
}

JournalFilter JournalWindow::FilterChosen() const
{
    JournalFilter filter;
    filter.Band = BandChosen();
    filter.Antenna = AntennaChosen();
    // A date limits the list only while its box is ticked. Days are local and whole: the same date
    // in both gives that day from its first millisecond to its last.
    if (FromOn->isChecked())
        filter.SinceMs = From->date().startOfDay().toMSecsSinceEpoch();
    if (ToOn->isChecked())
        filter.UntilMs = To->date().endOfDay().toMSecsSinceEpoch();
    return filter;
}

// Takes in a sweep just kept without listing the journal anew. The filter in force with the id
// added gives one row or none. If none, a second query by the id alone tells a hidden sweep from a
// removed one, because even a hidden one may bring a new band or antenna to the lists.
void JournalWindow::Kept(qint64 id)
{
    JournalFilter filter = FilterChosen();
    filter.Id = id;
    std::vector<JournalRow> rows = journal_->List(filter);
    // A new band or antenna joins the lists to choose from.
    JournalFilter only;
    only.Id = id;
    const std::vector<JournalRow> kept = rows.empty() ? journal_->List(only) : rows;
    if (kept.empty()) // removed since
        return;
    const JournalRow& any = kept.front();
    if (BandFilter->findData(QString::fromStdString(any.Band)) < 0 ||
        (!any.Antenna.empty() &&
         AntennaFilter->findData(QString::fromStdString(any.Antenna)) < 0)) {
        Fill(*BandFilter, journal_->Bands(), Tr("JournalWindow", "все"));
        Fill(*AntennaFilter, journal_->Antennas(), Tr("JournalWindow", "все"));
    }
    // Hidden by the filter: the lists above may have grown, but the table, the count and the trend
    // stay as they are.
    if (rows.empty())
        return;
    Model->Added(id);
    Status->setText(Tr("JournalWindow", "Сканирований: %n", nullptr, Model->rowCount()) + " · " +
                    QString::fromStdString(journal_->Path()));
    if (trendShown_)
        ShowTrend();
}

// The lists are filled first, since a choice that is gone falls back to all there and FilterChosen
// reads the result. The chosen ids are taken before List, whose reset clears the selection, and
// chosen again afterwards.
void JournalWindow::Refresh()
{
    Fill(*BandFilter, journal_->Bands(), Tr("JournalWindow", "все"));
    Fill(*AntennaFilter, journal_->Antennas(), Tr("JournalWindow", "все"));
    const JournalFilter filter = FilterChosen();
    const std::vector<qint64> chosen = Chosen();
    Model->List(*journal_, filter);
    Choose(chosen);
    Status->setText(Tr("JournalWindow", "Сканирований: %n", nullptr, Model->rowCount()) + " · " +
                    QString::fromStdString(journal_->Path()));
    if (trendShown_)
        ShowTrend();
}

std::vector<qint64> JournalWindow::Chosen() const
{
    std::vector<qint64> ids;
    if (!Table->selectionModel())
        return ids;
    QModelIndexList rows = Table->selectionModel()->selectedRows();
    // Qt does not promise the rows in the table's order. NoteClick and ShowTrend take the first id
    // as that of the topmost chosen row.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : rows)
        ids.push_back(Model->Id(i.row()));
    return ids;
}

void JournalWindow::Choose(const std::vector<qint64>& ids)
{
    Table->clearSelection();
    // Ids that the filter now leaves out are passed over. The Rows flag widens the one cell to its
    // whole row; without it selectedRows would not count the row.
    for (const qint64 id : ids)
        if (const int i = Model->IndexOf(id); i >= 0)
            Table->selectionModel()->select(Model->index(i, 0), QItemSelectionModel::Select |
                                                                    QItemSelectionModel::Rows);
}

// The sweeps' points are loaded through here alone, so damage met by any action marks its row in
// the table. The exception goes on to end that action.
JournalSweep JournalWindow::Load(qint64 id)
{
    try {
        return journal_->Load(id);
    } catch (const JournalDamage& damage) {
        Model->MarkDamaged(damage.Id());
        throw;
    }
}

void JournalWindow::ShowChosen()
{
    std::vector<qint64> ids = Chosen();
    if (ids.empty())
        throw Failure(Tr("JournalWindow", "Выберите сканирования в таблице").toStdString());
    if (ids.size() > static_cast<size_t>(SweepTraces::MostTraces))
        throw Failure(Tr("JournalWindow", "На графике помещается не больше %1 сканирований")
                          .arg(SweepTraces::MostTraces)
                          .toStdString());
    std::vector<JournalSweep> sweeps;
    // All are loaded before the signal is sent, so a sweep that cannot be read leaves the chart as
    // it was.
    for (qint64 id : ids)
        sweeps.push_back(Load(id));
    // Oldest first, whatever the table's order; equal times go by id, so the same choice gives the
    // same order each time.
    std::sort(sweeps.begin(), sweeps.end(), [](const JournalSweep& a, const JournalSweep& b) {
        return a.TimeMs != b.TimeMs ? a.TimeMs < b.TimeMs : a.Id < b.Id;
    });
    std::vector<ChartTrace> traces;
    for (const JournalSweep& s : sweeps)
        traces.push_back({TraceLabel(s), AnalysisPointsOf(s.Points)});
    emit TracesWanted(traces);
}

void JournalWindow::NoteClick()
{
    const std::vector<qint64> ids = Chosen();
    if (ids.empty())
        throw Failure(Tr("JournalWindow", "Выберите сканирования в таблице").toStdString());
    bool ok = false;
    const int row = Model->IndexOf(ids.front());
    // Offers the note of the topmost chosen sweep, but the text accepted replaces the notes of all
    // those chosen.
    const QString first = row < 0 ? QString() : QString::fromStdString(Model->Row(row).Note);
    const QString note = QInputDialog::getText(this, Tr("JournalWindow", "Заметка"),
                                               Tr("JournalWindow", "Заметка к сканированию:"),
                                               QLineEdit::Normal, first, &ok);
    if (ok)
        NoteChosen(note);
}

void JournalWindow::NoteChosen(const QString& note)
{
    // An empty text is taken as well and leaves the sweep without a note.
    for (qint64 id : Chosen())
        journal_->SetNote(id, note.trimmed().toStdString());
    Refresh();
}

void JournalWindow::RemoveChosen()
{
    const std::vector<qint64> ids = Chosen();
    if (ids.empty())
        throw Failure(Tr("JournalWindow", "Выберите сканирования в таблице").toStdString());
    // Each sweep is loaded before it is removed, since undo has only this copy to restore from.
    // One first found damaged here throws from Load with its mark set, so a second attempt removes
    // it without loading.
    for (qint64 id : ids) {
        // A damaged sweep can still be removed, with no undo: there is nothing to put back.
        if (!Model->Damaged(id))
            removed_.push_back(Load(id));
        journal_->Remove(id);
    }
    UndoButton->setEnabled(true);
    Refresh();
}

// Puts back all that was removed since the last undo, not just the latest lot, as removed_ grows
// with each removal. An entry leaves it only after its Restore, so a failure midway keeps the rest
// for another try. Choosing the sweeps again relies on their coming back under their old ids.
void JournalWindow::UndoRemove()
{
    std::vector<qint64> back;
    while (!removed_.empty()) {
        journal_->Restore(removed_.back());
        back.push_back(removed_.back().Id);
        removed_.pop_back();
    }
    UndoButton->setEnabled(false);
    Refresh();
    Choose(back);
}

// Only stored, for the next import and the next trend; nothing is drawn anew here.
void JournalWindow::SetRegion(int region)
{
    region_ = region;
}

void JournalWindow::Import(const QStringList& files, const std::string& antenna)
{
    std::vector<std::string> names;
    for (const QString& file : files)
        names.push_back(file.toStdString());
    std::vector<qint64> kept;
    QStringList failed, already;
    // A file ends in one of three ways: kept under a new id, known already as SameAs, or refused
    // with a reason. The ids of the first two are gathered, so that both are chosen in the table.
    for (const ImportedFile& f : ImportFiles(*journal_, names, antenna, region_)) {
        const QString name = QFileInfo(QString::fromStdString(f.File)).fileName();
        if (f.Id > 0)
            kept.push_back(f.Id);
        else if (f.SameAs > 0)
            already << Tr("JournalWindow", "%1: это сканирование уже есть в журнале").arg(name);
        else
            failed << QString("%1: %2").arg(name, Shown(f.Reason));
        if (f.SameAs > 0)
            kept.push_back(f.SameAs);
    }
    // Done before a Failure can be thrown below, so that the table shows the files that did get
    // in.
    Refresh();
    Choose(kept);
    emit AntennasChanged();
    // The rest are in; what was not is said, each with its reason. A sweep kept already is no
    // failure: it is chosen in the table, and said.
    if (!failed.isEmpty())
        throw Failure(Tr("JournalWindow", "Импортированы не все файлы:\n%1")
                          .arg((failed + already).join('\n'))
                          .toStdString());
    if (!already.isEmpty())
        ShowInformation(already.join('\n'));
}

void JournalWindow::ImportClick()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, Tr("JournalWindow", "Импорт сканирований"), QDir::homePath(),
        Tr("JournalWindow", "Сканирования (*.s1p *.csv *.txt)"));
    // A cancelled dialog gives no files. Imported sweeps get the antenna chosen in the filter, or
    // no name when that stands at all.
    if (!files.isEmpty())
        Import(files, AntennaChosen());
}

// The path is a file when one sweep is chosen and a folder when there are several, which is how
// ExportClick asks for it.
void JournalWindow::ExportChosen(const QString& path)
{
    const std::vector<qint64> ids = Chosen();
    if (ids.size() == 1) {
        ExportSweep(Load(ids.front()), path.toStdString());
        return;
    }
    for (qint64 id : ids) {
        const JournalSweep s = Load(id);
        // The id closes the name because two sweeps of one band in the same minute would otherwise
        // share a file.
        const QString name = QString("%1-%2-%3.s1p")
                                 .arg(QString::fromStdString(s.Band).remove(' '),
                                      TimeOf(s).toLocalTime().toString("yyyy-MM-dd-HHmm"))
                                 .arg(s.Id);
        ExportSweep(s, QDir(path).filePath(name).toStdString());
    }
}

void JournalWindow::ExportClick()
{
    const std::vector<qint64> ids = Chosen();
    if (ids.empty())
        throw Failure(Tr("JournalWindow", "Выберите сканирования в таблице").toStdString());
    QString path;
    if (ids.size() == 1) {
        // Named by its band and time; a name typed without an extension takes the filter's.
        const JournalSweep s = Load(ids.front());
        const QString name = QString("%1-%2.s1p")
                                 .arg(QString::fromStdString(s.Band).remove(' '),
                                      TimeOf(s).toLocalTime().toString("yyyy-MM-dd-HHmm"));
        QString filter;
        path = QFileDialog::getSaveFileName(
            this, Tr("JournalWindow", "Экспорт сканирования"), QDir::home().filePath(name),
            Tr("JournalWindow", "Touchstone (*.s1p);;CSV (*.csv);;Как принято (*.txt)"), &filter);
        // A suffix that was typed wins over the filter; a filter that names neither CSV nor text
        // means Touchstone.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += filter.contains("*.csv") ? ".csv" : filter.contains("*.txt") ? ".txt" : ".s1p";
    } else {
        path = QFileDialog::getExistingDirectory(this, Tr("JournalWindow", "Папка для экспорта"),
                                                 QDir::homePath());
    }
    if (!path.isEmpty())
        ExportChosen(path);
}

// Builds the plot from nothing at each call: the heading, then for each of the three figures its
// name and a set of axes below it, with a line at the target in the first.
void JournalWindow::ShowTrend()
{
    // Graphs and items go first, since they are drawn on axes that clearing the layout deletes.
    TrendPlot->clearPlottables();
    TrendPlot->clearItems();
    TrendPlot->plotLayout()->clear();
    if (!trendShown_)
        return;
    // The course is that of one band: the filter's, else that of the topmost chosen sweep, else
    // that of the table's first row. With an empty table it may stay empty, and the target is then
    // 0.
    std::string band = BandChosen();
    if (band.empty() && !Chosen().empty())
        if (const int row = Model->IndexOf(Chosen().front()); row >= 0)
            band = Model->Row(row).Band;
    if (band.empty() && Model->rowCount() > 0)
        band = Model->Row(0).Band;
    const double target = band.empty() || !targetOf_ ? 0 : targetOf_(band);
    const std::vector<JournalTrendPoint> points =
        journal_->Trend(band, AntennaChosen(), target, region_);
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    // An evening's sweeps by the hour, a season's by the day.
    const bool oneDay =
        points.size() < 2 || points.back().TimeMs - points.front().TimeMs < 2 * 86400000LL;
    // Goes by a span of 48 hours, with the points taken as sorted by time: 47 hours are labelled
    // by the hour with the date beneath, 48 by the day.
    ticker->setDateTimeFormat(oneDay ? "HH:mm\nyyyy-MM-dd" : "yyyy-MM-dd");
    // Each entry points to a member of the trend point, so one loop draws all three. Their order
    // counts below: 0 gets the target line, 1 the small margin for SWR and 2 the time labels.
    const struct
    {
        QString name;
        double JournalTrendPoint::*value;
        QColor colour;
    } rows[] = {
        {Tr("JournalWindow", "Резонанс, кГц"), &JournalTrendPoint::ResonanceKHz,
         QColor(150, 70, 170)},
        {Tr("JournalWindow", "Мин. КСВ"), &JournalTrendPoint::MinimumSwr, QColor(0, 102, 204)},
        {Tr("JournalWindow", "КСВ ≤ 2, кГц"), &JournalTrendPoint::Swr2WidthKHz,
         QColor(205, 90, 40)}};
    const int count = static_cast<int>(points.size());
    const QString heading =
        Tr("JournalWindow", "%1%2: %n сканирований", nullptr, count)
            .arg(QString::fromStdString(band),
                 AntennaChosen().empty() ? QString()
                                         : " · " + QString::fromStdString(AntennaChosen()));
    auto* title = new QCPTextElement(TrendPlot, heading);
    TrendPlot->plotLayout()->addElement(0, 0, title);
    QFont small = TrendPlot->font();
    // A font set in pixels has a point size of -1, so it is reduced by its pixels instead, though
    // not below 8: 12 pixels become 10.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(8, small.pixelSize() * 85 / 100));
    // Gives the three the same left and right margins, so that their edges line up however wide
    // the numbers beside them are.
    auto* group = new QCPMarginGroup(TrendPlot);
    for (int k = 0; k < 3; ++k) {
        // Each row named above it, in its colour: three axis labels would not fit the height.
        auto* name = new QCPTextElement(TrendPlot, rows[k].name, small);
        name->setTextColor(rows[k].colour);
        name->setLayer("axes");
        // Row 0 is the heading, so figure k takes rows 2k + 1 and 2k + 2: the last has its name in
        // row 5 and its axes in row 6.
        TrendPlot->plotLayout()->addElement(2 * k + 1, 0, name);
        auto* rect = new QCPAxisRect(TrendPlot);
        TrendPlot->plotLayout()->addElement(2 * k + 2, 0, rect);
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, group);
        rect->axis(QCPAxis::atBottom)->setTicker(ticker);
        rect->axis(QCPAxis::atBottom)->setTickLabels(k == 2);
        rect->axis(QCPAxis::atLeft)->setTickLabelFont(small);
        rect->axis(QCPAxis::atLeft)->ticker()->setTickCount(3);
        QCPGraph* graph =
            TrendPlot->addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
        graph->setPen(QPen(rows[k].colour, 1.5));
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, rows[k].colour, 5));
        QVector<double> t, v;
        // A figure that a sweep lacks is not finite and gets no point; the line then joins its
        // neighbours.
        for (const JournalTrendPoint& p : points)
            if (std::isfinite(p.*(rows[k].value))) {
                // The date ticker reads the axis in seconds since the epoch, while the journal
                // keeps milliseconds.
                t << p.TimeMs / 1000.0;
                v << p.*(rows[k].value);
            }
        graph->setData(t, v);
        graph->rescaleAxes();
        QCPRange range = rect->axis(QCPAxis::atLeft)->range();
        if (!v.isEmpty()) // one value or all alike: a range about it, not Qt's default
            range = QCPRange(*std::min_element(v.begin(), v.end()),
                             *std::max_element(v.begin(), v.end()));
        // The range is stretched to take in the target, so the dashed line shows however far off
        // the resonance is: resonances of 7050 to 7060 with a target of 7100 give 7050 to 7100
        // before the margin.
        if (k == 0 && target > 0) {
            auto* line = new QCPItemStraightLine(TrendPlot);
            line->setClipAxisRect(rect);
            line->point1->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
            line->point2->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
            // The line has no ends, so two points at the same height with any two different times
            // make it cross the whole width.
            line->point1->setCoords(0, target);
            line->point2->setCoords(1, target);
            line->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
            range.expand(target);
        }
        // A margin of 15 percent, but at least 0.05 for SWR and 2 kHz for the others, so that
        // equal values do not give a range of no height. SWR from 1.2 to 1.6 gets 0.06 and is
        // drawn from 1.14 to 1.66.
        const double pad = std::max(range.size() * 0.15, k == 1 ? 0.05 : 2.0);
        rect->axis(QCPAxis::atLeft)->setRange(range.lower - pad, range.upper + pad);
        // The first and last sweeps clear of the edges, however long the course.
        QCPRange when = rect->axis(QCPAxis::atBottom)->range();
        // At least ten minutes on a short course and half a day on a long one, which also gives a
        // single sweep some width; beyond that 3 percent, so 100 days get 3 more on each side.
        const double edge = std::max(oneDay ? 600.0 : 86400.0 / 2, when.size() * 0.03);
        rect->axis(QCPAxis::atBottom)->setRange(when.lower - edge, when.upper + edge);
    }
    TrendPlot->replot();
}

void JournalWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The header's texts are made when asked for, so the view is told to ask again. Refresh
        // then renews the entries for all and the status, and the columns are fitted last, to
        // headers of another length.
        Model->headerDataChanged(Qt::Horizontal, 0, JournalModel::ColumnCount - 1);
        Guarded([this] { Refresh(); });
        FitColumns();
    }
}
