// Initial state of the line tracer.
#include "compiler_core/output/cfi/ACfiLineTracer.h"

ACfiLineTracer::ACfiLineTracer(const std::vector<std::string>& frames, const std::vector<std::string>& resources) {
  for (const std::string& name : frames) frames_[name] = kUnset;
  for (const std::string& name : resources) resources_[name] = kUnset;
}
