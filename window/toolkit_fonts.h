#pragma once

#include <QFont>
#include <QString>

namespace quorvane {

// The captions were laid out for a Chinese Windows font; this is the installed family that
// stands in for it. Any other family is returned unchanged.
QString substituteFamily(const QString& family);

// A font of the given family (after substitution), size in points and weight.
QFont captionFont(const QString& family, double points, bool bold = false);

// The font of controls that set none: it must show Chinese and Latin letters and still fit
// the captions into boxes sized for a 12-pixel bitmap font.
QFont defaultWindowFont();

}  // namespace quorvane
