#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace quorvane {

// One confirmed section: the slot it comes from and its first and last layer (inclusive).
struct OrderEntry {
    std::int16_t SlotIndex = 0;
    std::int16_t FirstLayer = 0;
    std::int16_t LastLayer = 0;

    friend bool operator==(const OrderEntry&, const OrderEntry&) = default;
};

// The most entries an order list may hold.
inline constexpr int OrderCapacity = 32767;

// Parses an order list such as "0,0-46.1,47-127." into its entries, in text order.
// On failure `entries` is left as it was.
Result OutputOrder(std::string_view orderList, std::vector<OrderEntry>& entries);

}  // namespace quorvane
