// "Кабель: измерить...": the coax measured from a sweep of it open and one of it shorted.
#include "CableWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "Behaviour.h"
#include "Dialogs.h"
#include "Failure.h"
#include "Figures.h"
#include "SweepFiles.h"
#include "SweepSession.h"
#include "Texts.h"

namespace {

// A number as typed, with a comma or a point; 0 for an empty box.
double Typed(const QLineEdit* box, double most)
{
    const QString text = box->text().trimmed().replace(',', '.');
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0 || value > most)
        throw Failure(Tr("CableWindow", "Не число от 0 до %1: \"%2\"")
                          .arg(most)
                          .arg(box->text())
                          .toStdString());
    return value;
}

std::vector<AnalysisPoint> OfSweep(const std::vector<SweepPoint>& points)
{
    std::vector<AnalysisPoint> result;
    for (const SweepPoint& p : points)
        result.push_back({double(p.FrequencyKHz), p.Swr, double(p.R), double(p.X)});
    return result;
}

QString Described(const std::vector<AnalysisPoint>& points, const QString& from)
{
    // Besides giving the text for no sweep, this guards front() and back() below, which need at
    // least one point.
    if (points.empty())
        return Tr("CableWindow", "нет");
    const int count = static_cast<int>(points.size());
    // The three texts go in with a single arg() call, so a file name that itself holds "%2" is not
    // taken for a place to fill.
    return Tr("CableWindow", "%1: %2–%3 кГц, %n точек", nullptr, count)
        .arg(from, QString::fromStdString(KHzText(points.front().KHz)),
             QString::fromStdString(KHzText(points.back().KHz)));
}

} // namespace

QString WithUncertainty(const CableFigure& f, int decimals, const QString& unit)
{
    return QString("%1 ± %2%3")
        .arg(QString::number(f.Value, 'f', decimals), QString::number(f.Uncertainty, 'f', decimals),
             unit);
}

// Turns a note into a sentence, with its numbers from the same measurement the note came from. The
// switch has no default, so a compiler that warns about unhandled enumerators can point at a note
// added without a text.
QString CableNoteText(CableNote note, const CableMeasurement& m)
{
    switch (note) {
    case CableNote::NoResonanceOpen:
        return Tr("CableWindow", "В сканировании разомкнутого кабеля нет резонанса.");
    case CableNote::NoResonanceShort:
        return Tr("CableWindow", "В сканировании замкнутого кабеля нет резонанса.");
    // The resonances of a cable lie at multiples of its quarter-wave frequency, so the one below
    // the n-th is at (n-1)/n of it, at least half for n of 2 or more. A sweep that begins under
    // half therefore catches a neighbour if there is one: for 14000 kHz the advice is to begin
    // below 7000 kHz.
    case CableNote::OneResonance:
        return Tr("CableWindow",
                  "Всего один резонанс, на %1 кГц: его порядок, а значит и длина, не определен. "
                  "Снимите диапазон, который начинается ниже %2 кГц.")
            .arg(QString::fromStdString(KHzText(std::round(m.OneFrequencyKHz))),
                 QString::fromStdString(KHzText(std::floor(m.OneFrequencyKHz / 2))));
    case CableNote::OneFrequency:
        return Tr("CableWindow",
                  "Все резонансы на одной частоте, %1 кГц: их порядок, а значит и длина, не "
                  "определен. Снимите диапазон, который начинается ниже %2 кГц.")
            .arg(QString::fromStdString(KHzText(std::round(m.OneFrequencyKHz))),
                 QString::fromStdString(KHzText(std::floor(m.OneFrequencyKHz / 2))));
    case CableNote::Z0Varies:
        return Tr("CableWindow",
                  "Сканирования не дают одного волнового сопротивления (разброс %1 Ом, а точность "
                  "отсчетов допускает %2 Ом): это не один кабель, разомкнутый и замкнутый.")
            .arg(QString::number(m.Z0Spread, 'f', 1), QString::number(m.Z0Resolution, 'f', 1));
    case CableNote::NotAlternating:
        return Tr("CableWindow",
                  "Резонансы не идут на каждой кратной одной частоты четверти волны, "
                  "последовательный и параллельный по очереди, как у кабеля: это сканирования "
                  "одного кабеля?");
    case CableNote::LooksMatched:
        return Tr("CableWindow",
                  "Кабель выглядит как согласованная нагрузка (КСВ около 1, резонансов нет): на "
                  "этом диапазоне потери в нем слишком велики. Снимите диапазон ниже.");
    case CableNote::OrderNotFixed:
        return Tr(
            "CableWindow",
            "Резонансы не кратны одной частоте четверти волны: это сканирования одного кабеля, "
            "сначала разомкнутого, потом замкнутого?");
    case CableNote::NotAPair:
        return Tr("CableWindow",
                  "Оба сканирования резонируют одинаково на одной частоте: это не один кабель, "
                  "разомкнутый и замкнутый (одно и то же сканирование дважды?).");
    case CableNote::NotOneCable:
        return Tr("CableWindow",
                  "Эти два сканирования — не один кабель: потери, которые показывает каждое, или "
                  "R на резонансах не сходятся (антенна вместо разомкнутого кабеля?).");
    case CableNote::NoPhysicalFigure:
        return Tr("CableWindow",
                  "Введите длину кабеля или коэффициент укорочения, чтобы узнать второе.");
    // No loss figure exists in this case, only a ceiling, so the text says "at most" with
    // LossUpperBoundDb.
    case CableNote::LossBelowResolution:
        return Tr("CableWindow",
                  "Потери меньше, чем позволяет измерить разрешение анализатора (не больше "
                  "%1 дБ при 10 МГц).")
            .arg(QString::number(m.LossUpperBoundDb, 'f', 2));
    case CableNote::NoLossReading:
        return Tr("CableWindow",
                  "Потери не видны: нет последовательного резонанса, а КСВ везде на пределе 9.99.");
    case CableNote::NoCommonFrequencies:
        return Tr("CableWindow",
                  "Волновое сопротивление не определить: нет частот, где оба сканирования в "
                  "пределах шкал анализатора.");
    case CableNote::NoPerMetreLoss:
        return Tr("CableWindow", "Потери на 100 м — когда известна длина кабеля.");
    case CableNote::LengthBeyondElectrical:
        return Tr("CableWindow",
                  "Введенная длина больше электрической длины кабеля (коэффициент укорочения вышел "
                  "бы больше 1): это длина этого кабеля?");
    }
    return {};
}

// Builds the controls, connects them, and only then calls SayAnew. That order matters: SayAnew
// runs Measure, which writes to the labels, the table and the Apply button, so all of them must
// exist by then.
CableWindow::CableWindow(SweepSession& session, QWidget* parent)
    : QDialog(parent, Qt::Tool), session_(session)
{
    setObjectName("CableWindow");
    Caption(this, Tx("CableWindow", "Кабель: измерить"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = Caption(
        new QLabel,
        Tx("CableWindow",
           "Подключите кабель к анализатору и выберите диапазон («1-10 MHz», «10-20 MHz» или "
           "«20-30 MHz» подходят большинству кабелей). Снимите сканирование с разомкнутым дальним "
           "концом, затем с замкнутым."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // The widgets are created without a parent. They get one when their layout joins the window's
    // layout, and from then on the window deletes them.
    auto* sweeps = new QGridLayout;
    OpenState = new QLabel;
    ShortState = new QLabel;
    SweepOpen = Caption(new QPushButton, Tx("CableWindow", "Снять разомкнутый"));
    SweepShort = Caption(new QPushButton, Tx("CableWindow", "Снять замкнутый"));
    FileOpen = Caption(new QPushButton, Tx("CableWindow", "Из файла..."));
    FileShort = Caption(new QPushButton, Tx("CableWindow", "Из файла..."));
    SweepOpen->setObjectName("CableSweepOpen");
    SweepShort->setObjectName("CableSweepShort");
    sweeps->addWidget(Caption(new QLabel, Tx("CableWindow", "Конец разомкнут:")), 0, 0);
    sweeps->addWidget(OpenState, 0, 1);
    sweeps->addWidget(SweepOpen, 0, 2);
    sweeps->addWidget(FileOpen, 0, 3);
    sweeps->addWidget(Caption(new QLabel, Tx("CableWindow", "Конец замкнут:")), 1, 0);
    sweeps->addWidget(ShortState, 1, 1);
    sweeps->addWidget(SweepShort, 1, 2);
    sweeps->addWidget(FileShort, 1, 3);
    sweeps->setColumnStretch(1, 1);
    layout->addLayout(sweeps);

    auto* typed = new QFormLayout;
    Length = new QLineEdit;
    Length->setObjectName("CableLength");
    Bind(Length, "placeholderText", Tx("CableWindow", "если известна"));
    Factor = new QLineEdit;
    Factor->setObjectName("CableFactor");
    Bind(Factor, "placeholderText", Tx("CableWindow", "или коэффициент укорочения"));
    CableKind = new QComboBox;
    // The dash carries 0 as its data, which the handler of this list takes as "no cable chosen"
    // and leaves the typed factor alone.
    CableKind->addItem("—", 0.0);
    for (const ::Cable& c : Cables())
        CableKind->addItem(QString("%1 (VF %2)").arg(c.Name).arg(c.VelocityFactor),
                           c.VelocityFactor);
    typed->addRow(Caption(new QLabel, Tx("CableWindow", "Длина кабеля, м:")), Length);
    typed->addRow(Caption(new QLabel, Tx("CableWindow", "Коэффициент укорочения:")), Factor);
    typed->addRow(Caption(new QLabel, Tx("CableWindow", "или кабель из таблицы:")), CableKind);
    layout->addLayout(typed);

    Figures = new QLabel;
    Figures->setObjectName("CableFigures");
    Figures->setWordWrap(true);
    Figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Figures->setMinimumHeight(120);
    layout->addWidget(Figures);
    Resonances = new QTableWidget(0, 6);
    Resonances->setObjectName("CableResonances");
    Resonances->verticalHeader()->hide();
    Resonances->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Resonances->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Resonances->setMinimumHeight(140);
    layout->addWidget(Resonances, 1);

    auto* stubRow = new QHBoxLayout;
    stubRow->addWidget(Caption(new QLabel, Tx("CableWindow", "Отрезок на частоте, кГц:")));
    StubKHz = new QLineEdit("7050");
    StubKHz->setObjectName("CableStubKHz");
    StubKHz->setMaximumWidth(90);
    stubRow->addWidget(StubKHz);
    stubRow->addStretch();
    layout->addLayout(stubRow);
    Stub = new QLabel;
    Stub->setObjectName("CableStub");
    Stub->setWordWrap(true);
    layout->addWidget(Stub);
    auto* buttons = new QHBoxLayout;
    Apply = Caption(new QPushButton, Tx("CableWindow", "Применить как кабель"));
    Apply->setObjectName("CableApply");
    buttons->addWidget(Apply);
    buttons->addStretch();
    auto* close = Caption(new QPushButton, Tx("CableWindow", "Закрыть"));
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Marks the end as awaited before asking for the sweep, since Ended drops a sweep that nobody
    // awaits. After the signal returns, Receiving() tells whether a sweep really began.
    auto await = [this](LineEnd end) {
        // A sweep asked for the other end no longer comes: "Старт" begins this one instead.
        awaiting_ = end;
        ShowEnds();
        emit SweepWanted();
        // "Старт" failed (its box said why): no later sweep is taken for this end.
        if (!session_.Receiving()) {
            awaiting_.reset();
            ShowEnds();
        }
    };
    // The outer lambda copies await, which is a local of this constructor and gone by the time of
    // a click. The inner one may capture by reference because it is used up within the click.
    connect(SweepOpen, &QPushButton::clicked, this,
            [=] { Guarded([&] { await(LineEnd::Open); }); });
    connect(SweepShort, &QPushButton::clicked, this,
            [=] { Guarded([&] { await(LineEnd::Short); }); });
    // Reading a file and measuring can both throw a Failure, and an exception must not leave a Qt
    // slot, hence Guarded around the call.
    connect(FileOpen, &QPushButton::clicked, this,
            [this] { Guarded([&] { TakeFile(LineEnd::Open); }); });
    connect(FileShort, &QPushButton::clicked, this,
            [this] { Guarded([&] { TakeFile(LineEnd::Short); }); });
    // editingFinished comes on Enter or when the box loses focus, not on each key, so a half-typed
    // "0," is not refused while the user is still typing.
    for (QLineEdit* box : {Length, Factor})
        connect(box, &QLineEdit::editingFinished, this, [this] { Guarded([&] { Measure(); }); });
    // activated comes only from the user's choice, not from a change made by code. The length is
    // cleared because Measure ignores the factor while a length is given. Setting the boxes by
    // code emits no editingFinished, so Measure is called here.
    connect(CableKind, qOverload<int>(&QComboBox::activated), this, [this] {
        if (const double vf = CableKind->currentData().toDouble(); vf > 0) {
            Factor->setText(QString::number(vf));
            Length->clear();
        }
        Guarded([&] { Measure(); });
    });
    // Each keystroke may call this: ShowStub works from the stored measurement and answers bad
    // input with a hint instead of a Failure.
    connect(StubKHz, &QLineEdit::textChanged, this, [this] { ShowStub(); });
    connect(Apply, &QPushButton::clicked, this, [this] {
        if (const std::optional<Feedline> line = Line())
            emit Applied(*line);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Enter in a box ends the typing; it never starts a sweep for one end or the other.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The session reports every sweep that ends, whoever began it; Ended sorts out the ones meant
    // for this window.
    connect(&session_, &SweepSession::SweepEnded, this, &CableWindow::Ended);
    resize(620, 640);
    SayAnew();
}

void CableWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        SayAnew();
    QDialog::changeEvent(event);
}

void CableWindow::SayAnew()
{
    // These headings are set as finished texts, so they are made again on a language change. The
    // calls below do the same for the two states and for the figures, the table and the stub.
    Resonances->setHorizontalHeaderLabels({tr("Конец"), tr("Резонанс"), tr("Частота, кГц"),
                                           tr("R, Ом"), tr("n (λ/4)"), tr("Потери, дБ")});
    ShowEnds();
    Guarded([&] { Measure(); });
}

QString CableWindow::Said(const Source& from)
{
    // A band is kept under its program label and translated only when shown, so it follows a
    // change of language. A file name is shown as it is.
    return (from.Band ? BandShown(from.Name) : from.Name) +
           (from.Lost ? tr(" (прервано)") : QString());
}

void CableWindow::ShowEnds()
{
    // An empty awaiting_ equals neither end. While an end is awaited its earlier sweep is hidden
    // but still held in open_ or short_, so it shows again if the sweep does not begin. In from_,
    // index 0 is the open end and 1 the shorted one.
    for (LineEnd end : {LineEnd::Open, LineEnd::Short})
        (end == LineEnd::Open ? OpenState : ShortState)
            ->setText(awaiting_ == end ? tr("сканирование...")
                                       : Described(end == LineEnd::Open ? open_ : short_,
                                                   Said(from_[end == LineEnd::Open ? 0 : 1])));
}

void CableWindow::Ended(const SweepEnding& ending)
{
    // Sweeps not asked for by one of the two buttons here leave the measurement alone.
    if (!awaiting_)
        return;
    // The end is copied and the wait cleared before Take, because Take redraws the states and
    // would otherwise still say "сканирование...". The wait is also over if measuring throws.
    const LineEnd end = *awaiting_;
    awaiting_.reset();
    // Always the analyser's own reading: the line is what is measured, not an antenna behind it.
    Take(end, OfSweep(ending.Reader.Points()),
         {QString::fromStdString(session_.Band()), true, ending.Lost});
}

void CableWindow::TakeFile(LineEnd end)
{
    const QString path =
        QFileDialog::getOpenFileName(this,
                                     end == LineEnd::Open ? tr("Сканирование разомкнутого кабеля")
                                                          : tr("Сканирование замкнутого кабеля"),
                                     {}, tr("Сканирования (*.s1p *.csv *.txt);;Все файлы (*)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Points are gathered in a local list first: if reading throws, the sweep held for this end
    // stays as it was. Files give Hz and the measurement wants kHz, so 7050000 becomes 7050.
    std::vector<AnalysisPoint> points;
    for (const FilePoint& p : ReadSweepFile(path.toStdString()))
        points.push_back(MeasuredPoint(p.FrequencyHz / 1000, p.Swr, p.R, p.X));
    SetSweep(end, points, QFileInfo(path).fileName());
}

void CableWindow::SetSweep(LineEnd end, const std::vector<AnalysisPoint>& points,
                           const QString& from)
{
    Take(end, points, {from, false, false});
}

// Sweeps from the analyser and from files both end up here. The points and their source are stored
// and shown before Measure, so a wrong number in a box, which makes Measure throw, does not lose
// the new sweep.
void CableWindow::Take(LineEnd end, const std::vector<AnalysisPoint>& points, const Source& from)
{
    (end == LineEnd::Open ? open_ : short_) = points;
    from_[end == LineEnd::Open ? 0 : 1] = from;
    ShowEnds();
    Measure();
}

// Reads the boxes, measures, and rewrites the figures, the table, the Apply button and the stub. A
// refused number throws before measurement_ is replaced, so the stored result and what is shown
// still belong together.
void CableWindow::Measure()
{
    // A length wins over a factor: with 20 and 0.66 typed, the factor is passed as 0 and its box
    // is not even read. The limits are 100 km and a velocity factor of 1.
    const double length = Typed(Length, 1e5), factor = length > 0 ? 0 : Typed(Factor, 1);
    // Kept as a member because ShowStub, Assumed and Line all work from the last measurement
    // without repeating it.
    measurement_ = MeasureCable(open_, short_, length, factor);
    const CableMeasurement& m = measurement_;
    QStringList lines;
    if (open_.empty() && short_.empty()) {
        lines << tr("Снимите или откройте сканирования кабеля.");
    } else {
        if (m.ElectricalMetres.Known)
            lines << tr("Электрическая длина (длина / VF): %1; четверть волны на %2")
                         .arg(WithUncertainty(m.ElectricalMetres, 2, tr(" м")),
                              WithUncertainty(m.QuarterWaveKHz, 0, tr(" кГц")));
        // The velocity factor is listed only when a length was typed, and the length only when a
        // factor was, so the lines show what was worked out and do not echo the input.
        if (m.VelocityFactor.Known && length > 0)
            lines << tr("Коэффициент укорочения: %1").arg(WithUncertainty(m.VelocityFactor, 3, ""));
        if (m.LengthMetres.Known && factor > 0)
            lines << tr("Длина кабеля: %1").arg(WithUncertainty(m.LengthMetres, 2, tr(" м")));
        if (m.LossDbAt10MHz.Known) {
            QString loss =
                tr("Потери при 10 МГц: %1").arg(WithUncertainty(m.LossDbAt10MHz, 2, tr(" дБ")));
            if (m.LossDbPer100mAt10MHz.Known)
                loss += " (" + WithUncertainty(m.LossDbPer100mAt10MHz, 2, tr(" дБ на 100 м")) + ")";
            lines << loss;
        }
        if (m.Z0.Known)
            lines << tr("Волновое сопротивление: %1 Ом (разброс %2 Ом по %n частотам)", nullptr,
                        m.Z0Points)
                         .arg(QString::number(m.Z0.Value, 'f', 1),
                              QString::number(m.Z0Spread, 'f', 1));
        for (CableNote note : m.Notes)
            lines << CableNoteText(note, m);
        // What is applied in place of a figure not measured is said before it is applied.
        if (const QString assumed = Assumed(); !assumed.isEmpty())
            lines << assumed;
    }
    Figures->setText(lines.join('\n'));
    Resonances->setRowCount(static_cast<int>(m.Resonances.size()));
    for (int row = 0; row < Resonances->rowCount(); ++row) {
        const LineResonance& r = m.Resonances[static_cast<size_t>(row)];
        // An order of 0 or less and a negative loss stand for "not known" and show as a dash. A
        // loss of exactly 0 is a reading and shows as 0.00.
        const QString cells[] = {r.End == LineEnd::Open ? tr("разомкнут") : tr("замкнут"),
                                 r.Series ? tr("последовательный") : tr("параллельный"),
                                 QString("%1 ± %2").arg(QString::number(r.KHz, 'f', 1),
                                                        QString::number(r.UncertaintyKHz, 'f', 0)),
                                 QString::number(r.R, 'f', 0),
                                 r.QuarterWaves > 0 ? QString::number(r.QuarterWaves)
                                                    : QString("—"),
                                 r.LossDb >= 0 ? QString::number(r.LossDb, 'f', 2) : QString("—")};
        // The 6 has to match the entries in cells, the columns the table was created with and the
        // headings in SayAnew. setItem hands the item to the table, which deletes the one it
        // replaces.
        for (int column = 0; column < 6; ++column)
            Resonances->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Enabled by the same Line() that the click sends, so the button is active only when there is
    // a line to apply.
    Apply->setEnabled(Line().has_value());
    ShowStub();
}

void CableWindow::ShowStub()
{
    const CableMeasurement& m = measurement_;
    bool ok = false;
    const double khz = StubKHz->text().trimmed().replace(',', '.').toDouble(&ok);
    // Written as !(khz > 0) so that NaN is caught too; khz <= 0 would let it through.
    if (!ok || !(khz > 0)) {
        Stub->setText(tr("Введите частоту отрезка в кГц."));
        return;
    }
    // Without a velocity factor no physical length can be given. The hint to type one appears only
    // once the electrical length is known; before that the label stays empty.
    if (!m.VelocityFactor.Known) {
        Stub->setText(m.ElectricalMetres.Known
                          ? tr("Для длины отрезка нужен коэффициент укорочения: введите длину "
                               "кабеля или коэффициент.")
                          : QString());
        return;
    }
    const QString f = QString::fromStdString(KHzText(khz));
    const double vf = m.VelocityFactor.Value;
    // The last argument counts quarter waves, 1 for λ/4 and 2 for λ/2. With a factor of 0.66 at
    // 7050 kHz that is 299792 / 7050 / 4 × 0.66, about 7.02 m, and 14.03 m for the half wave.
    Stub->setText(tr("Отрезок λ/4 на %1 кГц: %2 м (разомкнутый — короткое замыкание на "
                     "входе, замкнутый — разрыв); λ/2: %3 м (повторяет нагрузку).")
                      .arg(f, QString::number(StubMetres(vf, khz, 1), 'f', 2),
                           QString::number(StubMetres(vf, khz, 2), 'f', 2)));
}

// Names each value that Line() fills in without a measurement. Its three conditions mirror the
// fallbacks there, so a change to one needs the same change in the other. The result is empty when
// there is no line or nothing was assumed.
QString CableWindow::Assumed() const
{
    const CableMeasurement& m = measurement_;
    if (!Line())
        return {};
    QStringList assumed;
    // With a sweep missing, the text asks for both; with both present, the cause given is that
    // they share no frequencies within the scales.
    if (!m.Z0.Known)
        assumed << (open_.empty() || short_.empty()
                        ? tr("волновое сопротивление 50 Ом (для него нужны оба сканирования)")
                        : tr("волновое сопротивление 50 Ом (у сканирований нет общих частот в "
                             "пределах шкал)"));
    if (!m.LossDbAt10MHz.Known)
        assumed << (m.Has(CableNote::LossBelowResolution)
                        ? tr("потери 0 дБ (меньше разрешения анализатора: не больше %1 дБ при "
                             "10 МГц)")
                              .arg(QString::number(m.LossUpperBoundDb, 'f', 2))
                        : tr("потери 0 дБ (не видны в сканированиях)"));
    if (!(m.VelocityFactor.Known && m.LengthMetres.Known))
        assumed << (m.Has(CableNote::LengthBeyondElectrical)
                        ? tr("электрическую длину при коэффициенте укорочения 1 (введенная "
                             "длина не подходит этому кабелю)")
                        : tr("электрическую длину при коэффициенте укорочения 1 (длина и "
                             "коэффициент не введены; для пересчета на антенну этого достаточно)"));
    if (assumed.isEmpty())
        return {};
    return tr("«Применить как кабель» примет: %1.").arg(assumed.join("; "));
}

// Only the electrical length is indispensable; without it there is no line. Impedance, loss and
// physical length each have a fallback, which Assumed() spells out to the user.
std::optional<Feedline> CableWindow::Line() const
{
    const CableMeasurement& m = measurement_;
    if (!m.ElectricalMetres.Known)
        return std::nullopt;
    Feedline line;
    line.Name = "measured";
    line.Z0 = m.Z0.Known ? m.Z0.Value : 50;
    // Without a physical figure the phase needs only the electrical length: VF 1.
    const bool physical = m.VelocityFactor.Known && m.LengthMetres.Known;
    // Both choices keep length / VF the same, and the phase depends on that: 20 m at 0.66 is 30.3
    // m electrical, just as 30.3 m at 1 is.
    line.VelocityFactor = physical ? m.VelocityFactor.Value : 1;
    line.LengthMetres = physical ? m.LengthMetres.Value : m.ElectricalMetres.Value;
    // The measured loss is for the whole cable, so it is spread over the length chosen above,
    // which must be set first. 0.5 dB gives 2.5 dB per 100 m over 20 m, or 1.65 over 30.3 m, and
    // the line's total stays 0.5 dB either way.
    line.LossDbPer100mAt10MHz =
        m.LossDbAt10MHz.Known ? m.LossDbAt10MHz.Value * 100 / line.LengthMetres : 0;
    return line;
}
