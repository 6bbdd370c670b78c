// One run of global CSE over a function: the value numbers of its expressions, the candidate
// occurrences grouped by number, the constants that may share a group, the groups with their
// temporaries and dependent loads, and the placement of their stores (GoGcseConnector).
// While it exists it is the current run: dependent nodes report their removal to it.
#pragma once

#include "compiler_core/optimizer/blocktrees/GoTreeAncestors.h"
#include "compiler_core/optimizer/dataflow/GoBitSetSolvers.h"
#include "compiler_core/optimizer/entry/GoCseGroup.h"
#include "compiler_core/optimizer/gcse/GoCvmAdapterQueryImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class GoBasicBlock;
class GoCanonicalize;
class GoCseController;
class GoDataFlowImpl;
class GoExprCvm;
class GoFunction;
class GoGcseConnector;
class GoGcseMergeFilter;
class GoRootCvm;
class GoSimpleMaker;
class GoVar;
class PaType;

class GoGcseImpl final : public GoCseTable, public GoDependentObserver {
public:
  struct Candidate {
    std::deque<GoExprCvm*> occurrences;
    int32_t count = 0;
  };

  // Numbers the function's expressions, computes the blocks' sets and makes the controller.
  explicit GoGcseImpl(GoFunction& function);
  ~GoGcseImpl() override;
  GoGcseImpl(const GoGcseImpl&) = delete;
  GoGcseImpl& operator=(const GoGcseImpl&) = delete;

  // The run after construction; answers whether the IR changed.
  bool Run();

  // One address of an access: the value number of its base, its constant offset, the offsets
  // the access accepts and the alignment of the accessed type, ordered field by field.
  struct AddressEntry {
    uint32_t base = 0;
    uint32_t offset = 0;
    uint32_t lowest = 0;
    uint32_t highest = 0;
    uint32_t alignment = 0;
    auto operator<=>(const AddressEntry&) const = default;
  };

  // The steps of the run, in their order.
  void CollectPass();
  // Pointer-add rewriting (program-wide flag 14), before the candidates are collected: the
  // address nodes of one statement entered, then nearby addresses rewritten to share a base.
  void CollectAddressCandidates(GoExprCvm* expression);
  void RewriteAddPtrExpressions();
  // False when the node is not the address of an access.
  bool DecomposeAddress(GoExprCvm* node, AddressEntry& entry);
  void IntroduceTemporaries();
  void MarkKeptLoads();
  void ConnectGroups();

  // The value number of a node; 0 for none.
  uint32_t NumberOf(const GoExprCvm* node) const;
  void SetNumber(const GoExprCvm* node, uint32_t number);
  // The variables a store may read at the end of the block without reading too early.
  SmallBitSet AvailableAt(const GoBasicBlock& block) const;
  void AddTemporary(const GoVar& variable);
  const std::map<uint32_t, Candidate>& Candidates() const { return candidates_; }
  GoCseController& Controller() { return *controller_; }
  GoFunction& Function() { return function_; }
  GoDataFlowImpl& DataFlow() { return *dataFlow_; }
  const std::set<uint32_t>& RewrittenBases() const { return rewrittenBases_; }
  // The groups in ascending value number, as text.
  void Dump(std::ostream& out) const;

  // The group table the controller decides over.
  std::map<uint32_t, std::unique_ptr<GoCseGroup>>& Groups() override { return groups_; }
  GoCseGroup* GroupOf(const GoCvm* node) override;
  void UndoRejected() override;
  bool AddressQualifies(GoCvmAdapter address) override;
  bool AllowsOffsetRanges() override;

  void ForgetLoad(GoDependentLoadCvm* load) override;
  void ForgetStore(GoDependentStoreCvm* store) override;
  // The connector that placing stores now; removed stores leave its list.
  void SetConnector(GoGcseConnector* connector) { connector_ = connector; }
  // Common dominators for every group's store placement; the block graph stands meanwhile.
  GoTreeAncestors& DominatorAncestors() { return dominatorAncestors_; }
  // Made on first use.
  const GoGcseMergeFilter& MergeFilter();
  // Per block number, the last walk over the blocks that saw it: kept across the walks of
  // one run, so a walk costs what it visits.
  struct BlockMarks {
    std::vector<uint32_t> seenBy;
    uint32_t walk = 0;
  };
  BlockMarks& WalkMarks() { return walkMarks_; }

  // The run in progress, if any.
  static GoGcseImpl* Current();

private:
  void RewriteAddressGroup(uint32_t number, const std::deque<GoExprCvm*>& nodes);
  void RewriteConstantAddresses(const std::multimap<uint32_t, GoExprCvm*>& addresses);
  // Walks one root's expression; enters its occurrences in the candidate table.
  void CollectAllCandidates(GoExprCvm* expression);
  bool MayBeCandidate(GoExprCvm* node, bool& sideEffectFree);
  bool ArgumentTest(const GoExprCvm* list) const;
  bool ValueTest(const GoExprCvm* node) const;
  void MergeEqualConstants();
  void MergeGroupRun(const std::vector<std::vector<uint32_t>*>& runs);
  bool MergeTwoGroups(uint32_t into, uint32_t from);
  void PruneCandidates();
  GoDependentLoadCvm* MakeDependentLoad(GoCseGroup& group, GoExprCvm* occurrence);
  void CountNesting(GoCseGroup& group, GoDependentLoadCvm* load);
  void MarkGroup(GoCseGroup& group, std::set<uint32_t>& visited);
  void UndoLoad(GoCseGroup& group, GoDependentLoadCvm* load);
  int32_t GroupDepth(GoCseGroup& group);
  GoDependentStoreCvm* MakeDependentStore(GoCseGroup& group, GoDependentLoadCvm* load, GoRootCvm* before);
  void RegisterLoads(GoExprCvm* expression);
  // Ends the group's loads that no store serves: each takes its own expression back.
  void RestoreUnserved(GoCseGroup& group);
  // What putting an expression back exposes: a converted constant, an offset on an offset.
  void FoldRestored(GoCvm* parent, GoExprCvm* carried, uint32_t number);
  // A conversion of the value, canonicalised.
  GoExprCvm* Converted(GoExprCvm* value, PaType* type);

  GoFunction& function_;
  GoSimpleMaker& maker_;
  std::unique_ptr<GoCanonicalize> canonicalizer_;
  GoDataFlowImpl* dataFlow_;
  // Value numbers by node creation number.
  std::unordered_map<uint64_t, uint32_t> numbers_;
  std::set<uint32_t> rewrittenBases_;
  // Pointer-add rewriting's tables: address nodes by value number, constant addresses by type
  // code in address order, and the operands the rewriting cut out (deleted with the run).
  std::map<uint32_t, std::deque<GoExprCvm*>> addressNodes_;
  std::map<uint16_t, std::multimap<uint32_t, GoExprCvm*>> constantAddresses_;
  std::vector<GoExprCvm*> detachedNodes_;
  std::map<uint32_t, Candidate> candidates_;
  std::map<uint32_t, std::unique_ptr<GoCseGroup>> groups_;
  std::map<uint32_t, std::deque<GoExprCvm*>> constants_;
  // The group of each temporary, by variable number.
  std::map<int32_t, uint32_t> temporaryGroups_;
  GoCvmAdapterQueryImpl query_;
  std::unique_ptr<GoCseController> controller_;
  SmallBitSet temporaries_;
  GoBitSetArray blockSets_;
  GoGcseConnector* connector_ = nullptr;
  GoTreeAncestors dominatorAncestors_;
  std::unique_ptr<GoGcseMergeFilter> mergeFilter_;
  BlockMarks walkMarks_;
  bool changed_ = false;
};

// Whether a division or remainder cannot divide by zero wherever it is computed: only a
// non-zero integer constant divisor is known to be safe.
bool GoGcseDivisorKnownSafe(const GoExprCvm& division);
