/*
 * Walks the expressions of each block that lies in a loop other than the root and rearranges
 * operands in place, without creating or deleting nodes. Run hands each root's first operand to
 * Visit, which goes through it in post-order and sends integer operators to Reassociate and the
 * top of each pointer-addition chain to SortOffsets. Both steer by the region that the loop
 * analysis gives for an operand, where null means that it has none. Each exchange is noted in the
 * shared optimizer state.
 */
#include "compiler_core/optimizer/looptransforms/GoReassociator.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRepresentation.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>
#include <vector>

namespace {

// Subtraction is absent because it is not associative, and Visit lets only integers through
// because regrouping floating-point operands can change the rounding.
bool IsRegrouped(int32_t kind) {
  return kind == go_add || kind == go_mul || kind == go_and || kind == go_or || kind == go_xor;
}

bool IsConstant(const GoExprCvm* node) { return node && node->AsConst(); }

// The pointer addition below a level of the chain, no-op wrappers skipped; null at the base.
GoExprCvm* NextLevel(GoExprCvm* level) {
  GoExprCvm* next = level->Op1() ? level->Op1()->StripNoOps() : nullptr;
  return next && next->Kind() == go_addr_add ? next : nullptr;
}

void PutConstantSecond(GoExprCvm* node) {
  // Keeps constants in Op2, the only place where SortOffsets looks for them.
  if (IsConstant(node->Op1()) && node->Op2()) node->Op1()->SwapWith(node->Op2());
}

}  // namespace

bool GoReassociator::Encloses(const GoLoop* outer, const GoLoop* inner) const {
  return outer && inner && analysis_.Encloses(outer, inner);
}

void GoReassociator::Run(GoFunction& function) {
  for (GoBasicBlock* block : function.ControlFlow()->DominatorTree()->PostOrderBlocks()) {
    GoLoop* loop = block->Loop();
    if (!loop || loop == root_) continue;
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      if (GoExprCvm* expression = root->Op1()) Visit(expression, loop);
  }
}

void GoReassociator::Visit(GoExprCvm* expression, GoLoop* loop) {
  // Every rewrite stays inside the node just visited, so the walk goes on from its parent.
  for (GoExprCvm* node = const_cast<GoExprCvm*>(expression->FirstLeaf());; node = node->PostOrderNext()) {
    const int32_t kind = node->Kind();
    // A node whose own region already takes in this loop is left alone, as the whole of it is
    // unchanged here.
    if (IsRegrouped(kind) && PaIsInteger(node->Type()) && !Encloses(analysis_.Lookup(node), loop)) {
      Reassociate(node, node->Op1());
      // Op2 is read afresh, since the first call may have put another node there.
      Reassociate(node, node->Op2());
    } else if (kind == go_addr_add && node->Op2() && !node->Op2()->AsConstValue(0)) {
      GoCvm* above = node->SkipNoOpsUp();
      GoExprCvm* parent = above ? above->AsExpr(go_any_kind) : nullptr;
      // Only the topmost addition starts a sort, because SortOffsets follows the chain down to its
      // base by itself.
      if (!parent || parent->Kind() != go_addr_add) SortOffsets(node);
    }
    if (node == expression) return;
  }
}

void GoReassociator::Reassociate(GoExprCvm* n, GoExprCvm* c) {
  if (!c || c->Kind() != n->Kind() || !GoSameRepresentation(c->Type(), n->Type())) return;
  GoExprCvm* x = n->Op1() == c ? n->Op2() : n->Op1();
  GoExprCvm* y = c->Op1();
  GoExprCvm* z = c->Op2();
  if (!x || !y || !z) return;
  GoLoop* rx = analysis_.Lookup(x);
  // Without a region for x, moving it into c could not make c any more invariant.
  if (!rx) return;
  GoLoop* ry = analysis_.Lookup(y);
  GoLoop* rz = analysis_.Lookup(z);
  GoExprCvm* t = nullptr;
  // In x + (y + z) where y has no region, x and y change places, giving y + (x + z); what varies
  // moves out of the inner node.
  if (!ry)
    t = y;
  else if (!rz || Encloses(rz, rx))
    t = z;
  else if (Encloses(ry, rx))
    t = y;
  // The operands of one operator share its representation; anything else stays put.
  if (t && GoSameRepresentation(t->Type(), x->Type())) Exchange(n, x, c, t);
}

void GoReassociator::Exchange(GoExprCvm* n, GoExprCvm* x, GoExprCvm* c, GoExprCvm* t) {
  x->SwapWith(t);
  PutConstantSecond(c);
  PutConstantSecond(n);
  state_.MarkChanged();
}

void GoReassociator::SortOffsets(GoExprCvm* top) {
  // Constant offsets at the top are already outermost and are stepped over; a single remaining
  // level needs no sorting.
  for (;;) {
    GoExprCvm* below = NextLevel(top);
    if (!below) return;
    if (!IsConstant(top->Op2())) break;
    top = below;
  }
  std::vector<std::pair<GoLoop*, GoExprCvm*>> entries;
  std::vector<GoExprCvm*> levels;
  for (GoExprCvm* level = top; level; level = NextLevel(level)) {
    levels.push_back(level);
    entries.emplace_back(analysis_.Lookup(level->Op2()), level->Op2());
  }
  // Entry 0 is the outermost offset and the last is next to the base. At least two entries exist,
  // since the loop above returned otherwise, so size() - 1 stays at 1 or more. For (p + 8) + i the
  // entries i, 8 are swapped, giving (p + i) + 8.
  for (size_t k = entries.size() - 1; k >= 1; --k) {
    for (size_t j = k; j-- > 0;) {
      auto& [rk, ok] = entries[k];
      auto& [rj, oj] = entries[j];
      const bool constantUp = IsConstant(ok) && !IsConstant(oj);
      const bool widerDown = !IsConstant(ok) && rj && (!rk || (rk != rj && Encloses(rj, rk) && !IsConstant(oj)));
      if (constantUp || widerDown) std::swap(entries[k], entries[j]);
    }
  }
  for (size_t level = 0; level < levels.size(); ++level) {
    GoExprCvm* wanted = entries[level].second;
    if (levels[level]->Op2() == wanted) continue;
    // The displaced offset goes where the wanted one stood, which is further down, so levels
    // already settled are not disturbed.
    levels[level]->Op2()->SwapWith(wanted);
    state_.MarkChanged();
  }
}

void GoReassociateLoops(GoFunction& function, GoLoopOptimizerState& state, GoLoop* root, GoLoopAnalysis& analysis) {
  GoReassociator(analysis, state, root).Run(function);
}
