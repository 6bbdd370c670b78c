// The runtime-library routines the probe can call by name: the expansions code emission asks
// for, found from the routine's assembler name.
#pragma once

#include "compiler_core/stm8/model/TaLibfunBase.h"

#include <string>

// Null for a name of no routine the compiler knows yet.
const TaLibfun::Base* TaRoutineNamed(const std::string& name);
