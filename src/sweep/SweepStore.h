// The current and the previous sweep.
#pragma once

#include <cstdint>
#include <memory>

struct SweepPoint
{
    float Swr;
    int32_t R;
    int32_t X;
    int32_t FrequencyKHz;
};

constexpr int SweepCapacity = 30005;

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
