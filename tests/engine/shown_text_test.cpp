/*
 * Pins down how raw bytes become displayable UTF-8, with control characters and malformed
 * sequences replaced. A table of cases drives ShownExcerpt, which also shortens its result to a
 * limit, and a separate test covers ShownText, which takes no limit.
 */
#include "engine/shown_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorvane {
namespace {

struct ShownCase {
    const char* name;
    // A std::string rather than a C string, so a case can hold a NUL; that case passes its length
    // of 3 explicitly.
    std::string bytes;
    // Counted in bytes, with the dots coming on top: ten digits at limit 4 give "0123...", seven
    // bytes.
    std::size_t limit;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class Shown : public testing::TestWithParam<ShownCase> {};

TEST_P(Shown, IsValidTextWithoutControls) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ShownExcerpt(c.bytes, c.limit), c.shown);
}

// UTF-8 for U+FFFD. One stands for each rejected byte, so the three bytes of a surrogate give
// three.
const std::string Fffd = "\xEF\xBF\xBD";

// Literals are split after some hex escapes because a following b or c would be read as another
// hex digit.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Shown,
    testing::Values(ShownCase{"PlainAsciiStays", "/home/a.gcode", 40, "/home/a.gcode"},
                    // Other scripts stay as they are: a folder name in Chinese reads as written.
                    ShownCase{"ChineseStays", "/模型/层.gcode", 40, "/模型/层.gcode"},
                    ShownCase{"FourByteCharacterStays", "\xF0\x9F\x98\x80", 40, "\xF0\x9F\x98\x80"},
                    ShownCase{"LineEndsAndTabsBecomeQuestionMarks", "a\r\nb\tc", 40, "a??b?c"},
                    ShownCase{"DeleteAndC1ControlsBecomeQuestionMarks",
                              "a\x7f"
                              "b\xC2\x85"
                              "c",
                              40, "a?b?c"},
                    ShownCase{"NulBecomesQuestionMark", std::string("a\0b", 3), 40, "a?b"},
                    ShownCase{"StrayByteBecomesReplacement",
                              "a\xFF"
                              "b",
                              40, "a" + Fffd + "b"},
                    ShownCase{"LoneContinuationBecomesReplacement", "\x80", 40, Fffd},
                    ShownCase{"CutSequenceBecomesReplacement", "a\xE4\xB8", 40, "a" + Fffd + Fffd},
                    ShownCase{"OverlongFormIsRefused", "\xC0\xAF", 40, Fffd + Fffd},
                    ShownCase{"SurrogateIsRefused", "\xED\xA0\x80", 40, Fffd + Fffd + Fffd},
                    ShownCase{"BeyondUnicodeIsRefused", "\xF4\x90\x80\x80", 40, Fffd + Fffd + Fffd + Fffd},
                    ShownCase{"CutAfterLimit", "0123456789", 4, "0123..."},
                    ShownCase{"NothingLeftOutNoDots", "0123", 4, "0123"},
                    // A character that would cross the limit is left out whole rather than split.
                    ShownCase{"CutBeforeACharacterAcrossTheLimit", "ab层", 4, "ab..."},
                    ShownCase{"CharacterEndingAtTheLimitStays", "a层", 4, "a层"}),
    [](const auto& info) { return std::string(info.param.name); });

// The newline sits behind 300 filler bytes, so this shows that replacement still reaches the end.
TEST(ShownText, KeepsEveryCharacterOfALongText) {
    const std::string path = "/" + std::string(300, 'x') + "/层\n";
    EXPECT_EQ(ShownText(path), "/" + std::string(300, 'x') + "/层?");
}

}  // namespace
}  // namespace quorvane
