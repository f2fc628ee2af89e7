/*
 * Checks how decimal numbers kept as text are read, compared and rounded down, with weight on
 * results a double would get wrong. Four tables drive it: each row becomes a test of its own, and
 * a shared body parses the row's texts and checks the outcome. DecimalValue yields a value that
 * points into its text, so the texts have to live until the last comparison. A randomised test
 * measures RisesBelow against 128-bit integer arithmetic.
 */
#include "engine/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace quorvane {
namespace {

struct GrammarCase {
    const char* name;
    // A std::string because the NulInside row holds a NUL as its fourth byte; a plain C string
    // would end before it and read as the valid 0.3.
    std::string text;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of its type; a
// failing row is then reported by name and not as a dump of bytes.
void PrintTo(const GrammarCase& c, std::ostream* os) { *os << c.name; }

class DecimalGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(DecimalGrammar, AcceptsOnlyPlainDecimals) {
    const GrammarCase& c = GetParam();
    EXPECT_EQ(DecimalValue(c.text).has_value(), c.accepted) << '"' << c.text << '"';
    EXPECT_EQ(NumberValue(c.text).has_value(), c.accepted) << '"' << c.text << '"';
}

// Blanks are skipped at both ends but a tab is not, and a sign must be followed directly by the
// number. One digit on one side of the point is enough, so ".2" and "5." pass while "." fails. The
// names become part of the test names and must be unique, of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalGrammar,
    testing::Values(GrammarCase{"Integer", "5", true}, GrammarCase{"NoLeadingDigit", ".2", true},
                    GrammarCase{"NoFractionDigit", "5.", true}, GrammarCase{"Negative", "-0.1", true},
                    GrammarCase{"PlusSign", "+1.5", true}, GrammarCase{"BlanksAround", "  0.3 ", true},
                    GrammarCase{"TrailingBlankOfAZText", "0.3 ", true}, GrammarCase{"Empty", "", false},
                    GrammarCase{"BlanksAlone", "   ", false}, GrammarCase{"PointAlone", ".", false},
                    GrammarCase{"SignAlone", "-", false}, GrammarCase{"BlankAfterSign", "- 5", false},
                    GrammarCase{"TwoSigns", "+-1", false}, GrammarCase{"Exponent", "1e3", false},
                    GrammarCase{"ThousandsSeparator", "1,000", false}, GrammarCase{"TwoPoints", "1.2.3", false},
                    GrammarCase{"TabBefore", "\t1", false}, GrammarCase{"TabAfter", "0.3\tF1200", false},
                    GrammarCase{"CommentAfter", "0.3;end", false}, GrammarCase{"Letters", "one", false},
                    GrammarCase{"Hex", "0x10", false}, GrammarCase{"Infinity", "inf", false},
                    GrammarCase{"NulInside", std::string("0.3\0", 4), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompareCase {
    const char* name;
    const char* a;
    const char* b;
    int expected;  // sign of a - b
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class DecimalCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(DecimalCompare, IsExactAndAntisymmetric) {
    const CompareCase& c = GetParam();
    const auto a = DecimalValue(c.a);
    const auto b = DecimalValue(c.b);
    ASSERT_TRUE(a && b);
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(Compare(*a, *b)), c.expected);
    EXPECT_EQ(sign(Compare(*b, *a)), -c.expected);
}

// Equality goes by value, not by spelling: 0.3 equals 0.30, and -0.0 equals +0. In the last two
// rows the numbers differ by less than a double can hold at that size, for instance in the last of
// 30 digits, so converting them first would make them equal.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DecimalCompare,
    testing::Values(CompareCase{"TrailingZerosEqual", "0.3", "0.30", 0},
                    CompareCase{"LeadingZerosEqual", "007", "7", 0},
                    CompareCase{"MissingLeadingDigitEqual", ".5", "0.5", 0},
                    CompareCase{"NegativeZeroIsZero", "-0.0", "+0", 0}, CompareCase{"BlankIgnored", "0.3 ", "0.3", 0},
                    CompareCase{"LongerWholeIsLarger", "10", "9.99", 1}, CompareCase{"FractionOrder", "0.51", "0.5", 1},
                    CompareCase{"NegativesReversed", "-1", "-2", 1}, CompareCase{"NegativeBelowZero", "-0.1", "0", -1},
                    CompareCase{"BeyondDoublePrecision", "1.2", "1.19999999999999999999999", 1},
                    CompareCase{"LongIntegers", "123456789012345678901234567890", "123456789012345678901234567891",
                                -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct RiseCase {
    const char* name;
    std::string from;
    std::string to;
    std::string limit;
    bool expected;  // to - from lies strictly between 0 and limit
};

void PrintTo(const RiseCase& c, std::ostream* os) { *os << c.name; }

class DecimalRise : public testing::TestWithParam<RiseCase> {};

TEST_P(DecimalRise, IsStrictAtBothEnds) {
    const RiseCase& c = GetParam();
    const auto from = DecimalValue(c.from);
    const auto to = DecimalValue(c.to);
    const auto limit = DecimalValue(c.limit);
    ASSERT_TRUE(from && to && limit);
    EXPECT_EQ(RisesBelow(*from, *to, *limit), c.expected);
}

// Several rows turn on a carry or on digits far behind the point. From 99999999999999999999.5 to
// 100000000000000000000.2 the rise is 0.7, though every whole digit changes; to .3 it is exactly
// 0.8 and fails. Across zero the two magnitudes add up: -0.5 to 0.3 is 0.8. From 0.3 followed by
// 5000 nines, 1.2 lies just over 0.8 higher.
INSTANTIATE_TEST_SUITE_P(
    Rises, DecimalRise,
    testing::Values(
        RiseCase{"SmallRise", "1.0", "1.2", "0.8", true}, RiseCase{"RiseOf0_79", "1.0", "1.79", "0.8", true},
        RiseCase{"RiseOf0_8Exactly", "1.0", "1.8", "0.8", false},
        RiseCase{"RiseOf0_8InOtherDigits", "0.1", "0.900", ".8", false}, RiseCase{"NoRise", "1.0", "1", "0.8", false},
        RiseCase{"Fall", "1.0", "0.9", "0.8", false}, RiseCase{"AcrossZero", "-0.3", "0.4", "0.8", true},
        RiseCase{"AcrossZeroBy0_8", "-0.5", "0.3", "0.8", false}, RiseCase{"BothNegative", "-1.5", "-0.8", "0.8", true},
        RiseCase{"BothNegativeBy0_8", "-1.6", "-0.8", "0.8", false},
        RiseCase{"JustBelowLimitInManyDigits", "0.1", "0.8999999999999999999999999", "0.8", true},
        RiseCase{"JustAboveLimitInManyDigits", "0.1", "0.9000000000000000000000001", "0.8", false},
        RiseCase{"CarryAcrossLongWhole", "99999999999999999999.5", "100000000000000000000.2", "0.8", true},
        RiseCase{"LongWholeAtLimit", "99999999999999999999.5", "100000000000000000000.3", "0.8", false},
        RiseCase{"AcrossZeroInManyDigits", "-0.0000000000000000000001", "0.7999999999999999999998", "0.8", true},
        RiseCase{"AcrossZeroInManyDigitsBy0_8", "-0.0000000000000000000001", "0.7999999999999999999999", "0.8", false},
        RiseCase{"ZeroLimit", "0", "1", "0", false}, RiseCase{"FromZero", "0", "0.3", "0.8", true},
        RiseCase{"ToZero", "-0.3", "0", "0.8", true},
        RiseCase{"LongLimit", "1", "1.3", "0.30000000000000000000001", true},
        // Heights of very many digits against short ones, as a crafted file has them.
        RiseCase{"TinyLongFromToHop", "0." + std::string(5000, '0') + "1", "9", "0.8", false},
        RiseCase{"TinyLongFromToLayer", "0." + std::string(5000, '0') + "1", "0.5", "0.8", true},
        RiseCase{"LongFromJustAboveLimit", "0.3" + std::string(5000, '9'), "1.2", "0.8", false},
        RiseCase{"LongFromJustBelowLimit", "0.4" + std::string(5000, '0') + "1", "1.2", "0.8", true},
        RiseCase{"LongFromExactlyAtLimit", "0.4" + std::string(5000, '0'), "1.2", "0.8", false},
        RiseCase{"LongNegativeFromAcrossZero", "-0.0" + std::string(5000, '9'), "0.7", "0.8", true},
        RiseCase{"LongToJustBelowLimit", "1", "1.7" + std::string(5000, '9'), "0.8", true},
        RiseCase{"LongToJustAboveLimit", "1", "1.8" + std::string(5000, '0') + "1", "0.8", false},
        RiseCase{"HugeWholeFrom", "1" + std::string(5000, '0'), "1" + std::string(4999, '0') + "1", "0.8", false},
        RiseCase{"HugeWholeFromSmallStep", "1" + std::string(5000, '0'), "1" + std::string(5000, '0') + ".5", "0.8",
                 true},
        RiseCase{"HugeNegativeFrom", "-1" + std::string(5000, '0'), "0.1", "0.8", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact against 128-bit integer arithmetic on random numbers of up to 30 digits, many of them
// placed right at the limit, where one unit in the last digit decides.
TEST(DecimalRise, AgreesWithIntegerArithmetic) {
    // A fixed seed gives the same numbers on every run, so a failing round can be repeated.
    std::mt19937_64 random(7);
    // Integers here count units of 10^-12: 800000000000 stands for 0.8.
    constexpr int Scale = 12;  // digits after the point
    // Writes a scaled integer as a decimal by taking digits from the right and putting each in
    // front. Going on to place 12 at least leaves a digit before the point: 5 gives
    // "0.000000000005", and -1500000000000 gives "-1.500000000000".
    const auto text = [](__int128 scaled) {
        const bool negative = scaled < 0;
        unsigned __int128 magnitude = negative ? -scaled : scaled;
        std::string digits;
        for (int place = 0; place <= Scale || magnitude > 0; ++place) {
            digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
            magnitude /= 10;
            if (place == Scale - 1) digits.insert(digits.begin(), '.');
        }
        return (negative ? "-" : "") + digits;
    };
    // Draws a number of at most the given count of digits, since leading ones may be zero, and
    // negates about a quarter of them. At most 29 digits are asked for, so sums and differences
    // stay far below the signed 128-bit limit of about 1.7 x 10^38.
    const auto number = [&](int digits) {
        __int128 value = 0;
        for (int i = 0; i < digits; ++i) value = value * 10 + static_cast<int>(random() % 10);
        return random() % 4 == 0 ? -value : value;
    };
    for (int round = 0; round < 20000; ++round) {
        const __int128 a = number(static_cast<int>(random() % 30));
        const __int128 magnitude = number(static_cast<int>(random() % 14));
        // Adding 1 keeps the limit above zero. It runs from 10^-12 up to 10, as the magnitude has
        // at most 13 digits.
        const __int128 positive = 1 + (magnitude < 0 ? -magnitude : magnitude);
        // About half of the rounds put the rise at the limit or one unit to either side. For a
        // limit of 0.8 the rises are 0.799999999999, which is accepted, and 0.8 and
        // 0.800000000001, which are not. Independent draws would hardly hit these edges.
        const __int128 b = random() % 2 == 0 ? number(static_cast<int>(random() % 30))
                                             : a + positive + static_cast<__int128>(random() % 3) - 1;
        const bool expected = b > a && b - a < positive;
        const std::string ta = text(a), tb = text(b), tl = text(positive);  // the decimals point into them
        const auto da = DecimalValue(ta);
        const auto db = DecimalValue(tb);
        const auto dl = DecimalValue(tl);
        ASSERT_TRUE(da && db && dl);
        ASSERT_EQ(RisesBelow(*da, *db, *dl), expected) << ta << " to " << tb << " below " << tl;
    }
}

struct NumberCase {
    const char* name;
    std::string text;
    std::optional<double> number;
    // Empty also when the number rounded down does not fit a short, so a row can have a number and
    // no layer.
    std::optional<short> layer;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberAndLayer : public testing::TestWithParam<NumberCase> {};

// The doubles are compared exactly, but 0.0 and -0.0 count as equal, so the sign of a zero result
// is not checked.
TEST_P(NumberAndLayer, ReadsTheSameGrammar) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(NumberValue(c.text), c.number);
    EXPECT_EQ(LayerNumber(c.text), c.layer);
}

// LayerNumber rounds towards minus infinity before the range counts: -0.5 gives -1, 32767.9 gives
// 32767, and -32768.5 becomes -32769 and is refused. The digits must decide, because
// 32767.99999999999999999 is 32768.0 as a double, which would push a valid layer out of range.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberAndLayer,
    testing::Values(
        NumberCase{"Integer", "47", 47.0, short{47}}, NumberCase{"PlusSign", "+1.5", 1.5, short{1}},
        NumberCase{"NoLeadingDigit", ".25", 0.25, short{0}}, NumberCase{"NoFractionDigit", "5.", 5.0, short{5}},
        NumberCase{"Blanks", " 12 ", 12.0, short{12}}, NumberCase{"NegativeRoundsDown", "-0.5", -0.5, short{-1}},
        NumberCase{"HighestLayer", "32767.9", 32767.9, short{32767}},
        NumberCase{"LowestLayer", "-32768", -32768.0, short{-32768}},
        NumberCase{"AboveRange", "32768", 32768.0, std::nullopt},
        NumberCase{"BelowRangeAfterFloor", "-32768.5", -32768.5, std::nullopt},
        NumberCase{"Empty", "", std::nullopt, std::nullopt}, NumberCase{"Exponent", "1e3", std::nullopt, std::nullopt},
        // a fraction too small for a double is still a number, and still rounds down
        NumberCase{"FourHundredZerosRoundsDown", "0." + std::string(400, '0') + "1", 0.0, short{0}},
        NumberCase{"NegativeFourHundredZerosRoundsToMinusOne", "-0." + std::string(400, '0') + "1", -0.0, short{-1}},
        // a whole part too large for a double is a number outside the range
        NumberCase{"FourHundredOneDigitsLieOutside", "1" + std::string(400, '0'),
                   std::numeric_limits<double>::infinity(), std::nullopt},
        NumberCase{"NegativeFourHundredOneDigitsLieOutside", "-1" + std::string(400, '0'),
                   -std::numeric_limits<double>::infinity(), std::nullopt},
        NumberCase{"LeadingZerosBeyondDouble", std::string(400, '0') + "47", 47.0, short{47}},
        // the double rounds these across a range end; the digits do not
        NumberCase{"NinesBelowTopStayInside", "32767.99999999999999999", 32768.0, short{32767}},
        NumberCase{"JustBelowBottomLiesOutside", "-32768.00000000000000001", -32768.0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
