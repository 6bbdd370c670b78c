// The profiling manager's settings, and the loud stops where the profiler is needed.
#include "driver/ui/profiling/DbuProfilingManager.h"

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void ProfilerNotBuilt(const char* operation) {
  throw std::logic_error(std::string("DbuProfilingManager::") + operation + ": not built yet");
}

}  // namespace

DbuProfilingManager& DbuProfilingManager::Instance() {
  static DbuProfilingManager manager;
  return manager;
}

int16_t DbuProfilingManager::SwitchInstructionProfiling(bool) { ProfilerNotBuilt("SwitchInstructionProfiling"); }
uint8_t DbuProfilingManager::InstructionProfilingState() { ProfilerNotBuilt("InstructionProfilingState"); }
void DbuProfilingManager::Clear() { ProfilerNotBuilt("Clear"); }
int16_t DbuProfilingManager::Read(const TdLocation&, uint32_t, uint8_t*) { ProfilerNotBuilt("Read"); }
