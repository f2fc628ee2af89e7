#include "window/slot_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A slot's list as a slicer leaves it: "0" for the start code, then `layers` heights `step` apart.
std::vector<std::string> Sliced(double first, double step, int layers) {
    std::vector<std::string> entries{"0"};
    for (int k = 0; k < layers; ++k) {
        char buffer[32];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, first + k * step, std::chars_format::fixed, 2);
        entries.emplace_back(buffer, written.ptr);
    }
    return entries;
}

// Entry k lies at k * 0.1 mm, so entry 55 reads "5.50" and entry 100 "10.00".
const std::vector<std::string> kTenths = Sliced(0.1, 0.1, 100);
// A first layer at 0.3 mm and then 0.2 mm apart: entry 20 reads "4.10".
const std::vector<std::string> kFifths = Sliced(0.3, 0.2, 24);
// Heights as the reader keeps them, with the blank that ended each Z value.
const std::vector<std::string> kBlankEnded = {"0", "0.1 ", "0.2 ", "0.3 ", "0.4 ", "0.5 "};
// A short file loaded after a longer one, whose layer numbers may still stand in the boxes.
const std::vector<std::string> kShort = {"0", "0.3", "0.5"};

enum class Button { From, To };

struct CheckCase {
    const char* name;
    std::string previousEnd;  // height text the last confirmed section ended at; "0" for none
    const std::vector<std::string>* entries;
    std::string from;
    std::string to;
    Button button;
    CheckOutcome expected;
};

constexpr CheckOutcome kWarns{true, false};
constexpr CheckOutcome kEnables{false, true};
constexpr CheckOutcome kQuiet{false, false};  // warning hidden, Confirm still disabled

class SectionCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(SectionCheck, GivesOutcome) {
    const CheckCase& c = GetParam();
    const auto previous = NearestSingle(c.previousEnd);
    ASSERT_TRUE(previous.has_value());
    const CheckOutcome outcome = c.button == Button::From ? StartCheck(*previous, *c.entries, c.from, c.to)
                                                          : EndCheck(*previous, *c.entries, c.from, c.to);
    EXPECT_EQ(outcome.warn, c.expected.warn);
    EXPECT_EQ(outcome.confirmEnabled, c.expected.confirmEnabled);
}

const CheckCase kCheckCases[] = {
    // First section: only layer 0 starts it, and no last layer yet keeps Confirm off.
    {"FirstStartAt0WithoutToStaysDisabled", "0", &kFifths, "0", "", Button::From, kQuiet},
    {"FirstStartAt0WithToEnables", "0", &kFifths, "0", "12", Button::From, kEnables},
    {"FirstStartAbove0Warns", "0", &kFifths, "1", "12", Button::From, kWarns},
    // First section end: only the order of the two layers matters, not where it starts.
    {"FirstEnd10To10Passes", "0", &kFifths, "10", "10", Button::To, kEnables},
    {"FirstEnd10To9Warns", "0", &kFifths, "10", "9", Button::To, kWarns},
    {"FirstEnd5To20Passes", "0", &kFifths, "5", "20", Button::To, kEnables},
    {"EndBeforeAnyFromStaysQuiet", "0", &kFifths, "", "20", Button::To, kQuiet},
    {"LaterEndBeforeAnyFromStaysQuiet", "5.5", &kTenths, "", "60", Button::To, kQuiet},
    // After 5.5 mm: the start must sit on the 5.5 mm layer, nowhere else.
    {"After5_5StartOn5_5Passes", "5.5", &kTenths, "56", "90", Button::From, kEnables},
    {"After5_5StartAt0Warns", "5.5", &kTenths, "0", "90", Button::From, kWarns},
    {"After5_5StartOn5_4Warns", "5.5", &kTenths, "55", "90", Button::From, kWarns},
    {"After5_5StartOn5_6Warns", "5.5", &kTenths, "57", "90", Button::From, kWarns},
    // The start check leaves the order of the two layers to the end check.
    {"After5_5StartAboveToEnables", "5.5", &kTenths, "56", "10", Button::From, kEnables},
    // After 5.5 mm: both ends must lie strictly above it.
    {"After5_5End5_6To10Passes", "5.5", &kTenths, "56", "100", Button::To, kEnables},
    {"After5_5EndFromAt5_5Warns", "5.5", &kTenths, "55", "100", Button::To, kWarns},
    {"After5_5EndToAt5_5Warns", "5.5", &kTenths, "40", "55", Button::To, kWarns},
    {"After5_5EndToBelowWarns", "5.5", &kTenths, "40", "50", Button::To, kWarns},
    {"After5_5EndFromAboveToWarns", "5.5", &kTenths, "80", "70", Button::To, kWarns},
    // 0.3 has no exact single, yet its layer still matches and still is not above.
    {"After0_3StartOnBlankEnded0_3Passes", "0.3", &kBlankEnded, "4", "5", Button::From, kEnables},
    {"After0_3End0_4To0_4Passes", "0.3", &kBlankEnded, "4", "4", Button::To, kEnables},
    {"After0_3EndFromAt0_3Warns", "0.3", &kBlankEnded, "3", "5", Button::To, kWarns},
    {"After0_3EndToAt0_3Warns", "0.3", &kBlankEnded, "1", "3", Button::To, kWarns},
    // A section that ended on layer 0 makes the next one a first section again.
    {"AfterLayer0StartAt0Passes", "0", &kTenths, "0", "30", Button::From, kEnables},
    {"AfterLayer0StartAbove0Warns", "0", &kTenths, "1", "30", Button::From, kWarns},
    // Layer numbers left from a longer file: a layer the list lacks never fits.
    {"StartBeyondListWarnsThoughBelowMatches", "0.5", &kShort, "3", "2", Button::From, kWarns},
    {"StartBelowBeyondListWarns", "0.5", &kShort, "9", "2", Button::From, kWarns},
    {"StartPassingWithToBeyondListWarns", "0.3", &kShort, "2", "7", Button::From, kWarns},
    {"StartPassingWithToInListEnables", "0.3", &kShort, "2", "2", Button::From, kEnables},
    {"LaterEndFromBeyondListWarns", "0.3", &kShort, "9", "2", Button::To, kWarns},
    {"FirstEndBeyondListWarns", "0", &kShort, "3", "3", Button::To, kWarns},
};

INSTANTIATE_TEST_SUITE_P(Checks, SectionCheck, testing::ValuesIn(kCheckCases), CaseName<CheckCase>);

struct SingleTextCase {
    const char* name;
    float value;
    const char* expected;
};

class SingleTextOf : public testing::TestWithParam<SingleTextCase> {};

TEST_P(SingleTextOf, ReadsAsPlainDecimal) { EXPECT_EQ(SingleText(GetParam().value), GetParam().expected); }

const SingleTextCase kSingleTextCases[] = {
    {"Fifth", 0.2f, ".2"},  // no 0 before the point
    {"Twentieth", 0.05f, ".05"},
    {"ThreeTwentieths", 0.15f, ".15"},
    {"ThreeTenths", 0.3f, ".3"},  // the noise of the single stays beyond 7 digits
    {"Zero", 0.0f, "0"},
    {"NegativeZero", -0.0f, "0"},
    {"Negative", -0.25f, "-.25"},
    {"Whole", 10.0f, "10"},  // no bare point
    {"Mixed", 1.5f, "1.5"},
    {"RoundsToSevenDigits", 1234567.875f, "1234568"},
    {"RoundingCarries", 99999998.0f, "100000000"},
    {"LargePadsWithZeros", 12345678.0f, "12345680"},
    {"SmallPadsWithZeros", 0.00001f, ".00001"},
    {"Largest", 3.4028235e38f, "340282300000000000000000000000000000000"},
    {"InfinityIsNoDecimal", std::numeric_limits<float>::infinity(), "inf"},
};

INSTANTIATE_TEST_SUITE_P(Texts, SingleTextOf, testing::ValuesIn(kSingleTextCases), CaseName<SingleTextCase>);

struct LayerHeightCase {
    const char* name;
    std::vector<std::string> entries;
    std::optional<std::string> expected;  // the text of the height, nullopt when none is found
};

class LayerHeightOf : public testing::TestWithParam<LayerHeightCase> {};

TEST_P(LayerHeightOf, TakesTheMiddleEntries) {
    const auto height = SlotLayerHeight(GetParam().entries);
    ASSERT_EQ(height.has_value(), GetParam().expected.has_value());
    if (height) {
        EXPECT_EQ(SingleText(*height), *GetParam().expected);
    }
}

const LayerHeightCase kLayerHeightCases[] = {
    {"OneLayerIsItsHeight", {"0", "0.3"}, ".3"},
    {"TwoLayersTakeLayer1", {"0", "0.3", "0.5"}, ".3"},
    {"ThreeLayersTakeEntries2And1", {"0", "0.3", "0.5", "1.5"}, ".2"},
    {"DoubleNoiseHidden79_7To79_9", {"0", "79.7", "79.9", "80.1"}, ".2"},
    {"DoubleNoiseHidden5_5To5_6", {"0", "5.5", "5.6", "5.7"}, ".1"},
    {"FourHundredLayers", Sliced(0.3, 0.2, 400), ".2"},
    {"TrailingBlankIgnored", {"0", "0.3 ", "0.45 "}, ".3"},
    {"FlatIsZero", {"0", "0"}, "0"},
    {"FallingIsNegative", {"0", "-0.25"}, "-.25"},
    {"StartCodeOnlyFails", {"0"}, std::nullopt},
    {"NoNumberFails", {"0", "abc"}, std::nullopt},
    {"BeyondSingleFails", {"0", "1" + std::string(40, '0')}, std::nullopt},
    {"BelowDoubleIsFlat", {"0", "0." + std::string(400, '0') + "1"}, "0"},
    {"BeyondDoubleFails", {"0", "1" + std::string(400, '0')}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Heights, LayerHeightOf, testing::ValuesIn(kLayerHeightCases), CaseName<LayerHeightCase>);

struct NearestCase {
    const char* name;
    std::string text;
    std::optional<float> expected;
};

class NearestSingleOf : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestSingleOf, RoundsOnceFromTheExactDecimal) {
    const auto value = NearestSingle(GetParam().text);
    ASSERT_EQ(value.has_value(), GetParam().expected.has_value());
    if (value) {
        EXPECT_EQ(*value, *GetParam().expected);
    }
}

const NearestCase kNearestCases[] = {
    {"Plain", "0.3", 0.3f},
    {"BlanksAndPlus", " +5.5 ", 5.5f},
    {"Negative", "-0.3", -0.3f},
    {"LeadingPoint", ".05", 0.05f},
    // Exactly halfway between 1 and the next single: ties to even.
    {"HalfwayTiesToEven", "1.000000059604644775390625", 1.0f},
    // Just above halfway; going through a double first would round it down.
    {"JustAboveHalfwayRoundsUp", "1.0000000596046447753906250000000001", 1.00000012f},
    {"LongTail", "0.3" + std::string(3000, '0') + "1", 0.3f},
    {"TooSmallIsZero", "0." + std::string(60, '0') + "1", 0.0f},
    {"TooLargeFails", "1" + std::string(40, '0'), std::nullopt},
    {"EmptyFails", "", std::nullopt},
    {"ExponentFails", "3e-1", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Decimals, NearestSingleOf, testing::ValuesIn(kNearestCases), CaseName<NearestCase>);

struct ComparisonCase {
    const char* name;
    std::string previousEnd;  // height text that became the previous end height
    std::string height;
    bool matches;
    bool above;
};

class PreviousEndAgainst : public testing::TestWithParam<ComparisonCase> {};

TEST_P(PreviousEndAgainst, ComparesAtSevenDigits) {
    const ComparisonCase& c = GetParam();
    const auto previous = NearestSingle(c.previousEnd);
    ASSERT_TRUE(previous.has_value());
    EXPECT_EQ(PreviousEndMatches(*previous, c.height), c.matches);
    EXPECT_EQ(RisesAbovePreviousEnd(*previous, c.height), c.above);
}

const ComparisonCase kComparisonCases[] = {
    {"ThreeTenthsMatchesItself", "0.3", "0.3", true, false},
    {"TrailingBlankMatches", "0.3 ", "0.3 ", true, false},
    {"OtherSpellingMatches", "0.30", ".3", true, false},
    {"SevenDigitsMatch", "123.4567", "123.4567", true, false},
    // Same single, different decimal: the comparison is exact, not through the single.
    {"BeyondSevenDigitsIsAbove", "0.3", "0.30000001", false, true},
    {"BeyondSevenDigitsIsBelow", "0.3", "0.29999999", false, false},
    {"NextLayerIsAbove", "5.5", "5.6", false, true},
    {"LowerLayerIsBelow", "5.5", "5.4", false, false},
    {"NegativeEnd", "-0.2", "0", false, true},
    {"NoNumberNeitherMatchesNorRises", "5.5", "Z", false, false},
};

INSTANTIATE_TEST_SUITE_P(Heights, PreviousEndAgainst, testing::ValuesIn(kComparisonCases), CaseName<ComparisonCase>);

TEST(ConfirmEntry, AppendsSlotAndLayerTextsUnchanged) {
    EXPECT_EQ("0,0-46.1,47-127." + ConfirmEntry(11, "128", "354"), "0,0-46.1,47-127.11,128-354.");
    EXPECT_EQ(ConfirmEntry(0, "30", "12"), "0,30-12.");  // no check of its own
}

TEST(ConfirmHeight, TakesTheLastLayersEntry) {
    EXPECT_EQ(ConfirmHeight(kBlankEnded, "3"), 0.3f);
    EXPECT_EQ(ConfirmHeight(kBlankEnded, "0"), 0.0f);  // the next section is a first one again
    EXPECT_EQ(ConfirmHeight(kBlankEnded, "6"), std::nullopt);
    EXPECT_EQ(ConfirmHeight(kBlankEnded, ""), std::nullopt);
    EXPECT_EQ(ConfirmHeight({"0", "huge"}, "1"), std::nullopt);
}

TEST(HeightCaptions, ShowTextsUnconverted) {
    EXPECT_EQ(HeightCaption("0.3 "), "0.3  mm");
    EXPECT_EQ(EmptyHeightCaption(), "0.00 mm");
    EXPECT_EQ(SelectedCaption(kShort, 2), "0.5 mm");
    EXPECT_EQ(SelectedCaption(kShort, 3), "0.00 mm");
    EXPECT_EQ(SelectedCaption({}, 0), "0.00 mm");
    EXPECT_EQ(SelectedCaption(kShort, -1), "0.00 mm");
}

TEST(SuggestionText, HoldsEightCrLfLines) {
    const std::string_view text = SuggestionText();
    EXPECT_EQ(text.size(), 1043u);
    EXPECT_TRUE(
        text.starts_with("There may be risk of bad quality of printing so the hacking of "
                         "the final gcode will not be continued. Here listed some reasons "
                         "and suggestions.\r\n1. Two sections"));
    EXPECT_NE(text.find("the end layer of the previous part \r\nmust be also sliced"), std::string_view::npos);
    EXPECT_NE(text.find("\r\n3. The start layer of each part must be not higher than the end "
                        "layer.\r\n4. "),
              std::string_view::npos);
    EXPECT_TRUE(
        text.ends_with("\r\n6. Redoing all steps can offer you a chance solving the "
                       "problem. Just press \"Reset All\" button.\r\n"));
    std::size_t lineEnds = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) {
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 8u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 8);  // no bare CR or LF besides
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

struct PointerCase {
    const char* name;
    float x;
    float y;
    bool shown;
};

class PointerOverWarning : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerOverWarning, ShowsSuggestionOnlyStrictlyInside) {
    constexpr float kWidth = 1800.0f;
    constexpr float kHeight = 375.0f;
    EXPECT_EQ(SuggestionVisible(GetParam().x, GetParam().y, kWidth, kHeight), GetParam().shown);
}

const PointerCase kPointerCases[] = {
    {"Inside", 900.0f, 180.0f, true},     {"JustInsideCorner", 0.5f, 374.5f, true}, {"LeftColumn", 0.0f, 180.0f, false},
    {"TopRow", 900.0f, 0.0f, false},      {"AtWidth", 1800.0f, 180.0f, false},      {"AtHeight", 900.0f, 375.0f, false},
    {"NegativeX", -15.0f, 180.0f, false}, {"NegativeY", 900.0f, -15.0f, false},
};

INSTANTIATE_TEST_SUITE_P(Positions, PointerOverWarning, testing::ValuesIn(kPointerCases), CaseName<PointerCase>);

}  // namespace
}  // namespace quorvane
