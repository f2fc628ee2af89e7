// Any text: the parse ends, a failure leaves the list alone, and a list it accepts that can be
// written back comes back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/order_list.h"

namespace {

using quorvane::OrderEntry;

std::string Serialise(const std::vector<OrderEntry>& entries) {
    std::string text;
    for (const OrderEntry& e : entries) {
        text +=
            std::to_string(e.SlotIndex) + "," + std::to_string(e.FirstLayer) + "-" + std::to_string(e.LastLayer) + ".";
    }
    return text;
}

// A negative first layer cannot be written back: its "-" would end the field.
bool Writable(const std::vector<OrderEntry>& entries) {
    for (const OrderEntry& e : entries) {
        if (e.FirstLayer < 0) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<OrderEntry> before = {{99, 98, 97}};
    std::vector<OrderEntry> entries = before;
    const quorvane::Result result = quorvane::OutputOrder(text, entries);
    if (!result.ok) {
        if (entries != before || result.message.empty()) std::abort();
        return 0;
    }
    if (text.empty() != entries.empty()) std::abort();
    if (!Writable(entries)) return 0;
    std::vector<OrderEntry> again;
    if (!quorvane::OutputOrder(Serialise(entries), again).ok || again != entries) std::abort();
    return 0;
}
