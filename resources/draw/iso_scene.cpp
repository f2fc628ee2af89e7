/*
 * Draws a build plate and a tower of crossed bars in isometric projection. Model points reach the
 * screen through Project, and there is no depth test: what hides what depends only on the order of
 * drawing. DrawTower turns bands into courses and courses into boxes, and DrawBar paints the three
 * faces of a box that the viewer sees, then the details on them. Pen, brush and antialiasing stay
 * as last set when the drawing functions return.
 */
#include "iso_scene.h"

#include <QPainter>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace quorvane::draw {
namespace {

// The matching sine is the 0.5 in Project.
constexpr double kCos30 = 0.8660254037844386;

// The faces at x1, y1 and z1 are the ones turned to the viewer, so each upper bound must be the
// larger value.
struct Box {
    double x0, y0, z0, x1, y1, z1;
};

// The corners must follow the outline around, since the polygon joins them in the given order.
QPolygonF Quad(const IsoView& v, const std::array<std::array<double, 3>, 4>& corners) {
    QPolygonF quad;
    for (const auto& c : corners) {
        quad << Project(v, c[0], c[1], c[2]);
    }
    return quad;
}

// Layer lines on a side face: the finer the layers, the closer the lines.
void DrawLayerLines(QPainter& p, const IsoView& v, const Box& b, bool alongX, double layerHeight) {
    // Dividing by the scale keeps the spacing fixed on screen: 0.2 mm layers lie 6.8 pixels apart
    // at any scale. layerHeight must be positive, because the loop advances by this step.
    const double step = layerHeight / 0.05 * 1.7 / v.scale;  // 0.05 mm lines lie 1.7 pixels apart
    p.setPen(QPen(QColor(120, 85, 0, 110), 0.8));
    // Starts one step above the bottom and stops short of the top, so that no line runs into the
    // face's edges.
    for (double z = b.z0 + step; z < b.z1 - step * 0.3; z += step) {
        if (alongX) {
            p.drawLine(Project(v, b.x0, b.y1, z), Project(v, b.x1, b.y1, z));
            p.drawLine(Project(v, b.x1, b.y0, z), Project(v, b.x1, b.y1, z));
        } else {
            p.drawLine(Project(v, b.x1, b.y0, z), Project(v, b.x1, b.y1, z));
            p.drawLine(Project(v, b.x0, b.y1, z), Project(v, b.x1, b.y1, z));
        }
    }
}

// Round-ended slots through the long side of a bar.
void DrawPerforations(QPainter& p, const IsoView& v, const Box& b, bool alongX) {
    const double length = alongX ? b.x1 - b.x0 : b.y1 - b.y0;
    const int holes = 4;
    // Each hole sits in the middle of its pitch. A bar 56 long has a pitch of 14 and holes 7 long,
    // the first from 3.5 to 10.5.
    const double pitch = length / holes;
    const double holeLength = pitch * 0.5;
    const double z0 = b.z0 + (b.z1 - b.z0) * 0.3;
    const double z1 = b.z1 - (b.z1 - b.z0) * 0.3;
    p.setPen(QPen(QColor(150, 110, 0), 0.8));
    p.setBrush(QColor(110, 75, 0));
    for (int h = 0; h < holes; ++h) {
        const double a = (alongX ? b.x0 : b.y0) + pitch * h + (pitch - holeLength) / 2;
        const double e = a + holeLength;
        p.drawPolygon(alongX ? Quad(v, {{{a, b.y1, z0}, {e, b.y1, z0}, {e, b.y1, z1}, {a, b.y1, z1}}})
                             : Quad(v, {{{b.x1, a, z0}, {b.x1, e, z0}, {b.x1, e, z1}, {b.x1, a, z1}}}));
    }
}

void DrawBar(QPainter& p, const IsoView& v, const Box& b, bool alongX, const QColor& colour, double layerHeight) {
    const QPen edge(colour.darker(160), 0.8);
    p.setPen(edge);
    p.setBrush(colour.lighter(112));
    p.drawPolygon(Quad(v, {{{b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}}}));
    p.setBrush(colour.darker(112));
    p.drawPolygon(Quad(v, {{{b.x0, b.y1, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}}}));
    p.setBrush(colour.darker(135));
    p.drawPolygon(Quad(v, {{{b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}, {b.x1, b.y0, b.z1}}}));
    // Lines go over the finished faces and perforations over the lines, so no layer line crosses a
    // hole.
    DrawLayerLines(p, v, b, alongX, layerHeight);
    DrawPerforations(p, v, b, alongX);
}

}  // namespace

QPointF Project(const IsoView& view, double x, double y, double z) {
    // With scale 2, the point (10, 0, 0) lands 17.3 pixels right of and 10 below the origin.
    // Height is subtracted because screen y grows downwards.
    return {view.origin.x() + (x - y) * kCos30 * view.scale,
            view.origin.y() + (x + y) * 0.5 * view.scale - z * view.scale};
}

double TowerHeight(const Tower& tower) {
    int courses = 0;
    for (const TowerBand& band : tower.bands) {
        courses += band.courses;
    }
    return courses * tower.courseHeight;
}

void DrawBuildPlate(QPainter& p, const IsoView& v, double from, double to, int cells) {
    p.setRenderHint(QPainter::Antialiasing, true);
    // The plate hangs below z = 0, so the tower stands on its upper face.
    const double thickness = 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 70, 140));
    p.drawPolygon(Quad(v, {{{from, to, 0}, {to, to, 0}, {to, to, -thickness}, {from, to, -thickness}}}));
    p.setBrush(QColor(25, 55, 115));
    p.drawPolygon(Quad(v, {{{to, from, 0}, {to, to, 0}, {to, to, -thickness}, {to, from, -thickness}}}));
    p.setBrush(QColor(60, 110, 195));
    p.setPen(QPen(QColor(30, 60, 130), 1.2));
    p.drawPolygon(Quad(v, {{{from, from, 0}, {to, from, 0}, {to, to, 0}, {from, to, 0}}}));
    p.setPen(QPen(QColor(140, 180, 240, 170), 0.8));
    // The outline is already drawn, so only the inner lines remain: 12 cells get 11 lines each
    // way.
    for (int i = 1; i < cells; ++i) {
        const double at = from + (to - from) * i / cells;
        p.drawLine(Project(v, at, from, 0), Project(v, at, to, 0));
        p.drawLine(Project(v, from, at, 0), Project(v, to, at, 0));
    }
}

void DrawTower(QPainter& p, const IsoView& v, const Tower& tower) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const double f = tower.footprint;
    const int bars = tower.barsPerCourse;
    // Three bars on a footprint of 60 are 12 wide and start at 0, 24 and 48, so the last ends
    // exactly at 60.
    const double width = f / (2 * bars - 1);  // bars and gaps alike wide
    // Counts on across the bands, so height and direction continue where a new band begins.
    int course = 0;
    // Bottom to top and, within a course, back to front: nothing drawn later lies behind.
    for (const TowerBand& band : tower.bands) {
        for (int c = 0; c < band.courses; ++c, ++course) {
            const double z0 = course * tower.courseHeight;
            const double z1 = z0 + tower.courseHeight;
            const bool alongX = course % 2 == 0;
            for (int i = 0; i < bars; ++i) {
                const double a = i * 2 * width;
                const Box box = alongX ? Box{0, a, z0, f, a + width, z1} : Box{a, 0, z0, a + width, f, z1};
                DrawBar(p, v, box, alongX, tower.colour, band.layerHeight);
            }
        }
    }
}

}  // namespace quorvane::draw
