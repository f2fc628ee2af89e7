#pragma once

// The thin layer over Qt that the windows stand on.
#include "window/toolkit_array.h"
#include "window/toolkit_controls.h"
#include "window/toolkit_fonts.h"
#include "window/toolkit_frame.h"
#include "window/toolkit_units.h"
#include "window/toolkit_window.h"
