// The operating system's calls that the other layers need, one function each.
#pragma once

#include <ctime>
#include <string>

// Standard error is a terminal (progress may then be redrawn in place).
bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();

// A descriptor that becomes readable each time SIGTERM or SIGHUP arrives (a logout, a
// shutdown, kill), so that an event loop can end the program as its user would; the bytes
// are the signal numbers. -1 when it cannot be set up. Set up once; later calls return it.
// `interrupt` adds SIGINT (Ctrl+C), for a command that ends its work in order.
int TerminationSignalsDescriptor(bool interrupt = false);
// Takes the bytes waiting on that descriptor; the number of the last signal among them (0: none).
int TakeTerminationSignals();
// The folder exists and this process may create files in it.
bool CanWriteFolder(const std::string& folder);
// Both paths name one existing file, whatever links lead to it (the same device and inode; on
// Windows the same volume and file index).
bool SameFile(const std::string& a, const std::string& b);
// What tells the file at `path` from any other while it exists ("" when nothing is there): its
// device and inode (on Windows its volume and file index).
std::string FileIdentity(const std::string& path);
// Something (a file, a device, a folder) exists at `path`.
bool PathExists(const std::string& path);
// Users other than the file's owner have some permission on it (group or others' bits).
bool OthersMayAccess(const std::string& path);
// This process may read and write the device (false: its permissions refuse it).
bool CanReadAndWrite(const std::string& path);
// Caps this process's address space at `bytes` (a child about to run a program of ours,
// which then fails to allocate instead of exhausting the machine); nothing where the system
// has no such limit. Safe between fork and exec.
void LimitAddressSpace(long long bytes);
// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT only note their arrival, so that a long
// computation ends its children and removes its folders before the program ends.
void NoteStopSignals();
// The number of the first such signal that came; 0 while none has.
int StopAsked();
// Ends the program as the signal `number` would have, for whoever waits on it.
[[noreturn]] void EndBySignal(int number);
// This process's id.
long long ProcessId();
// A process of that id runs (one of another user's counts).
bool ProcessAlive(long long id);
// In a child between fork and exec: the child is killed when `parent` ends, however it ends
// (SIGKILL included); if it has ended already, the child ends at once.
void DieWithParent(long long parent);
// After a child has started: on Windows it joins a job that ends with this process (a child
// process on POSIX is tied by DieWithParent instead).
void EndWithThisProcess(long long child);
// Calendar time in UTC of `when`.
std::tm UtcTime(std::time_t when);
