// Register transfers through the pseudo instructions that expand once the registers are known.
#include "compiler_core/stm8/select/TaAction.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"

namespace TaAction {

void Transfer(const TaOp& destination, const TaOp& source) {
  if (destination == source) return;
  const TaTargetSettings* function = TaTargetSettings::Instance();
  const bool speed = function && function->IsCompiledForSpeed();
  const bool far = TaIsFarCodeModel() || TaIsLargeDataModel();
  if (speed)
    far ? TaInstrFactory::P_TFRF_SPEED(destination, source) : TaInstrFactory::P_TFR_SPEED(destination, source);
  else
    far ? TaInstrFactory::P_TFRF(destination, source) : TaInstrFactory::P_TFR(destination, source);
}

}  // namespace TaAction
