// The grammar of a memory area's description in a device description file.
#pragma once

#include "driver/framework/devicefile/DbuDdfHandler.h"

#include <string>

// Fills description as far as the text reads; true when the whole text is legal.
bool ParseDdfMemory(const std::string& text, DdfMemoryDescription& description);
