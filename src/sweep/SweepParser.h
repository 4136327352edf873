// The analyser's sweep text into points, whole or as it arrives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Failure.h"
#include "SweepStore.h"

constexpr int SweepHeaderLength = 23;
constexpr int SweepRecordLength = 17;

// Bytes enough for the header, one whole record and the byte after it: from then on, a
// second of silence means the analyser has finished the sweep.
constexpr bool RecordsArrived(long long bytes)
{
    return bytes > SweepHeaderLength + SweepRecordLength;
}

// Step in kHz of a step code, or 0 for a code the analyser does not define.
int StepForCode(int code);

// Reads the analyser's sweep text from the front of `receivedText` into the current sweep
// and returns the number of points. What it parsed is removed from the text; a failure in
// the header removes nothing, a failure in a record keeps the records before it.
int ParseSweep(std::string& receivedText, SweepStore& store);
// The same, but a record that does not convert ends the reading instead of failing it: the
// points before it are the result, and the record's number (from 1) and message are given.
// A header that does not convert still fails.
struct SweepParse
{
    int Count = 0;
    int FailedRecord = 0; // 0: every record converted
    std::string Failure;
};
SweepParse ParseSweepUpToFailure(std::string& receivedText, SweepStore& store);

// The header's figures; a field that does not convert throws its conversion message.
struct SweepHeader
{
    int32_t StartKHz = 0;
    int StepKHz = 0;
};
SweepHeader ParseSweepHeader(std::string_view text);
// Record `index` (counting from 0) of a sweep; a field that does not convert throws.
SweepPoint ParseSweepRecord(std::string_view record, const SweepHeader& header, int index);

// The sweep text as it arrives, read record by record without taking it: the points that a
// graph build would parse from the bytes fed so far. A header or record that does not convert
// ends the reading there.
class SweepStreamReader
{
public:
    void Feed(std::string_view bytes);
    const std::vector<SweepPoint>& Points() const { return points_; }
    bool Stopped() const { return stopped_; }
    // Where the reading stopped on bytes that do not convert: the record's number (from 1),
    // 0 for the header, -1 while nothing failed; and the conversion's message.
    int FailedAt() const { return failedAt_; }
    const std::string& FailureMessage() const { return failure_; }
    // The same, to be said in the user's language.
    const Phrase& FailureSaid() const { return said_; }
    // A sweep is under way once a record is read or the reading has stopped on a failure:
    // from then on, silence ends it.
    bool Underway() const { return !points_.empty() || stopped_; }
    // The header has been read: an analyser answers with a sweep.
    bool HeaderRead() const { return headerRead_; }

private:
    std::string pending_;
    size_t offset_ = 0; // of the first byte of pending_ not yet read
    bool headerRead_ = false;
    bool stopped_ = false;
    SweepHeader header_;
    std::vector<SweepPoint> points_;
    int failedAt_ = -1;
    std::string failure_;
    Phrase said_{""};
};

Phrase NoSweepMessage();
Phrase UnknownStepMessage(const std::string& field);
