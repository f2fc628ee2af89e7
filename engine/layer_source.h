#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/layer_table.h"
#include "engine/result.h"

namespace quorvane {

// Where the bytes of a load come from: a file, or bytes in memory for the fuzz target, which
// so goes through the same cutting of lines and layers without a file system in its way.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `want` bytes (fewer is fine): the number read, 0 at the end, -1 and errno.
    virtual ssize_t read(char* into, std::size_t want) = 0;
};

// Loads `size` bytes from a source into a slot, cut into layers: all or nothing, like a file.
// `name` is what messages call the source. A source that ends short of `size` has changed.
Result LayerAnalyzeFrom(LayerTable& table, int slot, const std::string& name, ByteSource& source, std::uint64_t size);

// A source file as it was found when it was opened. Once read it must still be so, or what
// was read may be part of one version and part of another.
struct OpenedFile {
    int fd = -1;
    std::uint64_t size = 0;
    struct timespec modified {};
};

// Reads an opened file into a slot's text; fails when the file changed meanwhile.
Result ReadOpenedFile(SlotText& text, const std::string& path, const OpenedFile& file);

}  // namespace quorvane
