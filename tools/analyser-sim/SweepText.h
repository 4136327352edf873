// The text the analyser sends for a sweep, for the simulator and the tests.
#pragma once

#include <complex>
#include <string>

// One band of the simulated analyser: start in tenths of a kHz, step code, number of points.
struct SweepPlan
{
    int startTenths;
    int stepCode;
    int points;
};

// The plan for a command byte 0x30..0x3C; false for any other byte.
bool PlanForCommand(char command, SweepPlan& plan);
// The analyser's answer: a 23-character header, a 17-character record per point, "\r\n".
// The antenna's resonance lies 45 % into the band, moved by `shiftKHz` (an antenna being cut).
std::string SweepText(const SweepPlan& plan, double shiftKHz = 0);
// A multiband antenna instead (a fan dipole): resonances at 3650, 7100, 14175, 21200 and
// 28500 kHz, each with its own width, so that 40 m and 20 m lie wholly under SWR 2, 80 m,
// 15 m and 10 m partly, 160 m, 30 m, 17 m and 12 m not at all.
std::string MultibandSweepText(const SweepPlan& plan);

// A coax between the analyser and its load, with its own arithmetic (kept apart from the
// program's feedline model so that each checks the other).
struct SimCable
{
    double z0 = 50, vf = 0.66, length = 20, loss = 0; // loss: dB per 100 m at 10 MHz, as √f
};
enum class SimLoad { Open, Short, Antenna };
// "z0=50,vf=0.66,length=20,loss=4.5" (any order, any subset); false when it does not read.
bool ParseSimCable(const std::string& text, SimCable& cable);
// The line's input impedance with its far end open, shorted, or on the dipole SweepText draws
// (resonant 45 % into the band, moved by `shiftKHz`), as the analyser sends it.
std::string CableSweepText(const SweepPlan& plan, SimLoad load, const SimCable& cable,
                           double shiftKHz = 0);
// The impedance itself at `khz`, for tests that want the unrounded figure.
std::complex<double> CableInputImpedance(double khz, SimLoad load, const SimCable& cable,
                                         std::complex<double> antenna = {});
