// The current and the previous sweep.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>

struct SweepPoint
{
    float Swr;
    int32_t R;
    int32_t X;
    int32_t FrequencyKHz;
};

// The analyser's fields end at SWR 9.99, R -999 and 9999, X -99 and 999: a value there says
// only that the true one is no nearer. (9.99 comes as a float, 9.98999977.)
inline bool AtFieldLimit(const SweepPoint& p)
{
    return p.Swr >= 9.985f || p.R <= -999 || p.R >= 9999 || p.X <= -99 || p.X >= 999;
}

constexpr int SweepCapacity = 30005;

// R or X of a drawn point that has none (a gap in the curve); never an analyser's reading.
constexpr int32_t NoValue = INT32_MIN;

// One sweep array of SweepCapacity points, or none.
struct SweepArray
{
    std::unique_ptr<SweepPoint[]> Points;
    // Slots 0 .. FilledCount - 1 were written by a parse; the rest are still zero.
    int FilledCount = 0;
    // A graph build of this array succeeded.
    bool Built = false;

    bool Held() const { return Points != nullptr; }
    static SweepArray Fresh();
};

// The latest and the previous sweep. Arrays are replaced whole and handed over by move,
// never copied.
struct SweepStore
{
    SweepArray CurrentSweep;
    SweepArray PreviousSweep;
    int32_t SweepCount = 0;
    int32_t LastPointIndex = -1;

    void BeginSweep();
    void ReleaseSweeps();
    // A graph build of `count` points succeeded on the current sweep.
    void RecordBuild(int count);
};
