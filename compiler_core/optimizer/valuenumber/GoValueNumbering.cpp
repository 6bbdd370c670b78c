// The value-numbering walk: blocks in list order, statements in order, each expression tree
// bottom-up without recursion, with the contents of the variables carried along.
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/valuenumber/GoJumpThreading.h"

#include <vector>

namespace {

// Judges this one node and not its operands; GoVnIsPure asks it of a whole tree. Calls, stores,
// argument nodes and volatile loads fall outside, so a tree holding one of them is not dropped as
// a mere value.
bool IsPureKind(const GoExprCvm* node) {
  switch (node->Kind()) {
  case go_load: return !node->AsIndExpr(go_any_kind)->IsVolatileAccess();
  case go_negate: case go_complement: case go_add: case go_sub: case go_mul: case go_div: case go_rem:
  case go_shr: case go_shl: case go_and: case go_or: case go_xor:
  case go_convert: case go_gt: case go_lt: case go_ge: case go_le: case go_eq: case go_ne:
  case go_const: case go_func_addr: case go_var_addr: case go_addr_add: case go_sign_extend:
    return true;
  default:
    return false;
  }
}

// The nodes of the tree in walk order, for the scans before the numbering.
template <class Visit>
void ForEachNode(GoExprCvm* tree, Visit visit) {
  // Op2 is pushed before Op1 so that Op1 comes off first: a - b * c is visited as sub, a, mul, b,
  // c. A parent is visited before its operands, the reverse of the numbering walk.
  std::vector<GoExprCvm*> work{tree};
  while (!work.empty()) {
    GoExprCvm* node = work.back();
    work.pop_back();
    visit(node);
    if (node->Op2()) work.push_back(node->Op2());
    if (node->Op1()) work.push_back(node->Op1());
  }
}

// Loads of a variable with kind mark 1 stay: what the front-end adapter keeps records of, or
// a temporary made to be read from memory.
bool KeepsLoads(const GoVar* variable) { return variable && variable->KindMark1(); }

bool IsStoreKind(int32_t kind) { return kind == go_store || kind == go_paired_store; }

// The effects the tree's own evaluation order cannot place: everything that writes, but the
// tree's top and a call stored by the top.
bool IsPlacedEffect(const GoExprCvm* node, const GoExprCvm* tree) {
  // The top runs after its operands, and a call that is the stored value runs just before the
  // store, so the walk itself puts both in the right order.
  if (node == tree) return true;
  return IsStoreKind(tree->Kind()) && node == tree->Op2() && node->AsCall(go_any_kind) && node->Kind() != go_asm;
}

}  // namespace

bool GoVnIsPure(const GoExprCvm* tree) {
  bool pure = true;
  // The walk has no early exit; once pure is false the remaining nodes are passed over without
  // being asked. The const_cast only lets both uses share ForEachNode, as this visitor reads and
  // changes nothing.
  ForEachNode(const_cast<GoExprCvm*>(tree), [&](GoExprCvm* node) { pure = pure && IsPureKind(node); });
  return pure;
}

bool GoValueNumbering::Run(GoFunction& function, int32_t mode, std::set<std::pair<uint64_t, uint64_t>>* threaded) {
  if (!function.Blocks().First()) return false;
  GoValueNumberImpl pass(function, mode, threaded);
  return pass.Run();
}

GoValueNumberImpl::GoValueNumberImpl(GoFunction& function, int32_t mode,
                                     std::set<std::pair<uint64_t, uint64_t>>* threaded)
    : function_(function), maker_(function.SimpleMaker()), target_(*function.TargetControl()), mode_(mode),
      threaded_(threaded), contents_(function, dictionary_) {}

GoValueNumberImpl::~GoValueNumberImpl() {
  // Replaced nodes live until the pass ends, because others may still read them:
  // GoValueNumberTestCollector::Greater discards a constant and goes on using it as an operand.
  for (GoCvm* node : discarded_) delete node;
}

bool GoValueNumberImpl::Run() {
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock()) {
    contents_.EnterBlock(block);
    for (GoRootCvm* root = block->Roots().First(); root;) {
      // Taken before the statement is processed, since RemoveStatement unlinks root.
      GoRootCvm* next = block->NextRoot(root);
      if (!ProcessRoot(root)) RemoveStatement(root);
      root = next;
    }
    contents_.LeaveBlock(block);
  }
  bool changed = changed_;
  // Threading needs the numbers of the whole function, so it waits until the last block is done.
  if (Threads()) {
    GoJumpThreading threading(*this, threaded_);
    changed = threading.Run(changed_);
  }
  // Read after threading, where looking up a new constant may still raise the next number.
  function_.SetSequence(dictionary_.NextNumber());
  return changed;
}

bool GoValueNumberImpl::Threads() const {
  const GoOptimizeSettings& settings = function_.Settings();
  // The trees say which tests dominate a jump; without them nothing is threaded.
  return mode_ == 3 && settings.Level() == go_level_high && settings.IsEnabled(20) && function_.ControlFlow() &&
         function_.ControlFlow()->DominatorTree();
}

// Answers false when the statement has become redundant and the caller must remove it. That
// happens when ComputeValueNumber gives null, VisitStore's sign for a store of what the variable
// already holds.
bool GoValueNumberImpl::ProcessRoot(GoRootCvm* root) {
  GoExprCvm* tree = root->Op1();
  if (!tree) return true;
  root_ = root;
  switch (root->Kind()) {
  case go_jump_if_false: case go_jump_if_true: case go_switch:
    // A condition folded to a constant decides the branch. The jump stays as it is here and only
    // the change is reported.
    if (ComputeValueNumber(tree)->AsConst()) function_.MarkChangedAll();
    return true;
  case go_call_with_exit: case go_return_value: case go_root_expr:
    return ComputeValueNumber(tree) != nullptr;
  case go_phi:
    return true;
  default:
    // Statements without a numbered expression; any effect they hide ends what is known.
    if (!GoVnIsPure(tree)) contents_.KillAll();
    return true;
  }
}

void GoValueNumberImpl::RemoveStatement(GoRootCvm* root) {
  GoBasicBlock* block = root->Block();
  // The neighbours are looked up while root is still linked.
  const GoRootCvm* before = block->PrevRoot(root);
  while (before && before->Kind() == go_sync) before = block->PrevRoot(before);
  const GoRootCvm* after = block->NextRoot(root);
  while (after && after->Kind() == go_sync) after = block->NextRoot(after);
  // For label, v = 1, jump, removing the store leaves a block that does nothing but jump on, which
  // concerns the flow of control and not just this block's statements.
  if (before && before->Kind() == go_label && after && after->Kind() == go_jump) function_.MarkChangedAll();
  root->Unlink();
  Discard(root);
  changed_ = true;
  function_.MarkChanged();
}

GoExprCvm* GoValueNumberImpl::ComputeValueNumber(GoExprCvm* tree) {
  // Effects inside the tree whose order against its loads is not fixed: what they may write
  // is forgotten before anything in the tree is numbered.
  bool inner = false;
  ForEachNode(tree, [&](GoExprCvm* node) {
    if (IsPureKind(node) || IsPlacedEffect(node, tree)) return;
    const int32_t kind = node->Kind();
    if (kind == go_arg || kind == go_arg_end || kind == go_asm_arg || kind == go_asm_arg_end) return;
    inner = true;
    // A nested store or call forgets only what it may write, other impure nodes forget everything.
    // A volatile load forgets nothing, yet still sets inner.
    if (const GoIndExprCvm* access = node->AsIndExpr(go_any_kind); access && kind != go_load)
      contents_.Kill(*access);
    else if (kind != go_load)
      contents_.KillAll();
  });
  innerEffects_ = inner;
  struct Frame {
    GoExprCvm* node;
    int stage;
  };
  std::vector<Frame> stack{{tree, 0}};
  GoExprCvm* result = tree;
  while (!stack.empty()) {
    // The push_back below can move the frames and leave this reference dangling, so node is copied
    // and the stage advanced before it.
    Frame& frame = stack.back();
    GoExprCvm* node = frame.node;
    const bool storeFirst = IsStoreKind(node->Kind());
    if (frame.stage < 2) {
      const int stage = frame.stage++;
      // A store takes its value first and its address second, other nodes Op1 and then Op2. For *p
      // = x + 1 the visits run x, 1, the sum, p, the store. Operands are read from the node at
      // each stage, so replacements already made are seen.
      GoExprCvm* child = (stage == 0) == storeFirst ? node->Op2() : node->Op1();
      if (child) stack.push_back({child, 0});
      continue;
    }
    stack.pop_back();
    // Only stores heed the flag. A nested store made the scan set inner itself, so it arrives here
    // as inner, while the tree's top does not.
    GoExprCvm* now = Visit(node, node != tree && inner);
    if (node == tree) result = now;
  }
  return result;
}

GoExprCvm* GoValueNumberImpl::Visit(GoExprCvm* node, bool inner) {
  switch (node->Kind()) {
  case go_arg_end: case go_asm_arg_end: case go_arg: case go_asm_arg: case go_volatile_use:
    return node;
  case go_icall: case go_fcall: case go_vcall: case go_thunk_call: case go_asm:
    // Tried before the kill: a compare that folds leaves no call behind, and what is known of
    // memory survives it.
    if (GoExprCvm* folded = FoldStringCompare(node)) return folded;
    // Two calls with equal arguments still get different numbers, as their results may differ.
    dictionary_.SetNumber(node, dictionary_.NewNumber());
    contents_.Kill(*node->AsIndExpr(go_any_kind));
    RecordStringCopy(node);
    return node;
  case go_negate: case go_complement: case go_add: case go_sub: case go_mul: case go_div: case go_rem:
  case go_shr: case go_shl: case go_and: case go_or: case go_xor: case go_convert:
  case go_gt: case go_lt: case go_ge: case go_le: case go_eq: case go_ne: case go_addr_add: case go_sign_extend:
    return VisitOperator(node);
  case go_const: case go_func_addr: case go_var_addr:
    dictionary_.Lookup(node);
    return node;
  case go_load:
    return VisitLoad(node->AsIndExpr(go_load));
  case go_store: case go_paired_store:
    return VisitStore(node->AsIndExpr(go_any_kind), !inner);
  case go_dependent_load_paired:
    dictionary_.SetNumber(node, dictionary_.NumberOf(node->Op2()));
    return node;
  default:
    // Forms canonicalisation removes (increments, conditionals, sequences, statement
    // expressions) when a tool runs the pass without it: a value of its own, and whatever
    // it may write is forgotten.
    dictionary_.SetNumber(node, dictionary_.NewNumber());
    if (const GoIndExprCvm* access = node->AsIndExpr(go_any_kind))
      contents_.Kill(*access);
    else if (!GoVnIsPure(node))
      contents_.KillAll();
    return node;
  }
}

GoExprCvm* GoValueNumberImpl::VisitLoad(GoIndExprCvm* load) {
  const uint32_t number = contents_.LoadNumber(*load);
  // Set before the early returns, so a load that has to stay still shares the number of the value
  // it reads.
  dictionary_.SetNumber(load, number);
  if (mode_ == 0 || load->IsVolatileAccess() || KeepsLoads(load->Variable())) return load;
  if (GoAsmArgCvm::IsMemoryOperandValue(load)) return load;
  // After v = 5, a load of v carries the number of 5, and the dictionary gives that constant back.
  const GoConstCvm* constant = dictionary_.ConstantOf(number);
  // Only integer constants take a load's place: a floating one costs its bytes at every use.
  if (!constant || !GoSameType(constant->Type(), load->Type()) || !GoIsIntegerType(load->Type())) return load;
  GoConstCvm* replacement = maker_.CreateConst(constant->ValueStorage(), load->Type());
  if (!target_.MayReplaceLoad(reinterpret_cast<GoWord>(replacement))) {
    // Deleted at once and not discarded, because it was never linked into a tree or numbered.
    delete replacement;
    return load;
  }
  return Replace(load, replacement);
}

GoExprCvm* GoValueNumberImpl::VisitStore(GoIndExprCvm* store, bool top) {
  GoExprCvm* value = store->Op2();
  uint32_t number = value ? dictionary_.NumberOf(value) : 0;
  // 0 means no number. A fresh one keeps an unknown value from matching another unknown value.
  if (number == 0) number = dictionary_.NewNumber();
  dictionary_.SetNumber(store, number);
  // When a nested store takes effect against the tree's loads is not fixed, so its target is
  // forgotten and the new value not recorded.
  if (!top) {
    contents_.Kill(*store);
    return store;
  }
  // Must be asked before Write, which records this very number as the contents.
  const bool held = contents_.Holds(*store, number);
  contents_.Write(*store, number);
  if (!held || (mode_ != 1 && mode_ != 3)) return store;
  const bool call = value->AsCall(go_any_kind) && value->Kind() != go_asm;
  if (!call && !GoVnIsPure(value)) return store;
  changed_ = true;
  function_.MarkChanged();
  // The call still has to run, so it takes the store's place as the statement's tree. Detaching it
  // first keeps it from being discarded with the store.
  if (call) {
    value->Detach();
    store->ReplaceWith(value);
    Discard(store);
    return value;
  }
  return nullptr;
}

// Only the replacement itself is numbered here. Operands made for it must have been looked up
// before, as Shifted does with its count, and operands reused from node must have been detached.
GoExprCvm* GoValueNumberImpl::Replace(GoExprCvm* node, GoExprCvm* replacement) {
  node->ReplaceWith(replacement);
  Discard(node);
  dictionary_.Lookup(replacement);
  changed_ = true;
  function_.MarkChanged();
  return replacement;
}

// The operand keeps the number it already has, so no lookup follows. For x + 0 the sum and its 0
// are discarded and x moves up.
GoExprCvm* GoValueNumberImpl::ReplaceByOperand(GoExprCvm* node, GoExprCvm* operand) {
  operand->Detach();
  node->ReplaceWith(operand);
  Discard(node);
  changed_ = true;
  function_.MarkChanged();
  return operand;
}

// The operands vanish with the node, so callers first make sure they are pure: x - x becomes 0
// only when evaluating x has no effect.
GoExprCvm* GoValueNumberImpl::Constant(int64_t value, GoExprCvm* like) {
  return Replace(like, maker_.MakeConst(value, like->Type()));
}
