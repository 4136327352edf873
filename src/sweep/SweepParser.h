#pragma once

#include <string>

#include "SweepStore.h"

constexpr int SweepHeaderLength = 23;
constexpr int SweepRecordLength = 17;

// Step in kHz of a step code, or 0 for a code the analyser does not define.
int StepForCode(int code);

// Reads the analyser's sweep text from the front of `receivedText` into the current sweep
// and returns the number of points. What it parsed is removed from the text; a failure in
// the header removes nothing, a failure in a record keeps the records before it.
int ParseSweep(std::string& receivedText, SweepStore& store);

std::string NoSweepMessage();
std::string UnknownStepMessage(const std::string& field);
