/*
 * Gives tests a folder to write their input to and works out from the raw bytes what a loaded slot
 * has to contain. A test writes a file, loads it and passes the same bytes to the common check,
 * which rejoins the blocks and walks the heights upwards. The functions are inline, so several
 * test sources can include them without clashing at link time.
 */
#pragma once

// Helpers shared by the reader tests: a fresh temporary folder and the checks every
// successfully loaded slot must pass.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decimal.h"
#include "engine/layer_table.h"

namespace quorvane::testing_support {

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvane-reader-XXXXXX";
        // A fatal failure here keeps the test body from running, so no test writes to a folder
        // that was not created.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string write(const std::string& name, std::string_view bytes) const {
        const std::string path = folder_ + "/" + name;
        // Opening the stream empties an existing file, so a name can be reused within a test.
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        EXPECT_TRUE(out) << "cannot write " << path;
        return path;
    }

    std::string folder_;
};

// The file's lines, each ended by CR LF: what the blocks of a loaded slot must add up to.
inline std::string WithCrLf(std::string_view bytes) {
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Looks one byte ahead, and only when there is one, so a CR in the last position counts as
        // an end of its own.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n') lines += "\r\n";
        else lines += c;
    }
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') lines += "\r\n";
    return lines;
}

inline std::string Joined(const LayerTable& table, int slot) {
    std::string joined;
    for (int k = 0; k <= table.LayersIn(slot); ++k) joined += table.CodeText(slot, k);
    return joined;
}

inline std::vector<std::string> Heights(const LayerTable& table, int slot) {
    // Starts at 1, because entry 0 is the fixed "0" and not a layer of the file.
    std::vector<std::string> heights;
    for (int k = 1; k <= table.LayersIn(slot); ++k) heights.emplace_back(table.HeightText(slot, k));
    return heights;
}

// Every height and block of the slot, one past the last layer included.
inline std::vector<std::string> Snapshot(const LayerTable& table, int slot) {
    // Heights and blocks alternate, so entry 2k is the height of k and entry 2k + 1 its block.
    std::vector<std::string> entries;
    for (int k = 0; k <= table.LayersIn(slot) + 1; ++k) {
        entries.emplace_back(table.HeightText(slot, k));
        entries.emplace_back(table.CodeText(slot, k));
    }
    return entries;
}

// What holds after every successful load of `bytes` into the slot.
inline void ExpectLoaded(const LayerTable& table, int slot, std::string_view bytes) {
    const int n = table.LayersIn(slot);
    EXPECT_EQ(table.HeightText(slot, 0), "0");
    EXPECT_TRUE(Joined(table, slot) == WithCrLf(bytes)) << "the blocks do not rejoin to the file";
    // The entry after the last layer has to be empty, which shows that a shorter file left nothing
    // behind from a longer one.
    EXPECT_TRUE(table.HeightText(slot, n + 1).empty());
    EXPECT_TRUE(table.CodeText(slot, n + 1).empty());
    std::optional<Decimal> previous;
    for (int k = 1; k <= n; ++k) {
        const std::string_view text = table.HeightText(slot, k);
        const auto value = DecimalValue(text);
        ASSERT_TRUE(value) << "layer " << k;
        if (k == 1) EXPECT_LE(Compare(*value, *DecimalValue("0.5")), 0);
        else EXPECT_TRUE(RisesBelow(*previous, *value, *DecimalValue("0.8"))) << "layer " << k;
        // Carries the exact decimal on to the next round, so a rise of exactly 0.8 can't slip
        // under the limit through rounding.
        previous = value;
        const std::string_view block = table.CodeText(slot, k);
        const std::string_view firstLine = block.substr(0, block.find("\r\n"));
        EXPECT_NE(firstLine.find(std::string("Z").append(text)), std::string_view::npos) << "layer " << k;
    }
}

}  // namespace quorvane::testing_support
