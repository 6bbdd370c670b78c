// Marks and the completeness check of the line tracer.
#include "compiler_core/output/cfi/ACfiLineTracer.h"

#include <algorithm>
#include <string>

#include "compiler_core/output/cfi/ACfiBlock.h"

// Tracks, for one set of frames and resources, which kind of initial rule each has been given. The
// constructor lists them as untouched, the Mark methods overwrite that state, and CheckComplete
// reports what is left. Entries are keyed by record address, so the records must stay in place
// while the tracer is in use. A mark on a record that was not listed is dropped.
ACfiLineTracer::ACfiLineTracer(const std::vector<ACfiCfaRecord*>& cfas,
                               const std::vector<ACfiResourceRecord*>& resources) {
  for (const ACfiCfaRecord* cfa : cfas) cfas_[cfa] = kUntouched;
  for (const ACfiResourceRecord* resource : resources) resources_[resource] = kUntouched;
}

void ACfiLineTracer::Set(const ACfiResourceRecord& resource, State state) {
  const auto found = resources_.find(&resource);
  if (found != resources_.end()) found->second = state;
}

ACfiLineTracer::State ACfiLineTracer::Of(const ACfiResourceRecord& resource) const {
  const auto found = resources_.find(&resource);
  // An unlisted resource reads as untouched, the same as a listed one without a rule.
  return found == resources_.end() ? kUntouched : found->second;
}

void ACfiLineTracer::MarkCfaDefined(const ACfiCfaRecord& cfa) {
  const auto found = cfas_.find(&cfa);
  if (found != cfas_.end()) found->second = kDefined;
}

// Only the whole is marked; its parts need marks of their own, which CheckComplete looks at.
void ACfiLineTracer::MarkConcat(const ACfiResourceRecord& resource) { Set(resource, kConcat); }

void ACfiLineTracer::MarkUndefined(const ACfiResourceRecord& resource) {
  Set(resource, kUndefined);
  ACfiForEachPart(resource, [this](ACfiResourceRecord& part) { Set(part, kUndefined); });
}

void ACfiLineTracer::MarkDefined(const ACfiResourceRecord& resource) {
  Set(resource, kDefined);
  // Undefined is still a state other than untouched, so the parts count as handled and
  // CheckComplete does not ask for rules for them.
  ACfiForEachPart(resource, [this](ACfiResourceRecord& part) { Set(part, kUndefined); });
}

void ACfiLineTracer::MarkCfaBase(const ACfiResourceRecord& resource) {
  Set(resource, kCfaBase);
  ACfiForEachPart(resource, [this](ACfiResourceRecord& part) { Set(part, kCfaBase); });
}

bool ACfiLineTracer::IsTouched(const ACfiResourceRecord& resource) const {
  bool touched = Of(resource) != kUntouched;
  ACfiForEachPart(resource, [&](ACfiResourceRecord& part) { touched = touched || Of(part) != kUntouched; });
  return touched;
}

namespace {

// The maps are ordered by record address, which can differ from run to run; sorting by name keeps
// the order of the errors steady.
template <typename Record>
std::vector<std::pair<const Record*, ACfiLineTracer::State>> ByName(
    const std::map<const Record*, ACfiLineTracer::State>& map) {
  std::vector<std::pair<const Record*, ACfiLineTracer::State>> sorted(map.begin(), map.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
  return sorted;
}

}  // namespace

bool ACfiLineTracer::CheckComplete(CfiDirectiveReport& report, bool checkResources) const {
  bool complete = true;
  // Failures are collected rather than returned at once, so one call reports all of them.
  auto fail = [&](const std::string& text) {
    report.Error(text);
    complete = false;
  };
  for (const auto& [cfa, state] : ByName(cfas_))
    if (state == kUntouched) fail("No initial setup for CFA " + cfa->name);
  const auto resources = ByName(resources_);
  // Without checkResources only this test is skipped; the concatenation test below still runs.
  if (checkResources)
    for (const auto& [resource, state] : resources)
      if (state == kUntouched) fail("No initial setup for resource " + resource->name);
  for (const auto& [resource, state] : resources) {
    if (state != kConcat) continue;
    bool anyValue = false;
    // One part that is defined or itself a concatenation is enough. Parts marked undefined and
    // defined pass, two undefined ones fail, and a part marked as a CFA base does not count as a
    // value.
    for (const ACfiResourceRecord* part : resource->parts) anyValue = anyValue || Of(*part) == kConcat || Of(*part) == kDefined;
    if (!anyValue) fail("The concatenated resource " + resource->name + " Have only undefined parts");
  }
  return complete;
}
