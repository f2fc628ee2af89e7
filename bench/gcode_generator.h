#pragma once

#include <cstdint>
#include <string>

namespace quorvane::bench {

// What a generated file turned out as.
struct GeneratedFile {
    std::uint64_t bytes = 0;
    int layers = 0;
};

// Writes a sliced-looking G-code file of about `targetBytes`: start code, `layers` layers each
// opened by a ";LAYER:n" comment and a Z move, extrusion moves with travel hops of 1 mm, and end
// code. `lineEnd` is "\n" or "\r\n". Returns false with a message when the file cannot be written.
bool GenerateGcode(const std::string& path, std::uint64_t targetBytes, int layers, const std::string& lineEnd,
                   GeneratedFile& made, std::string& error);

// Writes a crafted file of about `targetBytes`, LF ended: a first layer whose Z text is 20/23 of
// the file ("0." and zeros, then "1"), then Z moves to 9 mm, each followed by an extrusion move,
// to the end. Every one of those moves is compared with the long height and none starts a layer.
bool GenerateLongZGcode(const std::string& path, std::uint64_t targetBytes, GeneratedFile& made, std::string& error);

}  // namespace quorvane::bench
