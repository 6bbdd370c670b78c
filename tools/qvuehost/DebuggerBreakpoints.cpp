// The debugger's breakpoint commands: numbered breakpoints set, armed in the driver and
// taken away again, their conditions, and a run to a location.
#include "tools/qvuehost/HostDebugger.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

namespace qvuehost {

namespace {

// "*EXPRESSION" is the code address the expression gives; anything else a location the
// kernel resolves (a function, FILE:LINE, an address).
bool ResolvePlaces(const std::string& where, std::vector<DkKernelLocation>& places, std::string& error) {
  // Without the star the kernel may answer with several places, and each distinct one becomes a
  // place of the breakpoint.
  if (!where.starts_with("*")) {
    if (!ResolveCodeInKernel(where, places, error))
      return false;
    // A line table may give one address several rows (columns of one line): one place each.
    std::vector<DkKernelLocation> distinct;
    // Zone and address together make a place: three rows at 0x100 in one zone leave one entry, so
    // the driver is not asked to set the same break three times. The first row seen is the one
    // kept.
    for (const DkKernelLocation& place : places)
      if (std::none_of(distinct.begin(), distinct.end(), [&](const DkKernelLocation& seen) {
            return seen.zone == place.zone && seen.address == place.address;
          }))
        distinct.push_back(place);
    places = std::move(distinct);
    return true;
  }
  int64_t address = 0;
  if (!EvaluateNumber(where.substr(1), address, error))
    return false;
  // The value is cut to 24 bits, so 0x1000010 becomes 0x000010 and -1 becomes 0xFFFFFF.
  places = {{kMemoryZone, 0, static_cast<uint64_t>(address) & 0xFFFFFF}};
  return true;
}

}  // namespace

bool Debugger::SetBreak(const std::string& where, bool temporary) {
  std::vector<DkKernelLocation> places;
  std::string error;
  if (!ResolvePlaces(where, places, error)) {
    Error("break: " + error);
    failed_ = true;
    return false;
  }
  HostBreakpoint& breakpoint = breaks_.Add(where, temporary);
  // Handle 0 means the place is not set in the driver; Arm fills it in and Disarm skips it.
  for (const DkKernelLocation& place : places)
    breakpoint.places.emplace_back(0, place);
  // A breakpoint the driver refuses is taken off the list again, so its number cannot be used by
  // later commands.
  if (!Arm(breakpoint)) {
    breaks_.Remove(breakpoint.number);
    return false;
  }
  for (const auto& [handle, place] : breakpoint.places)
    Out("breakpoint " + std::to_string(breakpoint.number) + " at " + PlaceInKernel(place));
  return true;
}

// Arms all places or none: each gets its own driver break, and the first refusal undoes those
// before it. Expects the handles to be 0, since it overwrites them.
bool Debugger::Arm(HostBreakpoint& breakpoint) {
  for (std::size_t i = 0; i < breakpoint.places.size(); ++i) {
    // Bound by reference, so the driver's handle lands in the breakpoint itself, where Disarm
    // finds it.
    auto& [handle, place] = breakpoint.places[i];
    DkLowLevelBreakRequest request{};
    request.location = place;
    // The access kinds may be fewer than the places; a place without one gets kind 0.
    request.accessKind = i < breakpoint.accessKinds.size() ? breakpoint.accessKinds[i] : 0;
    request.text = breakpoint.where.c_str();
    if (!Check("DriverSetLowLevelBreak", entries_.DriverSetLowLevelBreak(&request, &handle))) {
      Disarm(breakpoint);
      return false;
    }
  }
  breakpoint.enabled = true;
  return true;
}

// Clears the driver's breaks but keeps the places, so that "enable" can arm them again without
// resolving the location. Zeroed handles make a second call do nothing in the driver.
void Debugger::Disarm(HostBreakpoint& breakpoint) {
  for (auto& [handle, place] : breakpoint.places) {
    if (handle)
      entries_.DriverClearLowLevelBreak(handle);
    handle = 0;
  }
  breakpoint.enabled = false;
}

void Debugger::ForBreakpoints(const std::string& command, const std::string& rest) {
  std::vector<int> numbers;
  std::istringstream words(rest);
  for (std::string word; words >> word;) {
    int number = 0;
    auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be a number in the list: "3a" parses as 3 but stops before its end. All
    // words are checked before the first is acted on, so "disable 1 x" leaves breakpoint 1 alone.
    if (problem != std::errc() || end != word.data() + word.size() || !breaks_.Find(number)) {
      Error(command + ": no breakpoint '" + word + "'");
      failed_ = true;
      return;
    }
    numbers.push_back(number);
  }
  // No numbers means every breakpoint. They are copied first because "delete" changes the list
  // during the loop below.
  if (numbers.empty())
    for (const HostBreakpoint& breakpoint : breaks_.All())
      numbers.push_back(breakpoint.number);
  for (int number : numbers) {
    HostBreakpoint& breakpoint = *breaks_.Find(number);
    if (command == "enable") {
      // An enabled breakpoint is passed over, as arming it again would lose the handles it holds.
      if (!breakpoint.enabled && !Arm(breakpoint))
        return;
      continue;
    }
    Disarm(breakpoint);
    if (command == "delete")
      breaks_.Remove(number);
  }
}

bool Debugger::StopsHere() {
  HostBreakpoint* breakpoint = breaks_.At(Pc());
  if (!breakpoint)
    breakpoint = TriggeredWatch();
  if (!breakpoint)
    return true;
  // Starts at 1 so that a breakpoint without a condition, or one whose condition cannot be
  // evaluated, stops the run.
  int64_t value = 1;
  std::string error;
  if (!breakpoint->condition.empty() && !Evaluator().number(breakpoint->condition, value, error))
    Refuse("condition of breakpoint " + std::to_string(breakpoint->number) + ": " + error);
  // A false condition leaves before the hit is counted, and a temporary breakpoint stays for a
  // later arrival.
  if (value == 0)
    return false;
  ++breakpoint->hits;
  if (breakpoint->temporary) {
    Disarm(*breakpoint);
    breaks_.Remove(breakpoint->number);
  }
  return true;
}

void Debugger::SetCondition(const std::string& rest) {
  std::istringstream words(rest);
  std::string number;
  words >> number;
  std::string condition;
  // Takes the rest of the line with its inner spaces; nothing after the number leaves it empty,
  // which removes the condition.
  std::getline(words >> std::ws, condition);
  int n = 0;
  auto [end, problem] = std::from_chars(number.data(), number.data() + number.size(), n);
  HostBreakpoint* breakpoint = problem == std::errc() && end == number.data() + number.size() ? breaks_.Find(n) : nullptr;
  if (!breakpoint)
    return Refuse("condition: no breakpoint '" + number + "'");
  int64_t value = 0;
  // A trial evaluation whose value is dropped: an expression that fails now is refused and the old
  // condition stays.
  if (std::string error; !condition.empty() && !Evaluator().number(condition, value, error))
    return Refuse("condition: " + error);
  breakpoint->condition = condition;
}

Stop Debugger::RunTo(const std::string& where) {
  std::vector<DkKernelLocation> places;
  if (std::string error; !ResolvePlaces(where, places, error)) {
    Refuse("until: " + error);
    return Stop::Steps;
  }
  // These breaks are kept out of the numbered list, so the run leaves nothing for the user to
  // delete.
  std::vector<intptr_t> handles;
  for (const DkKernelLocation& place : places) {
    DkLowLevelBreakRequest request{};
    request.location = place;
    request.text = "until";
    if (intptr_t handle = 0; Check("DriverSetLowLevelBreak", entries_.DriverSetLowLevelBreak(&request, &handle)))
      handles.push_back(handle);
  }
  // Runs only when every place was set; otherwise the target stays put and the breaks that were
  // set are still cleared below.
  Stop stop = handles.size() == places.size() ? Continue(UINT64_MAX) : Stop::Steps;
  for (intptr_t handle : handles)
    entries_.DriverClearLowLevelBreak(handle);
  // Arriving at the place is where the run ends, not a breakpoint of the user's.
  const uint32_t pc = Pc();
  // A breakpoint of the user's at the same address keeps the stop reported as Breakpoint.
  if (stop == Stop::Breakpoint && !breaks_.At(pc) &&
      std::any_of(places.begin(), places.end(), [pc](const DkKernelLocation& p) { return p.address == pc; }))
    stop = Stop::Steps;
  return stop;
}

}  // namespace qvuehost
