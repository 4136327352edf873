// "Обзор диапазонов": every ham band swept in turn, one row each.
#include "SurveyWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "AnalyserLink.h"
#include "AtomicFile.h"
#include "Dialogs.h"
#include "Failure.h"
#include "Figures.h"
#include "Settings.h"
#include "SweepFiles.h"
#include "TApdComPort.h"
#include "Texts.h"

namespace {

// The order here is the order of RowTexts, and the table takes its column count from this list, so
// a column is added in both places. The list is built on each call, which lets changeEvent fetch
// the headings in the new language.
QStringList Columns()
{
    return {Tr("SurveyWindow", "Диапазон"),     Tr("SurveyWindow", "Резонанс, кГц"),
            Tr("SurveyWindow", "Мин. КСВ"),     Tr("SurveyWindow", "где, кГц"),
            Tr("SurveyWindow", "КСВ ≤ 2, кГц"), Tr("SurveyWindow", "КСВ ≤ 2, %"),
            Tr("SurveyWindow", "Итог")};
}

// The analyser's SWR field ends at 9.99: a minimum there says only that it is no lower. Half a
// digit under it, as the value comes as a float (9.99f is 9.98999977).
constexpr double FieldEndSwr = 9.985;

// A frequency as the chart's summary gives it: a tenth of a kHz where there is one.
QString KHzShown(double khz)
{
    return QString::fromStdString(::KHzText(khz));
}

// Gives the texts of one row in the order of Columns(). Picture reuses them by position (2 and 3
// for the minimum, 5 and 6 for the percentage and verdict), so moving a column means changing the
// indexes there too.
QStringList RowTexts(const SurveyRow& row)
{
    QStringList resonances;
    for (double f : row.ResonancesKHz)
        resonances << KHzShown(f);
    // A negative index means the sweep gave no minimum; MinimumSwr and MinimumKHz are then not
    // shown.
    const bool any = row.MinimumIndex >= 0;
    const bool atFieldEnd = row.MinimumSwr >= FieldEndSwr;
    // At the field's end the SWR reads "≥ 9.99" and its frequency is a dash, because a clipped
    // minimum has no real place. The covered width is rounded down so as not to overstate it:
    // 199.7 gives 199. The added 1e-9 absorbs floating-point error, so 99.9999999999 still gives
    // 100.
    return {QString::fromStdString(row.Band),
            resonances.isEmpty() ? Tr("SurveyWindow", "нет") : resonances.join(", "),
            !any         ? QString()
            : atFieldEnd ? QString("≥ 9.99")
                         : QString::number(row.MinimumSwr, 'f', 2),
            any && !atFieldEnd ? KHzShown(row.MinimumKHz) : QString("—"),
            QString::number(std::floor(row.CoveredKHz + 1e-9), 'f', 0),
            QString::number(PercentDown(row.Percent)),
            Tr("Survey", VerdictText(row.Says)) +
                (row.BeyondSweep ? Tr("SurveyWindow", "; диапазон за краем сканирования "
                                                      "(сканировано %1 из %2 кГц)")
                                       .arg(row.SweptKHz, 0, 'f', 0)
                                       .arg(row.BandKHz, 0, 'f', 0)
                                 : QString())};
}

// None leaves the switch and takes the grey after it, which also serves any value without a case
// of its own.
QColor VerdictColour(SurveyRow::Verdict verdict)
{
    switch (verdict) {
    case SurveyRow::Whole:
    case SurveyRow::WholeSwept:
        return QColor(40, 150, 60);
    case SurveyRow::Partly:
        return QColor(220, 150, 20);
    case SurveyRow::None:
        break;
    }
    return QColor(170, 170, 170);
}

} // namespace

// Maps the covered stretches from kHz to pixels, as pairs of left and right edge. For a band of
// 7000 to 7200 kHz with left 70 and width 260, a stretch from 7050 to 7100 becomes 135 to 200.
std::vector<std::pair<double, double>> CoveredBar(const SurveyRow& row, double left, double width)
{
    std::vector<std::pair<double, double>> pieces;
    // An empty or reversed band gives no pieces, which also avoids dividing by zero below. Written
    // with the negation, the test catches NaN limits as well.
    if (!(row.ToKHz > row.FromKHz))
        return pieces;
    auto x = [&](double khz) {
        // The clamp cuts a stretch that runs past the band at the bar's end, so it is not drawn
        // over the label or the text.
        return left + width * std::clamp((khz - row.FromKHz) / (row.ToKHz - row.FromKHz), 0.0, 1.0);
    };
    for (const auto& [from, to] : row.Covered)
        // Never thinner than a pixel: a covered sliver still shows.
        pieces.push_back({x(from), std::max(x(to), x(from) + 1)});
    return pieces;
}

// Builds the widgets first and connects the signals last. The window works on the session's own
// SurveyRun, not a copy, so the session has to outlive it.
SurveyWindow::SurveyWindow(SweepSession& session, const std::vector<std::string>& chosen,
                           const std::string& folder, QWidget* parent)
    : QWidget(parent, Qt::Tool), Run(session.Survey), Folder(folder), session_(session),
      chosen_(chosen)
{
    setObjectName("SurveyWindow");
    Caption(this, Tx("SurveyWindow", "Обзор диапазонов"));
    Bands = new QListWidget;
    // The check marks are set before itemChanged is connected, so filling the list does not
    // rewrite chosen_ or emit BandsChosen.
    for (const std::string& band : SurveyBands()) {
        auto* item = new QListWidgetItem(QString::fromStdString(band), Bands);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(std::find(chosen.begin(), chosen.end(), band) != chosen.end()
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
    Bands->setMaximumWidth(90);
    StartButton = Caption(new QPushButton, Tx("SurveyWindow", "Начать"));
    StopButton = Caption(new QPushButton, Tx("SurveyWindow", "Стоп"));
    StopButton->setEnabled(false);
    SaveButton = Caption(new QPushButton, Tx("SurveyWindow", "Сохранить..."));
    CopyButton = Caption(new QPushButton, Tx("SurveyWindow", "Копировать изображение"));
    ProgressLine = new QLabel;
    ProgressLine->setWordWrap(true);
    Table = new QTableWidget(0, static_cast<int>(Columns().size()));
    Table->setHorizontalHeaderLabels(Columns());
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->setVisible(false);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Bind(Table, "toolTip",
         Tx("SurveyWindow", "Двойной щелчок показывает сканирование диапазона на графике"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {StartButton, StopButton, SaveButton, CopyButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(ProgressLine);
    right->addWidget(Table, 1);
    auto* measured =
        Caption(new QLabel, Tx("SurveyWindow",
                               "Строки — как измерено на входе кабеля: этот КСВ видит трансивер."));
    measured->setWordWrap(true);
    right->addWidget(measured);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Bands);
    layout->addLayout(right, 1);
    resize(760, 380);

    // Wraps a click handler so that it runs inside Guarded, since the handlers report trouble by
    // throwing Failure and an exception must not pass into Qt's event loop. The inner lambda
    // copies `handler`, because it lives on after this one has returned.
    auto guarded = [this](void (SurveyWindow::*handler)()) {
        return [this, handler] { Guarded([&] { (this->*handler)(); }); };
    };
    connect(StartButton, &QPushButton::clicked, this, guarded(&SurveyWindow::StartClick));
    connect(StopButton, &QPushButton::clicked, this, guarded(&SurveyWindow::StopClick));
    connect(SaveButton, &QPushButton::clicked, this, guarded(&SurveyWindow::SaveClick));
    connect(CopyButton, &QPushButton::clicked, this, guarded(&SurveyWindow::CopyClick));
    // The whole list is rebuilt from the check marks at each change, so chosen_ always follows the
    // list's order, not the order of clicking.
    connect(Bands, &QListWidget::itemChanged, this, [this] {
        chosen_.clear();
        for (int i = 0; i < Bands->count(); ++i)
            if (Bands->item(i)->checkState() == Qt::Checked)
                chosen_.push_back(Bands->item(i)->text().toStdString());
        emit BandsChosen(chosen_);
    });
    connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // A table row and its band in Done() share the same index. The bounds test covers a moment
        // when the table has more rows than the run has results.
        const auto& done = Run.Done();
        if (row >= 0 && row < static_cast<int>(done.size()))
            emit BandWanted(QString::fromStdString(done[size_t(row)].Label),
                            done[size_t(row)].Text);
    });
    connect(&Run, &SurveyRun::BandDone, this, &SurveyWindow::ShowRow);
    // The old rows go before the first BandDone arrives. The band list stays locked until
    // Finished, so the marks shown are those of the survey in progress.
    connect(&Run, &SurveyRun::Started, this, [this] {
        Table->setRowCount(0);
        StartButton->setEnabled(false);
        StopButton->setEnabled(true);
        Bands->setEnabled(false);
        ProgressLine->setText(Run.Progress());
        emit Busy(true);
    });
    // While a start waits for the current sweep to end, Stop is enabled so that the waiting survey
    // can be called off before it has begun.
    connect(&session_, &SweepSession::SurveyWaits, this, [this] {
        const bool waiting = session_.SurveyWaiting();
        StartButton->setEnabled(!waiting);
        StopButton->setEnabled(waiting);
        ShowProgress();
    });
    connect(&Run, &SurveyRun::Finished, this, [this] {
        StartButton->setEnabled(true);
        StopButton->setEnabled(false);
        Bands->setEnabled(true);
        ProgressLine->setText(Run.Progress());
        emit Busy(false);
    });
    connect(&Run, &SurveyRun::Failed, this,
            [](const QString& message) { Guarded([&] { throw Failure(message.toStdString()); }); });
    // The line follows the bytes while a band is swept.
    auto* pace = new QTimer(this);
    // The timer ticks for as long as the window exists, but it writes only while a run is going.
    // Otherwise it would wipe out the waiting message or the "saved" line within half a second.
    pace->setInterval(500);
    connect(pace, &QTimer::timeout, this, [this] {
        if (Run.Running())
            ProgressLine->setText(Run.Progress());
    });
    pace->start();
}

void SurveyWindow::StartClick()
{
    // A run ends first; a sweep still arriving is let end, and the survey begins after it.
    try {
        session_.StartSurvey(chosen_, Region);
    } catch (...) {
        // Bands still in Done() match the rows on the screen, so those rows stay. In both cases
        // the exception goes on to Guarded, which wraps the click.
        if (Run.Done().empty())
            Table->setRowCount(0); // the rows before went with the start
        throw;
    }
}

void SurveyWindow::StopClick()
{
    session_.StopSurvey();
    // Switched off at once, so a second click cannot ask for the stop again; a later start or wait
    // enables it again.
    StopButton->setEnabled(false);
    ProgressLine->setText(Run.Progress());
}

// Expects the bands in rising order from 0, since setting the count to index + 1 would cut off
// later rows. Clearing saved_ here makes KeepRows treat the survey as unsaved from each new row
// on.
void SurveyWindow::ShowRow(int index)
{
    Table->setRowCount(index + 1);
    saved_ = false;
    FillRow(index);
    ProgressLine->setText(Run.Progress());
}

// Also used to translate rows in place: setItem takes ownership of the new item and deletes the
// one it replaces, so filling a row twice leaks nothing.
void SurveyWindow::FillRow(int index)
{
    const QStringList texts = RowTexts(Run.Done()[size_t(index)].Row);
    for (int c = 0; c < texts.size(); ++c)
        Table->setItem(index, c, new QTableWidgetItem(texts[c]));
}

// Writes one .s1p per band and then the table of them all. Names come from the label without its
// blanks ("40 m" gives "40m.s1p"), so a second survey saved to the same folder replaces the first
// one's files.
void SurveyWindow::SaveTo(const QString& folder)
{
    const auto& done = Run.Done();
    if (done.empty())
        throw Failure(
            tr("Сохранять нечего: обзор еще не сканировал ни одного диапазона").toStdString());
    const QDir dir(folder);
    std::vector<SurveyRow> rows;
    for (const SurveyRun::Band& band : done) {
        rows.push_back(band.Row);
        const QString name = QString::fromStdString(band.Label).remove(' ') + ".s1p";
        WriteSweepFile(dir.filePath(name).toStdString(), FilePointsOf(band.Points), ProgramLine());
    }
    try {
        ReplaceFileContent(dir.filePath("survey.csv").toStdString(), SurveyCsv(rows));
    } catch (const Failure& e) {
        // The reason alone would not say which file it concerns, so the path is put in front.
        throw Failure(Phrase("%1: %2", {dir.filePath("survey.csv").toStdString(), e.Said()}));
    }
    // Set only after the last file is written: a failure on the way leaves the rows counted as
    // unsaved, and KeepRows will still try to keep them.
    saved_ = true;
}

// Saves unsaved rows without asking for a folder and returns the one it made. An empty result
// means there was nothing to keep; failing to save is reported by throwing instead.
QString SurveyWindow::KeepRows()
{
    if (saved_ || Run.Done().empty())
        return {};
    // A folder of their own, in the last folder used or else the home folder: nothing saved
    // before is overwritten.
    const QString stem = "survey-" + QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmmss");
    QString folder;
    for (const QString& place : {QString::fromStdString(Folder), QDir::homePath()}) {
        const QDir base(place);
        // An empty path needs its own test, because QDir takes it as the current directory, which
        // exists, and the rows would land wherever the program was started.
        if (place.isEmpty() || !base.exists())
            continue;
        QString name = stem;
        // Two surveys kept within the same second get different folders: the stem, then the stem
        // with "-2", "-3" and so on.
        for (int n = 2; base.exists(name); ++n)
            name = QString("%1-%2").arg(stem).arg(n);
        // When the folder cannot be made, as in a read-only place, the loop goes on to the home
        // folder, and only after both does the method throw.
        if (base.mkdir(name)) {
            folder = base.filePath(name);
            break;
        }
    }
    if (folder.isEmpty())
        throw Failure(tr("Строки обзора не сохранены: не удалось создать папку ни в %1, ни в "
                         "домашней папке")
                          .arg(QString::fromStdString(Folder))
                          .toStdString());
    SaveTo(folder);
    ShowInformation(tr("Строки обзора (%1) сохранены в %2: survey.csv и сканирования .s1p")
                        .arg(Run.Done().size())
                        .arg(QDir::toNativeSeparators(folder)));
    return folder;
}

void SurveyWindow::SaveClick()
{
    // SaveTo makes the same check, but here it comes before the dialog, so nobody chooses a folder
    // for nothing.
    if (Run.Done().empty())
        throw Failure(
            tr("Сохранять нечего: обзор еще не сканировал ни одного диапазона").toStdString());
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Папка для обзора"),
        Folder.empty() ? QDir::homePath() : QString::fromStdString(Folder));
    if (folder.isEmpty())
        return;
    // The folder is remembered and announced before the writing, so it is offered again even when
    // SaveTo throws.
    Folder = folder.toStdString();
    emit FolderUsed(Folder);
    SaveTo(folder);
    ProgressLine->setText(tr("Сохранено в %1: survey.csv и %2 .s1p")
                              .arg(QDir::toNativeSeparators(folder))
                              .arg(Run.Done().size()));
}

void SurveyWindow::ShowProgress()
{
    ProgressLine->setText(session_.SurveyWaiting()
                              ? tr("Обзор начнется, когда закончится сканирование, которое "
                                   "сейчас идет")
                              : Run.Progress());
}

void SurveyWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    Table->setHorizontalHeaderLabels(Columns());
    // Bounded by both the table and the results, since FillRow reads Done() at the same index and
    // the two may differ in length.
    for (int i = 0; i < Table->rowCount() && i < static_cast<int>(Run.Done().size()); ++i)
        FillRow(i);
    ShowProgress();
}

void SurveyWindow::closeEvent(QCloseEvent* event)
{
    // A survey only waiting for its turn is not yet running, so it is asked about separately;
    // otherwise it would begin after its window was closed.
    if (Run.Running() || session_.SurveyWaiting())
        session_.StopSurvey();
    QWidget::closeEvent(event);
}

void SurveyWindow::CopyClick()
{
    if (Run.Done().empty())
        throw Failure(
            tr("Копировать нечего: обзор еще не сканировал ни одного диапазона").toStdString());
    QApplication::clipboard()->setPixmap(Picture());
}

// Draws the survey as bars, in logical pixels. The pixmap is enlarged by the screen's ratio and
// told so: at ratio 2 it is 1440 pixels wide while the code below still counts to 720. Five bands
// give a height of 34 + 5 * 26 + 10 = 174.
QPixmap SurveyWindow::Picture() const
{
    const auto& done = Run.Done();
    const qreal ratio = devicePixelRatioF();
    const int width = 720, rowHeight = 26, top = 34;
    const int height = top + rowHeight * std::max<int>(1, static_cast<int>(done.size())) + 10;
    QPixmap pixmap(QSize(width, height) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(10, 6, width - 20, 22), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Обзор диапазонов: доля диапазона с КСВ ≤ 2"));
    p.setFont(font());
    // The bar spans 70 to 330. The text starts at 340 and is 370 wide, which leaves a margin of 10
    // at the right edge; widening the bar narrows the text by the same amount.
    const int barLeft = 70, barWidth = 260;
    for (size_t i = 0; i < done.size(); ++i) {
        const SurveyRow& row = done[i].Row;
        const int y = top + static_cast<int>(i) * rowHeight;
        p.setPen(Qt::black);
        p.drawText(QRect(10, y, barLeft - 16, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(row.Band));
        const QRectF bar(barLeft, y + 5, barWidth, rowHeight - 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(238, 238, 238));
        p.drawRect(bar);
        p.setBrush(VerdictColour(row.Says));
        // Each piece under SWR 2 where it lies in the band, its lower edge on the left.
        for (const auto& [from, to] : CoveredBar(row, bar.left(), bar.width()))
            p.drawRect(QRectF(from, bar.top(), to - from, bar.height()));
        // The outline is drawn after the coloured pieces, so they cannot cover the edges of the
        // bar.
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::NoBrush);
        p.drawRect(bar);
        p.setPen(Qt::black);
        const QStringList t = RowTexts(row);
        // Both texts go in with a single arg call, so a percent sign with a digit inside the first
        // could not be taken for the second placeholder.
        QString text = QString("%1 % · %2").arg(t[5], t[6]);
        if (row.MinimumIndex >= 0)
            text += row.MinimumSwr >= FieldEndSwr ? tr(" · КСВ ≥ 9.99 везде")
                                                  : tr(" · мин. КСВ %1 на %2 кГц").arg(t[2], t[3]);
        p.drawText(QRect(barLeft + barWidth + 10, y, width - barLeft - barWidth - 20, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return pixmap;
}
