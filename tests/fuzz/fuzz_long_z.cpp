// Files with Z texts of very many digits followed by many Z moves: the shape that once made a
// load cost the length of a height times the number of later moves. The input is grown into
// such a file, so a load that is no longer linear shows up as a slow unit.
//
// Input: one byte for how often a digit of the first Z text is repeated, one for where in the
// text, one for how often each later line is repeated; then the first Z text, a LF, and the
// later Z texts, one a line.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/reader_checks.h"

namespace {

using namespace quorvane;
using namespace quorvane::fuzz;

constexpr int Slot = 9;
constexpr std::size_t LongestFile = std::size_t{1} << 20;

std::string GrownFile(std::string_view input) {
    const std::size_t digitRepeats = static_cast<unsigned char>(input[0]) * std::size_t{1024};
    const std::size_t at = static_cast<unsigned char>(input[1]);
    const std::size_t lineRepeats = 1 + static_cast<unsigned char>(input[2]) * std::size_t{16};
    input.remove_prefix(3);
    const std::size_t firstEnd = std::min(input.find('\n'), input.size());
    const std::string_view first = input.substr(0, firstEnd);
    const std::string_view rest = input.substr(std::min(firstEnd + 1, input.size()));

    std::string file = "G1 Z";
    if (first.empty()) {
        file.append("0.").append(digitRepeats, '0').append("1");
    } else {
        const std::size_t split = at % first.size();
        file.append(first.substr(0, split)).append(digitRepeats, first[split]).append(first.substr(split));
    }
    file += "\n";
    for (std::size_t round = 0; round < lineRepeats && file.size() < LongestFile; ++round) {
        for (std::size_t start = 0; start < rest.size();) {
            const std::size_t end = std::min(rest.find('\n', start), rest.size());
            file.append("G0 Z").append(rest.substr(start, end - start)).append("\nG1 X1 E1\n");
            start = end + 1;
        }
        if (rest.empty()) file += "G0 Z9\nG1 X1 E1\n";
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LayerTable table;
    if (size < 3) return 0;
    const std::string file = GrownFile({reinterpret_cast<const char*>(data), size});
    const std::vector<std::string> before = Snapshot(table, Slot);
    MemorySource source(file, file.size());
    const Result result = LayerAnalyzeFrom(table, Slot, "fuzz input", source, file.size());
    CheckOutcome(result, table, Slot, WithCrLf(file), before);
    return 0;
}
