// The marker table: each marker's figures on the current, previous and reference sweeps and
// on the journal's traces, as the marker panel, the pictures and the report show it.
#pragma once

#include <QStringList>
#include <vector>

#include "Interpolate.h"

// Each marker's values, linear in frequency between the sweeps' points.
struct MarkerReading
{
    int Number;
    double KHz;
    bool Swept; // a current sweep is shown
    ValuesAt Current, Previous, Reference;
    // On each journal trace, oldest first.
    std::vector<ValuesAt> Traces;
};

// The table's column titles and one row of cells per marker.
QStringList MarkerColumns();
std::vector<QStringList> MarkerRows(const std::vector<MarkerReading>& readings);
