// The settings-file reader on any file, and a read-modify-write round trip: what was not
// written comes back unchanged.
#include "Check.h"
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "TIniFile.h"

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string& Path()
{
    static const std::string path = [] {
        char dir[] = "/tmp/fuzz-ini-XXXXXX";
        return std::string(mkdtemp(dir)) + "/config.ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte picks the key to write; the rest is the file.
    static const char* const sections[] = {"show", "com", "band", "Show", "ports"};
    static const char* const keys[] = {"swr", "akt", "numb", "line", "SWR"};
    const char* section = sections[data[0] % 5];
    const char* key = keys[(data[0] / 5) % 5];
    const std::string before(reinterpret_cast<const char*>(data + 1), size - 1);
    {
        std::ofstream(Path(), std::ios::binary | std::ios::trunc) << before;
    }
    TIniFile ini(Path());
    ini.ReadString("show", "swr", "d");
    ini.ReadBool("show", "akt", true);
    ini.ReadSection("ports");
    ini.WriteString(section, key, "v1");
    CHECK(TIniFile(Path()).ReadString(section, key, "") == "v1");

    // The change is one region: at most one old line replaced, inserted lines around it.
    const std::string after = Slurp(Path());
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string removed = before.substr(prefix, before.size() - prefix - suffix);
    const std::string added = after.substr(prefix, after.size() - prefix - suffix);
    CHECK(removed.find_first_of("\r\n") == std::string::npos || removed.size() <= 2);
    CHECK(added.find("v1") != std::string::npos || added.size() <= 2);
    return 0;
}
