/*
 * Builds a Windows .ico file in memory. IcoBytes encodes the pictures first, as bitmaps or PNG
 * streams, because the directory in front of them must state their sizes and offsets; it then
 * writes header, directory and picture data in one order. The Put helpers append to a growing
 * string, so the order of the calls is the layout of the file. A picture of the wrong shape or
 * size, or a failed PNG encoding, ends in std::runtime_error.
 */
#include "ico_file.h"

#include <QBuffer>
#include <cstdint>
#include <stdexcept>

namespace quorvane::draw {
namespace {

void PutU8(std::string& out, unsigned value) { out.push_back(static_cast<char>(value & 0xFF)); }
// Low byte first, as the format requires: 0x0128 is appended as 28, then 01. PutU32 does the same
// with its two halves.
void PutU16(std::string& out, unsigned value) {
    PutU8(out, value);
    PutU8(out, value >> 8);
}
void PutU32(std::string& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// BMP rows are padded to whole 32-bit words.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// The colour rows and the mask rows both ask this one test, so they agree on which pixels are
// transparent.
bool Opaque(QRgb pixel) { return qAlpha(pixel) >= 128; }

// Compares squared distances in RGB and ignores alpha. The strict comparison gives a tie to the
// lower index, and -1 means that nothing has been measured yet.
int Nearest(const std::vector<QRgb>& palette, QRgb pixel) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const long dr = qRed(pixel) - qRed(palette[i]);
        const long dg = qGreen(pixel) - qGreen(palette[i]);
        const long db = qBlue(pixel) - qBlue(palette[i]);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PutInfoHeader(std::string& out, int size, int bits, int paletteSize, std::uint32_t imageBytes) {
    // The header's own length in bytes.
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, static_cast<std::uint32_t>(size * 2));  // the colour rows and the mask rows
    PutU16(out, 1);
    PutU16(out, static_cast<unsigned>(bits));
    PutU32(out, 0);  // uncompressed
    PutU32(out, imageBytes);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(paletteSize));
    PutU32(out, 0);
}

void PutColourRows(std::string& out, const QImage& image, int bits, const std::vector<QRgb>& palette) {
    const int size = image.width();
    for (int y = size - 1; y >= 0; --y) {  // bottom row first
        // The row starts zeroed at its padded length, so the padding needs no separate step and
        // the 4-bit branch can OR into it.
        std::string row(static_cast<size_t>(RowBytes(size, bits)), '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (bits == 32) {
                const auto at = static_cast<size_t>(x * 4);
                row[at] = static_cast<char>(qBlue(pixel));
                row[at + 1] = static_cast<char>(qGreen(pixel));
                row[at + 2] = static_cast<char>(qRed(pixel));
                row[at + 3] = static_cast<char>(qAlpha(pixel));
                continue;
            }
            // Index 0 is black in both palettes. Black is needed under a set mask bit, because the
            // colour is combined by XOR with the background there.
            const int index = Opaque(pixel) ? Nearest(palette, pixel) : 0;
            if (bits == 8) {
                row[static_cast<size_t>(x)] = static_cast<char>(index);
            } else {
                // Two pixels share a byte, the left one in the high half: x = 5 goes into the low
                // half of byte 2.
                const auto at = static_cast<size_t>(x / 2);
                row[at] = static_cast<char>(row[at] | (x % 2 == 0 ? index << 4 : index));
            }
        }
        out += row;
    }
}

void PutMaskRows(std::string& out, const QImage& image) {
    const int size = image.width();
    for (int y = size - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(RowBytes(size, 1)), '\0');
        for (int x = 0; x < size; ++x) {
            if (!Opaque(image.pixel(x, y))) {
                // One bit per pixel, leftmost in the highest bit: x = 10 sets 0x20 in byte 1.
                // Opaque pixels keep their zero bit.
                const auto at = static_cast<size_t>(x / 8);
                row[at] = static_cast<char>(row[at] | (0x80 >> (x % 8)));
            }
        }
        out += row;
    }
}

std::string BitmapEntry(const QImage& image, int bits) {
    const std::vector<QRgb> palette = bits == 4 ? Palette16() : bits == 8 ? Palette256() : std::vector<QRgb>{};
    const int size = image.width();
    // Counts colour and mask rows but neither header nor palette. For a 16-pixel picture at 4 bits
    // the rows take 8 and 4 bytes, so this is 12 * 16 = 192.
    const auto imageBytes = static_cast<std::uint32_t>((RowBytes(size, bits) + RowBytes(size, 1)) * size);
    std::string out;
    PutInfoHeader(out, size, bits, static_cast<int>(palette.size()), imageBytes);
    // Palette entries are stored as blue, green, red and a zero byte. At 32 bits the palette is
    // empty and nothing is written.
    for (QRgb colour : palette) {
        PutU8(out, qBlue(colour));
        PutU8(out, qGreen(colour));
        PutU8(out, qRed(colour));
        PutU8(out, 0);
    }
    PutColourRows(out, image, bits, palette);
    PutMaskRows(out, image);
    return out;
}

// The entry is the whole PNG stream, with no bitmap header and no mask rows; transparency stays in
// the PNG's alpha channel.
std::string PngEntry(const QImage& image) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        throw std::runtime_error("cannot encode an icon picture as PNG");
    }
    return std::string(encoded.constData(), static_cast<size_t>(encoded.size()));
}

int BitsOf(IcoDepth depth) {
    switch (depth) {
        case IcoDepth::Palette16:
            return 4;
        case IcoDepth::Palette256:
            return 8;
        case IcoDepth::TrueColour:
        case IcoDepth::TrueColourPng:
            return 32;
    }
    // Reached only by a value outside the enumerators.
    return 32;
}

}  // namespace

std::vector<QRgb> Palette16() {
    // The classic 16 colours every Windows display knows.
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

std::vector<QRgb> Palette256() {
    // A 6 x 6 x 6 colour cube and a ramp of 40 greys between its steps.
    std::vector<QRgb> palette;
    // The cube fills indices 0 to 215 at r * 36 + g * 6 + b, so (51, 102, 255) is number 53.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
            }
        }
    }
    for (int i = 1; palette.size() < 256; ++i) {
        // i runs from 1 to 40, giving greys from 6 to 248; black and white are already in the
        // cube.
        const int grey = i * 255 / 41;
        palette.push_back(qRgb(grey, grey, grey));
    }
    return palette;
}

std::string IcoBytes(const std::vector<IcoPicture>& pictures) {
    std::vector<std::string> entries;
    for (const IcoPicture& picture : pictures) {
        const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32);
        // A null image has width 0 and is refused here too.
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256) {
            throw std::runtime_error("an icon picture must be square and at most 256 wide");
        }
        entries.push_back(picture.depth == IcoDepth::TrueColourPng ? PngEntry(image)
                                                                   : BitmapEntry(image, BitsOf(picture.depth)));
    }
    std::string out;
    PutU16(out, 0);
    PutU16(out, 1);  // an icon, not a cursor
    PutU16(out, static_cast<unsigned>(pictures.size()));
    // The header takes 6 bytes and each directory record 16. With two pictures the first starts at
    // byte 38 and the second at 38 plus the first one's size.
    auto offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].image.width();
        const int bits = BitsOf(pictures[i].depth);
        PutU8(out, size == 256 ? 0 : static_cast<unsigned>(size));  // 0 stands for 256
        PutU8(out, size == 256 ? 0 : static_cast<unsigned>(size));
        // The colour count has only one byte, so 256 colours are written as 0, just like a picture
        // without a palette.
        PutU8(out, bits == 4 ? 16 : 0);
        PutU8(out, 0);
        PutU16(out, 1);
        PutU16(out, static_cast<unsigned>(bits));
        PutU32(out, static_cast<std::uint32_t>(entries[i].size()));
        PutU32(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const std::string& entry : entries) {
        out += entry;
    }
    return out;
}

}  // namespace quorvane::draw
