// The peephole walk: every statement of a function in block order, each expression tree
// bottom-up without recursion, each node under the demand of its consumer, the rules in
// their fixed order, and a statement simplified again from its root after a rule reshaped it.
#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"
#include "compiler_core/optimizer/peephole/GoPeepholeScan.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

GoPeephole::GoPeephole(GoFunction& function) : impl_(std::make_unique<GoPeepholeImpl>(function)) {}
GoPeephole::~GoPeephole() = default;

// The result is 0 whether or not anything changed; changes show in the marks NoteChange sets on
// the function.
int GoPeephole::Optimize() {
  impl_->Optimize();
  return 0;
}

void GoPeephole::Simplify(GoRootCvm* root) { impl_->Simplify(root); }

bool GoPeephole::SimplifiesWithValue(GoExprCvm* expression, uint64_t mask) {
  return impl_->SimplifiesWithValue(expression, mask);
}

namespace {

// The operators whose operands get a demand of their own and which the rules rewrite.
bool IsRewrittenKind(int32_t kind) {
  switch (kind) {
  case go_negate: case go_complement: case go_add: case go_sub: case go_mul: case go_div: case go_rem:
  case go_shr: case go_shl: case go_and: case go_or: case go_xor: case go_convert: case go_addr_add:
  case go_sign_extend:
    return true;
  default:
    return false;
  }
}

// Relies on the compare kinds being numbered without a gap from go_gt to go_ne. A null node is no
// compare.
bool IsCompare(const GoExprCvm* node) { return node && node->Kind() >= go_gt && node->Kind() <= go_ne; }

}  // namespace

GoPeepholeImpl::GoPeepholeImpl(GoFunction& function)
    : function_(function), maker_(function.SimpleMaker()), target_(function.TargetControl()) {}

GoPeepholeImpl::~GoPeepholeImpl() = default;

void GoPeepholeImpl::Optimize() {
  // At the high level class the bits of the followed variables steer the sweep; then those
  // whose values fit a narrower type move into it, and a second sweep cleans up after them.
  const bool follow = function_.Settings().Level() == go_level_high && CollectTrackedVariables();
  // The definitions are scanned before the sweep starts to rewrite the statements that the data
  // flow describes.
  if (follow && FlowAvailable()) ScanDefinitions();
  if (follow) ComputeVariableFacts();
  Sweep();
  // The loads the facts were found for may be gone; new ones take their variable's.
  loadFacts_.clear();
  if (follow) {
    // The first sweep's result is set aside so that changed_ afterwards tells only whether
    // NarrowVariables did something; the two are joined again below.
    const bool narrowed = changed_;
    changed_ = false;
    // The sweep removed and made accesses: they are found again, with the facts kept.
    std::vector<Tracked> known = std::move(tracked_);
    tracked_.clear();
    trackedIndex_.clear();
    if (CollectTrackedVariables()) {
      for (Tracked& entry : tracked_)
        for (const Tracked& old : known)
          if (old.variable == entry.variable) {
            // Entries are matched by variable, because positions in the new list may differ from
            // those in the old one.
            entry.facts = old.facts;
            entry.settled = old.settled;
          }
      NarrowVariables();
      if (changed_) Sweep();
    }
    changed_ = changed_ || narrowed;
  }
  tracked_.clear();
  trackedIndex_.clear();
}

// The next root is read from the current one after it was simplified, so rules may reshape the
// tree under a root but must leave the root itself in its block.
void GoPeepholeImpl::Sweep() {
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) Simplify(root);
}

// The budget bounds rules that keep asking for a restart. A statement that uses it up stays as the
// last round left it and is counted in capped_.
void GoPeepholeImpl::Simplify(GoRootCvm* root) {
  for (int round = 0; round < kRestartBudget; ++round)
    if (SimplifyRoot(root) == Outcome::done) return;
  ++capped_;
}

// Answers by trying: the first rewrite that applies is really made, and it may delete the node
// passed in. After a true result the caller must not rely on that pointer.
bool GoPeepholeImpl::SimplifiesWithValue(GoExprCvm* expression, uint64_t mask) {
  info_.clear();
  GoPeepholeDemand demand = FullDemand(expression->Type());
  demand.mask &= mask;
  // Some rules swap a node without asking for a restart. Without this flag the walk would carry on
  // past them and could end as done, giving a false answer.
  stopAtChange_ = true;
  const Outcome outcome = Walk(expression, demand);
  stopAtChange_ = false;
  return outcome == Outcome::restart;
}

GoPeepholeImpl::Outcome GoPeepholeImpl::SimplifyRoot(GoRootCvm* root) {
  // Facts are kept per node and hold for one round only; nodes deleted in the previous round must
  // leave none behind.
  info_.clear();
  GoExprCvm* tree = root->Op1();
  if (!tree) return Outcome::done;
  switch (root->Kind()) {
  case go_jump_if_false: case go_jump_if_true:
    if (Walk(tree, FullDemand(tree->Type())) == Outcome::restart) return Outcome::restart;
    // The operand is read again from the root, because the walk may have replaced and deleted the
    // top node without a restart, leaving `tree` dangling.
    return IsCompare(root->Op1()) ? SimplifyCompare(root->Op1()) : Outcome::done;
  case go_switch:
    if (Walk(tree, FullDemand(tree->Type())) == Outcome::restart) return Outcome::restart;
    // Runs after the walk because it needs the facts of the selector.
    return SimplifySwitch(root->AsSwitch());
  case go_call_with_exit: case go_root_expr: case go_return_value:
    return Walk(tree, FullDemand(tree->Type()));
  default:
    return Outcome::done;
  }
}

// A node's stage counts the operands already pushed, and at 2 the node itself is visited. For a +
// b * c the order is a, b, c, the product, the sum.
GoPeepholeImpl::Outcome GoPeepholeImpl::Walk(GoExprCvm* top, const GoPeepholeDemand& demand) {
  struct Frame {
    GoExprCvm* node;
    GoPeepholeDemand demand;
    int stage;
  };
  // The demand an operand gets: its consumer's rule for an operator, all its bits otherwise.
  auto operandDemand = [](const Frame& frame, int position) {
    const GoExprCvm* child = position == 1 ? frame.node->Op1() : frame.node->Op2();
    return IsRewrittenKind(frame.node->Kind()) ? OperandDemand(frame.node, position, frame.demand)
                                               : FullDemand(child->Type());
  };
  std::vector<Frame> stack{{top, demand, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.stage < 2) {
      const int position = ++frame.stage;
      GoExprCvm* child = position == 1 ? frame.node->Op1() : frame.node->Op2();
      // The push may move the stack's storage, so `frame` must not be used after it. The right
      // operand's demand is worked out only once the left one is finished, and so sees its
      // rewritten form.
      if (child) stack.push_back({child, operandDemand(frame, position), 0});
      continue;
    }
    // Copied because the pop ends the frame that the reference names.
    const Frame done = frame;
    stack.pop_back();
    const GoRewrite rewrite = Visit(done.node, done.demand);
    if (rewrite.restart || rewrite.node != done.node) NoteChange();
    // A restart abandons the stack, as the rewritten tree has nodes without facts. A plain
    // replacement can go on: the consumer reads its operands afresh when its turn comes.
    if (rewrite.restart || (stopAtChange_ && rewrite.node != done.node)) return Outcome::restart;
  }
  return Outcome::done;
}

// Other kinds, and nodes without a type, are not rewritten but still get facts, which their
// consumers ask for.
GoRewrite GoPeepholeImpl::Visit(GoExprCvm* node, const GoPeepholeDemand& demand) {
  if (IsRewrittenKind(node->Kind()) && node->Type()) return RewriteNode(node, demand);
  Analyse(node, demand);
  return {node};
}

// The first rule that applies ends the visit, so the order of the steps decides which rewrite
// wins.
GoRewrite GoPeepholeImpl::RewriteNode(GoExprCvm* node, const GoPeepholeDemand& demand) {
  if (const GoRewrite folded = FoldConstants(node); folded.node != node) {
    Analyse(folded.node, demand);
    return folded;
  }
  using Step = GoRewrite (GoPeepholeImpl::*)(GoExprCvm*);
  // These rules report a change through the restart flag alone, so the node is not compared.
  static constexpr Step before[] = {&GoPeepholeImpl::Restructure, &GoPeepholeImpl::RestructureSigns,
                                    &GoPeepholeImpl::RestructureShifts};
  for (const Step step : before)
    if (const GoRewrite rewrite = (this->*step)(node); rewrite.restart) return rewrite;
  // The operand that takes the node's place was analysed on its own visit, so it is not analysed
  // again here.
  if (const GoRewrite dropped = DropOperand(node, demand); dropped.node != node) return dropped;
  if (const GoRewrite gathered = GatherConstants(node, demand); gathered.restart || gathered.node != node)
    return gathered;
  static constexpr Step after[] = {&GoPeepholeImpl::CollectMasks,       &GoPeepholeImpl::NarrowArithmetic,
                                   &GoPeepholeImpl::SimplifyComplement, &GoPeepholeImpl::SimplifyRemainder,
                                   &GoPeepholeImpl::SimplifyConversion, &GoPeepholeImpl::SimplifySignExtension};
  for (const Step step : after)
    if (const GoRewrite rewrite = (this->*step)(node); rewrite.restart || rewrite.node != node) return rewrite;
  if (extraRule_)
    if (const GoRewrite rewrite = extraRule_(*this, node, demand); rewrite.restart || rewrite.node != node)
      return rewrite;
  // ReplaceByKnownValue reads the node's facts, so they must be gathered first, and only once no
  // other rule has changed the node.
  Analyse(node, demand);
  return {ReplaceByKnownValue(node, demand)};
}

// Deletes the node, so whatever is to be kept from beneath it must be detached before the call.
// The replacement is linked in first, while the node still has its place in the tree.
GoExprCvm* GoPeepholeImpl::Replace(GoExprCvm* node, GoExprCvm* replacement) {
  node->ReplaceWith(replacement);
  delete node;
  return replacement;
}

// Any position but 1 means the second operand. The other operand is lost with the node, so callers
// check beforehand that it may go.
GoExprCvm* GoPeepholeImpl::ReplaceByOperand(GoExprCvm* node, int position) {
  GoExprCvm* operand = (position == 1 ? node->Op1() : node->Op2())->Detach();
  return Replace(node, operand);
}

void GoPeepholeImpl::NoteChange() {
  changed_ = true;
  function_.MarkChanged();
}

GoExprCvm* GoPeepholeImpl::MakeConstant(uint64_t bits, PaType* type) {
  return maker_.MakeConst(GoPeepholeWiden(bits, type), type);
}
