// "Телефон...": the page for a phone switched on or off, its address as links and a QR code.
#pragma once

#include <QDialog>

#include "Settings.h"

class FieldMode;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

class PhoneWindow : public QDialog
{
    Q_OBJECT
public:
    PhoneWindow(FieldMode& field, OwnSettings& own, QWidget* parent = nullptr);
    // Shows the settings and the server as they stand.
    void Sync();

    QCheckBox* Enabled;
    QSpinBox* Port;
    QCheckBox* MayStart;
    QCheckBox* KeepAddress;
    QListWidget* Addresses;
    QLabel* Code;
    QLabel* Status;
    QPushButton* Copy;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Apply();
    void ShowCode();

    FieldMode& field_;
    OwnSettings& own_;
    bool syncing_ = false;
};
