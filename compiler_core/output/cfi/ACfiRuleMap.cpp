// The walk over a resource's parts and the rule map of blocks.
#include "compiler_core/output/cfi/ACfiBlock.h"

#include <algorithm>

#include "compiler_core/util/FatalGeneralError.h"

// Walks the part tree of a resource and records which kind of rule each parted resource and its
// parts have. ACfiRuleMap gets its entries on construction, the Mark methods change their kinds as
// rules are read, and Check reports wholes whose kind conflicts with those of their parts. The
// walk visits a part before that part's own parts and leaves out the starting resource: for A made
// of B and C, with B made of D and E, the order is B, D, E, C.
void ACfiForEachPart(const ACfiResourceRecord& resource, const std::function<void(ACfiResourceRecord&)>& visit) {
  // Parts are smaller than their whole, so the chain is as deep as a size is wide: walk it
  // without recursion all the same.
  std::vector<std::pair<const ACfiResourceRecord*, std::size_t>> stack{{&resource, 0}};
  while (!stack.empty()) {
    auto& [whole, next] = stack.back();
    if (next == whole->parts.size()) {
      stack.pop_back();
      continue;
    }
    // The index advances before push_back, which may reallocate the stack and leave `whole` and
    // `next` dangling.
    ACfiResourceRecord* part = whole->parts[next++];
    visit(*part);
    stack.push_back({part, 0});
  }
}

ACfiRuleMap::ACfiRuleMap(const std::vector<ACfiResourceRecord*>& resources) {
  auto enter = [this](const ACfiResourceRecord* resource) {
    // A part can be reached both as a part and as a whole with parts of its own; the test gives it
    // one entry.
    if (!KindOf(*resource)) entries_.push_back({resource, kUndefined});
  };
  for (const ACfiResourceRecord* resource : resources) {
    if (resource->parts.empty()) continue;
    enter(resource);
    for (const ACfiResourceRecord* part : resource->parts) enter(part);
  }
}

// Records are matched by address, not by name; entries the base lacks keep their kind.
void ACfiRuleMap::TakeKinds(const ACfiRuleMap& base) {
  for (const auto& [resource, kind] : base.entries_)
    if (std::int32_t* own = KindOf(*resource)) *own = kind;
}

// The pointer leads into entries_, so it holds only while no entry is added; the Mark methods add
// none.
std::int32_t* ACfiRuleMap::KindOf(const ACfiResourceRecord& resource) {
  for (auto& entry : entries_)
    if (entry.first == &resource) return &entry.second;
  return nullptr;
}

// A resource without an entry counts as undefined, which is what Check sees for it.
std::int32_t ACfiRuleMap::KindOf(const ACfiResourceRecord& resource) const {
  for (const auto& entry : entries_)
    if (entry.first == &resource) return entry.second;
  return kUndefined;
}

// Clears the whole tree below the resource, since parts of parts may hold rules too.
void ACfiRuleMap::MarkUndefined(const ACfiResourceRecord& resource) {
  std::int32_t* kind = KindOf(resource);
  if (!kind) return;
  *kind = kUndefined;
  // Parts outside the map are left alone, and so are theirs.
  std::vector<const ACfiResourceRecord*> pending(resource.parts.rbegin(), resource.parts.rend());
  while (!pending.empty()) {
    const ACfiResourceRecord* part = pending.back();
    pending.pop_back();
    std::int32_t* partKind = KindOf(*part);
    if (!partKind) continue;
    *partKind = kUndefined;
    pending.insert(pending.end(), part->parts.rbegin(), part->parts.rend());
  }
}

void ACfiRuleMap::MarkDefined(const ACfiResourceRecord& resource) {
  std::int32_t* kind = KindOf(resource);
  if (!kind) return;
  // A value for the whole replaces the rules of its parts, so these are cleared first; otherwise
  // Check would report them.
  for (const ACfiResourceRecord* part : resource.parts) MarkUndefined(*part);
  *kind = kValue;
}

// The parts keep their kinds, because concat relies on them: Check wants at least one that is not
// undefined.
void ACfiRuleMap::MarkConcat(const ACfiResourceRecord& resource) {
  if (std::int32_t* kind = KindOf(resource)) *kind = kConcat;
}

bool ACfiRuleMap::Check(ACfiOutput& out, const std::string& suffix) const {
  // Reported in name order, the same on every run.
  std::vector<std::pair<const ACfiResourceRecord*, std::int32_t>> sorted = entries_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first->name < b.first->name; });
  bool good = true;
  for (const auto& [resource, kind] : sorted) {
    if (resource->parts.empty()) continue;
    switch (kind) {
      case kUndefined:
      case kValue: {
        std::string names;
        // Collects the offending parts for the message, as in "B, C"; an empty list means no
        // conflict.
        for (const ACfiResourceRecord* part : resource->parts)
          if (KindOf(*part) != kUndefined) names += (names.empty() ? "" : ", ") + part->name;
        if (names.empty()) break;
        out.Error("Resource " + resource->name + " has a rule other than concat but one or more of its parts (" + names +
                  ") has a rule other than undefined" + suffix);
        good = false;
        break;
      }
      case kConcat: {
        bool allUndefined = true;
        for (const ACfiResourceRecord* part : resource->parts) allUndefined = allUndefined && KindOf(*part) == kUndefined;
        if (!allUndefined) break;
        out.Error("All resourceparts have the rule undefined when the resource " + resource->name +
                  " has the rule concat" + suffix);
        good = false;
        break;
      }
      default: FatalGeneralError("Unknown resource rule (1)");
    }
  }
  return good;
}
