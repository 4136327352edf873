// The RF arithmetic every figure shares.
#include "RfMath.h"

#include <cmath>

Complex ReflectionOf(Complex z, double z0)
{
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
        return 1;
    const Complex sum = z + z0;
    if (sum == Complex(0, 0))
        return Complex(-INFINITY, 0);
    return (z - z0) / sum;
}

Complex ImpedanceOf(Complex gamma, double z0)
{
    const Complex difference = 1.0 - gamma;
    if (difference == Complex(0, 0))
        return Complex(INFINITY, 0);
    return z0 * (1.0 + gamma) / difference;
}

double SwrOfMagnitude(double magnitude)
{
    if (!(magnitude < 1))
        return INFINITY;
    return (1 + magnitude) / (1 - magnitude);
}

double SwrReflection(double swr)
{
    if (!(swr < INFINITY))
        return 1;
    if (!(swr > 1))
        return 0;
    return (swr - 1) / (swr + 1);
}

double ReturnLossDb(double magnitude)
{
    if (magnitude == 0)
        return INFINITY;
    return -20 * std::log10(magnitude);
}
