#pragma once

#include <QImage>

namespace quorvane::draw {

// The program's icon at one size: a stack of printed layers, thick at the bottom and thin at
// the top, on a transparent ground. Smooth edges suit the 32-bit pictures; the palettised ones
// ask for hard edges so that no half-transparent pixel has to be guessed at.
QImage DrawIconImage(int size, bool smooth);

}  // namespace quorvane::draw
