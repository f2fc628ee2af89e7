// Loads arbitrary bytes as a G-code file from memory, handed out in pieces of a length the
// input chooses, so the edges between reads fall anywhere without a file system to slow the
// run down; fuzz_reader_file goes through a real file.

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/reader_checks.h"

namespace {

using namespace quorvane;
using namespace quorvane::fuzz;

constexpr int Slot = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One table for the whole run, so a failed load is checked against what earlier inputs left.
    static LayerTable table;
    if (size == 0) return 0;
    // The first byte picks the length of the pieces: 1 to 192 bytes, or the whole input.
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> before = Snapshot(table, Slot);
    MemorySource source(input, data[0] < 192 ? data[0] + 1u : input.size());
    const Result result = LayerAnalyzeFrom(table, Slot, "fuzz input", source, input.size());
    CheckOutcome(result, table, Slot, WithCrLf(input), before);
    return 0;
}
