#include "window/form1.h"

namespace quorvane {

void Form1::BrowseClick(int /*slot*/) {}

void Form1::HeightScrollChange(int /*slot*/) {}

void Form1::LayerFromClick(int /*slot*/) {}

void Form1::LayerToClick(int /*slot*/) {}

void Form1::WarningMouseMove(int /*slot*/, double /*x*/, double /*y*/) {}

void Form1::ConfirmClick(int /*slot*/) {}

void Form1::LayerOrderInfoChange() {}

void Form1::GenerateClick() {}

void Form1::ResetAllClick() {}

}  // namespace quorvane
