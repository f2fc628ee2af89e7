// Loads arbitrary bytes as a G-code file and checks what every load must keep: on success the
// blocks rejoin to the file's lines each ended by CR LF and the heights rise as layers do; on
// failure the slot holds exactly what it held before.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decimal.h"
#include "engine/layer_reader.h"
#include "engine/layer_table.h"

namespace {

using namespace quorvane;

constexpr int Slot = 6;

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// One file name for the whole run, in a memory-backed folder so the file system does not set
// the fuzzer's pace. The file is removed after every input, so nothing stays behind.
const std::string& InputPath() {
    static const std::string path = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        pattern += "/quorvane-fuzz-reader-XXXXXX";
        const int fd = mkstemp(pattern.data());
        Require(fd >= 0 && close(fd) == 0, "make the input file");
        return pattern;
    }();
    return path;
}

void WriteInput(std::string_view bytes) {
    const int fd = open(InputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0, "open the input file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        Require(n > 0, "write the input file");
        done += static_cast<std::size_t>(n);
    }
    Require(close(fd) == 0, "close the input file");
}

std::string WithCrLf(std::string_view bytes) {
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        lines += (bytes[i] == '\r' || bytes[i] == '\n') ? std::string("\r\n") : std::string(1, bytes[i]);
    }
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') lines += "\r\n";
    return lines;
}

std::vector<std::string> Snapshot(const LayerTable& table) {
    std::vector<std::string> entries;
    for (int k = 0; k <= table.LayersIn(Slot) + 1; ++k) {
        entries.emplace_back(table.HeightText(Slot, k));
        entries.emplace_back(table.CodeText(Slot, k));
    }
    return entries;
}

void CheckLoaded(const LayerTable& table, const std::string& lines) {
    const int n = table.LayersIn(Slot);
    Require(table.HeightText(Slot, 0) == "0", "height 0 is \"0\"");
    Require(table.HeightText(Slot, n + 1).empty() && table.CodeText(Slot, n + 1).empty(), "nothing past the last layer");
    std::string joined;
    for (int k = 0; k <= n; ++k) joined += table.CodeText(Slot, k);
    Require(joined == lines, "the blocks rejoin to the file");
    const Decimal half = *DecimalValue("0.5");
    const Decimal hop = *DecimalValue("0.8");
    std::optional<Decimal> previous;
    for (int k = 1; k <= n; ++k) {
        const auto value = DecimalValue(table.HeightText(Slot, k));
        Require(value.has_value(), "every height is a number");
        Require(k == 1 ? Compare(*value, half) <= 0 : RisesBelow(*previous, *value, hop), "heights rise below 0.8");
        previous = value;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One table for the whole run, so a failed load is checked against what earlier inputs left.
    static LayerTable table;
    // A first byte of 1 modulo 8 puts the input a little before the first MiB, so its lines and
    // line ends meet the edge between two reads of the file; the big file is kept to a few runs.
    // The filler is one whole line, so the file's lines are the filler's and the input's.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string file;
    std::string lines;
    if (size > 0 && data[0] % 8 == 1) {
        const std::string filler((std::size_t{1} << 20) - 2 - (data[0] >> 3), 'x');
        file = filler + "\n";
        lines = filler + "\r\n";
    }
    file.append(input);
    lines += WithCrLf(input);
    WriteInput(file);
    const std::vector<std::string> before = Snapshot(table);
    const Result result = LayerAnalyze(table, Slot, InputPath());
    Require(unlink(InputPath().c_str()) == 0, "remove the input file");
    if (result.ok) {
        CheckLoaded(table, lines);
    } else {
        Require(!result.message.empty(), "a failure says why");
        Require(Snapshot(table) == before, "a failed load keeps the slot");
    }
    return 0;
}
