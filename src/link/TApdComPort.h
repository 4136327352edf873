// The serial port component over QSerialPort.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The serial port component: 9600 8N1, no flow control, opened by the first flush, send or
// read. Port number n names a device through the "ports" section of config.ini
// (COMn=/dev/...), otherwise /dev/ttyS<n-1>; port 0 asks the user to choose one.
// Received bytes wait in an unbounded queue of our own, which survives a lost device.
std::string NoChooserMessage(const std::vector<std::string>& devices);

class TApdComPort : public QObject
{
    Q_OBJECT
public:
    explicit TApdComPort(std::string configPath, QObject* parent = nullptr);

    // Asks the user for a device among those present (port 0), offering `kept` first;
    // returns "" when cancelled. The window sets it; without one, port 0 fails with the list
    // of devices.
    std::function<std::string(const std::vector<std::string>& devices, const std::string& kept)>
        Chooser;

    int ComNumber() const { return comNumber_; }
    // A device path to open instead of the one a port number names.
    void SetDevice(const std::string& device);
    // Closes and reopens an open port when the number changes.
    void SetComNumber(int number);
    bool IsOpen() const { return port_.isOpen(); }
    // The device the current port number names (port 0: the one last chosen).
    std::string DevicePath() const;
    // Port 0's device: chosen once and kept ("COM0" in "ports"), asked again only after
    // ForgetChoice or when the kept one is gone or does not open.
    std::string ChosenDevice() const { return chosenDevice_; }
    // The device chosen from the list in this run and opened; "" when none was.
    std::string NewChoice() const { return newChoice_; }
    // The next opening of port 0 asks again (an open port stays open until then).
    void ForgetChoice();

    void FlushInPort();
    void PutChar(char c);
    // Received bytes not yet taken; never opens the port.
    qint64 InBuffUsed() const { return inbox_.size() - taken_; }
    // The waiting bytes, read without taking them; valid until the next call on the port.
    std::string_view Waiting() const
    {
        return std::string_view(inbox_.constData() + taken_, static_cast<size_t>(InBuffUsed()));
    }
    // Takes up to `count` waiting bytes, oldest first.
    std::string GetBlock(qint64 count);
    // Moves what the driver holds right now into the waiting bytes.
    void PollInput();
    // Raises the trigger once more on the next turn of the event loop (at most one pending).
    void RetriggerLater();

signals:
    // New bytes wait; raised on the window thread.
    void Trigger();
    // The device failed while open (unplugged, hung up); the port is closed by now.
    void Failed(const QString& message);

private:
    void EnsureOpen();
    void Open();
    void CollectFromPort();
    void OnError(QSerialPort::SerialPortError error);
    // Closes the port, keeping what it received, and says so through Failed.
    void ReportLoss();
    QString LossMessage() const;
    void CloseKeepingInput();
    std::string ChoosePort();
    QString PortTitle() const;

    std::string configPath_;
    int comNumber_ = 2;
    std::string chosenDevice_;
    bool askAgain_ = false;
    bool chosenNow_ = false;
    std::string newChoice_;
    std::string fixedDevice_;
    QSerialPort port_;
    QByteArray inbox_;
    qint64 taken_ = 0;
    bool inCall_ = false;
    bool retriggerPending_ = false;
};
