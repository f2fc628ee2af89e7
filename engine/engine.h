#pragma once

// The engine's public face: slots of layers, the reader, the order list and the output.
#include "engine/decimal.h"
#include "engine/layer_reader.h"
#include "engine/layer_table.h"
#include "engine/order_list.h"
#include "engine/output.h"
#include "engine/result.h"
