// The command interpreter: the line is split into words and handed to the facility its
// first word names.
#include "platform/vendordebug/VdCommands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace vendordebug {

namespace {

bool CommandNumber(const std::string& text, uint64_t& value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  value = std::strtoull(text.c_str(), &end, 0);
  return *end == 0;
}

VdCommandResult Refused(std::string error) {
  VdCommandResult result;
  result.ok = false;
  result.error = std::move(error);
  return result;
}

VdCommandResult IcdBreak(VdTarget& target, const std::vector<std::string>& words) {
  uint64_t value = 0;
  if (words.size() != 5 || words[1] != "-set" || !CommandNumber(words[3], value) || words[4] != "0")
    return Refused("icdbreak: expected -set CR|BK1|BK2 VALUE 0");
  VdComparator& comparator = target.Comparator();
  if (words[2] == "CR") {
    if (value != 0 && target.HardwareBreakpoints() != 0)
      return Refused("icdbreak: the comparators are in use by hardware breakpoints");
    if (!comparator.SetControl(static_cast<uint32_t>(value))) return Refused("icdbreak: no condition has CR " + words[3]);
  } else if (words[2] == "BK1") {
    comparator.SetBk1(value);
  } else if (words[2] == "BK2") {
    comparator.SetBk2(value);
  } else {
    return Refused("icdbreak: no register " + words[2]);
  }
  return {};
}

VdCommandResult TraceCommand(VdTarget& target, const std::vector<std::string>& words) {
  VdTraceRing& trace = target.Trace();
  VdCommandResult result;
  if (words.size() == 3 && words[1] == "set" && (words[2] == "on" || words[2] == "off")) {
    trace.SetRecording(words[2] == "on");
    return result;
  }
  if (words.size() == 4 && words[1] == "set" && words[2] == "display_mode") {
    std::string name = words[3].rfind("no_", 0) == 0 ? words[3].substr(3) : words[3];
    for (const char* mode : gdi::kTraceDisplayModes)
      if (name == mode) return result;
    return Refused("trace: no display mode " + name);
  }
  if (words.size() == 3 && words[1] == "get" && words[2] == "status") {
    result.lines.push_back(std::to_string(trace.Held()) + " records in all");
    // Records keep their numbers until the ring is full, so the newest one's number is
    // where the next fetch ends.
    result.lines.push_back(std::to_string(trace.Held()) + " new records");
    return result;
  }
  uint64_t count = 0, from = 0;
  if (words.size() == 5 && words[1] == "display" && CommandNumber(words[2], count) && words[3] == "-from" &&
      CommandNumber(words[4], from)) {
    // A row: a blank, the record number, the PC, eleven event fields (the instruction's
    // event, the interrupt, three of the address's text, the read and the write), two
    // blanks, the time and the five fields of the other events.
    VdTraceRecord record;
    for (uint64_t number = from; number < from + count && trace.Get(number, record); ++number) {
      char head[64];
      std::snprintf(head, sizeof head, " %llu\t0x%06X\tDecoding start\t\t", static_cast<unsigned long long>(number),
                    record.pc);
      char tail[64];
      std::snprintf(tail, sizeof tail, "\t\t\t\t\t\t\t  %llu\t\t\t\t\t",
                    static_cast<unsigned long long>(TraceTime(record.cycles)));
      result.addressRows.push_back({result.lines.size(), std::strlen(head), record.pc});
      result.lines.push_back(std::string(head) + tail);
    }
    return result;
  }
  return Refused("trace: expected set on|off, set display_mode [no_]NAME, get status or display N -from K");
}

VdCommandResult Dispatch(VdTarget& target, const std::vector<std::string>& words) {
  const std::string& group = words[0];
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  VdCommandResult result;
  if (group == "mcuoption") {
    result.ok = target.Options().Command(rest, result.lines, result.error);
    return result;
  }
  if (group == "icdbreak") {
    if (target.Emulator()) return Refused("icdbreak: the emulator has no on-chip comparators to set");
    return IcdBreak(target, words);
  }
  const bool profiling = group == "cover_profile" || group == "profile" || group == "cover";
  if ((group == "trace" || profiling) && !target.Emulator()) return Refused(group + ": only the emulator has it");
  if (group == "trace") return TraceCommand(target, words);
  if (profiling) {
    result.ok = target.Profiler().Command(group, rest, result.lines, result.error);
    return result;
  }
  return Refused("unknown command " + group);
}

}  // namespace

VdCommandResult RunCommand(VdTarget& target, const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return Refused("a command is one line");
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.empty()) return Refused("empty command");
  return target.Exclusive([&] { return Dispatch(target, words); });
}

}  // namespace vendordebug
