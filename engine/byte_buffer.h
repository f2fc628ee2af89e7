#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// A growable byte buffer backed by its own anonymous mapping. It reserves address space up
// front and commits pages only as they are written, so a buffer sized for the worst case costs
// only what it holds; large buffers are advised to use huge pages, which makes filling fresh
// memory several times faster.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // Reserves room for `capacity` bytes; false when the address space cannot be had.
    // Drops the current contents.
    bool reserve(std::size_t capacity);

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void setSize(std::size_t size) { size_ = size; }

    // Gives back the reserved pages past the contents.
    void shrinkToFit();

    std::string_view view() const { return {data_, size_}; }

private:
    void release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t mapped_ = 0;
};

}  // namespace quorvane
