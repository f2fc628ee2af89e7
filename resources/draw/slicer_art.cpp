/*
 * Paints a mock slicer window from plain shapes: title bar and menu, a 3D view and a settings
 * panel. DrawSlicerWindow splits the area among the helpers, with fixed bar heights and a fixed
 * panel width, and saves the painter around them so that their pens, brushes and fonts do not
 * reach the caller. Later strokes cover earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "slicer_art.h"

#include <QLinearGradient>
#include <QPainter>

#include "iso_scene.h"

namespace quorvane::draw {
namespace {

QFont UiFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixels rather than points, so the text keeps its proportion to the fixed boxes whatever the
    // device's resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The two bars are 30 and 26 high; DrawSlicerWindow relies on their sum, 56, for the top of the
// content.
void DrawTitleBar(QPainter& p, const QRectF& window) {
    const QRectF bar(window.left(), window.top(), window.width(), 30);
    p.fillRect(bar, QColor(60, 64, 72));
    p.setPen(Qt::white);
    p.setFont(UiFont(14, true));
    p.drawText(bar.adjusted(12, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Slicer - block.stl"));
    const QRectF menu(window.left(), bar.bottom(), window.width(), 26);
    p.fillRect(menu, QColor(232, 232, 236));
    p.setPen(QColor(40, 40, 40));
    p.setFont(UiFont(13));
    p.drawText(menu.adjusted(12, 0, 0, 0), Qt::AlignVCenter,
               QStringLiteral("File    Edit    Window    View    Configuration    Help"));
}

void DrawView(QPainter& p, const QRectF& view) {
    QLinearGradient sky(view.topLeft(), view.bottomLeft());
    sky.setColorAt(0, QColor(222, 236, 250));
    sky.setColorAt(1, QColor(180, 208, 236));
    p.fillRect(view, sky);
    p.save();
    // Keeps the plate from spilling outside the view. The restore below lifts the clip again.
    p.setClipRect(view);
    Tower tower;
    tower.footprint = 40;
    tower.courseHeight = 10;
    tower.bands = {{2, 0.3, {}}, {2, 0.2, {}}, {2, 0.1, {}}};
    // The tower is six courses of 10 units, or 114 pixels at this scale, so its rearmost top
    // corner lies 21 pixels below the view's upper edge.
    const IsoView iso{QPointF(view.center().x(), view.top() + 135), 1.9};
    DrawBuildPlate(p, iso, -40, tower.footprint + 40, 12);
    DrawTower(p, iso, tower);
    p.restore();
}

void DrawSetting(QPainter& p, const QRectF& row, const QString& name, const QString& value) {
    p.setPen(QColor(40, 40, 40));
    p.setFont(UiFont(14));
    p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, name);
    // The value box takes the right 45% of the row; DrawLayerHeightList repeats these proportions
    // to line up with it.
    const QRectF box(row.left() + row.width() * 0.55, row.top() + 3, row.width() * 0.45, row.height() - 6);
    p.setPen(QColor(150, 150, 150));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setPen(QColor(20, 20, 20));
    p.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
}

// The layer height box with its list dropped open.
void DrawLayerHeightList(QPainter& p, const QRectF& row) {
    DrawSetting(p, row, QStringLiteral("Layer height"), QStringLiteral("0.20 mm  \u25BE"));
    // Begins at the lower edge of the value box, which is inset 3 pixels, so the list hangs
    // directly from it. The height is unused and stays 0.
    const QRectF box(row.left() + row.width() * 0.55, row.bottom() - 3, row.width() * 0.45, 0);
    const QStringList heights{QStringLiteral("0.05 mm"), QStringLiteral("0.10 mm"), QStringLiteral("0.15 mm"),
                              QStringLiteral("0.20 mm"), QStringLiteral("0.30 mm")};
    QRectF item(box.left(), box.top(), box.width(), 24);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(box.left(), box.top(), box.width(), 24 * heights.size()));
    for (const QString& height : heights) {
        // The text must equal one of the list's entries, or no row is highlighted; the closed box
        // above shows the same height.
        const bool chosen = height == QLatin1String("0.20 mm");
        if (chosen) {
            // Inset by a pixel at the sides and top so that the list's frame is not painted over.
            p.fillRect(item.adjusted(1, 1, -1, 0), QColor(50, 110, 210));
        }
        p.setPen(chosen ? Qt::white : QColor(20, 20, 20));
        p.drawText(item.adjusted(6, 0, 0, 0), Qt::AlignVCenter, height);
        item.translate(0, 24);
    }
}

void DrawSettings(QPainter& p, const QRectF& panel) {
    p.fillRect(panel, QColor(244, 244, 246));
    p.setPen(QColor(30, 30, 30));
    p.setFont(UiFont(16, true));
    p.drawText(panel.adjusted(14, 10, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Print settings"));
    QRectF row(panel.left() + 14, panel.top() + 44, panel.width() - 28, 30);
    const std::array<std::pair<const char*, const char*>, 5> settings{{
        {"First layer height", "0.20 mm"},
        {"Perimeters", "2"},
        {"Infill", "20 %"},
        {"Top solid layers", "5"},
        {"Supports", "None"},
    }};
    // Keeps the first row's place, since the list is drawn after the row has moved on.
    const QRectF layerRow = row;
    row.translate(0, 36);
    for (const auto& [name, value] : settings) {
        DrawSetting(p, row, QString::fromLatin1(name), QString::fromLatin1(value));
        row.translate(0, 36);
    }
    const QRectF button(panel.left() + 14, panel.bottom() - 50, panel.width() - 28, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 120, 20));
    p.drawRoundedRect(button, 5, 5);
    p.setPen(Qt::white);
    p.setFont(UiFont(15, true));
    p.drawText(button, Qt::AlignCenter, QStringLiteral("Export G-code"));
    // The list ends 147 pixels below the top of its row, so it hides the value boxes of the next
    // three settings but not their names.
    DrawLayerHeightList(p, layerRow);  // last, since the open list lies over the rows below
    p.setPen(QPen(QColor(215, 0, 0), 4));
    p.setBrush(Qt::NoBrush);
    // The frame ends 60 pixels above the panel's bottom and the button begins 50 above it, so the
    // button stays outside.
    p.drawRect(panel.adjusted(4, 4, -4, -60));
}

}  // namespace

void DrawSlicerWindow(QPainter& p, const QRectF& area) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes first; the window then covers all of it but a strip at the right and bottom.
    p.drawRect(area.translated(5, 5));
    p.fillRect(area, QColor(250, 250, 250));
    DrawTitleBar(p, area);
    const double top = area.top() + 56;
    // The panel is measured from the right and the view gets what remains, so the area must be
    // wider than 330.
    const QRectF settings(area.right() - 330, top, 330, area.bottom() - top);
    DrawView(p, QRectF(area.left(), top, settings.left() - area.left(), area.bottom() - top));
    DrawSettings(p, settings);
    // The border is drawn last because the bars and panels fill right up to the edge.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    p.restore();
}

}  // namespace quorvane::draw
