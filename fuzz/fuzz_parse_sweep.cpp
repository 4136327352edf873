// ParseSweep over arbitrary bytes, in each state of the store.
#include "Check.h"
#include <cstdint>
#include <string>

#include "Failure.h"
#include "SweepParser.h"

namespace {

const std::string BuiltText = "F0= 10000 N     2 S 2\r\n1.25   50 -12  \r\n2.5   100  99  \r\n\r\n";

// Stores in the three states, made once: a new 30005-point array per input is too slow.
SweepStore& StoreFor(int state)
{
    static SweepStore none;
    static SweepStore fresh = [] {
        SweepStore s;
        s.BeginSweep();
        return s;
    }();
    static SweepStore built;
    switch (state) {
    case 0:
        return none;
    case 1:
        return fresh;
    default:
        if (!built.CurrentSweep.Held()) {
            built.BeginSweep();
            built.BeginSweep();
        }
        std::string text = BuiltText;
        built.RecordBuild(ParseSweep(text, built));
        return built;
    }
}

// Back to zeros beyond what the state holds.
void Restore(SweepStore& store, int keep)
{
    if (!store.CurrentSweep.Held())
        return;
    for (int i = keep; i < store.CurrentSweep.FilledCount; ++i)
        store.CurrentSweep.Points[i] = SweepPoint{};
    store.CurrentSweep.FilledCount = keep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int state = data[0] % 3; // no array, fresh array, after a build
    SweepStore& store = StoreFor(state);
    const std::string original(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text = original;
    const int filledBefore = store.CurrentSweep.FilledCount;
    try {
        const int count = ParseSweep(text, store);
        CHECK(store.CurrentSweep.Held());
        CHECK(count >= 0 && count <= SweepCapacity);
        const size_t consumed = std::min<size_t>(23, original.size()) + size_t(count) * 17;
        CHECK(text == original.substr(consumed));
        CHECK(text.size() <= 17 || count == SweepCapacity);
        CHECK(store.CurrentSweep.FilledCount == std::max(filledBefore, count));
    } catch (const Failure& f) {
        // What is left is the text from some record boundary on.
        CHECK(original.size() >= text.size());
        const size_t consumed = original.size() - text.size();
        CHECK(consumed == 0 || (consumed >= 23 && (consumed - 23) % 17 == 0));
        CHECK(original.compare(consumed, std::string::npos, text) == 0);
        CHECK(!f.Message().empty());
        if (!store.CurrentSweep.Held())
            CHECK(consumed == 0);
    }
    CHECK(store.CurrentSweep.FilledCount <= SweepCapacity);
    Restore(store, state == 2 ? 2 : 0);
    return 0;
}
