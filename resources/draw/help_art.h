#pragma once

#include <QImage>
#include <QString>

namespace quorvane::draw {

// The help picture: a 1920 x 1080 collage of a slicer and of the main window with the sample
// files loaded, with captions. A null image and the reason in *error when it cannot be drawn.
QImage DrawHelpImage(const QString& fixtures, QString* error);

}  // namespace quorvane::draw
