// The files that no output of the program may replace.
#include <filesystem>
#include <mutex>
#include <vector>

#include "AtomicFile.h"
#include "Failure.h"
#include "Platform.h"

namespace {

std::mutex guard;
std::vector<std::string>& Kept()
{
    static std::vector<std::string> files;
    return files;
}

} // namespace

void KeepFromOutputs(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(guard);
    for (const char* side : {"", "-wal", "-shm"}) {
        const std::string file = path + side;
        bool known = false;
        for (const std::string& kept : Kept())
            known = known || kept == file;
        if (!known)
            Kept().push_back(file);
    }
}

void RefuseOwnFile(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(guard);
    // By name as well: a -wal not made yet has no identity, and SQLite would read one put there.
    auto place = [](const std::string& file) {
        std::error_code error;
        return std::filesystem::weakly_canonical(std::filesystem::u8path(file), error);
    };
    for (const std::string& kept : Kept())
        if (SameFile(path, kept) || place(path) == place(kept))
            throw Failure(Phrase(TAVRIK_TEXT("Failure", "это файл журнала %1"), {Phrase(kept)}));
}
