// The loop analysis's mark on an expression that is invariant to an enclosing loop: the
// number of the block that loop code motion designates for computing it. Global CSE reads
// the marks; loop code motion makes them.
#pragma once

#include <cstdint>

struct GoAnnotation;

// The block number the mark names, as recorded (the control flow maps renumberings).
int32_t GoLoopMarkBlock(const GoAnnotation& mark);
