/*
 * Loads stored slicer files from the fixture folder into a layer table and checks the layer count,
 * the first and last heights and the shared rules for a loaded slot. The raw bytes are read
 * separately, as the reference the blocks must rejoin to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/layer_reader.h"
#include "tests/engine/layer_test_support.h"

namespace quorvane {
namespace {

struct SlicedCase {
    const char* name;
    const char* file;
    int layers;
    const char* first;  // height text of layer 1
    const char* last;   // height text of the last layer
};

class SlicedFile : public testing::TestWithParam<SlicedCase> {};

TEST_P(SlicedFile, LoadsIntoRisingLayers) {
    const SlicedCase& c = GetParam();
    const std::string path = std::string(QUORVANE_FIXTURES) + "/" + c.file;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    LayerTable table;
    const Result result = LayerAnalyze(table, 4, path);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(table.LayersIn(4), c.layers);
    EXPECT_EQ(table.HeightText(4, 1), c.first);
    EXPECT_EQ(table.HeightText(4, c.layers), c.last);
    testing_support::ExpectLoaded(table, 4, bytes);
}

// The counts follow from the heights: .2 to 7 in steps of 0.1 is 68 steps, so 69 layers, and .3 to
// 6.9 in steps of 0.3 is 22 steps, so 23.
INSTANTIATE_TEST_SUITE_P(PrusaSlicer, SlicedFile,
    testing::Values(
        SlicedCase{"Block0_1mm", "block_0.1mm.gcode", 69, ".2 ", "7 "},
        SlicedCase{"Block0_2mm", "block_0.2mm.gcode", 35, ".2 ", "7 "},
        SlicedCase{"Block0_3mm", "block_0.3mm.gcode", 23, ".3 ", "6.9 "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
