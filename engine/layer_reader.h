#pragma once

#include <string>

#include "engine/layer_table.h"
#include "engine/result.h"

namespace quorvane {

// Reads a G-code file into one slot, cut into layers at the Z moves that start them.
// All or nothing: on failure the slot keeps exactly what it held, and the message names the
// file, the line and the reason.
Result LayerAnalyze(LayerTable& table, int slot, const std::string& path);

}  // namespace quorvane
