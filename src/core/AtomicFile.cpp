/*
 * Replaces a file by renaming a finished temporary over it, so a failure on the way throws Failure
 * and leaves the old content whole.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "Failure.h"

namespace {

[[noreturn]] void Fail(int error, const std::string& temp)
{
    if (!temp.empty())
        unlink(temp.c_str());
    throw Failure(std::strerror(error));
}

mode_t ModeFor(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // umask can be read only by setting it, hence the second call; a mask of 022 gives a new file
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

void ReplaceFileContent(const std::string& path, const std::string& content)
{
    // Beside the target, since rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        Fail(errno, "");
    if (fchmod(fd, ModeFor(path)) != 0) {
        const int error = errno;
        close(fd);
        Fail(error, temp);
    }
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Taken before close, which may overwrite errno; a write of 0 sets none.
            const int error = n < 0 ? errno : ENOSPC;
            close(fd);
            Fail(error, temp);
        }
        done += static_cast<size_t>(n);
    }
    // Without this, a crash after the rename could leave incomplete content under the target's
    // name.
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        Fail(error, temp);
    }
    if (close(fd) != 0)
        Fail(errno, temp);
    if (rename(temp.c_str(), path.c_str()) != 0)
        Fail(errno, temp);
}
