// Runs a fixed tree of phase timers so that the trace the environment asks for can be
// checked from outside (the tracing switches are read once per process):
//   Compilation { Setup {} Codegen { 10 x collected "Function Codegeneration" } }
// With the argument "time" it prints the calendar clock instead.
#include "compiler_core/util/GePhaseTimer.h"
#include "compiler_core/util/GeTime.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "time") == 0) {
    int64_t stored = 0;
    int64_t now = GeTime(&stored);
    std::cout << now << ' ' << (stored == now) << ' ' << GeUseFakeTime() << '\n';
    return 0;
  }
  GePhaseTimer compilation("Compilation");
  { GePhaseTimer setup("Setup"); }
  {
    GePhaseTimer codegen("Codegen");
    for (int i = 0; i < 10; ++i) {
      GePhaseTimer function("Function Codegeneration", true);
      GePhaseTimer inner("Inner");  // collected with its parent
    }
    // Time of its own, beyond its children's, gives the parent an extra line.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}
