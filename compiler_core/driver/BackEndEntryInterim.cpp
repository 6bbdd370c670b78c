// Stand-in for the optimizer's entry until the optimizer lands.
#include "compiler_core/driver/BackEndEntry.h"

#include "compiler_core/diag/FatalGeneralError.h"

void BackEndEntry() { FatalGeneralError("BackEndEntry: not built yet"); }
