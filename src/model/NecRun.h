// nec2c run as a process on a deck of ours, in a folder of its own, with a time limit.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "Analysis.h"
#include "Failure.h"
#include "NecModel.h"

// A run stopped because it was asked to: not a fault to show in a box.
class ModelCancelled : public Failure
{
public:
    ModelCancelled();
};

// What nec2c wrote for `deck`. Failure: nec2c not installed ("установите пакет nec2c"), its
// own complaint when it fails, or no answer within `limitMs`; ModelCancelled as soon as
// `cancel` turns true.
std::string RunNec(const std::string& deck, int limitMs = 10000,
                   const std::atomic<bool>* cancel = nullptr);
// The program run: nec2c on PATH, or "" when there is none.
std::string NecProgram();

// A user's deck read from `path`: a regular file of at most MostDeckBytes, its geometry taken.
DeckGeometry ReadDeckFile(const std::string& path);

// The model's curve over `count` frequencies from `fromKHz` to `toKHz`, as the analyser would
// see it.
std::vector<AnalysisPoint> ModelCurve(const AntennaModel& model, double fromKHz, double toKHz,
                                      int count, const std::atomic<bool>* cancel = nullptr);
// The same drawn through at most `necPoints` of nec2c's (the ends among them), R and X linear
// between them: over real ground each frequency costs nec2c its Sommerfeld integrals.
std::vector<AnalysisPoint> SampledModelCurve(const AntennaModel& model, double fromKHz,
                                             double toKHz, int count, int necPoints,
                                             const std::atomic<bool>* cancel = nullptr);
// How many of nec2c's frequencies a curve of `count` takes over `ground`.
int NecPointsFor(ModelGround ground, int count);
