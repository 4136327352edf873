// Start-up with settings files from elsewhere: 10 MB, and 100 000 sections.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Settings.h"
#include "Unit1.h"

namespace {

// Times building and destroying a TForm1 on two large settings files, one with a 10 MB line and
// one with 100 000 sections. Each file is written on first use into a temporary directory made
// during static initialisation and removed at exit.
std::string MakeDir()
{
    char pattern[] = "/tmp/tavrik-bench-XXXXXX";
    return std::string(mkdtemp(pattern));
}

const std::string BenchDir = MakeDir();

// The files go when the benchmarks are done (before BenchDir itself).
struct RemoveDir
{
    ~RemoveDir() { std::filesystem::remove_all(BenchDir); }
} removeDir;

std::string Config(const std::string& name, const std::string& content)
{
    const std::string path = BenchDir + "/" + name + ".ini";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

const std::string& TenMegabytes()
{
    // Static, because the library may call a benchmark function several times and the file needs
    // writing once.
    static const std::string path =
        Config("ten-mb",
               "[other]\r\n" + std::string(10 * 1024 * 1024, 'x') + "\r\n[band]\r\nline=20 m\r\n");
    return path;
}

const std::string& ManySections()
{
    static const std::string path = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += "[s" + std::to_string(i) + "]\r\nk=v\r\n";
        return Config("many-sections", text + "[band]\r\nline=20 m\r\n");
    }();
    return path;
}

void BM_WindowStartUp(benchmark::State& state, const std::string& (*config)())
{
    const std::string path = config();
    for (auto _ : state) {
        TForm1 form(path);
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK_CAPTURE(BM_WindowStartUp, ten_mb, TenMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowStartUp, many_sections, ManySections)->Unit(benchmark::kMillisecond);

} // namespace
