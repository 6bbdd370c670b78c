// The object-format number of each basic (scalar) type, with the older format's view in which
// plain char, bool and the flagged integer are shown as the integer that represents them.
#pragma once

#include <cstdint>

class PaType;

// The code of a basic type: 0 for no type and for a type that is not a basic integer; a
// basic kind the formats cannot describe stops as an internal error.
uint32_t OgBasicTypeCode(PaType* type, bool oldFormat);
