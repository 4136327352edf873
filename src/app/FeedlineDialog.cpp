// "Кабель...": the feedline between the analyser and the antenna.
#include "FeedlineDialog.h"
#include "Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

namespace {

const char* const OwnLine = "custom";
const char* const MeasuredLine = "measured";

// Shows a figure as it was set (0.295, not 0.30): the box's own text rounds to its decimals.
class FigureBox : public QDoubleSpinBox
{
public:
    QString textFromValue(double value) const override
    {
        return QString::number(value, 'g', 10).replace('.', locale().decimalPoint());
    }
};

QDoubleSpinBox* Figure(double low, double high, double step, const QString& suffix)
{
    auto* box = new FigureBox;
    box->setDecimals(6);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    return box;
}

} // namespace

QString FeedlineCaption(const Feedline& line)
{
    const QString length = QString::number(line.LengthMetres, 'f', 1) + Tr("FeedlineDialog", " м");
    if (line.Name != OwnLine && line.Name != MeasuredLine)
        return Tr("FeedlineDialog", "На антенне: %1, %2")
            .arg(QString::fromStdString(line.Name), length);
    return (line.Name == MeasuredLine
                ? Tr("FeedlineDialog",
                     "На антенне: измеренный кабель %1 Ом, VF %2, %3 дБ/100 м, %4")
                : Tr("FeedlineDialog", "На антенне: свой кабель %1 Ом, VF %2, %3 дБ/100 м, %4"))
        .arg(QString::number(line.Z0, 'g', 4), QString::number(line.VelocityFactor, 'f', 2),
             QString::number(line.LossDbPer100mAt10MHz, 'g', 3), length);
}

FeedlineDialog::FeedlineDialog(const Feedline& line, bool antennaSide, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Кабель"));
    setObjectName("FeedlineDialog");
    Cable = new QComboBox;
    for (const ::Cable& c : Cables())
        Cable->addItem(c.Name, QString(c.Name));
    Cable->addItem(tr("свой"), QString(OwnLine));
    if (line.Name == MeasuredLine) // "Кабель: измерить..." made it: its own figures
        Cable->addItem(tr("измеренный"), QString(MeasuredLine));
    Length = Figure(0, 1e6, 1, tr(" м"));
    Z0 = Figure(0.001, 1e6, 1, tr(" Ом"));
    Vf = Figure(0.001, 1, 0.01, "");
    Loss = Figure(0, 1e6, 0.1, tr(" дБ"));
    AntennaSide = new QCheckBox(tr("Показывать на антенне"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Кабель:"), Cable);
    form->addRow(tr("Длина:"), Length);
    form->addRow(tr("Волновое сопротивление:"), Z0);
    form->addRow(tr("Коэффициент укорочения:"), Vf);
    form->addRow(tr("Потери на 100 м при 10 МГц:"), Loss);
    form->addRow(AntennaSide);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    given_ = line;
    filling_ = true;
    Cable->setCurrentIndex(std::max(0, Cable->findData(QString::fromStdString(line.Name))));
    Length->setValue(line.LengthMetres);
    Z0->setValue(line.Z0);
    Vf->setValue(line.VelocityFactor);
    Loss->setValue(line.LossDbPer100mAt10MHz);
    AntennaSide->setChecked(antennaSide);
    filling_ = false;
    connect(Cable, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FeedlineDialog::CableChosen);
    for (QDoubleSpinBox* box : {Z0, Vf, Loss})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &FeedlineDialog::FigureChanged);
    for (QDoubleSpinBox* box : {Length, Z0, Vf, Loss})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                [this, box] { edited_.insert(box); });
}

void FeedlineDialog::CableChosen()
{
    const QString name = Cable->currentData().toString();
    for (const ::Cable& c : Cables())
        if (name == c.Name) {
            filling_ = true;
            Z0->setValue(c.Z0);
            Vf->setValue(c.VelocityFactor);
            Loss->setValue(c.LossDbPer100mAt10MHz);
            filling_ = false;
        }
}

void FeedlineDialog::FigureChanged()
{
    if (!filling_)
        Cable->setCurrentIndex(Cable->findData(QString(OwnLine)));
}

Feedline FeedlineDialog::Line() const
{
    // A figure nobody edited is the one given, not the box's reading of its text.
    auto figure = [this](QDoubleSpinBox* box, double given) {
        return edited_.count(box) ? box->value() : given;
    };
    Feedline line;
    line.Name = Cable->currentData().toString().toStdString();
    line.LengthMetres = figure(Length, given_.LengthMetres);
    line.Z0 = figure(Z0, given_.Z0);
    line.VelocityFactor = figure(Vf, given_.VelocityFactor);
    line.LossDbPer100mAt10MHz = figure(Loss, given_.LossDbPer100mAt10MHz);
    // A cable of the table keeps the table's figures, not the boxes' rounding of them.
    for (const ::Cable& c : Cables())
        if (line.Name == c.Name) {
            line.Z0 = c.Z0;
            line.VelocityFactor = c.VelocityFactor;
            line.LossDbPer100mAt10MHz = c.LossDbPer100mAt10MHz;
        }
    return line;
}
