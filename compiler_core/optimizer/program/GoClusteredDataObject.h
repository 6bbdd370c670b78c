// A cluster: static data objects placed one after another in one block, so that code reaches
// them all from one base symbol with small constant offsets. Members are laid out in the order
// of their reach limits (the ones that must start lowest first), then alignment, then serial.
#pragma once

#include "compiler_core/optimizer/program/GoCodeObjects.h"

#include <map>
#include <memory>
#include <tuple>

class GoClusteredDataObject final : public GoCodeObject {
public:
  GoClusteredDataObject();

  void Generate(BeBackend* backEnd) override;
  void ExtraReferences(std::vector<PaSymbol*>& out) const override { out.clear(); }
  void AddExtraReferences(const std::vector<PaSymbol*>&) override {}
  GoCodeObject* MergeWith(GoCodeObject& other, GoCallGraphObjects& program, bool checkReach) override;
  void LayOut() override;
  void ReleaseAnalysis() override;

  // The members' bytes together (alignment gaps not counted).
  uint32_t ClusterSize() const { return clusterSize_; }
  uint32_t MaxAlignment() const { return maxAlignment_; }
  // Whether every member, placed in order, starts within its reach limit; `extra` are members
  // to come, checked as if they were in the map.
  bool ReachHolds(const std::vector<const GoDataObject*>& extra = {}) const;
  // Takes over a member; the program object hands them over when it replaces them.
  void Adopt(std::unique_ptr<GoDataObject> member);
  // Hands all members over to another cluster.
  void MoveMembersTo(GoClusteredDataObject& other);
  // The members in layout order, each with its offset.
  std::vector<std::pair<GoDataObject*, uint32_t>> Layout() const;

private:
  using Key = std::tuple<int32_t, uint32_t, uint32_t>;
  static Key KeyOf(const GoDataObject& member) { return {member.reachLimit, member.alignment, member.Serial()}; }

  std::map<Key, std::unique_ptr<GoDataObject>> members_;
  uint32_t clusterSize_ = 0;
  uint32_t maxAlignment_ = 1;
};
