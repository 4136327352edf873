// Sweep files at the largest sweep: writing and reading 30005 points of Touchstone, and a
// Touchstone file turned into CSV.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <unistd.h>

#include "SweepFiles.h"

namespace {

std::vector<FilePoint> Largest()
{
    std::vector<FilePoint> points;
    for (int i = 0; i < SweepCapacity; ++i)
        points.push_back(
            {(1000 + i) * 1e3, 1 + (i % 500) / 100.0f, 20.0 + i % 90, -60.0 + i % 121});
    return points;
}

// A file in a directory of its own, both removed with it.
class TempFile
{
public:
    TempFile()
    {
        char dir[] = "/tmp/tavrik-bench-XXXXXX";
        dir_ = mkdtemp(dir);
        path = dir_ + "/sweep.s1p";
    }
    ~TempFile()
    {
        unlink(path.c_str());
        rmdir(dir_.c_str());
    }
    std::string path;

private:
    std::string dir_;
};

// The whole write: text, temporary file, sync, rename.
void BM_WriteTouchstone(benchmark::State& state)
{
    const auto points = Largest();
    TempFile file;
    for (auto _ : state)
        WriteSweepFile(file.path, points, "Tavrik bench");
}
BENCHMARK(BM_WriteTouchstone)->Unit(benchmark::kMillisecond);

void BM_ReadTouchstone(benchmark::State& state)
{
    TempFile file;
    WriteSweepFile(file.path, Largest(), "Tavrik bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSweepFile(file.path));
}
BENCHMARK(BM_ReadTouchstone)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The text alone, without the file system: what the write costs before the disk.
void BM_TouchstoneText(benchmark::State& state)
{
    const auto points = Largest();
    for (auto _ : state)
        benchmark::DoNotOptimize(SweepFileText(SweepFormat::Touchstone, points, "Tavrik bench", 0));
}
BENCHMARK(BM_TouchstoneText)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A .s1p turned into a .csv as `tavrik-cli convert` does, read and written, the figures (worked
// out through the reflection, so doubles) to ten significant digits.
void BM_ConvertTouchstoneToCsv(benchmark::State& state)
{
    TempFile file;
    WriteSweepFile(file.path, Largest(), "Tavrik bench");
    for (auto _ : state) {
        const std::vector<FilePoint> points = ReadSweepFile(file.path);
        benchmark::DoNotOptimize(SweepFileText(SweepFormat::Csv, points, "Tavrik bench", 0, 10));
    }
}
BENCHMARK(BM_ConvertTouchstoneToCsv)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The whole command, as a user runs it, against scikit-rf reading the same file: see
// bench/convert_against_skrf.py. Here the part of it that is ours: ten digits a figure.
void BM_CsvTenDigits(benchmark::State& state)
{
    std::vector<FilePoint> points = Largest();
    for (FilePoint& p : points) { // figures through a reflection carry a binary tail
        p.R = p.R / 3 * 3.0000000000001;
        p.X = p.X / 7 * 7.0000000000001;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CsvTextOf(points, 10));
}
BENCHMARK(BM_CsvTenDigits)->Unit(benchmark::kMillisecond);

} // namespace
