// libFuzzer entry for the command-line debugger's input: each input is a script of command
// lines, run in the fuzzers' one debugger session.
#include "tests/tools/qvuehost/FuzzedSession.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DebuggerSession& session = FuzzedSession();
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(script, line);)
    if (!session.Command(line)) break;
  return 0;
}
