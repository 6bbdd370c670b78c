// Coverage and profiling commands and counters.
#include "platform/vendordebug/VdProfiler.h"

#include <cstdlib>

namespace vendordebug {

namespace {

bool ProfilerNumber(const std::string& text, uint64_t& value) {
  // strtoull would accept a minus sign and wrap the number, so it is refused first. Base 0 below
  // allows decimal, 0x and octal forms.
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  value = std::strtoull(text.c_str(), &end, 0);
  return *end == 0;
}

bool ProfilerSwitch(const std::vector<std::string>& words) {
  return words.size() == 2 && (words[1] == "on" || words[1] == "off");
}

}  // namespace

bool VdProfiler::Covered(uint64_t address, bool data) const {
  // Both ends belong to the range. Code and data ranges are kept apart, so a data access inside a
  // code range is not counted. Overlapping ranges still count an event once.
  for (const Range& range : ranges_)
    if (range.data == data && range.first <= address && address <= range.last) return true;
  return false;
}

void VdProfiler::Executed(uint32_t pc, uint64_t cycles) {
  if (!Collecting() || !Covered(pc, false)) return;
  // The whole instruction is booked on its first address: one at 0x8000 that takes 2 cycles adds 2
  // there and nothing at 0x8001. The entry is created, zeroed, on first use.
  Counters& counters = counters_[pc];
  counters.time += cycles;
  ++counters.occurrences;
  counters.executed = true;
}

void VdProfiler::Accessed(uint64_t address, uint32_t bytes, bool read) {
  if (!Collecting()) return;
  // Each byte counts by itself. A 2-byte read at 0x10 with a data range ending at 0x10 adds one
  // occurrence at 0x10 and none at 0x11.
  for (uint64_t at = address; at < address + bytes; ++at) {
    if (!Covered(at, true)) continue;
    Counters& counters = counters_[at];
    ++counters.occurrences;
    (read ? counters.read : counters.written) = true;
  }
}

bool VdProfiler::CoverProfile(const std::vector<std::string>& words, std::string& error) {
  const std::string verb = words.empty() ? std::string() : words[0];
  if (verb == "set" && ProfilerSwitch(words)) {
    on_ = words[1] == "on";
    // Switching off also stops, so switching on again needs a new "start" before anything counts.
    // Ranges and counters stay until "reset".
    if (!on_) started_ = false;
    return true;
  }
  if (verb == "select_memory_interface" && words.size() == 2 && (words[1] == "program" || words[1] == "data"))
    return true;
  if ((verb == "reset" || verb == "start" || verb == "stop") && words.size() == 1) {
    // "reset" works even while the unit is off and leaves started_ alone, so a started unit stays
    // started but has no ranges to count in.
    if (verb == "reset") {
      ranges_.clear();
      counters_.clear();
    } else if (!on_) {
      error = "cover_profile is off";
      return false;
    } else {
      started_ = verb == "start";
    }
    return true;
  }
  error = "cover_profile: unknown request";
  return false;
}

bool VdProfiler::Query(const std::vector<std::string>& words, std::size_t at, uint64_t& first, uint64_t& last,
                       std::string& error) const {
  // `at` is the position of "-range". Only the least number of words is checked here; callers
  // check the exact number, because some requests have a word after the range.
  if (words.size() < at + 3 || words[at] != "-range" || !ProfilerNumber(words[at + 1], first) ||
      !ProfilerNumber(words[at + 2], last) || first > last) {
    error = "expected -range FIRST LAST";
    return false;
  }
  return true;
}

bool VdProfiler::Profile(const std::vector<std::string>& words, std::vector<std::string>& answer, std::string& error) {
  const std::string verb = words.empty() ? std::string() : words[0];
  uint64_t first = 0, last = 0;
  if (verb == "configure_occurrence_profiling") {
    if (!Query(words, 1, first, last, error)) return false;
    if (words.size() != 5 || (words[4] != "code" && words[4] != "data")) {
      error = "expected code or data after the range";
      return false;
    }
    ranges_.push_back({first, last, words[4] == "data"});
    return true;
  }
  if (verb == "get_time" || verb == "get_occurrence") {
    if (!Query(words, 1, first, last, error) || words.size() != 4) return false;
    uint64_t sum = 0;
    // Only addresses with counters are visited, both ends included. With times of 2 at 0x8000 and
    // 3 at 0x8004, asking for 0x8000 to 0x8003 gives 2.
    for (auto it = counters_.lower_bound(first); it != counters_.end() && it->first <= last; ++it)
      sum += verb == "get_time" ? it->second.time : it->second.occurrences;
    answer.push_back(std::to_string(sum));
    return true;
  }
  // These requests are accepted with exactly one argument and change no state here; the counters
  // do not depend on them.
  const bool setting = verb == "configure_time_profiling" || verb == "configure_data_occurrence_profiling" ||
                       verb == "set_timebase" || verb.rfind("stop_after_", 0) == 0;
  if (setting && words.size() == 2) return true;
  error = "profile: unknown request";
  return false;
}

bool VdProfiler::Command(const std::string& group, const std::vector<std::string>& words,
                         std::vector<std::string>& answer, std::string& error) {
  if (group == "cover_profile") return CoverProfile(words, error);
  if (group == "profile") return Profile(words, answer, error);
  uint64_t first = 0, last = 0;
  if (words.empty() || words[0] != "get_access" || !Query(words, 1, first, last, error) || words.size() != 4) {
    // Query may already have given a more exact reason, which is kept. This relies on `error`
    // being empty on entry.
    if (error.empty()) error = "cover: expected get_access -range FIRST LAST";
    return false;
  }
  std::string letters;
  bool read = false, written = false, executed = false;
  // The kinds are merged over the whole range: one address read and another executed give "rx". A
  // range without any counted access answers "-".
  for (auto it = counters_.lower_bound(first); it != counters_.end() && it->first <= last; ++it) {
    read |= it->second.read;
    written |= it->second.written;
    executed |= it->second.executed;
  }
  if (read) letters += 'r';
  if (written) letters += 'w';
  if (executed) letters += 'x';
  answer.push_back(letters.empty() ? "-" : letters);
  return true;
}

}  // namespace vendordebug
