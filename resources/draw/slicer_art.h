#pragma once

#include <QRectF>

class QPainter;

namespace quorvane::draw {

// An illustrated slicer window: the model in its 3D view, the print settings framed in red and
// the list of layer heights dropped open.
void DrawSlicerWindow(QPainter& p, const QRectF& area);

}  // namespace quorvane::draw
