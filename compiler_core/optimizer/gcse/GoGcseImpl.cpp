// The run object of global CSE: its construction numbers the function (the numbers stay in
// the run's own table, since the nodes' attribute words carry the call descriptions), sets
// up the blocks' sets and the controller; the run goes through the steps in order.
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"

#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/gcse/GoGcse.h"
#include "compiler_core/optimizer/gcse/GoGcseConnector.h"
#include "compiler_core/optimizer/gcse/GoGcseMergeFilter.h"
#include "compiler_core/optimizer/gcse/GoGcseWalk.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

#include <ostream>

namespace {

// Holds the state of one run of the pass and orders its steps. The constructor numbers the
// expressions, fills the block sets and makes the object reachable through this pointer and as the
// observer of dependent nodes; the destructor takes both away, so runs must not overlap. Run then
// collects candidates, introduces temporaries, lets the controller decide and connects the groups.
// The small methods at the end serve those steps from numbers_, temporaries_, blockSets_ and
// groups_.
GoGcseImpl* currentGcse = nullptr;

}  // namespace

GoGcseImpl* GoGcseImpl::Current() { return currentGcse; }

void GoGcseUndoRejected() {
  if (currentGcse) currentGcse->UndoRejected();
}

bool GoGcse::Run(GoFunction& function) {
  GoGcseImpl gcse(function);
  return gcse.Run();
}

GoGcseImpl::GoGcseImpl(GoFunction& function)
    : function_(function),
      maker_(function.SimpleMaker()),
      canonicalizer_(std::make_unique<GoCanonicalize>(function)),
      dataFlow_(nullptr),
      query_(function, *this) {
  currentGcse = this;
  GoSetDependentObserver(this);
  {
    GoValueNumberImpl numbering(function, 0);
    numbering.InheritAcrossBlocks();
    numbering.Run();
    // The numbering ends with this scope, so its results are copied out under the nodes' creation
    // numbers. Nodes numbered 0 are left out, and NumberOf gives 0 for them again.
    GoGcseForEachExpression(function, [&](GoExprCvm* node) {
      if (const uint32_t number = numbering.Dictionary().NumberOf(node)) numbers_[node->CreationNumber()] = number;
    });
  }
  // Folding only takes accesses away: the data flow the caller brought up to date still holds.
  dataFlow_ = function.DataFlow();
  GoTargetControlAdvanced* advanced = function.TargetControl();
  controller_.reset(advanced->CreateCseController(this, this));
  controller_->SetQuery(&query_);
  const uint32_t universe = dataFlow_->Universe();
  temporaries_ = SmallBitSet(universe);
  const GoVarTab& table = function.VarTab();
  for (int32_t index = 0; index < int32_t(universe); ++index) {
    const GoVar* variable = table.At(index);
    // Indirect memory stays out of the shared set, so this loop lets it reach AvailableAt only
    // through a block's own set.
    if (variable && !variable->IsIndirectMemory()) temporaries_.Insert(uint32_t(index));
  }
  blockSets_.assign(size_t(function.ControlFlow()->NextBlockNumber()), SmallBitSet(universe));
  dataFlow_->ComputeAccessCertainty(blockSets_);
}

const GoGcseMergeFilter& GoGcseImpl::MergeFilter() {
  // Built on first request, since the connector asks for it only when a group's weights are all
  // low, and then kept for later groups.
  if (!mergeFilter_) mergeFilter_ = std::make_unique<GoGcseMergeFilter>(function_);
  return *mergeFilter_;
}

GoGcseImpl::~GoGcseImpl() {
  // Detached nodes and groups go first, while the observer and the current run are still set.
  for (GoExprCvm* node : detachedNodes_) delete node;
  groups_.clear();
  GoSetDependentObserver(nullptr);
  currentGcse = nullptr;
}

bool GoGcseImpl::Run() {
  CollectPass();
  if (candidates_.empty()) return changed_;
  IntroduceTemporaries();
  MarkKeptLoads();
  controller_->Decide();
  // Comes between the decision and the placement, so that ConnectGroups does not work on rejected
  // groups.
  UndoRejected();
  ConnectGroups();
  if (changed_) function_.MarkChanged();
  return changed_;
}

void GoGcseImpl::CollectPass() {
  if (GoFlagTest(function_.TargetSettings().Flags(), 14)) {
    for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        if (GoExprCvm* expression = root->Op1()) CollectAddressCandidates(expression);
    // The rewrite waits until all blocks are scanned, and precedes the general search so that the
    // search collects nodes from the rewritten trees.
    RewriteAddPtrExpressions();
  }
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      if (GoExprCvm* expression = root->Op1()) CollectAllCandidates(expression);
  MergeEqualConstants();
  // Pruning must follow the merge: an 8-bit 255 and a 16-bit 255 met once each could both be
  // dropped as single, but once merged they count as two occurrences.
  PruneCandidates();
}

uint32_t GoGcseImpl::NumberOf(const GoExprCvm* node) const {
  auto place = numbers_.find(node->CreationNumber());
  return place == numbers_.end() ? 0 : place->second;
}

void GoGcseImpl::SetNumber(const GoExprCvm* node, uint32_t number) { numbers_[node->CreationNumber()] = number; }

SmallBitSet GoGcseImpl::AvailableAt(const GoBasicBlock& block) const {
  SmallBitSet available = temporaries_;
  // A block numbered past the table, which was sized at construction, gets the shared set alone.
  if (size_t(block.Number()) < blockSets_.size()) available.UnionWith(blockSets_[size_t(block.Number())]);
  return available;
}

void GoGcseImpl::AddTemporary(const GoVar& variable) {
  if (variable.Number() >= 0) temporaries_.Insert(uint32_t(variable.Number()));
}

bool GoGcseImpl::AddressQualifies(GoCvmAdapter address) { return query_.IsTrackedNode(address); }

bool GoGcseImpl::AllowsOffsetRanges() { return query_.IsFlag14Enabled(); }

void GoGcseImpl::ForgetLoad(GoDependentLoadCvm* load) {
  // The group is found by the load's present value number; a load whose number has no group is
  // ignored.
  auto place = groups_.find(NumberOf(load));
  if (place != groups_.end()) place->second->Loads().erase(load);
}

void GoGcseImpl::ForgetStore(GoDependentStoreCvm* store) {
  // Without a connector there is no store list to update, and the call does nothing.
  if (connector_) connector_->ForgetStore(store);
}

void GoGcseImpl::Dump(std::ostream& out) const {
  out << "\n\nDumping collected CSE info:\n";
  for (const auto& [number, group] : groups_) out << "ValueNumber " << number << ":\n";
}
