// The RF arithmetic every figure shares, defined once: the reflection of an impedance, the
// impedance of a reflection, SWR and return loss. Plain C++ with <complex>.
#pragma once

#include <complex>

using Complex = std::complex<double>;

constexpr double Pi = 3.14159265358979323846;
// The analyser measures against 50 ohm; every SWR shown is against it.
constexpr double ReferenceOhms = 50;

// Γ = (Z - z0) / (Z + z0). An impedance with an infinite or NaN part is an open circuit, Γ 1;
// Z = -z0 has no finite reflection: Γ is -infinity (its magnitude infinite).
Complex ReflectionOf(Complex z, double z0 = ReferenceOhms);
// Z = z0 (1 + Γ) / (1 - Γ); an open circuit (R infinite, X 0) at Γ = 1.
Complex ImpedanceOf(Complex gamma, double z0);
// SWR of a reflection's magnitude, (1 + |Γ|) / (1 - |Γ|): infinite from 1 on.
double SwrOfMagnitude(double magnitude);
// |Γ| of an SWR, (s - 1) / (s + 1): 1 for an infinite or unreadable SWR, 0 at 1 and below.
double SwrReflection(double swr);
// -20 log10 |Γ|: infinite for a perfect match, -infinity for an infinite |Γ|.
double ReturnLossDb(double magnitude);
