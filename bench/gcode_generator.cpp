/*
 * Builds G-code test files line by line. Both public functions pass a callback to WriteFile, which
 * opens the file, wraps it in a Writer and lets the callback fill it. Writer counts bytes without
 * looking at stream errors, so its count is copied to `made` only once WriteFile has found the
 * stream and the closing in order. Heights stay whole microns until they are printed.
 */
#include "bench/gcode_generator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvane::bench {

namespace {

constexpr int LayerMicrons = 200;
constexpr int HopMicrons = 1000;  // at least 0.8 mm, so a hop never opens a layer
constexpr int HopEvery = 40;      // extrusion moves between two travel hops

// A small deterministic generator so every run writes the same bytes.
struct Noise {
    std::uint32_t state = 12345;
    // Gives 0 to range - 1 for a positive range. The low bits of such a generator repeat in short
    // cycles, so eight are dropped first.
    int next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    }
};

// For zero or more only: 1200 gives "1.200", while a negative remainder would print its sign after
// the point.
std::string Millimetres(int microns) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", microns / 1000, microns % 1000);
    return text;
}

class Writer {
public:
    Writer(std::FILE* file, const std::string& lineEnd) : file_(file), lineEnd_(lineEnd) {}
    void line(const std::string& text) {
        std::fputs(text.c_str(), file_);
        std::fputs(lineEnd_.c_str(), file_);
        bytes_ += text.size() + lineEnd_.size();
    }
    std::uint64_t bytes() const { return bytes_; }

private:
    std::FILE* file_;
    const std::string& lineEnd_;
    std::uint64_t bytes_ = 0;
};

std::string Move(Noise& noise) {
    char text[64];
    std::snprintf(text, sizeof text, "G1 X%d.%03d Y%d.%03d E0.%05d", 10 + noise.next(200), noise.next(1000),
                  10 + noise.next(200), noise.next(1000), 100 + noise.next(5000));
    return text;
}

void WriteLayer(Writer& out, Noise& noise, int layer, int moves) {
    const int z = LayerMicrons * (layer + 1);
    out.line(";LAYER:" + std::to_string(layer));
    out.line("G1 Z" + Millimetres(z) + " F7800");
    for (int i = 0; i < moves; ++i) {
        // Hops come before moves 39, 79 and so on, counted from 0, so a layer of fewer than 40
        // moves has none.
        if (i % HopEvery == HopEvery - 1) {
            out.line("G1 Z" + Millimetres(z + HopMicrons) + " F9000");
            out.line("G0 X" + std::to_string(10 + noise.next(200)) + " Y" + std::to_string(10 + noise.next(200)));
            out.line("G1 Z" + Millimetres(z) + " F9000");
        }
        out.line(Move(noise));
    }
}

void GenerateLayers(Writer& out, std::uint64_t targetBytes, int layers) {
    Noise noise;
    for (const char* text :
         {";FLAVOR:Marlin", "M104 S200", "M109 S200", "G21", "G90", "G28", "G1 Z15.0 F6000", "G92 E0"}) {
        out.line(text);
    }
    constexpr int MoveBytes = 30;  // a typical extrusion line with its line end
    // 200000000 bytes over 25000 layers give 8000 each, so 266 moves. Layer headers and hops are
    // not counted, so the size only approximates the target. `layers` must not be zero.
    const int moves = static_cast<int>(targetBytes / static_cast<std::uint64_t>(layers) / MoveBytes);
    for (int layer = 0; layer < layers; ++layer) WriteLayer(out, noise, layer, moves);
    out.line("M104 S0");
    out.line("G1 Z" + Millimetres(LayerMicrons * layers + 10000) + " F600");
    out.line("M84");
}

// Opens the file, lets `fill` write its lines and closes it, checking every step; `fill` gives
// the number of layers it wrote.
template <typename Fill>
bool WriteFile(const std::string& path, const std::string& lineEnd, GeneratedFile& made, std::string& error,
               Fill fill) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    Writer out(file, lineEnd);
    const int layers = fill(out);
    const bool ok = std::ferror(file) == 0;
    const int savedErrno = errno;
    // fclose stands first so the file is closed even after a write error. It also flushes buffered
    // bytes, so a full disk may show only here.
    if (std::fclose(file) != 0 || !ok) {
        error = path + ": " + std::strerror(ok ? errno : savedErrno);
        return false;
    }
    made = {out.bytes(), layers};
    return true;
}

}  // namespace

bool GenerateGcode(const std::string& path, std::uint64_t targetBytes, int layers, const std::string& lineEnd,
                   GeneratedFile& made, std::string& error) {
    return WriteFile(path, lineEnd, made, error, [&](Writer& out) {
        GenerateLayers(out, targetBytes, layers);
        return layers;
    });
}

bool GenerateLongZGcode(const std::string& path, std::uint64_t targetBytes, GeneratedFile& made, std::string& error) {
    return WriteFile(path, "\n", made, error, [&](Writer& out) {
        // A target of 230 gives 200 zeros and a first line of 208 bytes; the loop then adds 15
        // bytes a round and stops at 238.
        out.line("G1 Z0." + std::string(targetBytes / 23 * 20, '0') + "1");
        while (out.bytes() < targetBytes) {
            out.line("G0 Z9");
            out.line("G1 X1 E1");
        }
        return 1;
    });
}

}  // namespace quorvane::bench
