#include "engine/output.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quorvane {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The layer indexes of an entry that can hold code: out-of-table indexes and those past the
// slot's last layer read as empty, so the walk never visits them (an entry of -32768..32767
// costs nothing extra). `last` below `first` means no layer at all.
struct LayerRange {
    int first = 0;
    int last = -1;
};

LayerRange CodeRange(const LayerTable& table, const OrderEntry& entry) {
    if (!IsSlot(entry.SlotIndex)) return {};
    const int lastLayer = std::min(LayerCount - 1, table.LayersIn(entry.SlotIndex));
    return {std::max(0, static_cast<int>(entry.FirstLayer)), std::min(static_cast<int>(entry.LastLayer), lastLayer)};
}

std::size_t OutputSize(const LayerTable& table, const std::vector<OrderEntry>& entries) {
    std::size_t total = OutputHeader.size() + LineEnd.size();
    for (const OrderEntry& entry : entries) {
        const LayerRange range = CodeRange(table, entry);
        for (int k = range.first; k <= range.last; ++k) {
            total += table.CodeText(entry.SlotIndex, k).size();
        }
    }
    return total;
}

// Fresh memory faults in a page at a time; asking for huge pages on the aligned interior of a
// large buffer before it is touched makes filling it several times faster.
void AdviseHugePages(char* data, std::size_t size) {
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    if (size < 2 * HugePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(HugePage - 1);
    if (last <= first) return;
#ifdef MADV_HUGEPAGE
    // Only a hint: when the kernel declines, the copy is merely slower.
    (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

// Neighbouring layers of one file lie next to each other in memory; copying each run of them
// in one piece lets the copy stream instead of paying per block.
class RunCopier {
public:
    explicit RunCopier(std::string& output) : output_(output) {}
    ~RunCopier() { flush(); }
    RunCopier(const RunCopier&) = delete;
    RunCopier& operator=(const RunCopier&) = delete;

    void add(std::string_view piece) {
        if (piece.empty()) return;
        if (!run_.empty() && run_.data() + run_.size() == piece.data()) {
            run_ = std::string_view(run_.data(), run_.size() + piece.size());
            return;
        }
        flush();
        run_ = piece;
    }

private:
    void flush() {
        output_.append(run_);
        run_ = {};
    }

    std::string& output_;
    std::string_view run_;
};

}  // namespace

std::string AssembleOutput(const LayerTable& table, const std::vector<OrderEntry>& entries) {
    std::string output;
    const std::size_t total = OutputSize(table, entries);
    output.reserve(total);
    AdviseHugePages(output.data(), output.capacity());
    output.append(OutputHeader);
    output.append(LineEnd);
    {
        RunCopier copier(output);
        for (const OrderEntry& entry : entries) {
            const LayerRange range = CodeRange(table, entry);
            for (int k = range.first; k <= range.last; ++k) copier.add(table.CodeText(entry.SlotIndex, k));
        }
    }
    return output;
}

}  // namespace quorvane
