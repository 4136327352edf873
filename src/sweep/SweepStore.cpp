// The current and the previous sweep.
#include "SweepStore.h"

SweepArray SweepArray::Fresh()
{
    SweepArray array;
    array.Points = std::make_unique<SweepPoint[]>(SweepCapacity); // value-initialised: zeros
    return array;
}

void SweepStore::BeginSweep()
{
    // Both arrays are made before anything changes, so running out of memory changes nothing.
    SweepArray fresh = SweepArray::Fresh();
    PreviousSweep = SweepCount > 0 ? std::move(CurrentSweep) : SweepArray::Fresh();
    CurrentSweep = std::move(fresh);
    ++SweepCount;
}

void SweepStore::ReleaseSweeps()
{
    SweepCount = 0;
    CurrentSweep = SweepArray();
    PreviousSweep = SweepArray();
}

void SweepStore::RecordBuild(int count)
{
    LastPointIndex = count - 1;
    CurrentSweep.Built = true;
}
