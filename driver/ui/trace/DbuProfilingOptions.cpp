// Function profiling and the call-stack log through driver options. Both are read only
// after the main trace has filed every buffer it was given, so that what the target ran
// up to its stop is counted.
#include "driver/ui/trace/DbuProfilingOptions.h"

#include "driver/framework/DbuStringHelpers.h"
#include "driver/ui/logs/DbuCallStackLog.h"
#include "driver/ui/profiling/DbuProfilingLog.h"
#include "driver/ui/profiling/DbuProfilingManager.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceSetup.h"

#include <fstream>

namespace {

void WaitForTheTrace() {
  if (DbuTraceDataProvider2* provider = GetMainTraceProvider())
    provider->WaitUntilFiled();
}

// "FROM TO PATH".
int16_t WriteCallStacks(const std::string& value) {
  uint64_t from = 0;
  uint64_t to = 0;
  std::string path;
  if (!ParseNumbersAndPath(value, from, to, path))
    return -1;
  WaitForTheTrace();
  std::vector<std::vector<CallStackSpan>> levels;
  uint64_t lastTime = 0;
  DbuCallStackLog::Instance().GetCallStacks(from, to, levels, lastTime);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << FormatCallStacks(levels, lastTime);
  file.close();
  return file.fail() ? -1 : 0;
}

}  // namespace

std::optional<int16_t> SetProfilingOption(const std::string& name, const std::string& text) {
  DbuProfilingManager& manager = DbuProfilingManager::Instance();
  if (name == "profiling_enabled") {
    if (text != "0" && text != "1")
      return -1;
    return manager.SetProfilingEnabled(text == "1") == (text == "1") ? 0 : -1;
  }
  if (name == "profiling_source") {
    uint64_t source = 0;
    return ParseDecimal(text, source) && source <= INT32_MAX && manager.SetSource(static_cast<int32_t>(source)) ? 0 : -1;
  }
  if (name == "profiling_clear") {
    manager.ClearProfiling();
    return 0;
  }
  if (name == "profiling_log") {
    if (text.empty())
      return -1;
    WaitForTheTrace();
    return WriteProfilingLog(text) ? 0 : -1;
  }
  if (name == "call_stacks")
    return WriteCallStacks(text);
  return std::nullopt;
}
