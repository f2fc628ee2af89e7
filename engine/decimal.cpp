#include "engine/decimal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <system_error>

namespace quorvane {

namespace {

// A Z text can be a good part of a file long, so its digits are looked at eight at a time.
constexpr std::uint64_t EveryByte(unsigned char byte) { return 0x0101010101010101ull * byte; }

std::uint64_t Word(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

bool AllDigits(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        // '0'..'9' turn into 0..9; any other byte into 10 or more, or with its top bit set.
        const std::uint64_t x = Word(text.data() + i) ^ EveryByte('0');
        if (((x + EveryByte(0x76)) | x) & EveryByte(0x80)) return false;
    }
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The number of '0' at the start of the text.
std::size_t LeadingZeros(std::string_view text) {
    std::size_t i = 0;
    while (i + 8 <= text.size() && Word(text.data() + i) == EveryByte('0')) i += 8;
    while (i < text.size() && text[i] == '0') ++i;
    return i;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The digit of a number at a power of ten (0 outside its digits).
int DigitAt(const Decimal& d, std::int64_t place) {
    if (place >= 0) {
        const auto fromRight = static_cast<std::uint64_t>(place);
        return fromRight < d.whole.size() ? d.whole[d.whole.size() - 1 - fromRight] - '0' : 0;
    }
    const auto fromPoint = static_cast<std::uint64_t>(-(place + 1));
    return fromPoint < d.fraction.size() ? d.fraction[fromPoint] - '0' : 0;
}

// A number's digits lined up by place, each to be added with a sign; zero has none.
struct Term {
    const Decimal& number;
    int sign;

    bool hasDigits() const { return !number.isZero(); }
    int at(std::int64_t place) const { return sign * DigitAt(number, place); }
};

// The sign of b - a - limit, read from the highest place down. After place p the places below
// can add less than 3 units of p (each number's rest lies within one unit), so a running value
// of 3 units or more decides; it stays below 3 units while undecided and so fits an int. Once
// b and the limit have no digits left, only a's rest remains: less than one unit, of known sign.
int SignOfRiseOverLimit(const Decimal& a, const Decimal& b, const Decimal& limit) {
    const Term upper{b, b.negative ? -1 : 1};
    const Term lower{a, a.negative ? 1 : -1};
    const Term margin{limit, limit.negative ? 1 : -1};
    std::int64_t top = std::numeric_limits<std::int64_t>::min();
    std::int64_t lastOfUpperAndMargin = std::numeric_limits<std::int64_t>::max();
    for (const Term* t : {&upper, &lower, &margin})
        if (t->hasDigits()) top = std::max(top, t->number.highestPlace);
    for (const Term* t : {&upper, &margin})
        if (t->hasDigits()) lastOfUpperAndMargin = std::min(lastOfUpperAndMargin, t->number.lowestPlace);
    if (top == std::numeric_limits<std::int64_t>::min()) return 0;
    lastOfUpperAndMargin = std::min(lastOfUpperAndMargin, top);  // b and the limit are both zero
    int running = 0;
    for (std::int64_t place = top;; --place) {
        running = 10 * running + upper.at(place) + lower.at(place) + margin.at(place);
        if (running >= 3) return 1;
        if (running <= -3) return -1;
        if (place > lastOfUpperAndMargin) continue;
        if (running != 0) return running > 0 ? 1 : -1;
        return lower.hasDigits() && a.lowestPlace < place ? lower.sign : 0;
    }
}

// The digits of -32768 and 32767.
constexpr std::size_t LayerDigits = 5;

std::int64_t DigitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// from_chars leaves a value beyond a double's reach to its caller; the nearest double is then
// zero for a text with no whole digits and infinity for any other, signed like the text.
double BeyondDouble(const Decimal& d) {
    const double magnitude = d.whole.empty() ? 0.0 : std::numeric_limits<double>::infinity();
    return d.negative ? -magnitude : magnitude;
}

int CompareMagnitude(const Decimal& a, const Decimal& b) {
    // No leading zeros are kept, so the longer whole part belongs to the larger number.
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int c = a.whole.compare(b.whole); c != 0) return c < 0 ? -1 : 1;
    // Trailing zeros are dropped, so plain text order is number order for fractions.
    if (const int c = a.fraction.compare(b.fraction); c != 0) return c < 0 ? -1 : 1;
    return 0;
}

}  // namespace

std::optional<Decimal> DecimalValue(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    Decimal d;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        d.negative = number.front() == '-';
        number.remove_prefix(1);
    }
    const auto point = number.find('.');
    std::string_view whole = number.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    if (whole.size() + fraction.size() == 0) return std::nullopt;
    if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;

    d.whole = whole.substr(LeadingZeros(whole));
    const auto lastNonZero = fraction.find_last_not_of('0');
    d.fraction = lastNonZero == std::string_view::npos ? std::string_view{} : fraction.substr(0, lastNonZero + 1);
    if (d.isZero()) {
        d.negative = false;
        return d;
    }
    const auto wholeDigits = static_cast<std::int64_t>(d.whole.size());
    d.highestPlace = !d.whole.empty() ? wholeDigits - 1 : -1 - static_cast<std::int64_t>(LeadingZeros(d.fraction));
    d.lowestPlace = !d.fraction.empty() ? -static_cast<std::int64_t>(d.fraction.size())
                                        : wholeDigits - 1 - static_cast<std::int64_t>(d.whole.find_last_not_of('0'));
    return d;
}

int Compare(const Decimal& a, const Decimal& b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    const int magnitude = CompareMagnitude(a, b);
    return a.negative ? -magnitude : magnitude;
}

bool RisesBelow(const Decimal& a, const Decimal& b, const Decimal& limit) {
    if (Compare(b, a) <= 0 || limit.negative || limit.isZero()) return false;
    return SignOfRiseOverLimit(a, b, limit) < 0;
}

std::optional<double> NumberValue(std::string_view text) {
    const auto decimal = DecimalValue(text);
    if (!decimal) return std::nullopt;
    std::string_view number = TrimBlanks(text);
    if (number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) return BeyondDouble(*decimal);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<short> LayerNumber(std::string_view text) {
    const auto decimal = DecimalValue(text);
    if (!decimal) return std::nullopt;
    // Leading zeros are dropped, so more whole digits than the range has lie outside it.
    if (decimal->whole.size() > LayerDigits) return std::nullopt;
    std::int64_t magnitude = DigitsValue(decimal->whole);
    // Rounding down moves a negative value with a fraction one further from zero.
    if (decimal->negative && !decimal->fraction.empty()) ++magnitude;
    const std::int64_t value = decimal->negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max()) return std::nullopt;
    return static_cast<short>(value);
}

}  // namespace quorvane
