#include "icon_art.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace quorvane::draw {
namespace {

struct Band {
    QColor colour;
    int layers;
    double share;  // of the stack's height
};

// Bottom first. Colours lie near the 16-colour palette so the small pictures keep them.
constexpr std::array<Band, 4> kBands{{
    {QColor(20, 70, 230), 2, 0.36},
    {QColor(20, 160, 40), 3, 0.27},
    {QColor(250, 200, 0), 4, 0.21},
    {QColor(230, 30, 30), 5, 0.16},
}};

// Pixel rows where each band starts, from the bottom, rounded so the bands tile exactly.
std::array<int, kBands.size() + 1> BandEdges(int bottom, int height) {
    std::array<int, kBands.size() + 1> edges{};
    double share = 0;
    edges[0] = bottom;
    for (size_t i = 0; i < kBands.size(); ++i) {
        share += kBands[i].share;
        edges[i + 1] = bottom - static_cast<int>(std::lround(share * height));
    }
    return edges;
}

// The stack narrows towards the top like a printed dome.
double WidthAt(double heightShare) { return 1.0 - 0.42 * std::pow(heightShare, 1.4); }

void DrawLayer(QPainter& painter, const QRectF& rect, const QColor& colour, double cornerRadius, bool smooth) {
    const double radius = smooth ? std::min(rect.height() / 2.0, cornerRadius) : 0.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (radius > 0.5) {
        painter.drawRoundedRect(rect, radius, radius);
    } else {
        painter.drawRect(rect);
    }
    if (smooth && rect.height() >= 5) {  // a lit upper edge makes the layers read as round beads
        painter.setBrush(colour.lighter(135));
        const QRectF shine(rect.left() + radius, rect.top() + rect.height() * 0.15, rect.width() - 2 * radius,
                           std::max(1.0, rect.height() * 0.18));
        painter.drawRect(shine);
    }
}

}  // namespace

QImage DrawIconImage(int size, bool smooth) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);

    const int margin = std::max(0, static_cast<int>(std::lround(size / 16.0)));
    const int stackHeight = size - 2 * margin;
    const int fullWidth = size - 2 * margin;
    const auto edges = BandEdges(size - margin, stackHeight);
    for (size_t b = 0; b < kBands.size(); ++b) {
        const Band& band = kBands[b];
        const int bandHeight = edges[b] - edges[b + 1];
        // As many layers as get two pixels and a gap each; at the smallest sizes a band is one
        // block and its colour alone tells it apart.
        const int layers = std::clamp(bandHeight / 3, 1, band.layers);
        const int gap = layers > 1 ? std::max(1, bandHeight / (layers * 8)) : 0;
        for (int k = 0; k < layers; ++k) {
            const int top = edges[b] - (bandHeight * (k + 1)) / layers;
            const int bottom = edges[b] - (bandHeight * k) / layers - (k == 0 && b == 0 ? 0 : gap);
            const double mid = (size - margin - (top + bottom) / 2.0) / stackHeight;
            const int width = std::max(2, static_cast<int>(std::lround(fullWidth * WidthAt(mid))));
            const QRectF rect((size - width) / 2, top, width, bottom - top);
            DrawLayer(painter, rect, band.colour, size / 16.0, smooth);
        }
    }
    return image;
}

}  // namespace quorvane::draw
