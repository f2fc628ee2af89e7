#include "engine/output.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/layer_reader.h"

namespace quorvane {
namespace {

using Entries = std::vector<OrderEntry>;

// Slot 0: start code, three layers, end code in the last one.
const std::string A0 = "; start\r\nG28\r\n";
const std::string A1 = "G1 Z0.2 F300\r\nG1 X1 E1\r\n";
const std::string A2 = "G1 Z0.4\r\nG1 X2 E2\r\n;LAYER:2\r\n";
const std::string A3 = "G1 Z0.6\r\nG1 X3 E3\r\nM84\r\n";
// Slot 1: two layers of thinner slices.
const std::string B0 = "M104 S200\r\n";
const std::string B1 = "G0 Z0.1\r\nG1 X9 E9\r\n";
const std::string B2 = "G0 Z0.2\r\nG1 X8 E8\r\nM107\r\n";

const std::string Top = std::string(OutputHeader) + "\r\n";

// Two loaded slots; the other ten stay empty.
class OutputFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-output-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Load(0, A0 + A1 + A2 + A3);
        Load(1, B0 + B1 + B2);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void Load(int slot, const std::string& text) {
        const std::filesystem::path file = folder_ / ("slot" + std::to_string(slot) + ".gcode");
        std::ofstream(file, std::ios::binary) << text;
        const Result result = LayerAnalyze(table_, slot, file.string());
        ASSERT_TRUE(result.ok) << result.message;
    }
    const LayerTable& Table() const { return table_; }

private:
    std::filesystem::path folder_;
    LayerTable table_;
};

struct AssembleCase {
    const char* name;
    Entries entries;
    std::string code;  // what follows the header line
};

void PrintTo(const AssembleCase& c, std::ostream* os) { *os << c.name; }

class OutputAssembles : public OutputFixture, public testing::WithParamInterface<AssembleCase> {};

TEST_P(OutputAssembles, HeaderThenLayersInListOrder) {
    EXPECT_EQ(AssembleOutput(Table(), GetParam().entries), Top + GetParam().code);
}

const AssembleCase AssembleCases[] = {
    // sections follow one another with nothing between them
    {"TwoEntriesInOrder", {{0, 0, 2}, {1, 1, 2}}, A0 + A1 + A2 + B1 + B2},
    // a reversed range adds nothing, and the entries after it still count
    {"FirstAboveLastAddsNothing", {{0, 3, 1}, {1, 1, 1}}, B1},
    {"RangePastLastLayerStopsAtIt", {{0, 2, 40}}, A2 + A3},
    {"EmptySlotAddsNothing", {{5, 0, 10}, {1, 0, 0}}, B0},
    {"SlotOutsideTheTables", {{12, 0, 3}, {-1, 0, 3}, {0, 1, 1}}, A1},
    {"NegativeFirstLayerSkipsOnlyThoseIndexes", {{0, -2, 1}}, A0 + A1},
    // the count must end at the largest index without wrapping around
    {"LastLayer32767Ends", {{0, 3, 32767}, {1, 2, 2}}, A3 + B2},
    {"WidestRange", {{1, -32768, 32767}}, B0 + B1 + B2},
    {"SameLayersTwice", {{0, 1, 1}, {0, 1, 1}}, A1 + A1},
    {"EmptyListGivesHeaderOnly", {}, ""},
    // start code only through index 0, end code only through the last layer
    {"MiddleLayersCarryNeitherEnd", {{0, 1, 2}}, A1 + A2},
    {"LastLayerCarriesEndCode", {{0, 3, 3}}, A3},
    {"IndexZeroCarriesStartCode", {{1, 0, 0}}, B0},
};

INSTANTIATE_TEST_SUITE_P(Entries, OutputAssembles, testing::ValuesIn(AssembleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputFixture, TwoRunsAssembleTheSameText) {
    const Entries entries = {{1, 0, 2}, {0, 2, 3}};
    const std::string first = AssembleOutput(Table(), entries);
    EXPECT_EQ(AssembleOutput(Table(), entries), first);
    EXPECT_EQ(first.find(OutputHeader, 1), std::string::npos);
}

TEST(OutputHeaderLine, IsOneLineWithoutCommentMarker) {
    EXPECT_FALSE(OutputHeader.empty());
    EXPECT_EQ(OutputHeader.find_first_of("\r\n"), std::string_view::npos);
    EXPECT_NE(OutputHeader.front(), ';');
    EXPECT_NE(OutputHeader.front(), '(');
}

}  // namespace
}  // namespace quorvane
