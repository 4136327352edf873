// Files written whole or not at all, and read within bounds.
#pragma once

#include <string>

// Writes `content` to a temporary file beside the target and renames it over the target, so
// readers see the old file or the new one, never half of one. Behaves as Qt's QSaveFile
// (kept here so that the plain C++ layers need no Qt): a symbolic link is written through to
// its target; an existing target that may not be written is refused; the target keeps its
// permissions and, where the process may, its owner; a new file gets 0666 less the umask;
// the directory is synced after the rename; no temporary file outlives a failure.
// Failure: the operating system's reason, without the path.
// `ownerOnly`: the content is a secret; group and others lose every permission on the file
// (a new one is 0600).
void ReplaceFileContent(const std::string& path, const std::string& content,
                        bool ownerOnly = false);

// Reads a whole file into `content`. A missing file gives false; any other failure throws
// the operating system's reason, without the path.
bool ReadFileContent(const std::string& path, std::string& content);

// Reads a regular file, at most `limit` + 1 bytes of it, so a caller can tell a file over the
// limit without holding more. A missing file gives false. Anything but a regular file (a
// device, a FIFO, a folder, a link to one) is refused before a byte is read; other failures
// throw the operating system's reason. Neither a FIFO nor a device can block or flood it.
bool ReadRegularFile(const std::string& path, long long limit, std::string& content);

// The program's own files that no output may land on, by any name (the journal with its -wal
// and -shm): a write to one of them is refused, its reason naming it. Kept for the whole run.
void KeepFromOutputs(const std::string& path);
// Throws when `path` is one of those files.
void RefuseOwnFile(const std::string& path);
