/*
 * Manages one anonymous mapping per buffer: reserve replaces it, shrinkToFit cuts its tail, and
 * release unmaps what is left. data_ and mapped_ describe the mapping and must change together,
 * since munmap relies on both. A null data_ means there is no mapping.
 */
#include "engine/byte_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace quorvane {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

ByteBuffer::~ByteBuffer() { release(); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    // Without this check a self-move would unmap the buffer's own contents.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

bool ByteBuffer::reserve(std::size_t capacity) {
    release();
    // mmap refuses a length of zero, so an empty buffer succeeds without a mapping.
    if (capacity == 0) return true;
    const bool huge = capacity >= HugePage;
    const std::size_t length = RoundUp(capacity, huge ? HugePage : PageSize());
    // RoundUp wraps around for sizes near the top of the range, which shows as a smaller result.
    if (length < capacity) return false;
    // Huge pages need 2 MB alignment, which mmap does not promise: map one huge page more and
    // trim both ends.
    const std::size_t slack = huge ? HugePage : 0;
    if (length + slack < length) return false;
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_NORESERVE
    flags |= MAP_NORESERVE;
#endif
    void* raw = mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (raw == MAP_FAILED) return false;
    auto* base = static_cast<char*>(raw);
    char* aligned = base;
    if (huge) {
        const auto address = reinterpret_cast<std::uintptr_t>(base);
        // For 3 MB, length is 4 MB and 6 MB are mapped. With base at 5 MB, aligned is 6 MB, and 1
        // MB is cut from each end.
        aligned = base + (RoundUp(address, HugePage) - address);
        if (aligned > base) munmap(base, static_cast<std::size_t>(aligned - base));
        const std::size_t tail = static_cast<std::size_t>(base + length + slack - (aligned + length));
        if (tail > 0) munmap(aligned + length, tail);
#ifdef MADV_HUGEPAGE
        // Only advice: without it the buffer still works, just fills more slowly.
        madvise(aligned, length, MADV_HUGEPAGE);
#endif
    }
    data_ = aligned;
    capacity_ = capacity;
    mapped_ = length;
    size_ = 0;
    return true;
}

void ByteBuffer::shrinkToFit() {
    if (data_ == nullptr) return;
    // With 4096-byte pages, 5000 bytes keep 8192. The kept part does not move, so pointers into
    // the contents stay valid.
    const std::size_t keep = RoundUp(size_, PageSize());
    if (keep >= mapped_) return;
    if (keep == 0) {
        release();
        return;
    }
    // On failure mapped_ still has the full length, so release later unmaps everything.
    if (munmap(data_ + keep, mapped_ - keep) != 0) return;  // keeping the pages is harmless
    mapped_ = keep;
    capacity_ = keep;
}

void ByteBuffer::release() {
    if (data_ != nullptr) munmap(data_, mapped_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    mapped_ = 0;
}

}  // namespace quorvane
