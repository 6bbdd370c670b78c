// Expansions of routines whose register conventions are not built yet: asking for one stops.
#include "compiler_core/stm8/libfun/TaLibfun.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace TaLibfun {

const Base& Push16(uint32_t) { FatalGeneralError("TaLibfun::Push16: not built yet"); }
const Base& Push24(uint32_t) { FatalGeneralError("TaLibfun::Push24: not built yet"); }
const Base& Push32(uint32_t) { FatalGeneralError("TaLibfun::Push32: not built yet"); }
const Base& Pop16(uint32_t) { FatalGeneralError("TaLibfun::Pop16: not built yet"); }
const Base& Pop24(uint32_t) { FatalGeneralError("TaLibfun::Pop24: not built yet"); }
const Base& Pop32(uint32_t) { FatalGeneralError("TaLibfun::Pop32: not built yet"); }

}  // namespace TaLibfun
