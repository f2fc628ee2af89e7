#pragma once

#include <QImage>
#include <QRgb>
#include <string>
#include <vector>

namespace quorvane::draw {

// How one picture of an icon file is stored.
enum class IcoDepth { Palette16, Palette256, TrueColour, TrueColourPng };

struct IcoPicture {
    QImage image;  // ARGB32, square, at most 256 wide
    IcoDepth depth = IcoDepth::TrueColour;
};

// The fixed palettes the palettised pictures are reduced to.
std::vector<QRgb> Palette16();
std::vector<QRgb> Palette256();

// The bytes of a Windows .ico file holding every picture in the given order.
// Palettised pictures take the nearest palette colour; a pixel less than half opaque is
// transparent (its mask bit set) in every depth.
std::string IcoBytes(const std::vector<IcoPicture>& pictures);

}  // namespace quorvane::draw
