#pragma once

#include <QPointF>
#include <QRect>
#include <cmath>

namespace quorvane {

// Layout is written in twips. Mapping them onto Qt's device-independent pixels keeps the
// window's proportions when Qt scales for a dense screen.
inline constexpr int TwipsPerPixel = 15;

// Rounds to the nearest pixel; every place in the layout is a whole number of pixels anyway.
constexpr int twipsToPixels(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr double pixelsToTwips(double pixels) { return pixels * TwipsPerPixel; }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace quorvane
