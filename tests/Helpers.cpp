/*
 * Gives tests control of what surrounds the program: a pseudo-terminal to talk through, watchers
 * for modal boxes, and child processes with time limits. The two box watchers are timers that fire
 * inside a modal box's own event loop, which is how they act while the code that opened it is
 * blocked. They share the count `answerers`, by which the guard stands back while an answerer
 * lives. Pty's reads and writes turn the Qt event loop as they wait, so the code under test can
 * run in the same thread.
 */
#include "Helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

Pty::Pty()
{
    char name[256];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    termios raw{};
    tcgetattr(slave_, &raw);
    // Raw mode turns off echo, line buffering and CR/LF translation, so bytes pass unchanged.
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // Without this a full buffer would block write() and, with it, a reader living in this same
    // thread.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    device_ = name;
}

Pty::~Pty()
{
    HangUp();
}

void Pty::HangUp()
{
    if (slave_ >= 0)
        close(slave_);
    if (master_ >= 0)
        close(master_);
    // Marks both ends closed, so the destructor's second call does nothing. After a hang-up Read
    // finds no data and Write throws.
    slave_ = master_ = -1;
}

void Pty::Write(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        // The buffer is full or a signal came: let the reader run, then go on from `done`, as a
        // write may take only part of the bytes.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            continue;
        }
        if (n < 0)
            throw std::runtime_error("pty write failed");
        done += static_cast<size_t>(n);
    }
}

std::string Pty::Read(int ms)
{
    std::string out;
    char buf[4096];
    // Goes through all its rounds even after data came, so an answer sent in pieces is joined.
    // With ms = 100 that is 21 rounds, and with 0 still one.
    for (int waited = 0; waited <= ms; waited += 5) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 5) > 0) {
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n > 0)
                out.append(buf, static_cast<size_t>(n));
        }
    }
    return out;
}

struct BoxAnswerer::State
{
    QTimer timer;
    QStringList texts, titles, closedThemselves;
    std::function<void(const QString&)> whileOpen;
    bool busy = false;
};

namespace {

int answerers = 0; // BoxAnswerers alive: boxes are expected while one is

} // namespace

struct UnexpectedBoxGuard::State
{
    QTimer timer;
    // Turns null when the box is deleted, so a new box at the same address is not mistaken for the
    // old one.
    QPointer<QWidget> box;
    QElapsedTimer open;
};

UnexpectedBoxGuard::UnexpectedBoxGuard(int ms) : state_(new State)
{
    state_->timer.setInterval(100);
    QObject::connect(&state_->timer, &QTimer::timeout, [s = state_, ms] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || answerers > 0) {
            s->box = nullptr;
            return;
        }
        // A box seen for the first time only starts the clock; a later tick judges it.
        if (s->box != modal) {
            s->box = modal;
            s->open.start();
            return;
        }
        if (s->open.elapsed() < ms)
            return;
        const auto* message = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "a box that the test did not expect stayed open: \""
                      << (message ? message->text() : modal->windowTitle()).toStdString() << "\"";
        // Forgotten before closing, so a box that refuses to close gets a fresh clock and is
        // reported again.
        s->box = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    state_->timer.start();
}

UnexpectedBoxGuard::~UnexpectedBoxGuard()
{
    // Destroys the timer too, and with it the connection whose lambda holds this pointer.
    delete state_;
}

int FreePort()
{
    QTcpServer probe;
    // Port 0 makes the system pick one; the probe closes on return, which frees it for the caller.
    // A result of 0 means that listening failed.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

BoxAnswerer::BoxAnswerer(std::function<void(const QString&)> whileOpen) : state_(new State)
{
    ++answerers;
    state_->whileOpen = std::move(whileOpen);
    state_->timer.setInterval(10);
    QObject::connect(&state_->timer, &QTimer::timeout, [s = state_] {
        // Guarded, because `whileOpen` may close the box and have it deleted; its text and title
        // are copied beforehand for the same reason.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || s->busy)
            return;
        const QString text = box->text(), title = box->windowTitle();
        // If `whileOpen` turns the event loop, this timer fires again with the same box still
        // open; the flag keeps it from being handled twice.
        s->busy = true;
        if (s->whileOpen)
            s->whileOpen(text);
        s->busy = false;
        s->texts << text;
        s->titles << title;
        if (box && box->isVisible())
            box->button(QMessageBox::Ok)->click();
        else
            s->closedThemselves << text;
    });
    state_->timer.start();
}

BoxAnswerer::~BoxAnswerer()
{
    --answerers;
    delete state_;
}
QStringList BoxAnswerer::Texts() const
{
    return state_->texts;
}
QStringList BoxAnswerer::ClosedThemselves() const
{
    return state_->closedThemselves;
}
QStringList BoxAnswerer::Titles() const
{
    return state_->titles;
}
void BoxAnswerer::Clear()
{
    state_->texts.clear();
    state_->titles.clear();
    state_->closedThemselves.clear();
}

std::string PortsSection(int number, const std::string& device)
{
    // For 3 and "/dev/pts/5" the entry is "COM3=/dev/pts/5".
    return "[ports]\r\nCOM" + std::to_string(number) + "=" + device + "\r\n";
}

struct Simulator::Process
{
    QProcess process;
};

Simulator::Simulator(const QStringList& options) : process_(new Process)
{
    process_->process.start(ANALYSER_SIM, options);
    if (!process_->process.waitForStarted(5000) || !process_->process.waitForReadyRead(5000))
        throw std::runtime_error("analyser-sim did not start");
    // The simulator's first output line is taken as its device path; trimming removes the line
    // end.
    device_ = process_->process.readLine().trimmed().toStdString();
}

Simulator::~Simulator()
{
    // Skipped when the simulator has already ended, for instance after Wait.
    if (process_->process.state() != QProcess::NotRunning) {
        process_->process.terminate();
        if (!process_->process.waitForFinished(3000))
            process_->process.kill();
        process_->process.waitForFinished(3000);
    }
    delete process_;
}

int Simulator::Wait(int ms)
{
    WaitFor([this] { return process_->process.state() == QProcess::NotRunning; }, ms);
    return process_->process.exitCode();
}

Ran RunProgram(const QString& program, const QStringList& arguments, int ms, const QString& folder)
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Blocks without running this thread's event loop, so the program must not depend on a server
    // or window living in it.
    if (!process.waitForFinished(ms)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, "did not end"};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
