// Watchpoints: the driver's data breaks on each byte of an object, for writes (watch),
// reads (rwatch) or both (awatch). The driver reports a data break after the accessing
// instruction without saying which break it was; the debugger tells by the watched bytes.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/kernel/Kernel.h"
#include "tools/qvuehost/HostExpression.h"

namespace qvuehost {

namespace {

constexpr int32_t kReadAccess = 1;
constexpr int32_t kWriteAccess = 2;
// A watch takes a break per byte; larger objects are watched by a member or an element.
constexpr uint64_t kLargestWatch = 16;

}  // namespace

void Debugger::SetWatch(const std::string& command, const std::string& expression) {
  const int32_t access = command == "watch" ? kWriteAccess : command == "rwatch" ? kReadAccess : 3;
  uint64_t address = 0, size = 0;
  if (std::string error; !Evaluator().object(expression, address, size, error)) return Refuse(command + ": " + error);
  // The debug information's type shows the values; the kernel's symbols give numbers.
  int32_t type = -1;
  HostValue value;
  if (std::string error; EvaluateExpression(expression, Values(), Selected(), value, error) == ExpressionResult::Value)
    type = value.type;
  if (size == 0 || size > kLargestWatch)
    return Refuse(command + ": an object of " + std::to_string(size) + " bytes cannot be watched (at most " +
                  std::to_string(kLargestWatch) + ")");
  HostBreakpoint& watch = breaks_.Add(command + " " + expression, false);
  watch.access = access;
  watch.type = type;
  watch.watched.resize(size);
  Read(kMemoryZone, address, watch.watched.data(), static_cast<int32_t>(size));
  for (uint64_t i = 0; i < size; ++i)
    for (int32_t kind : {kReadAccess, kWriteAccess})
      if (access & kind) {
        watch.places.emplace_back(0, DkKernelLocation{kMemoryZone, 0, address + i});
        watch.accessKinds.push_back(kind);
      }
  if (!Arm(watch)) {
    breaks_.Remove(watch.number);
    return;
  }
  Out((access == kWriteAccess  ? "watchpoint "
       : access == kReadAccess ? "read watchpoint "
                               : "access watchpoint ") +
      std::to_string(watch.number) + ": " + expression);
}

HostBreakpoint* Debugger::TriggeredWatch() {
  // By preference the watches whose object changed, then those that read, then those that
  // write: a write of the value an object had triggers its watch but changes nothing.
  // Watches that fit equally well are all shown, the first counting the stop.
  struct Candidate {
    HostBreakpoint* watch;
    std::vector<uint8_t> now;
  };
  std::vector<Candidate> best;
  int rank = 0;
  for (HostBreakpoint& watch : breaks_.All()) {
    if (!watch.enabled || !watch.access) continue;
    std::vector<uint8_t> bytes(watch.watched.size());
    Read(kMemoryZone, watch.places.front().second.address, bytes.data(), static_cast<int32_t>(bytes.size()));
    const int fit = bytes != watch.watched ? 3 : watch.access != kWriteAccess ? 2 : 1;
    if (fit > rank) {
      best.clear();
      rank = fit;
    }
    if (fit == rank) best.push_back({&watch, std::move(bytes)});
  }
  if (best.empty()) return nullptr;
  const ValueReader values = Values();
  watchReport_.clear();
  for (Candidate& candidate : best) {
    HostBreakpoint& watch = *candidate.watch;
    auto shown = [&](const std::vector<uint8_t>& bytes) {
      if (watch.type >= 0) return values.Format(HostValue{watch.type, bytes, std::nullopt});
      uint64_t number = 0;
      for (uint8_t byte : bytes) number = number << 8 | byte;
      return std::to_string(number);
    };
    const std::string prefix =
        best.size() > 1 ? "watchpoint " + std::to_string(watch.number) + " (" + watch.where + "): " : "";
    if (watch.access == kWriteAccess || candidate.now != watch.watched) {
      watchReport_.push_back(prefix + "Old value = " + shown(watch.watched));
      watchReport_.push_back(prefix + "New value = " + shown(candidate.now));
    } else {
      watchReport_.push_back(prefix + "Value = " + shown(candidate.now));
    }
    watch.watched = candidate.now;
  }
  lastWatch_ = best.front().watch->number;
  return best.front().watch;
}

}  // namespace qvuehost
