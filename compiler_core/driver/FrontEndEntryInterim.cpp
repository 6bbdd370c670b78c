// Stand-in for the front end's entry until the front end lands: the run stops here with an
// internal error that names what is missing.
#include "compiler_core/driver/FrontEndEntry.h"

#include "compiler_core/diag/FatalGeneralError.h"

void (*FrontEndBackEndCallback)() = nullptr;
bool FrontEndNoCodeGeneration = false;
std::unique_ptr<GePhaseTimer> FrontEndPhaseTimerSlot;

void check_abi_and_run_front_end() { FatalGeneralError("check_abi_and_run_front_end: not built yet"); }
