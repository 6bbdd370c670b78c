// The front end as the compile run sees it: its entry, the slot for the back-end callback,
// the no-code-generation flag and the slot that holds the "Parser" phase timer (which the
// front end discards just before it calls the back end).
#pragma once

#include "compiler_core/util/GePhaseTimer.h"

#include <memory>

// The ABI check, the front end's initialisation, the translation unit, the wrap-up, then the
// back end through the callback unless code generation is off.
void check_abi_and_run_front_end();

extern void (*FrontEndBackEndCallback)();
extern bool FrontEndNoCodeGeneration;
extern std::unique_ptr<GePhaseTimer> FrontEndPhaseTimerSlot;
