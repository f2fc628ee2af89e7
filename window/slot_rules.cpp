#include "window/slot_rules.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "engine/decimal.h"

namespace quorvane {

namespace {

// Room for "-d.dddddde-XX" and for the 10-digit text of an int.
constexpr std::size_t kNumberBufferSize = 32;

// A value in scientific form with the point taken out: 12.5 is digits "1250000" with exponent 1,
// read as 1.250000 times ten to the first.
struct SevenDigits {
    bool negative = false;
    std::string digits;  // seven, the first non-zero unless the value is zero
    int exponent = 0;    // of the first digit
};

// %.6e rounds the exact binary value to seven significant digits; to_chars does it without a locale.
std::optional<SevenDigits> RoundToSevenDigits(float value) {
    char buffer[kNumberBufferSize];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    if (written.ec != std::errc{}) {
        return std::nullopt;
    }
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    SevenDigits result;
    if (text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos || e < 2 || text[1] != '.') {
        return std::nullopt;
    }
    result.digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, e - 2));
    std::string_view exponent = text.substr(e + 1);
    if (!exponent.empty() && exponent.front() == '+') {
        exponent.remove_prefix(1);  // from_chars takes no plus sign
    }
    const auto read = std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
    if (read.ec != std::errc{} || read.ptr != exponent.data() + exponent.size()) {
        return std::nullopt;
    }
    return result;
}

// Places the point by the exponent and writes no zero before it. 12.5 has two whole digits, so
// "12" and "50000" become "12.5"; 0.005 has exponent -3, so two zeros go before the digits and the
// result is ".005". When the exponent needs more whole digits than there are, zeros fill the end.
std::string PlainText(const SevenDigits& number) {
    const int wholeDigits = number.exponent + 1;
    const int count = static_cast<int>(number.digits.size());
    std::string whole;
    std::string fraction;
    if (wholeDigits <= 0) {
        fraction = std::string(static_cast<std::size_t>(-wholeDigits), '0') + number.digits;
    } else if (wholeDigits < count) {
        whole = number.digits.substr(0, static_cast<std::size_t>(wholeDigits));
        fraction = number.digits.substr(static_cast<std::size_t>(wholeDigits));
    } else {
        whole = number.digits + std::string(static_cast<std::size_t>(wholeDigits - count), '0');
    }
    const std::size_t lastDigit = fraction.find_last_not_of('0');
    // With nothing but zeros after the point the fraction vanishes, and the point with it: 5.0 is
    // written "5".
    fraction.erase(lastDigit == std::string::npos ? 0 : lastDigit + 1);
    if (whole.find_first_not_of('0') == std::string::npos) {
        whole.clear();
    }
    // Zero ends up here with both parts empty; returning before the sign is added also makes
    // negative zero a plain "0".
    if (whole.empty() && fraction.empty()) {
        return "0";
    }
    std::string text = number.negative ? "-" : "";
    text += whole;
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

// nullopt when the text is no number; otherwise the sign of height minus previous end.
std::optional<int> CompareWithPreviousEnd(float previousEndHeight, std::string_view heightText) {
    // The float nearest 5.6 is really about 5.5999999; its seven-digit text is "5.6", which equals
    // the height as listed. Comparing the float itself would miss that match.
    const std::string previousText = SingleText(previousEndHeight);
    const auto previous = DecimalValue(previousText);
    const auto height = DecimalValue(heightText);
    if (!previous || !height) {
        return std::nullopt;
    }
    return Compare(*height, *previous);
}

// The list index a layer box names, or nullopt when the box is empty, no number or beyond the list.
std::optional<std::size_t> EntryIndex(const std::vector<std::string>& entries, std::string_view layerText) {
    const auto layer = LayerNumber(layerText);
    if (!layer || *layer < 0 || static_cast<std::size_t>(*layer) >= entries.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*layer);
}

// Shows the warning and keeps Confirm disabled. The other outcomes used here are {false, false}
// while a choice is still open and {false, true} when the section can be confirmed.
constexpr CheckOutcome kWarn{true, false};

CheckOutcome Pass(const std::vector<std::string>& entries, std::string_view toText) {
    if (toText.empty()) {
        return {false, false};  // no last layer yet: nothing to confirm, nothing to warn about
    }
    if (!EntryIndex(entries, toText)) {
        return kWarn;
    }
    return {false, true};
}

// A first section has to start at layer 0. A later one has to start just above the height already
// reached: with a previous end of 5.5 and a list of 5.4, 5.5, 5.6, only index 2 fits, because the
// entry below it is 5.5. Testing f against 0 first keeps f - 1 inside the list.
bool StartFits(float previousEndHeight, const std::vector<std::string>& entries, std::size_t f) {
    if (previousEndHeight == 0.0f) {
        return f == 0;
    }
    // Layer 0 has no layer below it for the section to sit on.
    return f != 0 && PreviousEndMatches(previousEndHeight, entries[f - 1]);
}

std::string IntegerText(int value) {
    char buffer[kNumberBufferSize];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, written.ptr);
}

}  // namespace

// Text of a float to seven significant digits: 0.2f gives ".2" and 16777216 gives "16777220".
// Infinities and NaN are answered first because they have no digits and exponent to split.
std::string SingleText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    const auto rounded = RoundToSevenDigits(value);
    return rounded ? PlainText(*rounded) : std::string();
}

std::optional<float> SlotLayerHeight(const std::vector<std::string>& entries) {
    if (entries.size() < 2) {
        return std::nullopt;
    }
    const std::size_t h = entries.size() / 2;
    const auto upper = NumberValue(entries[h]);
    const auto lower = NumberValue(entries[h - 1]);
    if (!upper || !lower) {
        return std::nullopt;
    }
    const double difference = *upper - *lower;
    if (!std::isfinite(difference) || std::fabs(difference) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(difference);
}

std::string HeightCaption(std::string_view heightText) { return std::string(heightText) + " mm"; }

std::string_view EmptyHeightCaption() { return "0.00 mm"; }

std::string SelectedCaption(const std::vector<std::string>& entries, int position) {
    // Happens in a slot without a file, whose scroll bar still moves over its full range while the
    // list is empty.
    if (position < 0 || static_cast<std::size_t>(position) >= entries.size()) {
        return std::string(EmptyHeightCaption());
    }
    return HeightCaption(entries[static_cast<std::size_t>(position)]);
}

std::optional<float> NearestSingle(std::string_view decimalText) {
    const auto value = DecimalValue(decimalText);
    if (!value) {
        return std::nullopt;
    }
    // from_chars takes neither blanks nor a plus sign, so it is given the digits alone.
    std::string digits = value->negative ? "-" : "";
    digits += value->whole.empty() ? std::string_view("0") : value->whole;
    if (!value->fraction.empty()) {
        digits += '.';
        digits += value->fraction;
    }
    float result = 0.0f;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // Without whole digits the value is below one, so a range error can only mean it is too small.
    // With whole digits it is too large, and the check below refuses it.
    if (read.ec == std::errc::result_out_of_range && value->whole.empty()) {
        return value->negative ? -0.0f : 0.0f;  // below the smallest single: the nearest is zero
    }
    if (read.ec != std::errc{} || read.ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return result;
}

// Text that is no number neither matches nor rises above the previous end, so both tests return
// false and the checks that use them warn.
bool PreviousEndMatches(float previousEndHeight, std::string_view heightText) {
    const auto order = CompareWithPreviousEnd(previousEndHeight, heightText);
    return order && *order == 0;
}

bool RisesAbovePreviousEnd(float previousEndHeight, std::string_view heightText) {
    const auto order = CompareWithPreviousEnd(previousEndHeight, heightText);
    return order && *order > 0;
}

CheckOutcome StartCheck(float previousEndHeight, const std::vector<std::string>& entries, std::string_view fromText,
                        std::string_view toText) {
    const auto f = EntryIndex(entries, fromText);
    if (!f || !StartFits(previousEndHeight, entries, *f)) {
        return kWarn;
    }
    return Pass(entries, toText);
}

CheckOutcome EndCheck(float previousEndHeight, const std::vector<std::string>& entries, std::string_view fromText,
                      std::string_view toText) {
    if (fromText.empty()) {
        return {false, false};  // no first layer chosen yet: nothing to compare
    }
    const auto f = EntryIndex(entries, fromText);
    const auto t = EntryIndex(entries, toText);
    if (!f || !t || *f > *t) {
        return kWarn;
    }
    if (previousEndHeight != 0.0f && (!RisesAbovePreviousEnd(previousEndHeight, entries[*f]) ||
                                      !RisesAbovePreviousEnd(previousEndHeight, entries[*t]))) {
        return kWarn;
    }
    return {false, true};
}

// Slot 3 with layers 12 to 40 gives "3,12-40."; the closing point lets entries be appended to each
// other without a separator.
std::string ConfirmEntry(int slot, std::string_view fromText, std::string_view toText) {
    std::string entry = IntegerText(slot);
    entry += ',';
    entry += fromText;
    entry += '-';
    entry += toText;
    entry += '.';
    return entry;
}

std::optional<float> ConfirmHeight(const std::vector<std::string>& entries, std::string_view toText) {
    const auto k = EntryIndex(entries, toText);
    if (!k) {
        return std::nullopt;
    }
    return NearestSingle(entries[*k]);
}

// Keep this ASCII, since the window converts it as Latin-1. The view points at a literal and stays
// valid for the whole run.
std::string_view SuggestionText() {
    return "There may be risk of bad quality of printing so the hacking of the final gcode will "
           "not be continued. Here listed some reasons and suggestions.\r\n"
           "1. Two sections of layers must be stacked firmly. So the end height of the previous "
           "part of gcode must be as base of the next part. As a result, the end layer of the "
           "previous part \r\n"
           "must be also sliced in the next gcode. (e.g. Part 1 (0.2mm layer height) ends at 5.5 "
           "mm height and there must be 5.5 mm height in the next layer height list.)\r\n"
           "2. The next part must be follow the previous end. (e.g. Part 2 (0.1 layer height) "
           "starts at 5.6 mm height.)\r\n"
           "3. The start layer of each part must be not higher than the end layer.\r\n"
           "4. If some of your gcodes cannot be inserted in, try to slice it thinner and use the "
           "thinner version to fill the gap.\r\n"
           "5. Even though the warning message doesn't appear, you must be sure you are going to "
           "print the same model. (with raft/without raft matters the final result.)\r\n"
           "6. Redoing all steps can offer you a chance solving the problem. Just press \"Reset "
           "All\" button.\r\n";
}

bool SuggestionVisible(float x, float y, float w, float h) { return 0.0f < x && x < w && 0.0f < y && y < h; }

}  // namespace quorvane
