// Stand-in for the back end's "Tt" message handler until the context tracker lands.
#include "compiler_core/stm8/data/TtError.h"

#include "compiler_core/util/FatalGeneralError.h"

TtMessageHandlerCore& TtError() { FatalGeneralError("TtError: not built yet"); }
