// "coverage": the driver's code-coverage channel through its data-channel entries, as the
// IDE's coverage view uses it: switched on and off, read over the program's code as
// executed ranges, and its session saved and restored through the file dialog, which the
// command answers.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

namespace qvuehost {

namespace {

// Flags read from the driver at a time.
constexpr uint64_t kReadChunk = 4096;

}  // namespace

void Debugger::Coverage(const std::string& rest) {
  const std::vector<std::string> args = Words(rest);
  const int32_t channel = entries_.DriverMetaGetChannel("zrn_code_coverage");
  if (channel == 0) {
    Refuse("coverage: the driver has no code coverage");
    return;
  }
  if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
    if (const int16_t result = entries_.DriverMetaEnable(channel, args[0] == "on" ? 1 : 0); result != 0)
      Refuse("coverage: DriverMetaEnable answered " + std::to_string(result));
    return;
  }
  if (args.size() == 2 && (args[0] == "save" || args[0] == "restore")) {
    const bool save = args[0] == "save";
    int16_t result = 0;
    if (!WithFileAnswer(args[1], [&] {
          result = save ? entries_.DriverMetaSaveSession(channel) : entries_.DriverMetaRestoreSession(channel);
        }))
      Refuse("coverage " + args[0] + ": the driver asked for no file");
    else if (result != 0)
      Refuse("coverage " + args[0] + ": " + (save ? "DriverMetaSaveSession" : "DriverMetaRestoreSession") +
             " answered " + std::to_string(result));
    return;
  }
  if (!args.empty()) {
    Refuse("coverage: on|off, save FILE, restore FILE, or nothing for the executed ranges");
    return;
  }
  if (entries_.DriverMetaIsEnabled(channel) == 0) {
    Out("coverage: off");
    return;
  }
  // One executed flag per byte of the program's code; runs across the blocks are joined.
  std::vector<std::pair<uint64_t, uint64_t>> ranges;
  std::vector<uint8_t> flags(kReadChunk);
  for (const auto& range : platform::kernel::TheKernel().MemoryRanges()) {
    if (range.kind != kCodeRangeKind)
      continue;
    for (uint64_t at = range.first.address; at <= range.last.address; at += kReadChunk) {
      const uint64_t count = std::min(kReadChunk, range.last.address - at + 1);
      const DkKernelLocation location{range.first.zone, 0, at};
      if (const int16_t result =
              entries_.DriverMetaRead(channel, &location, static_cast<int32_t>(count), flags.data());
          result != 0) {
        Refuse("coverage: DriverMetaRead answered " + std::to_string(result));
        return;
      }
      for (uint64_t i = 0; i < count; ++i) {
        if (flags[i] == 0)
          continue;
        if (!ranges.empty() && ranges.back().second + 1 == at + i)
          ranges.back().second = at + i;
        else
          ranges.push_back({at + i, at + i});
      }
    }
  }
  if (ranges.empty())
    Out("coverage: none");
  for (const auto& [first, last] : ranges)
    Out("coverage: " + Hex(first, 6) + "-" + Hex(last, 6));
}

}  // namespace qvuehost
