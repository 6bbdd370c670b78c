// The names the IR text form gives the node kinds.
#pragma once

#include <cstdint>
#include <string>

// Null for a number that is not a kind.
const char* GoIrKindName(int32_t kind);
// -1 for a name that is not a kind.
int32_t GoIrKindNamed(const std::string& name);
