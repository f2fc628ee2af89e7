#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// A number text read exactly: blanks around an optional sign and digits with at most one ".",
// at least one digit ("5", ".2", "-0.1", "+1.5", " 0.3 "); no exponent, no separators.
// The views point into the text it was read from.
struct Decimal {
    bool negative = false;      // never set for zero
    std::string_view whole;     // digits before the point, leading zeros dropped
    std::string_view fraction;  // digits after the point, trailing zeros dropped
    // The powers of ten of the first and the last digit that is not zero (unused for zero), so
    // that two numbers can be lined up without walking their zeros again.
    std::int64_t highestPlace = 0;
    std::int64_t lowestPlace = 0;

    bool isZero() const { return whole.empty() && fraction.empty(); }
};

std::optional<Decimal> DecimalValue(std::string_view text);

// Exact comparison: negative, zero or positive as a is below, equal to or above b. It reads no
// further than the first digit in which the two differ.
int Compare(const Decimal& a, const Decimal& b);

// Whether b - a lies strictly between 0 and limit, computed exactly (limit positive). It needs
// no memory, and its work is bounded by the digits of b and of the limit whatever the length
// of a, so one long height compared with many short ones costs no more than they do.
bool RisesBelow(const Decimal& a, const Decimal& b, const Decimal& limit);

// The number value of a text: the same reading into the nearest double, which is zero or an
// infinity beyond a double's reach; nullopt for what DecimalValue refuses.
std::optional<double> NumberValue(std::string_view text);

// The layer number of a text: its exact value rounded down (so "-0.5" gives -1), as a 16-bit
// signed integer; nullopt when the text is no number or the value lies outside -32768..32767.
std::optional<short> LayerNumber(std::string_view text);

}  // namespace quorvane
