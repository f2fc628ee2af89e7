#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/result.h"

namespace quorvane {

// WriteOutput with a step run after the temporary file's last byte is on disk and before it
// takes the target's place: the one moment at which a change to the folder by someone else
// decides where the file lands, so tests make their changes there.
Result WriteOutput(const std::string& path, std::string_view text, const std::function<void()>& beforeReplace);

}  // namespace quorvane
