// One data-flow computation: refine the variables (their use summaries, aggregates replaced by
// their parts) until that changes nothing, classify the variables, find what indirect accesses
// can reach, collect each block's local sets with effects narrowed by that reach, solve for the
// dead variables and build the merge table; at the high level make indirect variables for the
// memory behind pointers and solve again; summarise the function's effects for its callers; and
// the queries the passes and nodes ask afterwards.
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoFlowGraph.h"
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/dataflow/GoSetEquations.h"
#include "compiler_core/optimizer/dataflow/GoVarPointerScan.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/splitting/GoVariableRefinement.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

void AddTo(GoVariableSet& numbers, const SmallBitSet& set) { numbers.Add(set); }

// A call of setjmp returns a second time from wherever a longjmp is done: what it may write
// is not limited to what its own block can reach.
bool CallsSetjmp(const GoCallCvm& call) {
  const GoFuncAddrCvm* callee = call.AsFCall() && call.Op1() ? call.Op1()->AsFuncAddr() : nullptr;
  return callee && callee->Function() && callee->Function()->Name() == "setjmp";
}

}  // namespace

GoDataFlowImpl::GoDataFlowImpl(GoFunction& function) : function_(function) {}

void GoDataFlowImpl::Compute() {
  GoVarTab& table = function_.VarTab();
  table.Compact();
  bool typeSafe = Refine();
  Solve(typeSafe);
  // The scan needs the sets it makes variables for; once, as the new variables change no
  // grouping of the scan.
  GoCtrlFlow* flow = function_.ControlFlow();
  if (function_.Settings().Level() == go_level_high && flow &&
      GoVarPointerScan::CreatePointerVariables(*flow, *this, table)) {
    typeSafe = Refine() && typeSafe;
    Solve(typeSafe);
  }
  SmallBitSet read(universe_), written(universe_);
  for (const SmallBitSet& set : locals_.mayRead) read.UnionWith(set);
  for (const SmallBitSet& set : locals_.mayWrite) written.UnionWith(set);
  GoSummarizeFunctionEffects(function_.Symbol(), function_.Blocks().First(), table, read, written);
}

void GoDataFlowImpl::Solve(bool typeSafe) {
  GoVarTab& table = function_.VarTab();
  aliasInfo_ = std::make_unique<GoAliasInfo>(function_, typeSafe);
  indirectReach_.clear();

  liveAtReturn_ = SmallBitSet();
  aliasInfo_->CollectStaticReferences(liveAtReturn_, false);
  universe_ = static_cast<uint32_t>(table.LiveCount());
  empty_ = SmallBitSet(universe_);
  const GoBasicBlock* first = function_.Blocks().First();
  const int32_t numberCount = function_.Blocks().NumberCount();
  const GoFlowGraph graph = GoFlowGraph::OfBlocks(first, numberCount);

  const GoIndirectReachLocals reach = GoCollectIndirectReach(first, numberCount, table, *this);
  const SmallBitSet observable = SmallBitSet::Difference(
      SmallBitSet::Union(aliasInfo_->AddressExposed(), aliasInfo_->Visible()), aliasInfo_->IndirectlyObservable());
  indirectReach_ = GoIndirectReach(graph, reach.taken, reach.written, reach.writtenOnward, observable);

  locals_ = GoCollectLocalSets(first, numberCount, universe_, *this);
  deadAtExit_ = GoDeadAtExit(graph, liveAtReturn_, locals_.mayRead, locals_.definedFirst, universe_);
  mergeTable_.Build(function_, locals_.mayWrite,
                    [this](SmallBitSet& out, const GoBasicBlock& block) { DeadAtEntrySet(out, block); });
  aliasInfo_->ClearCaches();
}

bool GoDataFlowImpl::Refine() {
  const bool mediumOrHigher = function_.Settings().Level() >= go_level_medium;
  const bool high = function_.Settings().Level() == go_level_high;
  bool typeSafe = true;
  // A replacement only ever replaces aggregates by scalars, so the rounds end long before the
  // limit; a capped computation shows in the trace.
  for (int32_t round = 0;; ++round) {
    const GoRefinementStep step = GoRefineVariables(function_, function_.SimpleMaker(), mediumOrHigher, high);
    typeSafe = typeSafe && step.typeSafe;
    if (!step.changed) break;
    if (round == kRefinementLimit) {
      capped_ = true;
      break;
    }
  }
  return typeSafe;
}

void GoDataFlowImpl::ComputeAccessCertainty(GoBitSetArray& out) {
  const GoBasicBlock* first = function_.Blocks().First();
  const int32_t numberCount = function_.Blocks().NumberCount();
  const GoAccessCertaintySets sets = GoCollectAccessCertainty(first, numberCount, universe_, *this);
  out = GoExpandAccessCertainty(sets,
                                GoAccessCertainty(GoFlowGraph::OfBlocks(first, numberCount),
                                                  {sets.groups, sets.uncovered, sets.clobbered, sets.stored}, sets.width),
                                universe_);
}

void GoDataFlowImpl::Narrow(SmallBitSet& set, const GoExprCvm* node) const {
  const int32_t block = node ? node->BlockNumber() : -1;
  if (block >= 0 && static_cast<size_t>(block) < indirectReach_.size()) set.IntersectWith(indirectReach_[block]);
}

void GoDataFlowImpl::AccessTargets(SmallBitSet& out, const GoExprCvm*, const GoIndExprCvm* node) {
  aliasInfo_->ExpressionAccess(out, nullptr, node);
  Narrow(out, node);
  aliasInfo_->AddTiedMemory(out);
}

void GoDataFlowImpl::StoreOverlap(SmallBitSet& out, const GoIndExprCvm* store) {
  const GoVar* variable = store->Variable();
  out = variable ? GoStorageOf(*variable) : SmallBitSet(universe_);
  Narrow(out, store);
}

void GoDataFlowImpl::CallEffect(const GoCallCvm* call, SmallBitSet& read, SmallBitSet& write, uint8_t& clobber) {
  if (call && call->AsAsm()) {
    AsmEffect(*call->AsAsm(), read, write, clobber);
    return;
  }
  aliasInfo_->CallEffects(call, read, write, clobber);
  if (call && !CallsSetjmp(*call)) Narrow(write, call);
  aliasInfo_->AddTiedMemory(read);
  aliasInfo_->AddTiedMemory(write);
}

void GoDataFlowImpl::AsmEffect(const GoAsmCvm& node, SmallBitSet& read, SmallBitSet& write, uint8_t& clobber) {
  aliasInfo_->AsmEffects(node, read, write, clobber);
  Narrow(write, &node);
  aliasInfo_->AddTiedMemory(read);
  aliasInfo_->AddTiedMemory(write);
}

void GoDataFlowImpl::ClobberEffect(const GoAsmArgCvm& clobber, SmallBitSet& read, SmallBitSet& write,
                                   uint8_t& flag) {
  aliasInfo_->AsmArgumentEffect(clobber, read, write, flag);
  aliasInfo_->AddTiedMemory(read);
  aliasInfo_->AddTiedMemory(write);
}

void GoDataFlowImpl::ExpressionAccess(GoVariableSet& set, const GoIndExprCvm*, const GoIndExprCvm* access) {
  SmallBitSet out(universe_);
  AccessTargets(out, access ? access->Op1() : nullptr, access);
  AddTo(set, out);
}

void GoDataFlowImpl::IndirectAliases(GoVariableSet& set, const GoVar& variable) {
  if (!aliasInfo_) return;
  // Asked per access: a set of the universe's width each time made a scan over a function of
  // many variables grow with the square of its size.
  SmallBitSet out;
  aliasInfo_->AddIndirectAliases(out, variable);
  AddTo(set, out);
}

void GoDataFlowImpl::CallEffects(const GoCallCvm* call, GoVariableSet& read, GoVariableSet& write) {
  SmallBitSet reads(universe_), writes(universe_);
  uint8_t clobber = 0;
  CallEffect(call, reads, writes, clobber);
  AddTo(read, reads);
  AddTo(write, writes);
}

void GoDataFlowImpl::AsmEffect(const GoAsmCvm& node, SmallBitSet& read, SmallBitSet& write) {
  uint8_t clobber = 0;
  AsmEffect(node, read, write, clobber);
}

const SmallBitSet& GoDataFlowImpl::BlockSet(const GoBitSetArray& array, const GoBasicBlock& block) const {
  const size_t b = static_cast<size_t>(block.Number());
  return b < array.size() ? array[b] : empty_;
}

void GoDataFlowImpl::DeadAtEntrySet(SmallBitSet& out, const GoBasicBlock& block) const {
  out = SmallBitSet::Difference(BlockSet(deadAtExit_, block), BlockSet(locals_.mayRead, block));
  out.UnionWith(BlockSet(locals_.definedFirst, block));
}

bool GoDataFlowImpl::IsDeadAtEntry(const GoBasicBlock& block, uint32_t variable) const {
  if (BlockSet(locals_.definedFirst, block).Contains(variable)) return true;
  if (BlockSet(locals_.mayRead, block).Contains(variable)) return false;
  return BlockSet(deadAtExit_, block).Contains(variable);
}

bool GoDataFlowImpl::IsDeadAtEntry(const GoBasicBlock& block, const GoVar& variable) const {
  return variable.Number() >= 0 && IsDeadAtEntry(block, static_cast<uint32_t>(variable.Number()));
}

bool GoDataFlowImpl::IsDeadAtExit(const GoBasicBlock& block, uint32_t variable) const {
  return BlockSet(deadAtExit_, block).Contains(variable);
}

bool GoDataFlowImpl::IsDeadAtExit(const GoBasicBlock& block, const GoVar& variable) const {
  return variable.Number() >= 0 && IsDeadAtExit(block, static_cast<uint32_t>(variable.Number()));
}

bool GoDataFlowImpl::IsIndirectlyReachable(const GoBasicBlock& block, uint32_t variable) const {
  return BlockSet(indirectReach_, block).Contains(variable);
}
