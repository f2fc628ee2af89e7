/*
 * Answers lookups with views that borrow a slot's buffer, so a view must not be used after Clear
 * or Replace on that slot.
 */
#include "engine/layer_table.h"

#include <utility>

namespace quorvane {

namespace {

constexpr std::string_view StartCodeHeight = "0";

}  // namespace

std::string_view LayerTable::HeightText(int slot, int layer) const {
    if (!IsSlot(slot) || !IsLayerIndex(layer)) return {};
    const SlotText& s = slots_[slot];
    if (!s.loaded() || layer > s.layerCount()) return {};
    // Comes after the loaded() test, so an empty slot gives empty text here, not "0".
    if (layer == 0) return StartCodeHeight;
    const SlotText::Span& span = s.heights[layer];
    return s.text.view().substr(span.offset, span.length);
}

std::string_view LayerTable::CodeText(int slot, int layer) const {
    if (!IsSlot(slot) || !IsLayerIndex(layer)) return {};
    const SlotText& s = slots_[slot];
    // An unloaded slot counts 0 layers, so without loaded() layer 0 would pass and index an empty
    // blockStart.
    if (!s.loaded() || layer > s.layerCount()) return {};
    const std::uint64_t begin = s.blockStart[layer];
    // With 3 layers blockStart has 5 entries, so layer 3 ends at blockStart[4].
    return s.text.view().substr(begin, s.blockStart[layer + 1] - begin);
}

void LayerTable::Clear() {
    for (SlotText& s : slots_) s = SlotText{};
}

void LayerTable::Replace(int slot, SlotText&& text) {
    if (IsSlot(slot)) slots_[slot] = std::move(text);
}

void LayerTable::Swap(int slot, LayerTable& other) {
    if (IsSlot(slot)) std::swap(slots_[slot], other.slots_[slot]);
}

int LayerTable::LayersIn(int slot) const { return IsSlot(slot) ? slots_[slot].layerCount() : 0; }

}  // namespace quorvane
