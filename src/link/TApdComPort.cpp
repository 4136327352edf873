// The serial port component over QSerialPort.
#include "TApdComPort.h"

#include <QScopedValueRollback>

#include "Failure.h"
#include "Platform.h"
#include "PortNames.h"
#include "TIniFile.h"
#include "Texts.h"

// Runs a serial port whose received bytes pass from QSerialPort into inbox_, where taken_ marks
// how far callers have read. Flushing and sending open the port on demand through EnsureOpen and
// Open, which settle the device first; reading works on the queue alone, so it still serves bytes
// after the port has closed. While a call is working on the port, inCall_ mutes OnError, and that
// call judges the error itself. A loss met while sending is thrown as a Failure; one met while
// polling or idle goes out through Failed.
TApdComPort::TApdComPort(std::string configPath, QObject* parent)
    : QObject(parent), configPath_(std::move(configPath))
{
    port_.setObjectName("Com1Port");
    // The bytes are queued before Trigger goes out, so a handler already finds them in InBuffUsed.
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        CollectFromPort();
        emit Trigger();
    });
    connect(&port_, &QSerialPort::errorOccurred, this, &TApdComPort::OnError);
}

void TApdComPort::SetComNumber(int number)
{
    if (number == comNumber_)
        return;
    comNumber_ = number;
    if (port_.isOpen()) {
        // Closing discards what QSerialPort still buffers, so it is moved to inbox_ first. If Open
        // then throws, the new number stays and the port is closed until the next use.
        CollectFromPort();
        port_.close();
        Open();
    }
}

std::string TApdComPort::DevicePath() const
{
    // A fixed device wins over any number, and port 0 stands for the chosen device. Other numbers
    // are looked up afresh each time: 3 without a COM3 entry gives /dev/ttyS2.
    if (!fixedDevice_.empty())
        return fixedDevice_;
    if (comNumber_ == 0)
        return chosenDevice_;
    return DeviceForPort(comNumber_, configPath_);
}

void TApdComPort::SetDevice(const std::string& device)
{
    fixedDevice_ = device;
}

QString TApdComPort::PortTitle() const
{
    if (!fixedDevice_.empty())
        return QString::fromStdString(fixedDevice_);
    return QString("COM%1 (%2)").arg(comNumber_).arg(QString::fromStdString(DevicePath()));
}

void TApdComPort::FlushInPort()
{
    EnsureOpen();
    const QScopedValueRollback<bool> scope(inCall_, true);
    // Old input sits in two places, the port's buffers and inbox_; clearing just one would let
    // stale bytes precede the next answer. taken_ is an offset into inbox_ and must be reset with
    // it.
    port_.clear(QSerialPort::Input);
    inbox_.clear();
    taken_ = 0;
}

void TApdComPort::PutChar(char c)
{
    EnsureOpen();
    const QScopedValueRollback<bool> scope(inCall_, true);
    // An error left from an earlier call would otherwise be taken for a failure of this write.
    port_.clearError();
    const bool written = port_.write(&c, 1) == 1;
    port_.flush(); // send now rather than at the next turn of the event loop
    if (!written || port_.error() == QSerialPort::WriteError ||
        port_.error() == QSerialPort::ResourceError) {
        // The device is gone: handled as a loss found anywhere else, in one box.
        const QString message = LossMessage();
        CloseKeepingInput();
        throw Failure(message.toStdString());
    }
}

std::string TApdComPort::GetBlock(qint64 count)
{
    // Asking for more than is waiting yields what there is, without blocking.
    count = std::min(count, InBuffUsed());
    std::string bytes(inbox_.constData() + taken_, static_cast<size_t>(count));
    taken_ += count;
    if (taken_ == inbox_.size()) {
        // Taken bytes are only skipped, and dropped from the front once they exceed 64 KiB and
        // half the queue, so small reads do not shift the rest each time. With 70000 taken of
        // 100000 the remaining 30000 move to the front; with 70000 of 200000 nothing moves yet.
        inbox_.clear();
        taken_ = 0;
    } else if (taken_ > 65536 && taken_ * 2 > inbox_.size()) {
        inbox_.remove(0, taken_);
        taken_ = 0;
    }
    return bytes;
}

void TApdComPort::PollInput()
{
    if (!port_.isOpen())
        return;
    {
        const QScopedValueRollback<bool> scope(inCall_, true);
        // A zero timeout never waits for the line: the loop goes round while new bytes are found.
        // Each successful round can raise readyRead, so Trigger may fire inside this call.
        while (port_.waitForReadyRead(0)) {
        }
    }
    // Running out of input ends the loop with a timeout error, which is normal here; only resource
    // and read errors count as a loss. The error is copied before clearError wipes it.
    const QSerialPort::SerialPortError error = port_.error();
    port_.clearError();
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError)
        ReportLoss();
    else
        CollectFromPort();
}

void TApdComPort::RetriggerLater()
{
    if (retriggerPending_)
        return;
    retriggerPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before the signal, so that a handler which leaves bytes waiting can queue
            // the next trigger.
            retriggerPending_ = false;
            emit Trigger();
        },
        Qt::QueuedConnection);
}

void TApdComPort::CollectFromPort()
{
    if (port_.isOpen() && port_.bytesAvailable() > 0)
        inbox_.append(port_.readAll());
}

void TApdComPort::EnsureOpen()
{
    // Port 0 to be chosen anew: the device open now is closed only here, at the next use,
    // never under a sweep that is arriving.
    if (port_.isOpen() && comNumber_ == 0 && askAgain_ && fixedDevice_.empty()) {
        // Input of the device being left is kept in the queue, as when the number changes.
        CollectFromPort();
        port_.close();
    }
    if (!port_.isOpen())
        Open();
}

void TApdComPort::ForgetChoice()
{
    askAgain_ = true;
}

std::string TApdComPort::ChoosePort()
{
    std::vector<std::string> devices = AvailableDevices(configPath_);
    if (!Chooser)
        throw Failure(NoChooserMessage(devices));
    // The device offered first is this run's choice, or the saved COM0 entry when nothing has been
    // chosen yet.
    const std::string kept = chosenDevice_.empty()
                                 ? TIniFile(configPath_).ReadString("ports", "COM0", "")
                                 : chosenDevice_;
    const std::string choice = Chooser(devices, kept);
    // Cancelling throws before Open changes chosenDevice_ or askAgain_, so the earlier choice
    // stays and the next opening asks again if it would have now.
    if (choice.empty())
        throw Failure(Tr("TApdComPort", "Порт не выбран: выбор порта отменен").toStdString());
    return choice;
}

std::string NoChooserMessage(const std::vector<std::string>& devices)
{
    std::string text = Tr("TApdComPort", "Порт 0 означает выбор порта, а выбирать здесь некому; "
                                         "последовательные устройства:")
                           .toStdString();
    for (const std::string& device : devices)
        text += " " + device;
    return devices.empty() ? text + Tr("TApdComPort", " нет").toStdString() : text;
}

void TApdComPort::Open()
{
    // A failing open also raises errorOccurred; it is reported once, by the Failure thrown below.
    const QScopedValueRollback<bool> scope(inCall_, true);
    if (comNumber_ == 0 && fixedDevice_.empty()) {
        // The device chosen before, as long as it is there; else the user is asked.
        const std::string kept = TIniFile(configPath_).ReadString("ports", "COM0", "");
        if (chosenDevice_.empty() && !askAgain_ && PathExists(kept))
            chosenDevice_ = kept;
        if (chosenDevice_.empty() || askAgain_) {
            // Must come before DevicePath below, which returns chosenDevice_ for port 0. The by-id
            // name, where there is one, still finds the adapter after replugging changes its tty
            // number.
            chosenDevice_ = StableDeviceName(ChoosePort());
            askAgain_ = false;
            chosenNow_ = true;
        }
    }
    const std::string device = DevicePath();
    port_.setPortName(QString::fromStdString(device));
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // 0: unbounded, so the driver is always read and no byte is dropped.
    port_.setReadBufferSize(0);
    if (!port_.open(QIODevice::ReadWrite)) {
        QString reason = port_.errorString();
        bool busy = false;
        if (port_.error() == QSerialPort::PermissionError) {
            // QSerialPort gives the same error for missing rights and for a port in use. If this
            // user can read and write the device, the refusal is put down to another program
            // holding it.
            busy = CanReadAndWrite(device);
            if (busy)
                reason = Tr("TApdComPort", "порт занят другой программой");
            else
                reason += Tr("TApdComPort",
                             ". Нет прав на устройство: добавьте пользователя в группу, "
                             "которой принадлежит устройство (обычно dialout): "
                             "sudo usermod -aG dialout $USER, затем войдите в систему заново");
        }
        port_.clearError();
        const QString title = PortTitle();
        chosenNow_ = false;
        // Another device is the way out, except for one that another program holds.
        if (comNumber_ == 0 && fixedDevice_.empty()) {
            // The next opening goes to the chooser instead of retrying the same device, with the
            // failed one passed as the suggestion.
            askAgain_ = true;
            if (!busy)
                reason += Tr("TApdComPort", ". Следующий \"Старт\" предложит список устройств");
        } else if (!busy && fixedDevice_.empty()) {
            reason += Tr("TApdComPort", ". Выберите порт 0, чтобы выбрать устройство из списка");
        }
        throw Failure(
            Tr("TApdComPort", "Не удалось открыть порт %1: %2").arg(title, reason).toStdString());
    }
    if (chosenNow_ && comNumber_ == 0) // kept only once it opened
        newChoice_ = chosenDevice_;
    chosenNow_ = false;
    // A pseudo-terminal has no modem lines and refuses these; that is no failure.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clearError();
}

void TApdComPort::OnError(QSerialPort::SerialPortError error)
{
    // Errors during a call belong to that call, and a port already closed has no loss left to
    // report.
    if (inCall_ || !port_.isOpen())
        return;
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
        error == QSerialPort::WriteError)
        ReportLoss();
}

QString TApdComPort::LossMessage() const
{
    // Qt's error text here is often a stale errno ("Inappropriate ioctl"), so say it plainly.
    return Tr("TApdComPort", "Связь с портом %1 потеряна: устройство отключено или не "
                             "отвечает. Принятые байты сохранены; \"Старт\" откроет порт "
                             "снова")
        .arg(PortTitle());
}

void TApdComPort::CloseKeepingInput()
{
    // Must precede close, after which the unread bytes could no longer be fetched.
    CollectFromPort();
    port_.close();
    port_.clearError();
}

void TApdComPort::ReportLoss()
{
    const QString message = LossMessage();
    // The port is closed before the signal, so a handler of Failed may open it again or read the
    // queue.
    CloseKeepingInput();
    emit Failed(message);
}
