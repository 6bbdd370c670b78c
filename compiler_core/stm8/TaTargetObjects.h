// The STM8 objects the target setup installs into the components: the back end, the target
// controls of the front end and the optimizer.
#pragma once

#include <memory>

#include "compiler_core/stm8/backend/TBeBackend.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/TBeTargetControl.h"
#include "compiler_core/stm8/TGoTargetControl.h"

class TaIntrinsic;

