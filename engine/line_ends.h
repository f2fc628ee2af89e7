#pragma once

#include <cstddef>

namespace quorvane {

// A line ends at CR LF, at a CR alone or at a LF alone; a loaded file holds every line end as
// CR LF. These routines work on one piece of a file at a time. A piece never begins inside a
// CR LF pair: a caller that cuts a file holds a CR at the end of a piece back until it knows
// the byte after it, so a CR that ends a piece counts as a line end of its own.

// Whether every line end of the piece is already CR LF, so it can be kept as it is.
bool IsCrLfThroughout(const char* piece, std::size_t length);

// Writes the piece to `out` with every line end as CR LF and gives the number of bytes written
// (at most twice `length`). `out` must not overlap the piece; nothing past the bytes written
// is touched.
std::size_t WidenLineEnds(const char* piece, std::size_t length, char* out);

}  // namespace quorvane
