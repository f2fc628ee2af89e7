#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/byte_buffer.h"

namespace quorvane {

inline constexpr int SlotCount = 12;
inline constexpr int LayerCount = 32767;  // layer indexes 0..32766

// One loaded source file: its lines, each ended by CR LF, in one buffer, cut into blocks.
// Block k is [blockStart[k], blockStart[k + 1]); height k >= 1 is a span of the buffer.
struct SlotText {
    struct Span {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };

    ByteBuffer text;
    std::vector<std::uint64_t> blockStart;  // layerCount() + 2 entries once loaded
    std::vector<Span> heights;              // entry k is the Z text of layer k; entry 0 unused

    bool loaded() const { return !blockStart.empty(); }
    int layerCount() const { return loaded() ? static_cast<int>(blockStart.size()) - 2 : 0; }
};

// The twelve slots' layers. Every index outside the loaded layers reads as the empty text.
class LayerTable {
public:
    std::string_view HeightText(int slot, int layer) const;
    std::string_view CodeText(int slot, int layer) const;

    // Empties every entry of every slot, index 0 included.
    void Clear();

    // Puts a whole loaded file into a slot, dropping what the slot held.
    void Replace(int slot, SlotText&& text);

    // Exchanges what one slot holds with the same slot of another table, without copying, so a
    // file can be read into a spare table and taken over only once it is found fit.
    void Swap(int slot, LayerTable& other);

    // The number of layers found in the slot's file (0 for an empty slot).
    int LayersIn(int slot) const;

private:
    std::array<SlotText, SlotCount> slots_;
};

inline bool IsSlot(int slot) { return slot >= 0 && slot < SlotCount; }
inline bool IsLayerIndex(int layer) { return layer >= 0 && layer < LayerCount; }

}  // namespace quorvane
