// The marker table: each marker's figures on the current, previous and reference sweeps.
#include "MarkerPanel.h"
#include "Figures.h"

#include <QHeaderView>
#include <cmath>

#include "RfMath.h"
#include "Texts.h"

// Shows one read-only row of figures per marker reading. The constructor fixes the columns and the
// look; Show then rebuilds every cell from the strings MarkerRows gives, and Fit reports the
// height those rows need. The headings are set again on a language change, while the cells keep
// their text until the next Show.
MarkerPanel::MarkerPanel(QWidget* parent) : QTableWidget(parent)
{
    setObjectName("MarkerPanel");
    setColumnCount(static_cast<int>(MarkerColumns().size()));
    setHorizontalHeaderLabels(MarkerColumns());
    verticalHeader()->hide();
    // Fit multiplies this default height by the row count, so a row resized on its own would make
    // its answer wrong.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Bind(this, "toolTip",
         Tx("MarkerPanel", "Значения между точками сканирования интерполированы линейно по "
                           "частоте, а не взяты у ближайшей точки. Δ: текущее минус предыдущее "
                           "(опорное)."));
}

void MarkerPanel::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    // The rows are made again by the window, which follows the language too.
    if (event->type() == QEvent::LanguageChange)
        setHorizontalHeaderLabels(MarkerColumns());
}

void MarkerPanel::Show(const std::vector<TChart::MarkerReading>& readings)
{
    const std::vector<QStringList> rows = MarkerRows(readings);
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            // value(c) gives an empty string where a row has fewer strings than there are columns.
            // The table owns the item after setItem and deletes the one it replaces.
            auto* cell = new QTableWidgetItem(rows[static_cast<size_t>(r)].value(c));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, cell);
        }
}

int MarkerPanel::Fit() const
{
    // With a header of 24, three rows of 20 and a frame of 1 this is 24 + 60 + 2 + 2 = 88 pixels.
    return horizontalHeader()->sizeHint().height() +
           rowCount() * verticalHeader()->defaultSectionSize() + 2 * frameWidth() + 2;
}
