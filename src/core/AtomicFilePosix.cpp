// The file writer and readers on POSIX systems.
#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "Failure.h"

namespace {

[[noreturn]] void Fail(int error)
{
    throw Failure(std::strerror(error));
}

// Removes the temporary file unless the rename took it over.
class TempFile
{
public:
    ~TempFile()
    {
        if (fd >= 0)
            close(fd);
        if (!path.empty())
            unlink(path.c_str());
    }
    // Closes the file, throwing the reason of a failed close.
    void Close()
    {
        const int result = close(fd);
        fd = -1;
        if (result != 0)
            Fail(errno);
    }
    int fd = -1;
    std::string path;
};

// The file a write lands in: the final target of a chain of symbolic links.
std::string ResolveLinks(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        char buffer[PATH_MAX];
        const ssize_t n = readlink(target.c_str(), buffer, sizeof buffer - 1);
        if (n < 0)
            Fail(errno);
        std::string link(buffer, static_cast<size_t>(n));
        if (link.front() != '/') {
            const size_t slash = target.rfind('/');
            if (slash != std::string::npos)
                link = target.substr(0, slash + 1) + link;
        }
        target = link;
    }
    Fail(ELOOP);
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside `target`, created with 0666 so that the umask applies as to any new file;
// `ownerOnly`, 0600 from the start: a secret is never readable by others, not for a moment.
void CreateBeside(const std::string& target, TempFile& temp, bool ownerOnly)
{
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFULL));
        const std::string name = target + suffix;
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
        if (fd >= 0) {
            temp.fd = fd;
            temp.path = name;
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

void WriteAll(int fd, const std::string& content)
{
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
}

// A device or a FIFO is written as it is: a rename would put a plain file in its place.
void WriteSpecial(const std::string& target, const struct stat& existing,
                  const std::string& content)
{
    if (S_ISDIR(existing.st_mode))
        Fail(EISDIR);
    if (!S_ISCHR(existing.st_mode) && !S_ISBLK(existing.st_mode) && !S_ISFIFO(existing.st_mode))
        throw Failure(TAVRIK_TEXT("Failure", "это не обычный файл"));
    // Non-blocking: a FIFO that nobody reads refuses at once instead of hanging the program.
    const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO)
            throw Failure(TAVRIK_TEXT("Failure", "канал никто не читает"));
        Fail(errno);
    }
    struct Closer
    {
        int fd;
        ~Closer()
        {
            if (fd >= 0)
                close(fd);
        }
    } closer{fd};
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    WriteAll(fd, content);
    if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Fail(errno);
    const int result = close(closer.fd);
    closer.fd = -1;
    if (result != 0)
        Fail(errno);
}

} // namespace

void ReplaceFileContent(const std::string& path, const std::string& content, bool ownerOnly)
{
    const std::string target = ResolveLinks(path);
    RefuseOwnFile(target);
    struct stat existing;
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        WriteSpecial(target, existing, content);
        return;
    }
    if (exists && access(target.c_str(), W_OK) != 0)
        Fail(errno);

    TempFile temp;
    CreateBeside(target, temp, ownerOnly);
    if (exists || ownerOnly) {
        const mode_t mode = exists ? existing.st_mode & 07777 : 0600;
        if (fchmod(temp.fd, ownerOnly ? mode & ~mode_t(077) : mode) != 0)
            Fail(errno);
    }
    if (exists) {
        // Only a privileged process may give a file away; others keep their own.
        if (fchown(temp.fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM)
            Fail(errno);
    }
    WriteAll(temp.fd, content);
    if (fsync(temp.fd) != 0)
        Fail(errno);
    temp.Close();
    if (rename(temp.path.c_str(), target.c_str()) != 0)
        Fail(errno);
    temp.path.clear();

    // The rename itself reaches the disk only with its directory.
    const int dir = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

bool ReadFileContent(const std::string& path, std::string& content)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno == ENOENT)
            return false;
        Fail(errno);
    }
    content.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
        Fail(error ? error : EIO);
    return true;
}

bool ReadRegularFile(const std::string& path, long long limit, std::string& content)
{
    // Looked at before it is opened: opening a terminal would raise its modem lines.
    struct stat before;
    if (stat(path.c_str(), &before) != 0) {
        if (errno == ENOENT)
            return false;
        Fail(errno);
    }
    if (!S_ISREG(before.st_mode))
        throw Failure(TAVRIK_TEXT("Failure", "это не обычный файл"));
    // Non-blocking, so that a FIFO put there since returns at once; fstat then refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        Fail(errno);
    }
    struct Closer
    {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0)
        Fail(errno);
    if (!S_ISREG(st.st_mode))
        throw Failure(TAVRIK_TEXT("Failure", "это не обычный файл"));
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    content.clear();
    const size_t most = static_cast<size_t>(limit < 0 ? 0 : limit) + 1;
    char buffer[65536];
    while (content.size() < most) {
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, most - content.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(errno);
        if (n == 0)
            break;
        content.append(buffer, static_cast<size_t>(n));
    }
    return true;
}
