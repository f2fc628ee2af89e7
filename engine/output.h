#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/layer_table.h"
#include "engine/order_list.h"
#include "engine/result.h"

namespace quorvane {

// The first line of every stitched file; it carries no comment marker on purpose.
inline constexpr std::string_view OutputHeader = "Quorvane stitched G-code for Marlin or UltiGcode firmware only";

// The header, CR LF, then the code of every layer of every entry, in list order.
std::string AssembleOutput(const LayerTable& table, const std::vector<OrderEntry>& entries);

// Writes the text to the file, replacing it only once every byte is safely on disk.
Result WriteOutput(const std::string& path, std::string_view text);

}  // namespace quorvane
