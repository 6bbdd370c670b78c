// The walk of forward substitution: each block from its end, every statement that reads a
// variable for the last time in the block receiving what the nearest earlier store put there,
// when the store can move that far.
#include "compiler_core/optimizer/forwardsubst/GoForwardSubstitution.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Picks the statements that RunBlock offers to Receive: those with an operand tree that a value
// can be written into. A go_volatile_use is turned away because it marks a variable defined
// without a value; Receive handles it as a statement the walk passes.
bool IsReceivingKind(const GoRootCvm& root) {
  switch (root.Kind()) {
  case go_jump_if_false: case go_jump_if_true: case go_call_with_exit: case go_switch: case go_return_value:
    return root.Op1() != nullptr;
  case go_root_expr:
    return root.Op1() && root.Op1()->Kind() != go_volatile_use;
  default:
    return false;
  }
}

// The variables the statement loads by name, whole or in part.
void DirectLoads(const GoRootCvm& root, SmallBitSet& out) {
  GoAnyNode(root.Op1(), [&](const GoExprCvm& node) {
    // The sign test has to come before the cast: a number of -1 would turn into 4294967295 and
    // index far outside the set.
    const GoVar* variable = node.Kind() == go_load ? node.AsIndExpr(go_load)->Variable() : nullptr;
    if (variable && variable->Number() >= 0) out.Insert(static_cast<uint32_t>(variable->Number()));
    return false;
  });
}

}  // namespace

// Looks at the top node alone, so a store nested deeper in the expression gives null just as a
// jump or an empty statement does.
GoIndExprCvm* GoForwardSubstitutionImpl::StoreOf(GoRootCvm& root) {
  if (root.Kind() != go_root_expr || !root.Op1() || root.Op1()->Kind() != go_store) return nullptr;
  return root.Op1()->AsIndExpr(go_store);
}

const GoExprCvm* GoForwardSubstitutionImpl::StoreValue(const GoRootCvm& root) {
  const GoIndExprCvm* store = StoreOf(root);
  return store ? store->Op2() : nullptr;
}

// One pass object serves the whole function, because the pending stores found in one block are
// looked up again when its successors are walked. Without data flow or control flow nothing is
// touched and no repetition is asked for.
bool GoForwardSubstitution::RunRepetition(GoFunction& function) {
  if (!function.DataFlow() || !function.ControlFlow()) return false;
  GoForwardSubstitutionImpl pass(function);
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) pass.RunBlock(*block);
  return pass.WantsRepetition();
}

// The members initialize in the order the class declares them, so sets_ is ready before anyMemory_
// asks it and anyMemory_ before the sets are sized from it. The extra element gives the number for
// all memory a place of its own: with anyMemory_ at 10, the sets hold 0 to 10 and variables use 0
// to 9.
GoForwardSubstitutionImpl::GoForwardSubstitutionImpl(GoFunction& function)
    : function_(function), flow_(*function.DataFlow()), maker_(function.SimpleMaker()), sets_(function),
      anyMemory_(sets_.AnyMemory()), highLevel_(function.Settings().Level() > go_level_medium),
      excluded_(anyMemory_ + 1), below_(anyMemory_ + 1), forwarded_(anyMemory_ + 1),
      crossForwarded_(anyMemory_ + 1), givenUp_(anyMemory_ + 1) {
  for (const GoVar* variable : function.VectorPair().first)
    if (variable && variable->InUse() && variable->Number() >= 0 && NumberOf(*variable) < anyMemory_)
      excluded_.Insert(NumberOf(*variable));
}

GoForwardSubstitutionImpl::~GoForwardSubstitutionImpl() {
  for (GoCvm* node : discarded_) delete node;
}

// The range test also turns away anyMemory_ itself, which stands for no single variable.
bool GoForwardSubstitutionImpl::Candidate(uint32_t number) const {
  return number < anyMemory_ && !excluded_.Contains(number);
}

void GoForwardSubstitutionImpl::RunBlock(GoBasicBlock& block) {
  // givenUp_ starts afresh for the block, while forwarded_ and crossForwarded_ go on collecting
  // over the function, so the test at the end compares this block's refusals with everything
  // forwarded so far.
  givenUp_.Clear();
  sets_.ComputeBlock(block);
  const GoBitSetArray& deadAtExit = flow_.DeadAtExit();
  const size_t index = static_cast<size_t>(block.Number());
  // below_ holds the numbers whose value is still needed beneath the current point. It starts as
  // everything except what is dead at the block's exit; a block with no entry in that array keeps
  // everything live, which only prevents forwarding.
  below_.Fill(anyMemory_ + 1);
  if (index < deadAtExit.size()) below_.Subtract(deadAtExit[index]);
  EnterPending(block);
  for (GoRootCvm* root = block.LastRoot(); root;) {
    GoRootCvm* resume = nullptr;
    // When Receive answers true the statement is already unlinked, so the walk goes on from resume
    // and must not ask root for its predecessor. On false the statement is still in place and its
    // effect on below_ is applied next.
    if (IsReceivingKind(*root) && block.PrevRoot(root) && Receive(*root, resume)) {
      root = resume;
      continue;
    }
    if (const GoAccessRecord* record = sets_.Record(*root)) {
      // The stored variable goes out before the reads come in: for x = x + 1 the old x is needed
      // above the statement, and the opposite order would lose it. A partial store takes nothing
      // out, since the rest of the variable still comes from above.
      if (const GoIndExprCvm* store = StoreOf(*root); store && store->Variable() &&
                                                      store->Variable()->Number() >= 0 &&
                                                      !GoIsPartialAccessOf(*store, *store->Variable()))
        below_.Erase(NumberOf(*store->Variable()));
      below_.UnionWith(record->reads);
    }
    root = block.PrevRoot(root);
  }
  // Runs after the walk so that the facts offered to the successors describe the statements as
  // forwarding left them.
  OfferPending(block);
  if (!forwarded_.Disjoint(givenUp_)) wantsRepetition_ = true;
}

// Finds the variables whose last use is this statement. below_ must still describe the point after
// it, which holds because RunBlock updates below_ only once Receive is done. For x = x + y with
// both live afterwards, the difference drops x and y, and the store rule below brings x back.
void GoForwardSubstitutionImpl::StartCandidates(Receiver& receiver) {
  const GoRootCvm& statement = *receiver.statement;
  receiver.candidates = SmallBitSet::Difference(receiver.record->reads, below_);
  receiver.candidates.Subtract(excluded_);
  // A store into a variable it reads once holds that read's last use too.
  if (const GoIndExprCvm* store = StoreOf(statement); store && store->Variable() && store->Variable()->Number() >= 0 &&
                                                       Candidate(NumberOf(*store->Variable())) &&
                                                       GoSingleVariableLoad(flow_, statement, *store->Variable()))
    receiver.candidates.Insert(NumberOf(*store->Variable()));
  // A variable read by name and through an alias or a call must keep its one value for both.
  if (receiver.record->flags & GoAccessRecord::kAliasedRead) {
    SmallBitSet direct(anyMemory_ + 1);
    DirectLoads(statement, direct);
    receiver.candidates.Subtract(direct);
  }
  receiver.candidates.Erase(anyMemory_);
}

// Walks upward from the statement, trying to pull in the value of a candidate at its nearest store
// and narrowing the candidates at whatever stays in between. Candidates that survive to the label
// get their value from outside the block and are handed to the cross-block steps.
bool GoForwardSubstitutionImpl::Receive(GoRootCvm& statement, GoRootCvm*& resume) {
  GoAccessRecord* record = sets_.Record(statement);
  if (!record) return false;
  Receiver receiver{&statement, record, {}, SmallBitSet(anyMemory_ + 1), SmallBitSet(anyMemory_ + 1)};
  StartCandidates(receiver);
  const GoBasicBlock& block = *statement.Block();
  bool atLabel = false;
  for (GoRootCvm* passed = block.PrevRoot(&statement); passed && !receiver.candidates.Empty();) {
    atLabel = passed->Kind() == go_label;
    if (atLabel || passed->Kind() == go_enter) break;
    // Fetched first, because a successful forward can take the passed statement out of the block.
    GoRootCvm* before = block.PrevRoot(passed);
    if (passed->Kind() == go_sync) {
      passed = before;
      continue;
    }
    const GoAccessRecord* passedRecord = sets_.Record(*passed);
    // A statement the records do not describe may do anything.
    if (!passedRecord) break;
    const GoExprCvm* expression = passed->Op1();
    if (passed->Kind() == go_root_expr && expression && expression->Kind() == go_volatile_use) {
      const GoVar* defined = expression->AsIndExpr(go_any_kind) ? expression->AsIndExpr(go_any_kind)->Variable()
                                                                 : nullptr;
      if (defined && defined->Number() >= 0 && receiver.candidates.Contains(NumberOf(*defined)))
        ZeroUndefinedReads(receiver, *defined);
    } else if (!(passedRecord->flags & GoAccessRecord::kOpaque)) {
      // A refused candidate falls through to PassOver, whose write set removes it, so no older
      // store of the same variable can be taken by mistake.
      const GoIndExprCvm* store = StoreOf(*passed);
      const bool stored = store && store->Variable() && store->Variable()->Number() >= 0;
      if (stored && receiver.candidates.Contains(NumberOf(*store->Variable()))) {
        if (Forward(receiver, *passed)) {
          passed = before;
          continue;
        }
      } else if (stored) {
        // When the copy takes the value, the walk passes it with its new reads.
        ForwardThroughCopy(receiver, *passed, before);
      }
    }
    PassOver(receiver, *passedRecord);
    passed = before;
  }
  bool gone = false;
  if (atLabel && !receiver.candidates.Empty()) {
    // Set while the statement is still linked; both pushes unlink it when they succeed.
    resume = block.PrevRoot(&statement);
    gone = PushCopy(receiver) || PushBitInsertion(receiver);
    if (!gone) ForwardIncoming(receiver);
  }
  if (receiver.changed) {
    function_.MarkChanged();
    // What moved in may fold with what was there; the record may then overstate the reads,
    // which only keeps more.
    if (!gone) {
      if (!peephole_) peephole_ = std::make_unique<GoPeephole>(function_);
      peephole_->Simplify(&statement);
    }
  }
  return gone;
}

// A read in between ends a candidate as surely as a write does, because that reader still needs
// the store. With candidates {a, b}, passing a statement that reads a leaves {b}. The two
// collected sets serve AddCandidates and the pushes later.
void GoForwardSubstitutionImpl::PassOver(Receiver& receiver, const GoAccessRecord& passed) {
  receiver.candidates.Subtract(passed.writes);
  receiver.writtenSince.UnionWith(passed.writes);
  receiver.readSince.UnionWith(passed.reads);
  receiver.candidates.Subtract(passed.reads);
}

// Lets the walk go on for variables that a forwarded value brought into the statement. One still
// needed below must keep its store, and one written on the way has a different value at the two
// places.
void GoForwardSubstitutionImpl::AddCandidates(Receiver& receiver, const SmallBitSet& reads) {
  for (uint32_t number : reads)
    if (Candidate(number) && !below_.Contains(number) && !receiver.writtenSince.Contains(number))
      receiver.candidates.Insert(number);
}

// A variable defined without a value reads as whatever is cheapest: 0 for an integer.
void GoForwardSubstitutionImpl::ZeroUndefinedReads(Receiver& receiver, const GoVar& variable) {
  std::vector<const GoIndExprCvm*> uses;
  GoFindVariableLoads(flow_, *receiver.statement, variable, uses);
  for (const GoIndExprCvm* use : uses) {
    PaType* type = use->Type();
    // A volatile access has to stay, and a type that is not an integer has no zero made for it
    // here; such reads are left as they are.
    if (use->IsVolatileAccess() || !type || !type->AsInteger() || !type->SsType()) continue;
    GoExprCvm* old = const_cast<GoIndExprCvm*>(use)->ReplaceWith(maker_.CreateConst(SsValue::Zero(*type->SsType()), type));
    discarded_.push_back(old);
    receiver.changed = true;
  }
  if (receiver.changed) receiver.record->reads.Erase(NumberOf(variable));
}

// The memory stays allocated until the destructor runs. Pending entries hold bare pointers to
// stores, and StillPending asks such a store whether it is inserted even after it was removed
// here.
void GoForwardSubstitutionImpl::Delete(GoRootCvm& statement) {
  statement.Unlink();
  discarded_.push_back(&statement);
  function_.MarkChanged();
}
