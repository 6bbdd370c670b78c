// The STM8 objects the target setup installs into the components: the back end, the target
// controls of the front end and the optimizer, and the switch-code generators.
#pragma once

#include <memory>

#include "compiler_core/stm8/backend/TBeBackend.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/TBeTargetControl.h"
#include "compiler_core/stm8/TGoTargetControl.h"

class TaIntrinsic;


// Registers the six STM8 switch-code generators with the code generator's registry.
void RegisterSwitchGenerators();
