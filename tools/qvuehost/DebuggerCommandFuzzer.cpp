// libFuzzer entry for the command-line debugger's input: each input is a command script,
// run against the simulator driver on a fixed program (symbols and line tables included),
// with runs bounded by a cycle limit, as `qvuehost --driver qvuesim -x SCRIPT` runs it.
#include "tools/qvuehost/Debugger.h"
#include "tools/qvuehost/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HostOptions options;
  options.driver = "qvuesim";
  options.program = FUZZ_PROGRAM_ELF;
  options.debugger.on = true;
  options.debugger.script = WriteFuzzInput(data, size);
  options.debugger.maxCycles = 200000;
  options.debugger.sp = 0x17FF;
  RunDebugger(options);
  return 0;
}
