#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

class QPainter;

namespace quorvane::draw {

// A simple isometric camera: x runs down to the right, y down to the left, z up.
struct IsoView {
    QPointF origin;    // where the point (0, 0, 0) lands
    double scale = 1;  // pixels per model unit along an axis
};

QPointF Project(const IsoView& view, double x, double y, double z);

// One band of the model: several courses of bars printed alike.
struct TowerBand {
    int courses = 2;
    double layerHeight = 0.2;  // millimetres; sets how densely the layer lines are drawn
    QString infill;            // e.g. "60% infill"
};

struct Tower {
    double footprint = 60;  // model units, square
    double courseHeight = 14;
    int barsPerCourse = 3;
    std::vector<TowerBand> bands;  // bottom first
    QColor colour = QColor(250, 205, 30);
};

double TowerHeight(const Tower& tower);

// A blue build plate with a grid, centred under (centre, centre).
void DrawBuildPlate(QPainter& painter, const IsoView& view, double from, double to, int cells);

// A log-cabin tower of perforated bars standing at (0, 0, 0); courses alternate direction.
void DrawTower(QPainter& painter, const IsoView& view, const Tower& tower);

}  // namespace quorvane::draw
