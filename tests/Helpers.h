#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <string>

#include "PlainFiles.h"

// A real pseudo-terminal in raw mode; the test plays the analyser on the master side.
class Pty
{
public:
    Pty();
    ~Pty();
    const std::string& Device() const { return device_; }
    void Write(const std::string& bytes);
    // Reads what arrives within `ms` milliseconds.
    std::string Read(int ms);
    void HangUp();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
};

// Answers every modal message box that opens (pressing OK) and keeps their texts.
class BoxAnswerer
{
public:
    // `whileOpen` runs once for each box before it is answered, with the box still open.
    explicit BoxAnswerer(std::function<void(const QString& text)> whileOpen = {});
    ~BoxAnswerer();
    QStringList Texts() const;
    QStringList Titles() const;
    // The boxes that closed before they were answered (in `whileOpen`).
    QStringList ClosedThemselves() const;
    void Clear();

private:
    struct State;
    State* state_;
};

// While no BoxAnswerer is alive, a modal box or dialog left open for `ms` fails the running
// test with its text and is closed, so that a box nobody expected can never hang a test.
class UnexpectedBoxGuard
{
public:
    explicit UnexpectedBoxGuard(int ms = 5000);
    ~UnexpectedBoxGuard();
    UnexpectedBoxGuard(const UnexpectedBoxGuard&) = delete;
    UnexpectedBoxGuard& operator=(const UnexpectedBoxGuard&) = delete;

private:
    struct State;
    State* state_;
};

// A free TCP port on the loopback, for a test that must name one before it listens.
int FreePort();

// Runs the event loop until `done` holds or `ms` pass; returns `done()`.
template <class Predicate> bool WaitFor(Predicate done, int ms = 5000);
// The same in short turns of a whole event loop, for what the window's timers do: under
// WaitFor they fired seconds late (a run of repeated sweeps took four times as long).
template <class Predicate> bool RunUntil(Predicate done, int ms);

// The analyser simulator on a pseudo-terminal of its own, ended with the object.
class Simulator
{
public:
    explicit Simulator(const QStringList& options = {"--full-speed"});
    ~Simulator();
    const std::string& Device() const { return device_; }
    // Waits for the simulator to end by itself; returns its exit code.
    int Wait(int ms);

private:
    struct Process;
    Process* process_;
    std::string device_;
};

// A config.ini with a "ports" section naming port n.
std::string PortsSection(int number, const std::string& device);

// A program run to its end: its status (-1 when it did not end within `ms` and was killed)
// and what it wrote.
struct Ran
{
    int status;
    QString out, err;
};
Ran RunProgram(const QString& program, const QStringList& arguments, int ms = 60000,
               const QString& folder = {});

#include "Helpers.inl"

// Readable QString values in test failures.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << '"' << s.toStdString() << '"';
}
