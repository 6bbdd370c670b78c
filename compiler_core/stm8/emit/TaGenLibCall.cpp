// Library calls and jumps: the call kind of the function, the warning of a __ramfunc
// function that leaves RAM for the library, and the stack model after the routine.
#include "compiler_core/stm8/emit/TaGen.h"

#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/data/TaMessages.h"
#include "compiler_core/stm8/emit/TaGenSettings.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace TaGen {

TaInstr* LibCallOrJump(const TaLibfun::Base& expansion, const TaOp& data, bool jump, bool isVolatile, bool track,
                       bool record) {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  if (settings && settings->IsRamfunc()) ReportGroupMessage(kTaRamfuncLibraryCall, expansion.RoutineName(), "");
  const bool far = TaGenCallsAreFar();
  TaInstr* made = nullptr;
  if (jump) {
    if (!data.IsEmpty()) FatalGeneralError("Libjump with DC operand not handled.");
    if (track) FatalGeneralError("Libjump with stack tracking not handled.");
    made = far ? TaInstrFactory::P_LIBJUMPF(expansion, record) : TaInstrFactory::P_LIBJUMP(expansion, record);
  } else if (!data.IsEmpty()) {
    made = far ? TaInstrFactory::P_LIBCALLF(expansion, data, record) : TaInstrFactory::P_LIBCALL(expansion, data, record);
  } else {
    made = far ? TaInstrFactory::P_LIBCALLF(expansion, record) : TaInstrFactory::P_LIBCALL(expansion, record);
  }
  made->SetVolatile(isVolatile);
  if (track) {
    const int32_t delta = expansion.StackDelta();
    if (delta > 0) TaPopBytes(uint32_t(delta));
    if (delta < 0) TaPushBytes(uint32_t(-delta));
  }
  return made;
}

TaInstr* LibCall(const TaLibfun::Base& expansion) { return LibCallOrJump(expansion, {}, false, false, false, false); }

TaInstr* LibCall(const TaLibfun::Base& expansion, bool isVolatile, bool track) {
  return LibCallOrJump(expansion, {}, false, isVolatile, track, true);
}

TaInstr* LibCall(const TaLibfun::Base& expansion, const TaOp& data, bool isVolatile, bool track) {
  return LibCallOrJump(expansion, data, false, isVolatile, track, true);
}

}  // namespace TaGen
