// The capability variables, made at load.
#include "driver/ui/capabilities/DbuCapabilityVariables.h"

namespace {

FeatureExpander liveRead("$LIVE_READ_SUPPORTED$", true);
FeatureExpander liveMemory("$LIVE_MEMORY_SUPPORTED$", true);
FeatureExpander resetWhileExecuting("$RESET_WHILE_EXECUTING_SUPPORTED$", false);
// No driver here samples data, so nothing sets it.
FeatureExpander dataSample("$DATA_SAMPLE_SUPPORTED$", false);

}  // namespace

bool FeatureExpander::Expand(std::string& text) {
  if (text != name_)
    return false;
  text = value_ ? "TRUE" : "FALSE";
  return true;
}

void SetLiveReadSupported(bool on) { liveRead.Set(on); }
void SetLiveMemorySupported(bool on) { liveMemory.Set(on); }
void SetResetWhileExecutingSupported(bool on) { resetWhileExecuting.Set(on); }
