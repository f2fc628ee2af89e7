#include "engine/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace quorvane {

namespace {

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// 18 digits always fit an int64 with room for one addition or subtraction.
constexpr std::size_t FastDigits = 18;

std::int64_t DigitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

constexpr std::array<std::int64_t, FastDigits + 1> PowersOf10 = [] {
    std::array<std::int64_t, FastDigits + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

std::int64_t Pow10(std::size_t n) { return PowersOf10[n]; }

// The magnitude scaled by 10^fractionDigits, when that fits FastDigits digits.
std::optional<std::int64_t> ScaledMagnitude(const Decimal& d, std::size_t fractionDigits) {
    if (d.whole.size() + fractionDigits > FastDigits) return std::nullopt;
    return DigitsValue(d.whole) * Pow10(fractionDigits) + DigitsValue(d.fraction) * Pow10(fractionDigits - d.fraction.size());
}

// The magnitude as a digit string with `wholeDigits` digits before and `fractionDigits` after
// an implied point, so that equal-shaped strings compare like the numbers they hold.
std::string AlignedDigits(const Decimal& d, std::size_t wholeDigits, std::size_t fractionDigits) {
    std::string digits(wholeDigits - d.whole.size(), '0');
    digits.append(d.whole);
    digits.append(d.fraction);
    digits.append(fractionDigits - d.fraction.size(), '0');
    return digits;
}

// a + b or a - b (a >= b) of aligned digit strings of equal length; one more leading digit
// leaves room for a carry.
std::string AddDigits(const std::string& a, const std::string& b) {
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

std::string SubtractDigits(const std::string& a, const std::string& b) {
    std::string difference(a.size() + 1, '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int digit = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = digit < 0 ? 1 : 0;
        difference[i + 1] = static_cast<char>('0' + digit + 10 * borrow);
    }
    return difference;
}

// The digits of -32768 and 32767.
constexpr std::size_t LayerDigits = 5;

// from_chars leaves a value beyond a double's reach to its caller; the nearest double is then
// zero for a text with no whole digits and infinity for any other, signed like the text.
double BeyondDouble(const Decimal& d) {
    const double magnitude = d.whole.empty() ? 0.0 : std::numeric_limits<double>::infinity();
    return d.negative ? -magnitude : magnitude;
}

int CompareMagnitude(const Decimal& a, const Decimal& b) {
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

    d.whole = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    const auto lastNonZero = fraction.find_last_not_of('0');
    d.fraction = lastNonZero == std::string_view::npos ? std::string_view{} : fraction.substr(0, lastNonZero + 1);
    if (d.isZero()) d.negative = false;
    return d;
}

int Compare(const Decimal& a, const Decimal& b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    const int magnitude = CompareMagnitude(a, b);
    return a.negative ? -magnitude : magnitude;
}

bool RisesBelow(const Decimal& a, const Decimal& b, const Decimal& limit) {
    if (Compare(b, a) <= 0 || limit.negative || limit.isZero()) return false;

    const std::size_t fractionDigits = std::max({a.fraction.size(), b.fraction.size(), limit.fraction.size()});
    const auto fa = ScaledMagnitude(a, fractionDigits);
    const auto fb = ScaledMagnitude(b, fractionDigits);
    const auto fl = ScaledMagnitude(limit, fractionDigits);
    if (fa && fb && fl) {
        const std::int64_t va = a.negative ? -*fa : *fa;
        const std::int64_t vb = b.negative ? -*fb : *fb;
        return vb - va < *fl;
    }

    const std::size_t wholeDigits = std::max({a.whole.size(), b.whole.size(), limit.whole.size()});
    const std::string da = AlignedDigits(a, wholeDigits, fractionDigits);
    const std::string db = AlignedDigits(b, wholeDigits, fractionDigits);
    const std::string dl = "0" + AlignedDigits(limit, wholeDigits, fractionDigits);
    // b > a, so the rise is |b| + |a| across zero and the difference of magnitudes otherwise.
    std::string rise;
    if (a.negative != b.negative) rise = AddDigits(da, db);
    else if (b.negative) rise = SubtractDigits(da, db);
    else rise = SubtractDigits(db, da);
    return rise < dl;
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
