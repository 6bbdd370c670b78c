// The connection to the output of the run.
#include "compiler_core/stm8/model/TaOutput.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

TaOutput* connected = nullptr;

}  // namespace

TaOutput* TaOutput::Connected() { return connected; }

TaOutput& TaOutput::Current() {
  if (!connected) FatalGeneralError("TaOutput: no output generator connected");
  return *connected;
}

void TaOutput::Connect(TaOutput* output) { connected = output; }
