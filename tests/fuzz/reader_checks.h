#pragma once

// What every load must keep, checked after each fuzz input: on success the blocks rejoin to
// the file's lines each ended by CR LF and the heights rise as layers do; on failure the slot
// holds exactly what it held before.

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decimal.h"
#include "engine/layer_source.h"
#include "engine/layer_table.h"

namespace quorvane::fuzz {

inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Bytes in memory handed out in pieces of a chosen length, so the edges between reads fall
// anywhere in the lines without a file to read them from.
class MemorySource : public ByteSource {
public:
    MemorySource(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
    ssize_t read(char* into, std::size_t want) override {
        const std::size_t n = std::min({want, piece_, bytes_.size() - at_});
        std::memcpy(into, bytes_.data() + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }

private:
    std::string_view bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

inline std::string WithCrLf(std::string_view bytes) {
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (bytes[i] == '\r' || bytes[i] == '\n')
            lines += "\r\n";
        else
            lines += bytes[i];
    }
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') lines += "\r\n";
    return lines;
}

inline std::vector<std::string> Snapshot(const LayerTable& table, int slot) {
    std::vector<std::string> entries;
    for (int k = 0; k <= table.LayersIn(slot) + 1; ++k) {
        entries.emplace_back(table.HeightText(slot, k));
        entries.emplace_back(table.CodeText(slot, k));
    }
    return entries;
}

inline void CheckLoaded(const LayerTable& table, int slot, const std::string& lines) {
    const int n = table.LayersIn(slot);
    Require(table.HeightText(slot, 0) == "0", "height 0 is \"0\"");
    Require(table.HeightText(slot, n + 1).empty() && table.CodeText(slot, n + 1).empty(),
            "nothing past the last layer");
    std::string joined;
    for (int k = 0; k <= n; ++k) joined += table.CodeText(slot, k);
    Require(joined == lines, "the blocks rejoin to the file");
    const Decimal half = *DecimalValue("0.5");
    const Decimal hop = *DecimalValue("0.8");
    std::optional<Decimal> previous;
    for (int k = 1; k <= n; ++k) {
        const auto value = DecimalValue(table.HeightText(slot, k));
        Require(value.has_value(), "every height is a number");
        Require(k == 1 ? Compare(*value, half) <= 0 : RisesBelow(*previous, *value, hop), "heights rise below 0.8");
        previous = value;
    }
}

// Checks one load's outcome against the slot as it was before the load.
inline void CheckOutcome(const Result& result, const LayerTable& table, int slot, const std::string& lines,
                         const std::vector<std::string>& before) {
    if (result.ok) {
        CheckLoaded(table, slot, lines);
    } else {
        Require(!result.message.empty(), "a failure says why");
        Require(Snapshot(table, slot) == before, "a failed load keeps the slot");
    }
}

}  // namespace quorvane::fuzz
