// A cluster of static data objects: merging with the reach check, the layout of the members
// onto the first member as base, and the generation as one data block.
#include "compiler_core/optimizer/program/GoClusteredDataObject.h"

#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

#include <algorithm>

namespace go_clustered_data_object {

uint32_t RoundUp(uint32_t offset, uint32_t alignment) {
  return alignment > 1 ? (offset + alignment - 1) / alignment * alignment : offset;
}

// One member's place after `offset`; false when the member would start beyond its limit.
bool Place(const GoDataObject& member, uint32_t& offset) {
  offset = RoundUp(offset, member.alignment);
  if (int64_t(member.reachLimit) < int64_t(offset)) return false;
  offset += static_cast<uint32_t>(member.size);
  return true;
}

}  // namespace go_clustered_data_object

GoClusteredDataObject::GoClusteredDataObject() : GoCodeObject(nullptr) {}

bool GoClusteredDataObject::ReachHolds(const std::vector<const GoDataObject*>& extra) const {
  using go_clustered_data_object::Place;
  std::vector<std::pair<Key, const GoDataObject*>> incoming;
  for (const GoDataObject* member : extra) incoming.emplace_back(KeyOf(*member), member);
  std::sort(incoming.begin(), incoming.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Both sequences in key order, walked as one: no copy of the member table per merge.
  uint32_t offset = 0;
  auto next = incoming.begin();
  for (const auto& [key, member] : members_) {
    for (; next != incoming.end() && next->first < key; ++next)
      if (!Place(*next->second, offset)) return false;
    if (!Place(*member, offset)) return false;
  }
  for (; next != incoming.end(); ++next)
    if (!Place(*next->second, offset)) return false;
  return true;
}

GoCodeObject* GoClusteredDataObject::MergeWith(GoCodeObject& other, GoCallGraphObjects& program, bool checkReach) {
  std::vector<const GoDataObject*> incoming;
  uint32_t added = 0;
  if (auto* data = dynamic_cast<GoDataObject*>(&other)) {
    incoming.push_back(data);
    added = static_cast<uint32_t>(data->size);
  } else if (auto* cluster = dynamic_cast<GoClusteredDataObject*>(&other)) {
    for (const auto& [key, member] : cluster->members_) incoming.push_back(member.get());
    added = cluster->clusterSize_;
  } else {
    return nullptr;
  }
  if (checkReach) {
    // The map's last member has the largest limit.
    int64_t limit = members_.empty() ? INT32_MIN : std::get<0>(members_.rbegin()->first);
    for (const GoDataObject* member : incoming) limit = std::max<int64_t>(limit, member->reachLimit);
    if (limit < int64_t(clusterSize_) + added || !ReachHolds(incoming)) return nullptr;
  }
  program.ReplaceMembers(*this, *this, other, nullptr);
  return this;
}

void GoClusteredDataObject::Adopt(std::unique_ptr<GoDataObject> member) {
  clusterSize_ += static_cast<uint32_t>(member->size);
  const Key key = KeyOf(*member);
  members_.emplace(key, std::move(member));
}

void GoClusteredDataObject::MoveMembersTo(GoClusteredDataObject& other) {
  for (auto& [key, member] : members_) other.Adopt(std::move(member));
  members_.clear();
  clusterSize_ = 0;
}

std::vector<std::pair<GoDataObject*, uint32_t>> GoClusteredDataObject::Layout() const {
  std::vector<std::pair<GoDataObject*, uint32_t>> placed;
  uint32_t offset = 0;
  for (const auto& [key, member] : members_) {
    offset = go_clustered_data_object::RoundUp(offset, member->alignment);
    placed.emplace_back(member.get(), offset);
    offset += static_cast<uint32_t>(member->size);
  }
  return placed;
}

void GoClusteredDataObject::LayOut() {
  if (members_.empty()) return;
  maxAlignment_ = 1;
  for (const auto& [key, member] : members_) maxAlignment_ = std::max(maxAlignment_, member->alignment);
  PaSymbol* base = members_.begin()->second->Symbol();
  for (auto [member, offset] : Layout()) member->PlaceInCluster(base, static_cast<int32_t>(offset), maxAlignment_);
}

void GoClusteredDataObject::ReleaseAnalysis() {
  for (auto& [key, member] : members_) member->ReleaseAnalysis();
}

void GoClusteredDataObject::Generate(BeBackend* backEnd) {
  std::unique_ptr<GoClusterBuilder> builder = GoMakeClusterBuilder(backEnd);
  for (auto [member, offset] : Layout()) builder->Add(*member, offset);
  builder->Generate(maxAlignment_);
}
