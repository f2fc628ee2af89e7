/*
 * Loads G-code files into slots of a LayerTable and checks how they are cut into layers, what is
 * refused and what the slot holds afterwards. A typical test writes a file into its own folder,
 * passes the path to LayerAnalyze and reads the slot back through HeightText and CodeText.
 * ExpectLoaded works out from the file's bytes what must hold after a successful load, so long or
 * random files need no expected blocks; a failed load has to leave the slot's Snapshot unchanged.
 * Changes during reading are tested on ReadOpenedFile directly, memory limits in a child process.
 */
#include "engine/layer_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/decimal.h"
#include "engine/layer_source.h"
#include "engine/layer_table.h"
#include "tests/engine/unprivileged.h"

namespace quorvane {
namespace {

// Each test gets a fresh folder for its files.
class ReaderTest : public testing::Test {
protected:
    // The array is a writable copy because mkdtemp replaces the six X's in place; the finished
    // name is kept in folder_ for write and TearDown.
    void SetUp() override {
        char pattern[] = "/tmp/quorvane-reader-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Writes by length, so NUL bytes in the middle reach the file. It closes before it checks the
    // stream, because an error may show up only when the buffered bytes are flushed.
    std::string write(const std::string& name, std::string_view bytes) const {
        const std::string path = folder_ + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        EXPECT_TRUE(out) << "cannot write " << path;
        return path;
    }

    std::string folder_;
};

// The file's lines, each ended by CR LF: what the blocks of a loaded slot must add up to.
std::string WithCrLf(std::string_view bytes) {
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // The CR of a pair is passed over and its LF writes the line end, so CR LF counts once
        // while LF CR counts twice: a, LF, CR, b becomes a, an empty line and b.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (c == '\r' || c == '\n')
            lines += "\r\n";
        else
            lines += c;
    }
    // A last line without an end gets one; an empty file gets none.
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') lines += "\r\n";
    return lines;
}

std::string Joined(const LayerTable& table, int slot) {
    std::string joined;
    for (int k = 0; k <= table.LayersIn(slot); ++k) joined += table.CodeText(slot, k);
    return joined;
}

std::vector<std::string> Heights(const LayerTable& table, int slot) {
    std::vector<std::string> heights;
    for (int k = 1; k <= table.LayersIn(slot); ++k) heights.emplace_back(table.HeightText(slot, k));
    return heights;
}

// Every height and block of the slot, one past the last layer included.
std::vector<std::string> Snapshot(const LayerTable& table, int slot) {
    // Copies, not views: the table may be loaded again before the comparison, and a view into it
    // would not preserve the earlier state.
    std::vector<std::string> entries;
    for (int k = 0; k <= table.LayersIn(slot) + 1; ++k) {
        entries.emplace_back(table.HeightText(slot, k));
        entries.emplace_back(table.CodeText(slot, k));
    }
    return entries;
}

// What holds after every successful load of `bytes` into the slot.
void ExpectLoaded(const LayerTable& table, int slot, std::string_view bytes) {
    // Finds wrong layers but not missed ones: with no layer found, the whole file in block 0
    // passes as well. That is why tests with known files compare the heights or the layer count
    // too.
    const int n = table.LayersIn(slot);
    EXPECT_EQ(table.HeightText(slot, 0), "0");
    // Compared inside EXPECT_TRUE so that a mismatch does not print both texts, which can be
    // several megabytes long.
    EXPECT_TRUE(Joined(table, slot) == WithCrLf(bytes)) << "the blocks do not rejoin to the file";
    EXPECT_TRUE(table.HeightText(slot, n + 1).empty());
    EXPECT_TRUE(table.CodeText(slot, n + 1).empty());
    std::optional<Decimal> previous;
    for (int k = 1; k <= n; ++k) {
        const std::string_view text = table.HeightText(slot, k);
        const auto value = DecimalValue(text);
        ASSERT_TRUE(value) << "layer " << k;
        // Layer 1 may lie at 0.5 or anywhere below, negative heights included. Each later one must
        // lie above the layer before it by less than 0.8: after 1.0, 1.79 is possible and 1.8 is
        // not.
        if (k == 1) {
            EXPECT_LE(Compare(*value, *DecimalValue("0.5")), 0);
        } else {
            EXPECT_TRUE(RisesBelow(*previous, *value, *DecimalValue("0.8"))) << "layer " << k;
        }
        previous = value;
        const std::string_view block = table.CodeText(slot, k);
        const std::string_view firstLine = block.substr(0, block.find("\r\n"));
        EXPECT_NE(firstLine.find(std::string("Z").append(text)), std::string_view::npos) << "layer " << k;
    }
}

// Lines of a file each ended by LF.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\n");
    return text;
}

// Counts the CR LF pairs per block, block 0 first; an empty block counts 0. Stepping on by 2
// passes the pair just found.
std::vector<int> BlockLineCounts(const LayerTable& table, int slot) {
    std::vector<int> counts;
    for (int k = 0; k <= table.LayersIn(slot); ++k) {
        const std::string_view block = table.CodeText(slot, k);
        int count = 0;
        for (auto at = block.find("\r\n"); at != std::string_view::npos; at = block.find("\r\n", at + 2)) ++count;
        counts.push_back(count);
    }
    return counts;
}

// A file of `layers` layers, 0.01 apart from 0.01 up.
std::string ManyLayers(int layers) {
    std::string text;
    for (int k = 1; k <= layers; ++k) {
        // Pads the hundredths to two digits: k = 7 gives 107, then "07" and Z0.07; k = 32766 gives
        // Z327.66. Without the padding, layer 7 would be written as 0.7 and layer 10 as 0.10, and
        // the heights would not rise.
        const std::string hundredths = std::to_string(100 + k % 100).substr(1);
        text += "G1 Z" + std::to_string(k / 100) + "." + hundredths + "\n";
    }
    return text;
}

struct LayerCase {
    const char* name;
    std::string file;
    std::vector<std::string> heights;  // layers 1..n
    std::vector<int> blockLines;       // lines in blocks 0..n
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerStart : public ReaderTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(LayerStart, CutsTheFileAtLayerStarts) {
    const LayerCase& c = GetParam();
    LayerTable table;
    const Result result = LayerAnalyze(table, 5, write("part.gcode", c.file));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Heights(table, 5), c.heights);
    EXPECT_EQ(BlockLineCounts(table, 5), c.blockLines);
    ExpectLoaded(table, 5, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LayerStart,
    testing::Values(
        // Start code with a lift above 0.5; the layer comment ends the block before the move.
        LayerCase{"TypicalStartCode",
                  Lines({";FLAVOR:Marlin", "G21", "G28 X0 Y0", "G28 Z0", "G1 Z15.0 F6000", ";LAYER:0", "M107",
                         "G0 F9000 X70 Y80 Z0.3", "G1 X10 E1", ";LAYER:1", "G0 X1 Z0.5", "G1 X2", "M84"}),
                  {"0.3", "0.5"},
                  {7, 3, 3}},
        LayerCase{"StartMoveAtHalfExactly", Lines({"G1 Z0.5", "G1 X1"}), {"0.5"}, {0, 2}},
        LayerCase{"StartMoveAtZero", Lines({"G28", "G1 X0 Z0"}), {"0"}, {1, 1}},
        LayerCase{"StartMoveBelowZero", Lines({"G1 Z-0.2"}), {"-0.2"}, {0, 1}},
        LayerCase{"PurgeLineIsLayerOne", Lines({"G1 Z0.2 F300", "G1 X100 E10", "G1 Z0.3"}), {"0.2 ", "0.3"}, {0, 2, 1}},
        LayerCase{"FirstLayerAboveHalf", Lines({"G1 Z0.6", "G1 X1", "G1 Z0.9"}), {}, {3}},
        // A hop below 0.8 starts a layer; lower moves stay in it until Z passes the hop.
        LayerCase{"HopOf0_5StartsLayer",
                  Lines({"G1 Z0.5", "G1 Z1.0", "G1 Z1.5", "G1 Z1.0", "G1 Z1.2", "G1 Z1.6"}),
                  {"0.5", "1.0", "1.5", "1.6"},
                  {0, 1, 1, 3, 1}},
        LayerCase{"HopOf0_8StaysInLayer",
                  Lines({"G1 Z0.4", "G1 Z1.0", "G1 Z1.8", "G1 Z1.0", "G1 Z1.2"}),
                  {"0.4", "1.0", "1.2"},
                  {0, 1, 3, 1}},
        LayerCase{"HopOf0_79StartsLayer", Lines({"G1 Z0.4", "G1 Z1.19"}), {"0.4", "1.19"}, {0, 1, 1}},
        LayerCase{"EqualAndLowerZStay", Lines({"G1 Z0.3", "G1 Z0.3", "G1 Z0.1", "G1 Z+0.2"}), {"0.3"}, {0, 4}},
        LayerCase{"G2AnywhereNeverStarts",
                  Lines({"G1 Z0.2", "G2 X1 Z0.3", "G1 Z0.3 ;G2", "G28 Z0", "G20 Z0.4"}),
                  {"0.2"},
                  {0, 5}},
        LayerCase{"G10G11G00G01AreMoves",
                  Lines({"G10 Z0.2", "G11 Z0.3", "G00 Z0.4", "G01 Z0.5"}),
                  {"0.2", "0.3", "0.4", "0.5"},
                  {0, 1, 1, 1, 1}},
        LayerCase{"MoveWithoutGIsNoCandidate", Lines({"M1 Z0.3", "T0 Z0.2"}), {}, {2}},
        LayerCase{"ZAtCharacter1Or2NotSeen", Lines({"Z0.3 G1", "GZ0.2 G1", "G1Z0.3"}), {"0.3"}, {2, 1}},
        LayerCase{"LowerCaseNotRecognised", Lines({"g1 z0.3", "G1 z0.3", "g1 Z0.3"}), {}, {3}},
        LayerCase{"TrailingBlankKept", Lines({"G1 Z0.3 F7800"}), {"0.3 "}, {0, 1}},
        LayerCase{"RestOfLineWithoutBlank", Lines({"G0 X1 Y1 Z0.3"}), {"0.3"}, {0, 1}},
        LayerCase{"CommentLineNeverStarts", Lines({";G1 Z0.3", "; G1 Z0.2"}), {}, {2}},
        LayerCase{"ZInTrailingComment", Lines({"G1 X5 ; Z0.4"}), {"0.4"}, {0, 1}},
        LayerCase{"NoZMoves", Lines({"M104 S200", "G1 X1 E2"}), {}, {2}},
        LayerCase{"SecondObjectFromBottom",
                  Lines({"G1 Z0.2", "G1 Z0.4", "G1 Z0.2", "G1 Z0.3", "G1 Z0.5"}),
                  {"0.2", "0.4", "0.5"},
                  {0, 1, 3, 1}},
        LayerCase{"NulBytesAreCharacters", std::string("G1\0 Z0.2 F1\n\0\0\nG1 X\0\n", 21), {"0.2 "}, {0, 3}},
        LayerCase{"BlankAtCharacter32767",
                  "G1 Z" + std::string(32762, '0') + " F1\n",
                  {std::string(32762, '0') + " "},
                  {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineEndCase {
    const char* name;
    std::string file;
    std::string lines;  // the blocks joined
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class LineEnds : public ReaderTest, public testing::WithParamInterface<LineEndCase> {};

// These files hold no Z move, so each one ends up whole in block 0. The expected text is written
// out in the table instead of coming from WithCrLf, which keeps an error shared by reader and
// helper from hiding.
TEST_P(LineEnds, EveryLineEndsInCrLf) {
    const LineEndCase& c = GetParam();
    LayerTable table;
    const Result result = LayerAnalyze(table, 0, write("ends.gcode", c.file));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Joined(table, 0), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Files, LineEnds,
                         testing::Values(LineEndCase{"LfAlone", "a\nb\n", "a\r\nb\r\n"},
                                         LineEndCase{"CrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
                                         LineEndCase{"CrAlone", "a\rb\r", "a\r\nb\r\n"},
                                         LineEndCase{"Mixed", "a\r\nb\nc\rd\r\n", "a\r\nb\r\nc\r\nd\r\n"},
                                         LineEndCase{"LastLineWithoutEnd", "a\r\nb", "a\r\nb\r\n"},
                                         LineEndCase{"SingleLineWithoutEnd", "G1 X1", "G1 X1\r\n"},
                                         LineEndCase{"FinalEmptyLine", "a\r\n\r\n", "a\r\n\r\n"},
                                         LineEndCase{"LfThenCrIsTwoEnds", "a\n\rb", "a\r\n\r\nb\r\n"},
                                         LineEndCase{"OnlyLineEnds", "\n\r\n\r", "\r\n\r\n\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Source { File, Missing, NoPath, Folder, Fifo, Device };

struct FailureCase {
    const char* name;
    Source source;
    std::string file;  // the content when the source is a file
    int slot;
    std::string reason;  // part of the message
    int line;            // the line named in the message, 0 for none
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LoadFailure : public ReaderTest, public testing::WithParamInterface<FailureCase> {
protected:
    std::string pathFor(const FailureCase& c) {
        const std::string path = folder_ + "/bad.gcode";
        switch (c.source) {
            case Source::File:
                return write("bad.gcode", c.file);
            case Source::Missing:
                return path;
            case Source::NoPath:
                return "";
            case Source::Folder:
                return folder_;
            case Source::Fifo:
                // Nothing opens the other end, so a plain blocking open for reading would never
                // return and the test would hang.
                EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                return path;
            case Source::Device:
                // Reads from it never reach an end, so the reader has to refuse it by its kind and
                // not by its content.
                return "/dev/zero";
        }
        return path;
    }
};

TEST_P(LoadFailure, KeepsTheSlotAndSaysWhy) {
    const FailureCase& c = GetParam();
    LayerTable table;
    // Slot 3 starts out with three layers, so a load that fails halfway and leaves a mixture
    // behind shows up against the snapshot.
    const std::string good = Lines({"G1 Z0.2", "G1 Z0.4", "G1 Z0.6"});
    ASSERT_TRUE(LayerAnalyze(table, 3, write("good.gcode", good)).ok);
    const auto before = Snapshot(table, 3);

    const std::string path = pathFor(c);
    const Result result = LayerAnalyze(table, c.slot, path);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    if (!path.empty()) {
        EXPECT_NE(result.message.find('"' + path + '"'), std::string::npos) << result.message;
    }
    if (c.line > 0) {
        EXPECT_NE(result.message.find(", line " + std::to_string(c.line) + ":"), std::string::npos) << result.message;
    }
    EXPECT_EQ(Snapshot(table, 3), before);
    ExpectLoaded(table, 3, good);
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (slot != 3) {
            EXPECT_EQ(table.LayersIn(slot), 0) << "slot " << slot;
        }
    }
}

const std::string TwoLayers = Lines({"G1 Z0.2", "G1 Z0.3"});

INSTANTIATE_TEST_SUITE_P(
    Causes, LoadFailure,
    testing::Values(
        FailureCase{"SlotBelowRange", Source::File, TwoLayers, -1, "slot -1", 0},
        FailureCase{"SlotAboveRange", Source::File, TwoLayers, 12, "slot 12", 0},
        FailureCase{"MissingFile", Source::Missing, "", 3, "No such file", 0},
        FailureCase{"EmptyPath", Source::NoPath, "", 3, "No file was chosen", 0},
        FailureCase{"Folder", Source::Folder, "", 3, "folder", 0},
        FailureCase{"FifoRefusedWithoutBlocking", Source::Fifo, "", 3, "not a regular file", 0},
        FailureCase{"Device", Source::Device, "", 3, "not a regular file", 0},
        FailureCase{"EmptyFile", Source::File, "", 3, "the file is empty", 0},
        FailureCase{"ZTextIsWord", Source::File, "G1 Z0.2\nG1 X5 E0.1 ;Zone\n", 3, "the Z text \"one\" is not a number",
                    2},
        FailureCase{"ZIsLastCharacter", Source::File, "G1 Z0.2\r\nG1 X1 Z", 3, "the Z text \"\" is not a number", 2},
        FailureCase{"BlankRightAfterZ", Source::File, "G1 Z0.2\rG1 Z 0.3\r", 3, "is not a number", 2},
        FailureCase{"SemicolonWithoutBlank", Source::File, "G1 Z0.2\nG1 Z0.3;end\n", 3, "\"0.3;end\"", 2},
        FailureCase{"TabAfterZValue", Source::File, "G1 Z0.2\nG1 Z0.3\tF1200\n", 3, "\"0.3?F1200\"", 2},
        FailureCase{"ZTextNotUtf8", Source::File, "G1 Z0.2\nG1 Z0.\xff\x01\n", 3, "\"0.\xEF\xBF\xBD?\"", 2},
        // The quoted Z text is cut short, before a character rather than inside it.
        FailureCase{"LongZTextCutAtACharacter", Source::File, "G1 Z0.2\nG1 Z" + std::string(39, 'x') + "层\n", 3,
                    "\"" + std::string(39, 'x') + "...\" is not", 2},
        FailureCase{"LineCountedOverMixedEnds", Source::File, "a\rb\nc\r\n\nG1 Zx\n", 3, "is not a number", 5},
        FailureCase{"BlankBeyond32767", Source::File, "G1 Z" + std::string(32763, '0') + " F1\n", 3,
                    "beyond character 32767", 1},
        FailureCase{"MoreThan32766Layers", Source::File, ManyLayers(32767), 3, "more than 32766 layers", 32767}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderTest, UnreadableFileKeepsTheSlotAndSaysWhy) {
    AsUnprivilegedUser(folder_, [&] {
        LayerTable table;
        const std::string good = Lines({"G1 Z0.2", "G1 Z0.4"});
        ASSERT_TRUE(LayerAnalyze(table, 3, write("good.gcode", good)).ok);
        const std::string path = write("bad.gcode", TwoLayers);
        // Permission bits do not stop root, who could read the file in spite of mode 0; the body
        // therefore runs inside AsUnprivilegedUser.
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
        const Result result = LayerAnalyze(table, 3, path);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find("Permission denied"), std::string::npos) << result.message;
        EXPECT_NE(result.message.find('"' + path + '"'), std::string::npos) << result.message;
        ExpectLoaded(table, 3, good);
    });
}

// Paths are the file system's bytes; a message shows them as text a user can read.
TEST_F(ReaderTest, MessagesShowThePathAsText) {
    LayerTable table;
    // Nothing is written under this name, so the load fails and its message has to quote the path.
    // Valid UTF-8 stays as it is, the control character becomes ? and the byte 0xFF becomes
    // U+FFFD.
    const Result result = LayerAnalyze(table, 0, folder_ + "/模型\x01\xff.gcode");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("\"" + folder_ + "/模型?\xEF\xBF\xBD.gcode\": "), std::string::npos)
        << result.message;
}

// Counterpart of the row MoreThan32766Layers: one layer fewer fits, here in the highest slot.
// ExpectLoaded also asks for index 32767, one past the last layer, and must get empty texts.
TEST_F(ReaderTest, HoldsTheMostLayersThereCanBe) {
    LayerTable table;
    const std::string file = ManyLayers(32766);
    const Result result = LayerAnalyze(table, 11, write("tall.gcode", file));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(table.LayersIn(11), 32766);
    EXPECT_EQ(table.HeightText(11, 32766), "327.66");
    EXPECT_EQ(table.CodeText(11, 32766), "G1 Z327.66\r\n");
    ExpectLoaded(table, 11, file);
}

TEST_F(ReaderTest, SecondLoadReplacesTheWholeSlot) {
    LayerTable table;
    ASSERT_TRUE(LayerAnalyze(table, 2, write("first.gcode", Lines({"M1", "G1 Z0.2", "G1 Z0.4", "G1 Z0.6"}))).ok);
    ASSERT_EQ(table.LayersIn(2), 3);
    const std::string second = Lines({"G1 Z0.3 F1", "G1 X1"});
    ASSERT_TRUE(LayerAnalyze(table, 2, write("second.gcode", second)).ok);
    EXPECT_EQ(Heights(table, 2), std::vector<std::string>{"0.3 "});
    // The first file put M1 here; the second starts with its layer move, so nothing may remain.
    EXPECT_EQ(table.CodeText(2, 0), "");
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(table.HeightText(2, k), "") << k;
        EXPECT_EQ(table.CodeText(2, k), "") << k;
    }
    ExpectLoaded(table, 2, second);
}

TEST_F(ReaderTest, ClearEmptiesEveryEntryIndexZeroIncluded) {
    LayerTable table;
    for (int slot : {0, 11}) ASSERT_TRUE(LayerAnalyze(table, slot, write("a.gcode", Lines({"M1", "G1 Z0.2"}))).ok);
    // A slot loaded from a file without layers also reports 0 layers but has this "0"; after Clear
    // it must be gone as well.
    EXPECT_EQ(table.HeightText(0, 0), "0");
    table.Clear();
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(table.LayersIn(slot), 0);
        for (int k : {0, 1, 2}) {
            EXPECT_EQ(table.HeightText(slot, k), "");
            EXPECT_EQ(table.CodeText(slot, k), "");
        }
    }
    // Indexes and slots out of range answer with an empty text, so a caller can ask one step too
    // far, as Snapshot and ExpectLoaded do.
    EXPECT_EQ(table.HeightText(0, -1), "");
    EXPECT_EQ(table.CodeText(12, 0), "");
}

struct LongCase {
    const char* name;
    std::string file;
    std::vector<std::string> heights;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class LongLines : public ReaderTest, public testing::WithParamInterface<LongCase> {};

TEST_P(LongLines, SurviveTheEdgesOfReads) {
    const LongCase& c = GetParam();
    LayerTable table;
    const Result result = LayerAnalyze(table, 7, write("long.gcode", c.file));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Heights(table, 7), c.heights);
    ExpectLoaded(table, 7, c.file);
}

constexpr std::size_t MiB = std::size_t{1} << 20;

// A first line that puts the next byte at `at` when ended by the given line end.
std::string PadTo(std::size_t at, std::string_view end) { return std::string(at - end.size(), 'X').append(end); }

// The first four rows place a critical byte at a multiple of 1 MiB. CrLfSplitAtOneMiB has its CR
// as the last byte of the first MiB and its LF as the first of the second, which must still be one
// line end. PadTo(MiB - 4) leaves room for "G1 Z", so the number starts in the next MiB; PadTo(2 *
// MiB - 6) leaves room for "G1 Z0.", so the mark falls inside 0.25.
INSTANTIATE_TEST_SUITE_P(
    Files, LongLines,
    testing::Values(LongCase{"CrLfSplitAtOneMiB", std::string(MiB - 1, 'X') + "\r\nG1 Z0.2\r\n", {"0.2"}},
                    LongCase{"CrAloneAtOneMiB", std::string(MiB - 1, 'X') + "\rG1 Z0.2\r", {"0.2"}},
                    LongCase{"LayerLineAcrossOneMiB", PadTo(MiB - 4, "\n") + "G1 Z0.2 F1\nG1 Z0.4\n", {"0.2 ", "0.4"}},
                    LongCase{"ZTextAcrossTwoMiB", PadTo(2 * MiB - 6, "\r\n") + "G1 Z0.25 F1\r\n", {"0.25 "}},
                    LongCase{"LineOfSeveralMiB", std::string(5 * MiB, 'E') + "\nG1 Z0.3\n", {"0.3"}},
                    LongCase{
                        "LayerLineOfSeveralMiB", "G1 " + std::string(3 * MiB, 'E') + "Z0.3\nG1 Z0.5", {"0.3", "0.5"}},
                    LongCase{"EndlessLastLine", "G1 Z0.2\n" + std::string(3 * MiB, '\0'), {"0.2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A height with very many digits is compared with every later Z move. Each comparison must cost
// what the later move's digits cost, or these files take hours: they run into the test's time
// limit if it ever grows with the length of the height again.
struct LongZCase {
    const char* name;
    std::string height;  // the Z text of layer 1
    std::string hop;     // a Z move repeated after it, that starts no layer
};

void PrintTo(const LongZCase& c, std::ostream* os) { *os << c.name; }

class LongZText : public ReaderTest, public testing::WithParamInterface<LongZCase> {};

TEST_P(LongZText, LoadsInOnePass) {
    const LongZCase& c = GetParam();
    std::string file = "G1 Z" + c.height + "\n";
    // Each hop is measured against the height of layer 1. Walking all 3000000 digits for every one
    // of the 30000 hops would come to 9 x 10^10 steps.
    for (int k = 0; k < 30000; ++k) file += "G0 Z" + c.hop + "\nG1 X1 E1\n";
    LayerTable table;
    const Result result = LayerAnalyze(table, 8, write("long-z.gcode", file));
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(table.LayersIn(8), 1);
    EXPECT_TRUE(table.HeightText(8, 1) == c.height);
    ExpectLoaded(table, 8, file);
}

// Both heights lie below 0.5 and so start layer 1, and both hops lie more than 0.8 above it, so no
// second layer follows.
INSTANTIATE_TEST_SUITE_P(
    Files, LongZText,
    testing::Values(LongZCase{"TinyHeightThenHighHops", "0." + std::string(3000000, '0') + "1", "9"},
                    // 1.2 lies a tiny bit more than 0.8 above: only the height's last digit says it is a hop.
                    LongZCase{"HeightJustBelowAHopOf0_8", "0.3" + std::string(3000000, '9'), "1.2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that changes between its opening and the end of its reading is no file at all: part
// of one version and part of the next.
struct ChangeCase {
    const char* name;
    // Called after the file was opened and before it is read. As a plain function pointer it takes
    // lambdas without captures.
    void (*change)(const std::string& path, const struct stat& opened);
    bool changed;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class FileChange : public ReaderTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(FileChange, FailsTheLoadUnlessTheFileStayedTheSame) {
    const ChangeCase& c = GetParam();
    const std::string path = write("changing.gcode", Lines({"G1 Z0.2", "G1 X1 E1", "G1 Z0.4", "G1 X2 E1"}));
    // The test opens the file itself to have a moment between opening and reading in which the
    // change can happen; with LayerAnalyze that moment lies inside the call.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat opened {};
    ASSERT_EQ(fstat(fd, &opened), 0);
    c.change(path, opened);

    SlotText text;
    const Result result = ReadOpenedFile(text, path, {fd, static_cast<std::uint64_t>(opened.st_size), opened.st_mtim});
    close(fd);
    EXPECT_EQ(result.ok, !c.changed) << result.message;
    if (c.changed) {
        EXPECT_NE(result.message.find("\"" + path + "\": the file changed while it was read; load it again"),
                  std::string::npos)
            << result.message;
    }
}

void Append(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Cutting at 12 bytes leaves "G1 Z0.2", its LF and "G1 X", and the grown file gets one more good
// layer line. Neither has a bad Z text, so the refusal has to come from the change itself. An
// emptied file must likewise be reported as changed, not as empty.
INSTANTIATE_TEST_SUITE_P(
    Changes, FileChange,
    testing::Values(
        ChangeCase{"Unchanged", [](const std::string&, const struct stat&) {}, false},
        ChangeCase{"Truncated",
                   [](const std::string& path, const struct stat&) { ASSERT_EQ(truncate(path.c_str(), 12), 0); }, true},
        ChangeCase{"Emptied",
                   [](const std::string& path, const struct stat&) { ASSERT_EQ(truncate(path.c_str(), 0), 0); }, true},
        ChangeCase{"Grown", [](const std::string& path, const struct stat&) { Append(path, "G1 Z0.6\n"); }, true},
        // A slicer writing the file anew at the same size is seen by the time it did so.
        ChangeCase{
            "RewrittenAtTheSameSize",
            [](const std::string& path, const struct stat& opened) {
                // First the access time, left as it was, then the modification time, one whole
                // second later so that the step survives time stamps kept in whole seconds. The
                // bytes are not touched.
                const struct timespec later[2] = {opened.st_atim, {opened.st_mtim.tv_sec + 1, opened.st_mtim.tv_nsec}};
                ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
            },
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// The address space the process has now, from the kernel's own count.
std::uint64_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    // For a line such as "VmSize:   12345 kB", substr(7) drops the label, stoull skips the blanks
    // and stops before kB, and the factor 1024 turns the count into bytes.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// Under a memory limit a load either succeeds or ends with "not enough memory" and the slot as
// it was; nothing ends the program. A load needs its slot's buffer (twice the file, reserved
// for line ends to widen) and a small fixed amount beside it, whatever the file holds.
TEST_F(ReaderTest, MemoryLimitEndsOnlyTheLoad) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory lies beyond any limit a test can set";
#endif
    // One height of 24 MiB: a second copy of it beside the slot's buffer would not fit in the 16
    // MiB to spare that must be enough below. The hops to 9 are compared with it and start no
    // layer.
    std::string file = "G1 Z0." + std::string(24 * MiB, '0') + "1\n";
    for (int k = 0; k < 1000; ++k) file += "G0 Z9\nG1 X1 E1\n";
    const std::string path = write("huge-z.gcode", file);
    const std::string good = Lines({"G1 Z0.2", "G1 Z0.4"});
    const std::string goodPath = write("good.gcode", good);
    const std::uint64_t buffer = 2 * file.size() + 4 * MiB;  // with room for aligning huge pages

    // With a file of about 24 MiB the buffer is about 52 MiB, so these come to roughly 0, 1, 26,
    // 50, 68 and 116 MiB. The first three must be refused and the last two must load; at 50 MiB,
    // near the need, either outcome is accepted.
    const std::uint64_t extras[] = {0, MiB, buffer / 2, buffer - 2 * MiB, buffer + 16 * MiB, buffer + 64 * MiB};
    for (const std::uint64_t extra : extras) {
        // Empties the stdio buffers so that the child does not inherit a copy of pending output.
        std::fflush(nullptr);
        // The limit is set in a child, since it would otherwise hold for the whole test program; a
        // crash there shows in the wait status and does not end the tests.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child reports by exit code, as failed expectations there would not reach the parent:
        // 0 loaded, 1 refused as it should be, 3 the first load failed, 4 the limit could not be
        // set, 5 wrong layer count, 6 wrong message or changed slot. _exit skips the exit handlers
        // copied from the parent.
        if (child == 0) {
            LayerTable table;
            if (!LayerAnalyze(table, 2, goodPath).ok) _exit(3);
            const auto before = Snapshot(table, 2);
            // Measured after the small load and the snapshot, so extra is what the big load can
            // still claim beyond the address space already mapped.
            const struct rlimit limit = {AddressSpaceInUse() + extra, RLIM_INFINITY};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
            const Result result = LayerAnalyze(table, 2, path);
            if (result.ok) _exit(table.LayersIn(2) == 1 ? 0 : 5);
            const bool refused = result.message.find("not enough memory") != std::string::npos;
            _exit(refused && Snapshot(table, 2) == before ? 1 : 6);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False when a signal ended the child, as after an abort from an uncaught std::bad_alloc.
        ASSERT_TRUE(WIFEXITED(status)) << "the load ended the process with " << extra << " bytes to spare";
        const int outcome = WEXITSTATUS(status);
        EXPECT_TRUE(outcome == 0 || outcome == 1) << "outcome " << outcome << " with " << extra << " bytes to spare";
        if (extra > buffer) {
            EXPECT_EQ(outcome, 0) << "refused with " << extra << " bytes to spare";
        }
        if (extra <= buffer / 2) {
            EXPECT_EQ(outcome, 1) << "loaded with " << extra << " bytes to spare";
        }
    }
}

// Random files of common lines, line ends and junk: the blocks always rejoin to the file.
TEST_F(ReaderTest, BlocksRejoinToEveryLineOfRandomFiles) {
    const std::vector<std::string> lines = {
        "G1 X1 E2", ";LAYER", "", "M107", "G28 Z0", "G1 X2 Y3 ; Z0.3", std::string("\0junk\x7f\xff", 8), "G0 F1 Z"};
    const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
    // A fixed seed lets a failing round come back on the next run of the same build.
    std::mt19937 random(2024);
    for (int round = 0; round < 12; ++round) {
        std::string file;
        const std::size_t size = round < 10 ? 4000 : 3 * MiB;
        while (file.size() < size) {
            if (random() % 4 == 0) {
                file += "G1 Z" + std::to_string(random() % 30) + "." + std::to_string(random() % 10) + " F1";
            } else {
                file += lines[random() % (lines.size() - 1)];
            }
            // A CR followed by an empty line that ends in LF becomes one CR LF in the file.
            // WithCrLf works from the finished bytes, so it sees one line end there, as the reader
            // must.
            file += ends[random() % ends.size()];
        }
        // Every second round leaves the last line without an end.
        if (round % 2 == 1) file += "G1 X9";
        LayerTable table;
        const Result result = LayerAnalyze(table, 1, write("random.gcode", file));
        ASSERT_TRUE(result.ok) << result.message;
        ExpectLoaded(table, 1, file);
    }
}

// Real slicer output.
struct SlicedCase {
    const char* name;
    const char* file;
    int layers;
    const char* first;  // height text of layer 1
    const char* last;   // height text of the last layer
};

void PrintTo(const SlicedCase& c, std::ostream* os) { *os << c.name; }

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
    ExpectLoaded(table, 4, bytes);
}

// The layer counts fit the heights: from 0.2 to 7 there are 68 steps of 0.1, so 69 layers, or 34
// steps of 0.2, so 35; from 0.3 to 6.9 there are 22 steps of 0.3, so 23. The texts keep the file's
// spelling, with no zero before the point and one blank behind.
INSTANTIATE_TEST_SUITE_P(PrusaSlicer, SlicedFile,
                         testing::Values(SlicedCase{"Block0_1mm", "block_0.1mm.gcode", 69, ".2 ", "7 "},
                                         SlicedCase{"Block0_2mm", "block_0.2mm.gcode", 35, ".2 ", "7 "},
                                         SlicedCase{"Block0_3mm", "block_0.3mm.gcode", 23, ".3 ", "6.9 "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
