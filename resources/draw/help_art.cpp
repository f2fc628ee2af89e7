/*
 * Paints the help picture, a fixed 1920 by 1080 collage of a drawn slicer window, two screenshots
 * of the main window and red notes. DrawHelpImage takes both screenshots first and gives up if
 * either fails, then lets each panel function paint its part on one shared painter. Place scales a
 * screenshot into the collage and returns a Placed, which translates control names into collage
 * positions, so arrows and frames follow the controls. The helpers set the pen, brush or font they
 * need and do not restore them, so each drawing step has to set its own.
 */
#include "help_art.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "help_scenes.h"
#include "slicer_art.h"

namespace quorvane::draw {
namespace {

const QColor kRed(215, 0, 0);

// Sized in pixels rather than points, so the lettering keeps its proportion to the fixed layout
// whatever the screen's resolution.
QFont Lettering(int pixels, bool bold = true) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Red words on a pale card of the given width, as tall as the words need, so they read on top
// of a screenshot too. Returns the card.
QRectF Caption(QPainter& p, QPointF topLeft, double width, const QString& text, int pixels = 18) {
    const QFont font = Lettering(pixels);
    // Measures with the same width the text is drawn in: the 16 taken off here are the 8 of
    // padding on each side below, and the 10 added to the height are 5 above and 5 below. If they
    // disagreed, words could wrap differently from the measurement and be clipped or overrun. The
    // 2000 is just room to wrap downwards.
    const QRectF inner(0, 0, width - 16, 2000);
    const QRectF used = QFontMetricsF(font).boundingRect(inner, Qt::AlignLeft | Qt::TextWordWrap, text);
    const QRectF card(topLeft, QSizeF(width, used.height() + 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(card, 6, 6);
    p.setPen(kRed);
    p.setFont(font);
    p.drawText(card.adjusted(8, 5, -8, -5), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return card;
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const auto wing = [&](double turn) {
        // Steps 16 back from the tip, turned by 0.45 radians to either side. For an arrow pointing
        // right the wings lie about 14.4 behind the tip and 7 above and below it.
        return to - QPointF(std::cos(angle + turn) * 16, std::sin(angle + turn) * 16);
    };
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF({to, wing(0.45), wing(-0.45)}));
}

void RedFrame(QPainter& p, const QRectF& box) {
    p.setPen(QPen(kRed, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 4, 4);
}

void CircledNumber(QPainter& p, QPointF centre, int number) {
    const double r = 15;
    // The white pen serves twice, for the ring around the disc and for the digit, so it must not
    // change before the text is drawn.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(kRed);
    p.drawEllipse(centre, r, r);
    p.setFont(Lettering(19));
    p.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(number));
}

// A step number beside a control, with a leader line to it.
void StepAt(QPainter& p, QPointF circle, QPointF target, int number) {
    // The line runs from the circle's centre and is drawn first, so that the numbered disc painted
    // last covers its inner end.
    p.setPen(QPen(kRed, 2.5));
    p.drawLine(circle, target);
    p.setBrush(kRed);
    p.drawEllipse(target, 3.5, 3.5);
    CircledNumber(p, circle, number);
}

// A screenshot laid into the collage, scaled, with its controls' places mapped along.
struct Placed {
    QRectF area;
    double scale = 1;
    // Not owned: it points at the screenshot given to Place, which has to outlive this object, and
    // it must be set before at() is called.
    const WindowShot* shot = nullptr;

    // Maps a control from screenshot pixels to the collage. With the area's left edge at 930 and a
    // scale of 0.5, a control at x 100 lands at 930 + 50 = 980.
    QRectF at(const QString& name) const {
        const QRect c = shot->control(name);
        return {area.left() + c.left() * scale, area.top() + c.top() * scale, c.width() * scale, c.height() * scale};
    }
    QRectF around(std::initializer_list<const char*> names) const {
        QRectF box;
        for (const char* name : names) {
            // A null box marks the first name; uniting with it instead of replacing it would
            // depend on how Qt treats null rectangles.
            box = box.isNull() ? at(QString::fromLatin1(name)) : box.united(at(QString::fromLatin1(name)));
        }
        return box.adjusted(-4, -4, 4, 4);
    }
};

Placed Place(QPainter& p, const WindowShot& shot, QPointF topLeft, double width) {
    // Only the width is chosen; the height follows from the image's proportions. The image must
    // not be empty, or this divides by zero, which is why DrawHelpImage checks both shots before
    // any panel is drawn.
    const double scale = width / shot.image.width();
    const QRectF area(topLeft, QSizeF(width, shot.image.height() * scale));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes down before the image, which then hides all of it but the strip 5 wide at
    // the right and bottom.
    p.drawRect(area.translated(5, 5));
    p.drawImage(area, shot.image);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    return {area, scale, &shot};
}

// Midpoints of the four edges, where arrows start and end. QRectF's right and bottom are the true
// edges, unlike QRect's, so no pixel has to be added.
QPointF Left(const QRectF& r) { return {r.left(), r.center().y()}; }
QPointF Right(const QRectF& r) { return {r.right(), r.center().y()}; }
QPointF Top(const QRectF& r) { return {r.center().x(), r.top()}; }
QPointF Bottom(const QRectF& r) { return {r.center().x(), r.bottom()}; }

void DrawSlicerPanel(QPainter& p) {
    DrawSlicerWindow(p, QRectF(24, 40, 880, 430));
    // The window ends at y 470 and DrawConfirmedPanel's screenshot starts at 566, so this caption
    // has 84 to wrap in.
    Caption(p, QPointF(24, 482), 880,
            QStringLiteral("Slice the model you want to print several times, each time with another "
                           "layer height (and infill), into separate G-code files."),
            21);
}

// Four files loaded. The lower row of panels is empty in this shot, so the captions stand over
// it, each under the slot it points into.
void DrawLoadedPanel(QPainter& p, const WindowShot& shot) {
    const Placed w = Place(p, shot, QPointF(930, 40), 966);
    const QRectF lower = w.at(QStringLiteral("Browse6"));
    // The distance from one slot to the next, measured on the screenshot itself, so the captions
    // stay under their slots if the window's layout changes.
    const double column = w.at(QStringLiteral("Browse1")).left() - w.at(QStringLiteral("Browse0")).left();
    const auto under = [&](int slot, double down) {
        return QPointF(w.at(QStringLiteral("Browse%1").arg(slot)).left() - 4, lower.top() + down);
    };
    // Narrower than a slot's column by 6, which leaves a gap between neighbouring captions.
    const double width = column - 6;
    RedFrame(p, w.around({"LayerNumberFrom1", "LayerNumberTo1", "LayerFrom1", "LayerTo1"}));

    const QRectF browse = Caption(p, under(0, -10), width, QStringLiteral("Import the source G-code files"));
    Arrow(p, Top(browse) + QPointF(-30, 0), Right(w.at(QStringLiteral("Browse0"))) + QPointF(4, 0));
    const QRectF list =
        Caption(p, QPointF(under(0, 0).x(), browse.bottom() + 12), width, QStringLiteral("The layers the file holds"));
    // Starts from the card that Caption returned, so the arrow stays attached when the wording,
    // and with it the card's height, changes.
    Arrow(p, Top(list) + QPointF(30, 0), Bottom(w.at(QStringLiteral("LayerList0"))) + QPointF(10, -8));

    const QRectF fromTo = Caption(p, under(1, -10), width, QStringLiteral("From which layer to which layer"));
    Arrow(p, Top(fromTo) + QPointF(30, 0), Bottom(w.around({"LayerFrom1", "LayerTo1"})));
    const QRectF scroll =
        Caption(p, QPointF(under(1, 0).x(), fromTo.bottom() + 12), width, QStringLiteral("Slide it to pick the layer"));
    Arrow(p, Top(scroll) + QPointF(-20, 0), Bottom(w.at(QStringLiteral("HeightScroll1"))) + QPointF(0, -40));

    const QRectF height = Caption(p, under(2, 30), width, QStringLiteral("How fine the file's layers are"));
    Arrow(p, Top(height) + QPointF(30, 0), Bottom(w.at(QStringLiteral("LayerHeightInfo2"))) + QPointF(0, -8));

    // Two columns wide, since this text is longer; it runs on under the slot to the right.
    const QRectF top = Caption(p, under(3, 30), width + column,
                               QStringLiteral("The file's greatest height: it can differ a little from the "
                                              "model's because of the layer height"));
    Arrow(p, Top(top) + QPointF(-40, 0), Bottom(w.at(QStringLiteral("EndLayerSelect3"))));

    // Placed below the lowest of these three cards, as their heights depend on how their words
    // wrap.
    Caption(p, QPointF(w.area.left() + 12, std::max({list.bottom(), scroll.bottom(), top.bottom()}) + 16),
            w.area.width() - 24,
            QStringLiteral("This window takes twelve source G-code files and stacks their sections in any order."), 19);
}

// Sections confirmed from three files, with slot 2's panel enlarged beside the shot so that
// the steps can be numbered on it.
void DrawConfirmedPanel(QPainter& p, const WindowShot& shot) {
    const Placed w = Place(p, shot, QPointF(24, 566), 790);
    const QRectF panel = w.around({"Browse2", "LayerList2", "EndLayerSelect2", "Confirm2"});
    RedFrame(p, panel);
    RedFrame(p, w.around({"LayerOrderInfo"}));
    RedFrame(p, w.around({"Generate"}));
    CircledNumber(p, Left(w.at(QStringLiteral("Generate"))) + QPointF(-24, 0), 7);
    const QRectF order = w.at(QStringLiteral("LayerOrderInfo"));
    Caption(p, QPointF(order.left() + 40, order.top() - 44), 300, QStringLiteral("The order list"), 18);

    // The scale cancels out wherever the two are multiplied: the enlargement is 1.3 times the
    // screenshot's own pixels however small the shot is placed. At a scale of 0.5 the zoom is 2.6,
    // and 2.6 * 0.5 = 1.3.
    const double zoom = 1.3 / w.scale;  // the enlarged panel, against the shot's own pixels
    // Kept in the screenshot's own pixels, as drawImage expects for a source, unlike the panel
    // frame above, which is in collage positions.
    const QRect source = shot.control(QStringLiteral("Browse2"))
                             .united(shot.control(QStringLiteral("EndLayerSelect2")))
                             .united(shot.control(QStringLiteral("LayerList2")))
                             .adjusted(-6, -6, 6, 6);
    const QRectF big(QPointF(880, 676), QSizeF(source.width() * zoom * w.scale, source.height() * zoom * w.scale));
    p.drawImage(big, shot.image, source);
    RedFrame(p, big);
    p.setPen(QPen(kRed, 2, Qt::DashLine));
    // Joins the frame's right corners to the enlargement's left ones, which works because the shot
    // ends at x 814 and the enlargement starts at 880.
    p.drawLine(panel.topRight(), big.topLeft());
    p.drawLine(panel.bottomRight(), big.bottomLeft());
    // Finds a control in the enlargement, where w.at would find it in the small shot. A control 10
    // pixels right of the source's left edge lands 13 right of the enlargement's.
    const auto at = [&](const char* name) {
        const QRect c = shot.control(QString::fromLatin1(name));
        return QRectF(big.left() + (c.left() - source.left()) * zoom * w.scale,
                      big.top() + (c.top() - source.top()) * zoom * w.scale, c.width() * zoom * w.scale,
                      c.height() * zoom * w.scale);
    };
    // The circles have a radius of 15, so centres 26 out keep them clear of the enlargement's
    // frame.
    const double leftX = big.left() - 26;
    const double rightX = big.right() + 26;
    StepAt(p, {leftX, at("Browse2").center().y()}, at("Browse2").center(), 1);
    // Circle and target both move down by 60, which keeps the leader level; for steps 3, 5 and 6
    // only the circle moves, so their leaders slant.
    StepAt(p, {leftX, at("HeightScroll2").center().y() + 60}, at("HeightScroll2").center() + QPointF(0, 60), 2);
    StepAt(p, {leftX, at("LayerFrom2").center().y() + 30}, at("LayerFrom2").center(), 3);
    StepAt(p, {rightX, at("LayerHeightInfo2").center().y()}, at("LayerHeightInfo2").center(), 4);
    StepAt(p, {rightX, at("LayerTo2").center().y() - 8}, at("LayerTo2").center(), 5);
    StepAt(p, {rightX, at("Confirm2").center().y() + 14}, at("Confirm2").center(), 6);
}

void DrawSteps(QPainter& p) {
    // The numbers in this text refer to the circles DrawConfirmedPanel paints, 1 to 6 on the
    // enlargement and 7 beside Generate, so both have to change together.
    Caption(p, QPointF(1200, 690), 696,
            QStringLiteral("Build the print from the bed upwards, one section per file:\n"
                           "1  Browse: load a source file.\n"
                           "2  Slide to the section's first layer,  3  click From.\n"
                           "4  See how fine this file's layers are.\n"
                           "5  Slide to the section's last layer, click To,  6  Confirm.\n"
                           "Each section must start right above the one before it. The order list "
                           "shows slot, first layer - last layer of each section.\n"
                           "7  Generate writes the stitched G-code file: the last step."),
            20);
}

}  // namespace

QImage DrawHelpImage(const QString& fixtures, QString* error) {
    const WindowShot loaded = ShootMainWindow(fixtures,
                                              {{0, QStringLiteral("block_0.3mm.gcode"), -1, -1, 5},
                                               {1, QStringLiteral("block_0.2mm.gcode"), -1, -1, 12},
                                               {2, QStringLiteral("block_0.1mm.gcode"), -1, -1, 30},
                                               {3, QStringLiteral("block_0.2mm.gcode"), -1, -1, 35}},
                                              error);
    if (loaded.image.isNull()) {
        return {};
    }
    const WindowShot confirmed = ShootMainWindow(fixtures,
                                                 {{0, QStringLiteral("block_0.3mm.gcode"), 0, 4, 0},
                                                  {1, QStringLiteral("block_0.2mm.gcode"), 7, 18, 0},
                                                  {2, QStringLiteral("block_0.1mm.gcode"), 36, 69, 0}},
                                                 error);
    if (confirmed.image.isNull()) {
        return {};
    }
    // The panels use fixed positions made for this size: the right-hand ones end at x 1896,
    // leaving a margin of 24.
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(QColor(246, 246, 246));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Both screenshots are scaled when drawn, and without smoothing their small lettering would
    // come out ragged.
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawSlicerPanel(p);
    DrawLoadedPanel(p, loaded);
    DrawConfirmedPanel(p, confirmed);
    DrawSteps(p);
    return image;
}

}  // namespace quorvane::draw
