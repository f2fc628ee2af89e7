#include "engine/order_list.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "engine/decimal.h"
#include "engine/shown_text.h"

namespace quorvane {

namespace {

// A field quoted in a message is cut short so a mangled list cannot flood the message box.
constexpr std::size_t QuotedFieldLimit = 32;

std::string Quoted(std::string_view field) { return "\"" + ShownExcerpt(field, QuotedFieldLimit) + "\""; }

std::string EntryPrefix(std::size_t entryNumber) {
    return "entry " + std::to_string(entryNumber) + " of the order list: ";
}

// One field: the characters up to its own delimiter, and whether that delimiter was found.
struct Field {
    std::string_view text;
    bool delimited = false;
};

// Only the field's own delimiter ends it; the other two are ordinary characters inside it.
Field ScanField(std::string_view list, std::size_t& position, char delimiter) {
    const std::size_t start = position;
    const std::size_t end = list.find(delimiter, start);
    if (end == std::string_view::npos) {
        position = list.size();
        return {list.substr(start), false};
    }
    position = end + 1;
    return {list.substr(start, end - start), true};
}

Result FieldFailure(std::size_t entryNumber, const char* name, std::string_view field) {
    const std::string why = DecimalValue(field) ? " lies outside -32768..32767" : " is not a number";
    return Result::Failure(EntryPrefix(entryNumber) + "the " + name + " " + Quoted(field) + why);
}

Result Unfinished(std::size_t entryNumber, const char* name, char delimiter) {
    return Result::Failure(EntryPrefix(entryNumber) + "the text ends inside the " + name + " (no \"" +
                           std::string(1, delimiter) + "\" after it)");
}

// Converts one field of an entry; the caller has already checked the entry count.
Result ConvertField(std::string_view list, std::size_t& position, std::size_t entryNumber, const char* name,
                    char delimiter, std::int16_t& value) {
    const Field field = ScanField(list, position, delimiter);
    if (!field.delimited) return Unfinished(entryNumber, name, delimiter);
    const std::optional<short> number = LayerNumber(field.text);
    if (!number) return FieldFailure(entryNumber, name, field.text);
    value = *number;
    return Result::Success();
}

}  // namespace

Result OutputOrder(std::string_view orderList, std::vector<OrderEntry>& entries) {
    std::vector<OrderEntry> parsed;
    std::size_t position = 0;
    while (position < orderList.size()) {
        const std::size_t entryNumber = parsed.size() + 1;
        OrderEntry entry;
        // The slot field is scanned before the count is checked, so a full list fails on the
        // first character of any further entry.
        const Field slot = ScanField(orderList, position, ',');
        if (parsed.size() == static_cast<std::size_t>(OrderCapacity)) {
            return Result::Failure(EntryPrefix(entryNumber) + "the list holds more than " +
                                   std::to_string(OrderCapacity) + " entries");
        }
        if (!slot.delimited) return Unfinished(entryNumber, "slot index", ',');
        const std::optional<short> slotNumber = LayerNumber(slot.text);
        if (!slotNumber) return FieldFailure(entryNumber, "slot index", slot.text);
        entry.SlotIndex = *slotNumber;

        if (Result r = ConvertField(orderList, position, entryNumber, "first layer", '-', entry.FirstLayer); !r) {
            return r;
        }
        if (Result r = ConvertField(orderList, position, entryNumber, "last layer", '.', entry.LastLayer); !r) {
            return r;
        }
        parsed.push_back(entry);
    }
    entries = std::move(parsed);
    return Result::Success();
}

}  // namespace quorvane
