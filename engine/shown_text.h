#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// Bytes from outside the program (a path, a Z text) made fit to stand in a message: UTF-8 is
// kept as it is, so a folder name in any script reads as the user wrote it; a control
// character becomes "?", so it can neither break the message's lines nor hide in it; a byte
// that is not part of valid UTF-8 becomes U+FFFD.
std::string ShownText(std::string_view bytes);

// The same for at most the first `limit` bytes, cut before a character that would cross the
// limit, with "..." after it when something was left out.
std::string ShownExcerpt(std::string_view bytes, std::size_t limit);

}  // namespace quorvane
