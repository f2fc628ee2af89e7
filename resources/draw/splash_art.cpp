/*
 * Composes the 635 x 420 splash picture: a gradient ground, a plate with a tower, a bracket that
 * labels the tower's bands, and a small axis cross. DrawSplashImage hands the same tower and view
 * to the scene and to the labels, so the ticks stay level with the courses when bands or scale
 * change.
 */
#include "splash_art.h"

#include <QLinearGradient>
#include <QPainter>

#include "iso_scene.h"

namespace quorvane::draw {
namespace {

// Bottom first, as printed.
Tower SplashTower() {
    Tower tower;
    tower.footprint = 56;
    tower.courseHeight = 12;
    tower.barsPerCourse = 3;
    // Eight courses of 12 units make the tower 96 high. The layer height sets both the label and
    // the density of the drawn lines; the infill text appears only in the label.
    tower.bands = {{2, 0.3, QStringLiteral("100% infill")},
                   {2, 0.1, QStringLiteral("50% infill")},
                   {2, 0.2, QStringLiteral("20% infill")},
                   {2, 0.05, QStringLiteral("60% infill")}};
    return tower;
}

// The number is formatted without trailing zeros: 0.3 gives "0.3 mm layers".
QString LayerText(double layerHeight) { return QStringLiteral("%1 mm layers").arg(layerHeight); }

void DrawBackground(QPainter& p, const QRect& area) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(222, 236, 250));
    sky.setColorAt(1, QColor(180, 208, 236));
    p.fillRect(area, sky);
}

// A small axis cross in the corner, as slicers show it.
void DrawAxes(QPainter& p, QPointF at) {
    // At scale 1 each arm is 22 pixels long. The green arm runs towards negative y, which points
    // up and to the right.
    const IsoView v{at, 1.0};
    const std::array<std::pair<QColor, QPointF>, 3> axes{{
        {QColor(220, 40, 40), Project(v, 22, 0, 0)},
        {QColor(40, 170, 40), Project(v, 0, -22, 0)},
        {QColor(40, 70, 220), Project(v, 0, 0, 22)},
    }};
    for (const auto& [colour, end] : axes) {
        p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at, end);
    }
}

// The red bracket along the model's height, with a tick at every band's edge, and the bands'
// settings beside it in blue.
void DrawBandLabels(QPainter& p, const IsoView& v, const Tower& tower, double bracketX) {
    const double f = tower.footprint;
    // Heights are taken at the corner (0, f), the tower's leftmost on screen and so the nearest to
    // the bracket.
    const auto screenY = [&](double z) { return Project(v, 0, f, z).y(); };
    p.setPen(QPen(QColor(225, 20, 20), 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(bracketX, screenY(0)), QPointF(bracketX, screenY(TowerHeight(tower))));
    double z = 0;
    // One more edge than bands: the splash tower gives 0, 24, 48, 72 and 96.
    std::vector<double> edges{0};
    for (const TowerBand& band : tower.bands) {
        z += band.courses * tower.courseHeight;
        edges.push_back(z);
    }
    for (double edge : edges) {
        p.drawLine(QPointF(bracketX - 7, screenY(edge)), QPointF(bracketX + 12, screenY(edge)));
    }
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(17);
    big.setBold(true);
    QFont small = big;
    small.setPixelSize(14);
    p.setPen(QColor(20, 50, 200));
    for (size_t i = 0; i < tower.bands.size(); ++i) {
        const double top = screenY(edges[i + 1]);
        const double bottom = screenY(edges[i]);
        // Ends 12 pixels left of the bracket, which clears the ticks' 7. The upper edge has the
        // smaller screen y, so the height is positive.
        const QRectF box(10, top, bracketX - 22, bottom - top);
        p.setFont(big);
        // Infill sits at the bottom of the upper half and layer height at the top of the lower
        // half, so the pair meets at the band's middle.
        p.drawText(box.adjusted(0, 0, 0, -box.height() / 2), Qt::AlignRight | Qt::AlignBottom, tower.bands[i].infill);
        p.setFont(small);
        p.drawText(box.adjusted(0, box.height() / 2 + 2, 0, 0), Qt::AlignRight | Qt::AlignTop,
                   LayerText(tower.bands[i].layerHeight));
    }
}

}  // namespace

QImage DrawSplashImage() {
    QImage image(635, 420, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // A new QImage holds undefined pixels, so the background must cover the whole of it.
    DrawBackground(p, image.rect());

    const Tower tower = SplashTower();
    const IsoView view{QPointF(362, 226), 1.9};
    DrawBuildPlate(p, view, -20, tower.footprint + 20, 12);
    DrawTower(p, view, tower);
    DrawBandLabels(p, view, tower, Project(view, 0, tower.footprint, 0).x() - 28);
    DrawAxes(p, QPointF(38, 392));
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace quorvane::draw
