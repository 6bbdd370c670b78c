// Reading a loop mark.
#include "compiler_core/optimizer/gcse/GoGcseLoopMarks.h"

#include "compiler_core/optimizer/ir/GoAnnotation.h"

int32_t GoLoopMarkBlock(const GoAnnotation& mark) { return mark.block; }
