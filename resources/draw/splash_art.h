#pragma once

#include <QImage>

namespace quorvane::draw {

// The splash picture: a slicer's view of a model printed in four bands, each labelled with its
// infill and layer height. 635 x 420, RGB without alpha.
QImage DrawSplashImage();

}  // namespace quorvane::draw
