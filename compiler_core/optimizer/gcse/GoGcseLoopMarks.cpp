// Nothing makes loop marks until loop code motion records them; reaching one is a fault.
#include "compiler_core/optimizer/gcse/GoGcseLoopMarks.h"

#include "compiler_core/util/FatalGeneralError.h"

int32_t GoLoopMarkBlock(const GoAnnotation&) { FatalGeneralError("GoLoopMarkBlock: not built yet"); }
