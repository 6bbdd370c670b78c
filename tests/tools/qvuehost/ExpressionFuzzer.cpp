// libFuzzer entry for the debugger's expression reader: each input is one expression,
// compiled and evaluated by the kernel as `print` has it done (the program's symbols and
// types, target memory read through the simulator driver) and its value formatted.
#include "tests/tools/qvuehost/FuzzedSession.h"
#include "tools/qvuehost/HostInspection.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedSession();
  EvaluateInKernel(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
