// "Телефон...": the page for a phone switched on or off, its address as links and a QR code.
#include "PhoneWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "FieldMode.h"
#include "QrCode.h"
#include "Texts.h"

namespace {

// Black modules on white with a quiet zone of four, as a camera expects.
QPixmap CodePicture(const QrCode& code, int side)
{
    // Eight extra modules make four on each side. The scale is a whole number so that modules come
    // out equal and sharp: a code of 33 gives 41 modules, 260 / 41 = 6, and a picture of 246
    // pixels. Two pixels a module is the floor, so a very dense code may exceed `side`: 177 gives
    // 185 modules and 370 pixels.
    const int modules = code.Size + 8;
    const int scale = std::max(2, side / modules);
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code.Size; ++y)
        for (int x = 0; x < code.Size; ++x)
            if (code.At(x, y))
                p.fillRect((x + 4) * scale, (y + 4) * scale, scale, scale, Qt::black);
    return QPixmap::fromImage(image);
}

} // namespace

// Keeps references to both arguments, so they must outlive the dialog. The boxes are built here
// but not filled from the settings; Sync does that.
PhoneWindow::PhoneWindow(FieldMode& field, OwnSettings& own, QWidget* parent)
    : QDialog(parent, Qt::Tool), field_(field), own_(own)
{
    setObjectName("PhoneWindow");
    Caption(this, Tx("PhoneWindow", "Телефон"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = Caption(
        new QLabel,
        Tx("PhoneWindow",
           "Сканирование на телефоне у антенны: откройте адрес в браузере телефона или наведите "
           "камеру на код. Телефон и компьютер должны быть в одной сети."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    Enabled = Caption(new QCheckBox, Tx("PhoneWindow", "Страница для телефона включена"));
    Enabled->setObjectName("PhoneEnabled");
    layout->addWidget(Enabled);
    auto* form = new QFormLayout;
    Port = new QSpinBox;
    Port->setObjectName("PhonePort");
    // Zero is left out: to a socket it means any free port, which could not be shown as a fixed
    // number here.
    Port->setRange(1, 65535);
    form->addRow(Caption(new QLabel, Tx("PhoneWindow", "Порт TCP:")), Port);
    layout->addLayout(form);
    MayStart = Caption(new QCheckBox,
                       Tx("PhoneWindow", "Кнопки «Старт» и «Повторять сканирование» на телефоне"));
    MayStart->setObjectName("PhoneMayStart");
    layout->addWidget(MayStart);
    KeepAddress =
        Caption(new QCheckBox, Tx("PhoneWindow", "Постоянный адрес (ключ хранится в config.ini)"));
    KeepAddress->setObjectName("PhoneKeepAddress");
    Bind(KeepAddress, "toolTip",
         Tx("PhoneWindow", "Без этого при каждом запуске программы адрес новый, и старая "
                           "закладка на телефоне перестает открываться."));
    layout->addWidget(KeepAddress);
    Addresses = new QListWidget;
    Addresses->setObjectName("PhoneAddresses");
    Addresses->setMaximumHeight(90);
    layout->addWidget(Addresses);
    auto* row = new QHBoxLayout;
    Code = new QLabel;
    Code->setObjectName("PhoneCode");
    Code->setAlignment(Qt::AlignCenter);
    Code->setMinimumSize(260, 260);
    row->addWidget(Code, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* copy = Copy = Caption(new QPushButton, Tx("PhoneWindow", "Копировать адрес"));
    copy->setObjectName("PhoneCopy");
    buttons->addWidget(copy);
    buttons->addStretch();
    auto* close = Caption(new QPushButton, Tx("PhoneWindow", "Закрыть"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    Status = new QLabel;
    Status->setObjectName("PhoneStatus");
    Status->setWordWrap(true);
    layout->addWidget(Status);

    // toggled fires for setChecked as well as for a click, which is why Sync raises syncing_ while
    // it sets these boxes.
    for (QCheckBox* box : {Enabled, MayStart, KeepAddress})
        connect(box, &QCheckBox::toggled, this, [this] { Apply(); });
    // Waits for Enter or loss of focus, so typing 8080 does not try ports 8, 80 and 808 on the
    // way.
    connect(Port, &QSpinBox::editingFinished, this, [this] { Apply(); });
    // Also fires while Sync refills the list; ShowCode merely redraws, so it needs no guard.
    connect(Addresses, &QListWidget::currentRowChanged, this, [this] { ShowCode(); });
    // Copies the same text the QR code is made from; with no row selected the clipboard is left
    // alone.
    connect(copy, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = Addresses->currentItem())
            QApplication::clipboard()->setText(item->text());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The count of pages open, as it changes.
    auto* timer = new QTimer(this);
    // Rewrites the count once a second while the server listens. When it does not, the "switched
    // off" line set by Sync stays in place.
    connect(timer, &QTimer::timeout, this, [this] {
        if (field_.Server().Listening())
            Status->setText(tr("Открыто страниц: %1").arg(field_.Server().Clients()));
    });
    timer->start(1000);
    resize(600, 660); // an address with its token, whole
}

// Sends the four settings together, whichever one changed, so SetRemote gets a consistent set.
void PhoneWindow::Apply()
{
    // The change came from Sync showing the state in force, not from the user; sending it back
    // would apply settings halfway through being shown.
    if (syncing_)
        return;
    // On failure the boxes are put back first, then the exception goes on to Guarded. Without the
    // rethrow the switch would flip back with the failure hidden from Guarded.
    Guarded([&] {
        try {
            field_.SetRemote(Enabled->isChecked(), Port->value(), MayStart->isChecked(),
                             KeepAddress->isChecked());
        } catch (...) {
            Sync(); // the switch shows what is in force
            throw;
        }
    });
}

// Settings and server state flow one way here, into the widgets. Apply goes the other way, and
// syncing_ keeps the two from calling each other in a circle.
void PhoneWindow::Sync()
{
    syncing_ = true;
    RemoteServer& server = field_.Server();
    // Needs both the saved wish and a server that really listens: with On set but the port not
    // opened, the box shows off.
    Enabled->setChecked(own_.Remote.On && server.Listening());
    Port->setValue(own_.Remote.Port);
    MayStart->setChecked(own_.Remote.MayStart);
    // No separate flag is read: a stored token is itself the sign that the address is kept.
    KeepAddress->setChecked(!own_.Remote.Token.empty());
    // Remembered by text, since clear() destroys the items and the new list may have another
    // order. If the address is gone the first row is taken; in an empty list there is then no
    // current item, which ShowCode handles.
    const QString was = Addresses->currentItem() ? Addresses->currentItem()->text() : QString();
    Addresses->clear();
    Addresses->addItems(server.Addresses());
    const QList<QListWidgetItem*> same = Addresses->findItems(was, Qt::MatchExactly);
    Addresses->setCurrentRow(same.isEmpty() ? 0 : Addresses->row(same.first()));
    Addresses->setEnabled(server.Listening());
    Copy->setEnabled(server.Listening());
    syncing_ = false;
    // Called directly because the row may not have changed while the server went on or off, and
    // then no signal would redraw the code.
    ShowCode();
    Status->setText(server.Listening()
                        ? tr("Открыто страниц: %1").arg(server.Clients())
                        : tr("Выключено: страница не открывается ни с какого устройства."));
}

void PhoneWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The status line is written with tr at the time it is set, so Sync writes it again in the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        Sync();
}

void PhoneWindow::ShowCode()
{
    const QListWidgetItem* item = Addresses->currentItem();
    // A row can be current while the server is off; a code is withheld then, as the address it
    // holds would not open.
    if (!item || !field_.Server().Listening()) {
        Code->setPixmap({});
        Code->setText("—");
        return;
    }
    // 260 matches the label's minimum size, so a code of usual density fits without stretching the
    // dialog.
    Code->setPixmap(CodePicture(QrCodeOf(item->text()), 260));
}
