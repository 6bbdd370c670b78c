// The simulator's system macros, offered to the host's macro language.
#pragma once

#include "driver/framework/DkMacros.h"

const DkMacroRow* SimulatorMacroTable();
