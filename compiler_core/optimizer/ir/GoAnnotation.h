// The loop mark of an expression invariant to an enclosing loop: the number of the block in
// front of that loop where loop code motion would have it computed. Global CSE reads the mark
// to hoist the expression's store there. The function owns its marks, so a mark outlives the
// block it names; the control flow maps the number through the merges it records.
#pragma once

#include <cstdint>

struct GoAnnotation {
  int32_t block;
};
