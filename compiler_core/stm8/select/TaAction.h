// Code-emission operations the STM8 rule routines share.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"

namespace TaAction {

// Nothing when both are the same register; else one transfer pseudo instruction, its variant by
// the speed goal and the far code or data model.
void Transfer(const TaOp& destination, const TaOp& source);

}  // namespace TaAction
