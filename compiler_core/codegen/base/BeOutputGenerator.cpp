// The process-wide pointer to the connected output generator.
#include "compiler_core/codegen/base/BeOutputGenerator.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

OgOutput* connected = nullptr;

}  // namespace

void ConnectOutputGenerator(OgOutput* output) { connected = output; }

bool HasOutputGenerator() { return connected != nullptr; }

OgOutput& GetOutputGenerator() {
  if (!connected) FatalGeneralError("BeBackend - GetOutputGenerator - No Og connected yet");
  return *connected;
}
