#include "engine/order_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using Entries = std::vector<OrderEntry>;

// What a failed parse must leave untouched.
const Entries Earlier = {{7, 1, 2}, {8, 3, 4}};

struct ParseCase {
    const char* name;
    std::string text;
    Entries expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class OrderListParses : public testing::TestWithParam<ParseCase> {};

TEST_P(OrderListParses, IntoEntriesInTextOrder) {
    Entries entries = Earlier;
    const Result result = OutputOrder(GetParam().text, entries);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(entries, GetParam().expected);
}

const ParseCase ParseCases[] = {
    // three sections as the window writes them
    {"ThreeEntries", "0,0-46.1,47-127.2,128-354.", {{0, 0, 46}, {1, 47, 127}, {2, 128, 354}}},
    // a slot may come back, and a two-digit slot index is read whole
    {"RepeatedSlotAndTwoDigitSlot",
     "3,0-24.0,61-150.3,38-52.11,200-230.",
     {{3, 0, 24}, {0, 61, 150}, {3, 38, 52}, {11, 200, 230}}},
    {"AllZero", "0,0-0.", {{0, 0, 0}}},
    // a reversed range is the output's business, not the parser's
    {"FirstAboveLastKept", "5,90-40.", {{5, 90, 40}}},
    // "." inside the slot and first fields is a decimal point, and the value is floored
    {"FractionsFloor", "1.5,2.9-3.", {{1, 2, 3}}},
    {"NegativeFractionFloorsDown", "-0.5,0-1.", {{-1, 0, 1}}},
    // "-" ends only the first field, so the last one may be negative
    {"NegativeLastLayer", "0,0--32768.", {{0, 0, -32768}}},
    {"LargestValues", "32767,32767-32767.", {{32767, 32767, 32767}}},
    {"BlanksAroundNumbers", " 2 ,3 - 4.", {{2, 3, 4}}},
    // fields are decided from their digits, however many there are
    {"FourHundredZerosRoundsDown",
     "-0." + std::string(400, '0') + "1,0." + std::string(400, '0') + "1-2.",
     {{-1, 0, 2}}},
    {"EmptyTextGivesNoEntries", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, OrderListParses, testing::ValuesIn(ParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefuseCase {
    const char* name;
    std::string text;
    std::string message;  // the whole message, or the part that must occur in it
};

void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

class OrderListRefuses : public testing::TestWithParam<RefuseCase> {};

TEST_P(OrderListRefuses, AndKeepsTheEarlierEntries) {
    Entries entries = Earlier;
    const Result result = OutputOrder(GetParam().text, entries);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(GetParam().message), std::string::npos) << result.message;
    EXPECT_EQ(entries, Earlier);
}

const RefuseCase RefuseCases[] = {
    {"EmptyFirstLayer", "0,-46.", "entry 1 of the order list: the first layer \"\" is not a number"},
    {"EmptySlotIndex", "0,0-1.,2-3.", "entry 2 of the order list: the slot index \"\" is not a number"},
    {"EmptyLastLayer", "0,0-.", "entry 1 of the order list: the last layer \"\" is not a number"},
    {"LettersInField", "0,0-1.1,x-3.", "entry 2 of the order list: the first layer \"x\" is not a number"},
    {"SlotOutOfRange", "32768,0-1.", "the slot index \"32768\" lies outside -32768..32767"},
    {"LastLayerBelowRange", "0,0--32769.", "the last layer \"-32769\" lies outside -32768..32767"},
    {"FourHundredOneDigitsLieOutside", "0," + std::string(401, '9') + "-1.",
     "the first layer \"" + std::string(32, '9') + "...\" lies outside -32768..32767"},
    // a text that ends inside a field ends the parse without hanging
    {"MissingFinalPoint", "0,0-46.1,47-127", "entry 2 of the order list: the text ends inside the last layer"},
    {"EndsInsideFirstLayer", "0,0", "the text ends inside the first layer"},
    {"EndsInsideSlotIndex", "0,0-1.2", "entry 2 of the order list: the text ends inside the slot index"},
};

INSTANTIATE_TEST_SUITE_P(Texts, OrderListRefuses, testing::ValuesIn(RefuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrderList, LaterParseReplacesTheWholeList) {
    Entries entries;
    ASSERT_TRUE(OutputOrder("0,0-1.1,2-3.2,4-5.3,6-7.4,8-9.", entries).ok);
    ASSERT_EQ(entries.size(), 5u);
    ASSERT_TRUE(OutputOrder("9,1-2.8,3-4.", entries).ok);
    EXPECT_EQ(entries, (Entries{{9, 1, 2}, {8, 3, 4}}));
}

std::string ListOf(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i % 12) + "," + std::to_string(i) + "-" + std::to_string(i + 1) + ".";
    }
    return text;
}

TEST(OrderList, HoldsAtMostItsCapacity) {
    Entries entries;
    const Result full = OutputOrder(ListOf(OrderCapacity), entries);
    ASSERT_TRUE(full.ok) << full.message;
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(OrderCapacity));
    EXPECT_EQ(entries.back(), (OrderEntry{32766 % 12, 32766, 32767}));

    entries = Earlier;
    const Result over = OutputOrder(ListOf(OrderCapacity) + "0,0-0.", entries);
    EXPECT_FALSE(over.ok);
    EXPECT_NE(over.message.find("entry 32768 of the order list"), std::string::npos) << over.message;
    EXPECT_EQ(entries, Earlier);
}

}  // namespace
}  // namespace quorvane
