// Figures worked out here, apart from the program's code, to check it against.
#pragma once

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

// Where a sweep's lowest SWR is: the least |Γ| of R and X against 50 ohm; of a run of equal
// ones side by side, the middle (the lower of two); the first such run. `Point` has R and X.
template <class Point> size_t LowestReflectionAt(const std::vector<Point>& points)
{
    auto gamma = [](const Point& p) {
        const std::complex<double> z(p.R, p.X);
        return std::abs((z - 50.0) / (z + 50.0));
    };
    size_t first = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (gamma(points[i]) < gamma(points[first]) - 1e-15)
            first = i;
    size_t last = first;
    while (last + 1 < points.size() && gamma(points[last + 1]) == gamma(points[first]))
        ++last;
    return (first + last) / 2;
}
