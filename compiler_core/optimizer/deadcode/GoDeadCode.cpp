// The mark phase of dead code elimination: the reaching-definition scan visits every
// statement and merge definition, marking what must run and recording what each statement
// needs; the propagation then follows the needs and decides which branches matter.
#include "compiler_core/optimizer/deadcode/GoDeadCode.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

#include <algorithm>

namespace {

// Detailed definition lists cost a copy per dominator-tree branch: only small functions get them.
constexpr int32_t kDetailedVariables = 50;
// The two limits differ at the edge: 50 variables still qualify, while 500 counted statements do
// not.
constexpr int32_t kDetailedStatements = 500;

bool IsCountedRoot(int32_t kind) {
  return kind == go_jump_if_true || kind == go_call_with_exit || kind == go_switch || kind == go_return_value ||
         kind == go_root_expr;
}

// Inline assembly is kept out so that it reaches its own case in VisitAccess, which asks for the
// effect of the assembly rather than that of a call.
bool IsCall(const GoExprCvm& node) { return node.Kind() != go_asm && node.AsCall(go_any_kind); }

}  // namespace

// The order is fixed: the scan records needs while the reaching definitions are at hand, the
// propagation follows them once they are complete, and only then may the sweep trust an unset bit.
// Without a data flow or dominator tree the function is left untouched.
void GoDeadCode::Run(GoFunction& function) {
  GoCtrlFlow* flow = function.ControlFlow();
  if (!flow || !function.DataFlow() || !flow->DominatorTree()) return;
  int32_t counted = 0;
  for (const GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      counted += IsCountedRoot(root->Kind());
  const bool detailed = function.VarTab().LiveCount() <= kDetailedVariables && counted < kDetailedStatements;
  GoDeadCodeImpl pass(function, detailed);
  pass.Scan(flow->DominatorTree());
  pass.Propagate();
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) pass.RemoveInBlock(*block);
}

GoDeadCodeImpl::GoDeadCodeImpl(GoFunction& function, bool detailed)
    : GoReachingDef(*function.DataFlow(), function.DataFlow()->Universe(), detailed), function_(function),
      maker_(function.SimpleMaker()), liveAtReturn_(function.DataFlow()->LiveAtReturn()),
      universe_(function.DataFlow()->Universe()), detailed_(detailed) {}

GoDeadCodeImpl::~GoDeadCodeImpl() {
  for (GoCvm* node : discarded_) delete node;
}

bool GoDeadCodeImpl::Insert(const GoCvm* node) {
  // Creation number 130 lands in word 2, bit 2. The number identifies the node, so IsLive must
  // split it in the same way.
  uint64_t& word = live_.At(node->CreationNumber() / 64);
  const uint64_t bit = uint64_t(1) << (node->CreationNumber() % 64);
  if (word & bit) return false;
  word |= bit;
  return true;
}

// A live inner node queues its statement without setting the statement's own bit. The needs of the
// statement are then followed, yet the sweep can still tell that only a part of it is live and cut
// a store down to its value. A statement may be queued more than once; repeating its needs changes
// nothing.
void GoDeadCodeImpl::MarkLive(const GoCvm* node) {
  if (!node || !Insert(node)) return;
  const GoRootCvm* root = node->RootOfOrNull();
  if (!root) return;
  if (root != node && IsLive(root)) return;
  worklist_.push_back(root);
  // The bit of a block's first statement also says that the block holds live code. BranchNeeded
  // reads it there, so without this line a branch around live code would be decided away.
  if (const GoBasicBlock* block = root->Block(); block && block->Roots().First()) Insert(block->Roots().First());
}

void GoDeadCodeImpl::MarkDefinitionsLive(uint32_t number) {
  if (number >= universe_) return;
  if (detailed_) {
    for (const GoCvm* definition : DefinitionList(number)) MarkLive(definition);
  } else {
    MarkLive(LastFullDefinitionByNumber(number));
  }
}

void GoDeadCodeImpl::MarkDefinitionsLive(const SmallBitSet& numbers) {
  for (uint32_t number : numbers) MarkDefinitionsLive(number);
}

void GoDeadCodeImpl::MarkDependenciesLive(const GoCvm* statement) {
  const auto found = dependencies_.find(statement);
  if (found == dependencies_.end()) return;
  for (const GoCvm* definition : found->second) MarkLive(definition);
}

// The definitions are copied now because the lists describe only the current point of the scan; by
// the time the statement turns out to be live they have moved on.
void GoDeadCodeImpl::AddDependencies(const GoCvm* statement, uint32_t number) {
  if (number >= universe_) return;
  std::vector<const GoCvm*>& needs = dependencies_[statement];
  if (detailed_) {
    for (const GoCvm* definition : DefinitionList(number))
      if (definition) needs.push_back(definition);
  } else if (const GoRootCvm* definition = LastFullDefinitionByNumber(number)) {
    needs.push_back(definition);
  }
}

void GoDeadCodeImpl::AddDependencies(const GoCvm* statement, const SmallBitSet& numbers) {
  for (uint32_t number : numbers) AddDependencies(statement, number);
}

void GoDeadCodeImpl::Visit(const GoRootCvm& root) {
  switch (root.Kind()) {
  case go_leave:
    // Every way out of the function lets the caller see what it observes, not only a return.
    MarkLive(&root);
    MarkDefinitionsLive(liveAtReturn_);
    return;
  case go_asm: {
    SmallBitSet read(universe_), write(universe_);
    uint8_t clobber = 0;
    DataFlow().CallEffect(nullptr, read, write, clobber);
    MarkDefinitionsLive(read);
    MarkLive(&root);
    return;
  }
  case go_enter: case go_exception_switch:
    MarkLive(&root);
    return;
  // Marking before the needs are recorded does no harm, since the queue is drained only in
  // Propagate, after the whole scan.
  case go_return_value:
    MarkLive(&root);
    return VisitExpression(root);
  // None of these is live by its kind alone. Their needs are recorded, and count only if the
  // statement or something in it is marked live later.
  case go_jump_if_true: case go_jump_if_false: case go_call_with_exit: case go_switch: case go_root_expr:
    return VisitExpression(root);
  case go_phi:
    // A merge needs whatever defines its variable, so liveness passes through it to the
    // definitions behind it.
    if (const int32_t number = static_cast<const GoPhiCvm&>(root).VariableNumber(); number >= 0)
      AddDependencies(&root, static_cast<uint32_t>(number));
    return;
  default:
    return;
  }
}

void GoDeadCodeImpl::VisitExpression(const GoRootCvm& root) {
  const GoExprCvm* tree = root.Op1();
  if (!tree) return;
  std::vector<const GoExprCvm*> work{tree};
  while (!work.empty()) {
    const GoExprCvm* node = work.back();
    work.pop_back();
    if (node->AsIndExpr(go_any_kind)) VisitAccess(root, *node);
    if (node->Op2()) work.push_back(node->Op2());
    if (node->Op1()) work.push_back(node->Op1());
  }
}

void GoDeadCodeImpl::VisitAccess(const GoRootCvm& root, const GoExprCvm& node) {
  const GoIndExprCvm& access = *node.AsIndExpr(go_any_kind);
  SmallBitSet read(universe_), write(universe_);
  if (IsCall(node)) {
    MarkLive(&node);
    GoNodeAccesses(access, DataFlow(), universe_, read, write);
    // What the call may write is treated like what it reads, so the earlier definitions of those
    // variables stay too. They are marked at once instead of being recorded, as the call is live
    // in any case.
    read.UnionWith(write);
    return MarkDefinitionsLive(read);
  }
  const GoVar* variable = access.Variable();
  const int32_t number = variable ? variable->Number() : -1;
  switch (node.Kind()) {
  case go_load:
    if (access.IsVolatileAccess()) MarkLive(&node);
    if (number >= 0) AddDependencies(&root, static_cast<uint32_t>(number));
    GoNodeAccesses(access, DataFlow(), universe_, read, write);
    return AddDependencies(&root, read);
  // A plain store to a known variable is not marked here; it lives only if a live reader names it
  // as a definition. With no variable number no reader could name it, so it has to stay.
  case go_store:
    if (number < 0 || access.IsVolatileAccess()) return MarkLive(&root);
    if (!detailed_ && (variable->IsIndirectMemory() || variable->AsSub())) return MarkLive(&root);
    // A store of 4 bytes into an 8-byte variable leaves the other 4 to the earlier definition,
    // which must therefore live whenever this store does.
    if (GoIsPartialAccessOf(access, *variable)) AddDependencies(&root, static_cast<uint32_t>(number));
    return;
  case go_asm: {
    MarkLive(&node);
    uint8_t clobber = 0;
    DataFlow().AsmEffect(*node.AsAsm(), read, write, clobber);
    MarkDefinitionsLive(write);
    if (detailed_) return AddDependencies(&root, read);
    for (uint32_t each : read)
      if (LastFullDefinitionByNumber(each)) AddDependencies(&root, each);
    return;
  }
  case go_volatile_use:
    return;
  default:
    // Increments, compound assignments, bit-field and paired accesses: they read and write
    // memory in one node, so the statement stays with everything it may read.
    MarkLive(&root);
    GoNodeAccesses(access, DataFlow(), universe_, read, write);
    return AddDependencies(&root, read);
  }
}

void GoDeadCodeImpl::Propagate() {
  std::vector<const GoRootCvm*> candidates;
  for (const GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock()) {
    if (GoBasicBlock::Successors(block) <= 1) continue;
    const GoRootCvm* last = block->LastRoot();
    // In a block ending with a conditional jump and then a plain jump, the decision is made by the
    // statement before the plain one.
    if (last && last->Kind() == go_jump) last = block->PrevRoot(last);
    if (last) candidates.push_back(last);
  }
  // Runs to a fixed point: a needed branch makes the definitions behind its condition live, these
  // may put live code into further blocks, and that may make further branches needed. Each
  // candidate leaves the list once it is marked, so the rounds end.
  for (;;) {
    while (!worklist_.empty()) {
      const GoCvm* statement = worklist_.back();
      worklist_.pop_back();
      MarkDependenciesLive(statement);
    }
    std::erase_if(candidates, [&](const GoRootCvm* candidate) {
      if (!BranchNeeded(*candidate->Block())) return false;
      MarkLive(candidate);
      return true;
    });
    if (worklist_.empty()) return;
  }
}
