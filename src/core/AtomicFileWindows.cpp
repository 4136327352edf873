// The file writer and readers on Windows. What the POSIX body keeps and Windows has is kept:
// the replace is atomic (ReplaceFileW keeps the target's attributes and access rights), the
// data reach the disk before it (written through and flushed; a new file's move is written
// through too), a read-only target is refused and no temporary file outlives a failure unless
// it holds the only copy of the content. Not kept: symbolic links are not followed (the link
// itself is replaced), and the owner is the writer's.
#include "AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <windows.h>

#include "Failure.h"

namespace {

[[noreturn]] void FailWith(DWORD error)
{
    throw Failure(std::system_category().message(static_cast<int>(error)));
}

std::wstring Wide(const std::string& utf8)
{
    return std::filesystem::u8path(utf8).wstring();
}

class TempFile
{
public:
    ~TempFile()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        if (!path.empty())
            DeleteFileW(path.c_str());
    }
    void Close()
    {
        const BOOL closed = CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        if (!closed)
            FailWith(GetLastError());
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring path;
};

void CreateBeside(const std::wstring& target, TempFile& temp)
{
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t suffix[24];
        std::swprintf(suffix, 24, L".%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFULL));
        const std::wstring name = target + suffix;
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            temp.handle = handle;
            temp.path = name;
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            FailWith(GetLastError());
    }
    FailWith(ERROR_FILE_EXISTS);
}

// NUL, CON, COM1 and the like name a device in any folder and with any extension.
bool NamesDevice(const std::string& path)
{
    if (path.rfind("\\\\.\\", 0) == 0)
        return true;
    // The name before its first dot: NUL.tar.gz is the device too.
    std::string stem = std::filesystem::u8path(path).filename().u8string();
    stem = stem.substr(0, stem.find('.'));
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.'))
        stem.pop_back();
    for (const char* name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == name)
            return true;
    return stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

// A device is written as it is: a rename would put a plain file in its place.
void WriteDevice(const std::wstring& target, const std::string& content)
{
    const HANDLE handle =
        CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        FailWith(GetLastError());
    TempFile device; // closes it on every way out; no path, so nothing is deleted
    device.handle = handle;
    size_t done = 0;
    while (done < content.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(handle, content.data() + done, chunk, &written, nullptr))
            FailWith(GetLastError());
        if (written == 0)
            FailWith(ERROR_DISK_FULL);
        done += written;
    }
    device.Close();
}

} // namespace

// A file in the user's profile is the user's own already: `ownerOnly` asks nothing more here.
void ReplaceFileContent(const std::string& path, const std::string& content, bool)
{
    RefuseOwnFile(path);
    const std::wstring target = Wide(path);
    if (NamesDevice(path)) {
        WriteDevice(target, content);
        return;
    }
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        FailWith(ERROR_ACCESS_DENIED);

    TempFile temp;
    CreateBeside(target, temp);
    size_t done = 0;
    while (done < content.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(temp.handle, content.data() + done, chunk, &written, nullptr))
            FailWith(GetLastError());
        if (written == 0)
            FailWith(ERROR_DISK_FULL);
        done += written;
    }
    if (!FlushFileBuffers(temp.handle))
        FailWith(GetLastError());
    temp.Close();
    BOOL replaced = exists ? ReplaceFileW(target.c_str(), temp.path.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                           : MoveFileExW(temp.path.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced && exists) {
        const DWORD error = GetLastError();
        // The target may already be gone (1176) or renamed (1177): the new content exists
        // only under the temporary name, so it is moved into place, or kept where it is.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
            error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            replaced = MoveFileExW(temp.path.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            if (!replaced)
                temp.path.clear();
        }
        if (!replaced)
            FailWith(error);
    }
    if (!replaced)
        FailWith(GetLastError());
    temp.path.clear();
}

namespace {

// Reads at most `most` bytes of an open file into `content` and closes it.
void ReadAndClose(std::FILE* file, size_t most, std::string& content)
{
    content.clear();
    char buffer[65536];
    size_t n;
    while (content.size() < most &&
           (n = std::fread(buffer, 1, std::min(sizeof buffer, most - content.size()), file)) > 0)
        content.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        throw Failure(std::strerror(EIO));
}

// The file opened for reading; null when it does not exist.
std::FILE* OpenForReading(const std::string& path)
{
    std::FILE* file = _wfopen(Wide(path).c_str(), L"rb");
    if (!file && errno != ENOENT)
        throw Failure(std::strerror(errno));
    return file;
}

} // namespace

bool ReadFileContent(const std::string& path, std::string& content)
{
    std::FILE* file = OpenForReading(path);
    if (!file)
        return false;
    ReadAndClose(file, std::string::npos, content);
    return true;
}

bool ReadRegularFile(const std::string& path, long long limit, std::string& content)
{
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::u8path(path), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return false;
    if (error || status.type() != std::filesystem::file_type::regular)
        throw Failure(TAVRIK_TEXT("Failure", "это не обычный файл"));
    std::FILE* file = OpenForReading(path);
    if (!file)
        return false;
    ReadAndClose(file, static_cast<size_t>(limit < 0 ? 0 : limit) + 1, content);
    return true;
}
