// The model's boxes: each shape shows only the sizes it has.
#include "ModelWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Failure.h"
#include "NecRun.h"
#include "Texts.h"

namespace {

// Turns a form of boxes into an AntennaModel and back, and passes button presses on as signals
// without doing any modelling itself. The shape list steers the form: a change of its index goes
// through ShowShape, which hides rows foreign to the shape, and on to SayAnew, which words the
// length label to suit. Model reads the boxes, SetModel fills them, and both turn list positions
// into enum values through the same two order tables. While a run lasts, SetBusy locks the inputs
// and SetProgress moves the bar.
QDoubleSpinBox* Spin(double low, double high, int decimals, double step, const QString& suffix)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    return box;
}

// The position in the list is the key: item i of the Shape box stands for ShapeOrder[i]. The texts
// in SayAnew must keep this order, and a new shape needs an entry in both places and the loops'
// count of 6 raised.
const ModelShape ShapeOrder[] = {ModelShape::Dipole, ModelShape::InvertedV, ModelShape::Vertical,
                                 ModelShape::Loop,   ModelShape::EndFed,    ModelShape::Deck};
// Paired by position with the ground texts in SayAnew in the same way, with loops that count to 5.
const ModelGround GroundOrder[] = {ModelGround::Free, ModelGround::Perfect, ModelGround::Average,
                                   ModelGround::Poor, ModelGround::Sea};

} // namespace

// Qt::Window gives it a frame of its own even when it has a parent, which still owns it. The
// signals are connected once the widgets and only_ exist, because ShowShape touches nearly the
// whole form.
ModelWindow::ModelWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("ModelWindow");
    auto* form = new QFormLayout;
    Shape = new QComboBox;
    Shape->setObjectName("ModelShape");
    // Empty items hold the places; SayAnew words them, so a change of language renames items
    // without rebuilding the list or losing the choice.
    for (int i = 0; i < 6; ++i)
        Shape->addItem(QString());
    form->addRow(Caption(new QLabel, Tx("ModelWindow", "Форма:")), Shape);
    Length = Spin(0.1, 2000, 2, 0.01, QString());
    Length->setObjectName("ModelLength");
    lengthLabel_ = new QLabel;
    form->addRow(lengthLabel_, Length);
    Apex = Spin(30, 180, 0, 5, "°");
    auto* apexLabel = Caption(new QLabel, Tx("ModelWindow", "Угол между плечами:"));
    form->addRow(apexLabel, Apex);
    Radials = new QSpinBox;
    Radials->setRange(1, 64);
    auto* radialsLabel = Caption(new QLabel, Tx("ModelWindow", "Радиалов:"));
    form->addRow(radialsLabel, Radials);
    RadialLength = Spin(0.1, 2000, 2, 0.01, QString());
    auto* radialLabel = Caption(new QLabel, Tx("ModelWindow", "Длина радиала, м:"));
    form->addRow(radialLabel, RadialLength);
    Delta = Caption(new QCheckBox, Tx("ModelWindow", "Треугольник (дельта), вершиной вверх"));
    form->addRow(QString(), Delta);
    // The prefix is display only: a transformer shown as 1:49 gives value() 49, and that number
    // goes into the model.
    Ratio = Spin(1, 100, 0, 1, QString());
    Ratio->setPrefix("1:");
    auto* ratioLabel = Caption(new QLabel, Tx("ModelWindow", "Трансформатор:"));
    form->addRow(ratioLabel, Ratio);
    DeckPath = new QLineEdit;
    DeckPath->setObjectName("ModelDeck");
    DeckBrowse = Caption(new QPushButton, Tx("ModelWindow", "Открыть..."));
    auto* deckRow = new QWidget;
    auto* deckLayout = new QHBoxLayout(deckRow);
    deckLayout->setContentsMargins(0, 0, 0, 0);
    deckLayout->addWidget(DeckPath, 1);
    deckLayout->addWidget(DeckBrowse);
    auto* deckLabel = Caption(new QLabel, Tx("ModelWindow", "Файл .nec:"));
    form->addRow(deckLabel, deckRow);
    Height = Spin(0, 1000, 2, 0.5, QString());
    Height->setObjectName("ModelHeight");
    form->addRow(Caption(new QLabel, Tx("ModelWindow", "Высота питания над землей, м:")), Height);
    Wire = Spin(0.1, 50, 1, 0.1, QString());
    form->addRow(Caption(new QLabel, Tx("ModelWindow", "Диаметр провода, мм:")), Wire);
    Ground = new QComboBox;
    Ground->setObjectName("ModelGround");
    for (int i = 0; i < 5; ++i)
        Ground->addItem(QString());
    form->addRow(Caption(new QLabel, Tx("ModelWindow", "Земля:")), Ground);

    const std::vector<ModelShape> v{ModelShape::Vertical}, invertedV{ModelShape::InvertedV};
    // Each widget is listed with the shapes that show it. Label and field are separate entries,
    // since hiding one does not hide the other. deckRow stands for the path box and its button,
    // which are its children. Widgets not listed stay visible, save Length and its label, which
    // ShowShape handles by itself.
    only_ = {{apexLabel, invertedV},
             {Apex, invertedV},
             {radialsLabel, v},
             {Radials, v},
             {radialLabel, v},
             {RadialLength, v},
             {Delta, {ModelShape::Loop}},
             {ratioLabel, {ModelShape::EndFed}},
             {Ratio, {ModelShape::EndFed}},
             {deckLabel, {ModelShape::Deck}},
             {deckRow, {ModelShape::Deck}}};

    ForBand = Caption(new QPushButton, Tx("ModelWindow", "Размеры для диапазона"));
    Compute = Caption(new QPushButton, Tx("ModelWindow", "Рассчитать"));
    Compute->setObjectName("ModelCompute");
    Fit = Caption(new QPushButton, Tx("ModelWindow", "Подогнать к сканированию"));
    Fit->setObjectName("ModelFit");
    FitLoss = Caption(new QCheckBox, Tx("ModelWindow", "и потери у питания"));
    Remove = Caption(new QPushButton, Tx("ModelWindow", "Убрать с графика"));
    Cancel = Caption(new QPushButton, Tx("ModelWindow", "Отмена"));
    Cancel->setObjectName("ModelCancel");
    Progress = new QProgressBar;
    // Thousandths of the run, the scale SetProgress multiplies by.
    Progress->setRange(0, 1000);
    Progress->setTextVisible(false);
    Result = new QLabel;
    Result->setObjectName("ModelResult");
    Result->setWordWrap(true);
    Result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A deck's line or a path in a message is text, never markup.
    Result->setTextFormat(Qt::PlainText);
    Result->setMinimumHeight(90);
    Result->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ForBand);
    buttons->addWidget(Compute);
    buttons->addStretch();
    auto* fitRow = new QHBoxLayout;
    fitRow->addWidget(Fit);
    fitRow->addWidget(FitLoss);
    fitRow->addStretch();
    fitRow->addWidget(Remove);
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(Progress, 1);
    busyRow->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(fitRow);
    layout->addLayout(busyRow);
    layout->addWidget(Result, 1);

    connect(Shape, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ShowShape(); });
    // activated comes from the user's hand alone, while currentIndexChanged above also follows
    // setCurrentIndex. So SetModel can switch the shape and the rows follow, yet ShapeChosen is
    // not emitted.
    connect(Shape, qOverload<int>(&QComboBox::activated), this, &ModelWindow::ShapeChosen);
    connect(ForBand, &QPushButton::clicked, this, &ModelWindow::ForBandWanted);
    connect(Compute, &QPushButton::clicked, this, &ModelWindow::ComputeWanted);
    // The loss box is read at the moment of the click and travels with the signal.
    connect(Fit, &QPushButton::clicked, this, [this] { emit FitWanted(FitLoss->isChecked()); });
    connect(Remove, &QPushButton::clicked, this, &ModelWindow::RemoveWanted);
    connect(Cancel, &QPushButton::clicked, this, &ModelWindow::CancelWanted);
    connect(DeckBrowse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, Tr("ModelWindow", "Колода NEC"), DeckPath->text(),
            Tr("ModelWindow", "Колоды NEC (*.nec *.NEC);;Все файлы (*)"));
        // A cancelled dialog returns an empty path, and the one already entered stays.
        if (!path.isEmpty())
            DeckPath->setText(path);
    });
    // The defaults of AntennaModel are the first contents of the boxes; this also runs ShowShape,
    // so rows foreign to the first shape are hidden before the window appears.
    SetModel(AntennaModel{});
    SetBusy(false);
    SayAnew();
    resize(480, 560);
}

// Reads the boxes as they stand, hidden ones included, so a dipole still carries the radial count
// last entered. With `deck` false a Deck model comes back without the file being touched, for
// callers that need just the other fields.
AntennaModel ModelWindow::Model(bool deck) const
{
    AntennaModel m;
    // currentIndex is -1 when nothing is selected; max turns that into the first entry instead of
    // an index before the array.
    m.Shape = ShapeOrder[std::max(0, Shape->currentIndex())];
    m.LengthMetres = Length->value();
    m.ApexDegrees = Apex->value();
    m.Radials = Radials->value();
    m.RadialMetres = RadialLength->value();
    m.Delta = Delta->isChecked();
    m.TransformerRatio = Ratio->value();
    m.HeightMetres = Height->value();
    m.WireMillimetres = Wire->value();
    m.Ground = GroundOrder[std::max(0, Ground->currentIndex())];
    if (m.Shape == ModelShape::Deck && deck) {
        // The file is read afresh at each such call, so edits made to it between two runs are
        // picked up. A failure here leaves through the exception, and no half-filled model is
        // returned.
        const DeckGeometry geometry = ReadDeckFile(DeckPath->text().toStdString());
        m.DeckGeometry = geometry.Cards;
        m.DeckFeedTag = geometry.FeedTag;
        m.DeckFeedSegment = geometry.FeedSegment;
        // A deck brings its wires' sizes with it, so the number left in the hidden length box must
        // not pass for one.
        m.LengthMetres = 0;
    }
    return m;
}

// The boxes have no place for a scale, so it is multiplied into the lengths: 20.00 m at scale
// 0.975 is shown as 19.50. Model then gives back 19.50 with the scale at its default. Values
// outside a box's range are clamped and lengths round to two decimals, so a round trip may differ
// slightly.
void ModelWindow::SetModel(const AntennaModel& m)
{
    for (int i = 0; i < 6; ++i)
        if (ShapeOrder[i] == m.Shape)
            Shape->setCurrentIndex(i);
    // A deck's length is 0 by Model's rule, which the box would clamp to 0.1. Skipping both
    // lengths keeps the earlier sizes for a return to another shape.
    if (m.Shape != ModelShape::Deck) {
        Length->setValue(m.LengthMetres * m.Scale);
        RadialLength->setValue(m.RadialMetres * m.Scale);
    }
    Apex->setValue(m.ApexDegrees);
    Radials->setValue(m.Radials);
    Delta->setChecked(m.Delta);
    Ratio->setValue(m.TransformerRatio);
    Height->setValue(m.HeightMetres);
    Wire->setValue(m.WireMillimetres);
    for (int i = 0; i < 5; ++i)
        if (GroundOrder[i] == m.Ground)
            Ground->setCurrentIndex(i);
    // Setting the index it already has sends no signal, so the rows are brought up to date here in
    // any case.
    ShowShape();
}

void ModelWindow::SetBusy(bool busy)
{
    // Nothing the run started from changes under it: shapes, sizes and buttons wait.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ForBand, Compute, Fit, Remove, Shape, Length, Apex, Radials, RadialLength, Delta,
             Ratio, DeckPath, DeckBrowse, Height, Wire, Ground, FitLoss})
        w->setEnabled(!busy);
    // The bar and Cancel are left out of the list above: they show just while a run lasts, and
    // Cancel must stay pressable then.
    Progress->setVisible(busy);
    Cancel->setVisible(busy);
    // Reset at the start, so a new run does not open with the last one's progress.
    if (busy)
        Progress->setValue(0);
}

void ModelWindow::SetProgress(double fraction)
{
    // Expects 0 to 1; the cast cuts the rest off, so 0.2567 becomes 256.
    Progress->setValue(static_cast<int>(fraction * 1000));
}

void ModelWindow::SetResult(const QString& text)
{
    Result->setText(text);
}

void ModelWindow::ShowShape()
{
    const ModelShape shape = ShapeOrder[std::max(0, Shape->currentIndex())];
    // A widget shows if the current shape is in its list: Vertical brings up the radial rows and
    // hides the apex, delta, transformer and deck rows.
    for (const auto& [widget, shapes] : only_)
        widget->setVisible(std::find(shapes.begin(), shapes.end(), shape) != shapes.end());
    // Length belongs to five of the six shapes, so it is tested for the one exception rather than
    // listed in only_.
    Length->setVisible(shape != ModelShape::Deck);
    lengthLabel_->setVisible(shape != ModelShape::Deck);
    // The length label's words depend on the shape, so they are set again after each change.
    SayAnew();
}

// Sets the texts that depend on the language or shape and are held by no single caption. Safe to
// repeat: item texts are replaced in place and the selected index does not move, so ShowShape is
// not called back.
void ModelWindow::SayAnew()
{
    setWindowTitle(Tr("ModelWindow", "Модель антенны"));
    const char* shapes[] = {TAVRIK_TEXT("ModelWindow", "Полуволновый диполь"),
                            TAVRIK_TEXT("ModelWindow", "Инвертированное V"),
                            TAVRIK_TEXT("ModelWindow", "Вертикал λ/4 с радиалами"),
                            TAVRIK_TEXT("ModelWindow", "Рамка в длину волны"),
                            TAVRIK_TEXT("ModelWindow", "Полуволна с питанием с конца (EFHW)"),
                            TAVRIK_TEXT("ModelWindow", "Свой файл .nec")};
    for (int i = 0; i < 6; ++i)
        Shape->setItemText(i, Tr("ModelWindow", shapes[i]));
    const char* grounds[] = {TAVRIK_TEXT("ModelWindow", "Свободное пространство"),
                             TAVRIK_TEXT("ModelWindow", "Идеальная земля"),
                             TAVRIK_TEXT("ModelWindow", "Средняя земля (13, 5 мСм/м)"),
                             TAVRIK_TEXT("ModelWindow", "Плохая земля (5, 1 мСм/м)"),
                             TAVRIK_TEXT("ModelWindow", "Морская вода (80, 5 См/м)")};
    for (int i = 0; i < 5; ++i)
        Ground->setItemText(i, Tr("ModelWindow", grounds[i]));
    const ModelShape shape = ShapeOrder[std::max(0, Shape->currentIndex())];
    // The same box means a different measure by shape: the vertical's height, the loop's whole
    // perimeter, otherwise the wire's length. All go into LengthMetres.
    lengthLabel_->setText(shape == ModelShape::Vertical ? Tr("ModelWindow", "Высота вертикала, м:")
                          : shape == ModelShape::Loop ? Tr("ModelWindow", "Периметр, м:")
                                                      : Tr("ModelWindow", "Длина провода, м:"));
    Shape->setToolTip(Tr("ModelWindow", "Из своего файла .nec берутся только провода (GW, GA, "
                                        "GH, GM, GR, GS, GX, GC, SP, SM, SC) и место питания (EX); "
                                        "частоты, земля и вывод — наши."));
    Fit->setToolTip(Tr("ModelWindow", "Общий масштаб длин проводов, при котором модель ближе "
                                      "всего к сканированию (наименьшие квадраты по "
                                      "коэффициенту отражения в точках с КСВ < 5)"));
}

void ModelWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Other change events, such as enabling or a new font, need no new words.
    if (event->type() == QEvent::LanguageChange)
        SayAnew();
}
