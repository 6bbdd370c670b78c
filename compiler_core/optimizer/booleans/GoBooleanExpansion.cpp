// Blocks go on a work list, taken from its back; each is scanned from its first statement, and
// a statement rewritten in place is looked at again, so that one test can be split several
// times. A split ends the block's scan: what followed the statement is in the join block, which
// goes on the list.
#include "compiler_core/optimizer/booleans/GoBooleanExpansion.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {


// Null at the top of a tree, whether the parent is a statement or missing, so a climb needs just
// one null test per level.
const GoExprCvm* ParentExpr(const GoExprCvm& node) {
  return node.Parent() ? node.Parent()->AsExpr(go_any_kind) : nullptr;
}

// Every node of the tree, operands before the node.
std::vector<GoExprCvm*> PostOrder(GoExprCvm* root) {
  // An explicit stack instead of recursion: a node is popped first to put its operands above it,
  // then again, marked expanded, to be listed. Null operands are dropped when popped, so leaves
  // and unary nodes need no case of their own. Op1 is pushed last and thus listed first; for a
  // store that is the address before the value.
  std::vector<GoExprCvm*> order;
  std::vector<std::pair<GoExprCvm*, bool>> work{{root, false}};
  while (!work.empty()) {
    auto [node, expanded] = work.back();
    work.pop_back();
    if (!node) continue;
    if (expanded) {
      order.push_back(node);
      continue;
    }
    work.push_back({node, true});
    work.push_back({node->Op2(), false});
    work.push_back({node->Op1(), false});
  }
  return order;
}

// A constant put into a tree: no number left on the way up holds for the new value.
void ClearNumbersUpFrom(GoExprCvm* node) {
  // The node itself is cleared too, then each enclosing expression up to the statement, where
  // AsExpr ends the climb.
  for (GoCvm* at = node; at && at->AsExpr(go_any_kind); at = at->AsExpr(go_any_kind)->Parent())
    at->AsExpr(go_any_kind)->SetAttributes(0);
}

// The conversion of a boolean that is worth a question: not of a plain boolean load, which
// has nothing a branch would save.
GoExprCvm* SplittableConversion(GoExprCvm* node) {
  // The answer is the boolean operand, not the conversion. Refusing a load also ends the work in
  // RewriteStore: a value it has moved to a temporary is read back by a load, which the next scan
  // does not take again.
  if (node->Kind() != go_convert || !node->Op1()) return nullptr;
  GoExprCvm* operand = node->Op1();
  if (!GoIsBoolType(operand->Type()) || GoIsBoolType(node->Type()) || !PaIsInteger(node->Type())) return nullptr;
  return operand->Kind() == go_load ? nullptr : operand;
}

// Takes over a detached value and answers a tree that the caller must place. A complement is
// stripped instead of doubled, its operand detached first so that it outlives the deleted node.
GoExprCvm* Negation(GoSimpleMaker& maker, GoExprCvm* value) {
  if (value->Kind() != go_complement) return maker.MakeUnary15(value);
  GoExprCvm* operand = value->Op1()->Detach();
  delete value;
  return operand;
}

}  // namespace

GoBooleanExpansion::GoBooleanExpansion(GoFunction& function, GoTargetControlAdvanced& target)
    : function_(function), maker_(function.SimpleMaker()), target_(target), query_(function) {}

// Later steps use the control flow graph without testing it, so a function that lacks it, or has
// no target control, is left unchanged here.
bool GoBooleanExpansion::RunOnFunction(GoFunction& function) {
  if (!function.TargetControl() || !function.ControlFlow()) return false;
  return GoBooleanExpansion(function, *function.TargetControl()).Run();
}

// Climbs from the conversion through an optional shift to the or and the store, then descends the
// or's other side to the old value. Operand positions are strict: the inserted bit must be the
// or's second operand. For x = (x & ~8) | (b << 3), bit becomes 3 and the and's constant must have
// bit 3 as its one clear bit.
bool GoBooleanExpansion::IsBitInsert(const GoExprCvm& conversion) {
  const GoExprCvm* inserted = &conversion;
  int64_t bit = 0;
  const GoExprCvm* parent = ParentExpr(conversion);
  // The conversion must be the value shifted; as the shift count it would not be the inserted bit.
  if (parent && parent->Kind() == go_shl && parent->Op1() == &conversion) {
    const GoConstCvm* count = parent->Op2() ? parent->Op2()->AsConst() : nullptr;
    if (!count || !count->IsInteger()) return false;
    inserted = parent;
    bit = count->Value64();
  }
  const GoExprCvm* merged = ParentExpr(*inserted);
  if (!merged || merged->Kind() != go_or || merged->Op2() != inserted) return false;
  const GoExprCvm* stored = ParentExpr(*merged);
  if (!stored || stored->Kind() != go_store || stored->Op2() != merged) return false;
  const GoExprCvm* kept = merged->Op1();
  if (!kept || kept->Kind() != go_and || !kept->Op2() || !kept->Op2()->AsConst()) return false;
  if (kept->Op2()->AsConst()->SingleClearBit() != bit) return false;
  const GoExprCvm* old = kept->Op1();
  // The old value must come from the address stored to, or the statement would copy another
  // object's bits as well.
  return old && old->Kind() == go_load && old->Op1() && old->Op1()->Compare(stored->Op1()) == 0;
}

bool GoBooleanExpansion::Run() {
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock()) work_.push_back(block);
  while (!work_.empty()) {
    GoBasicBlock* block = work_.back();
    work_.pop_back();
    GoRootCvm* root = block->Roots().First();
    while (root) {
      Next next = Next::advance;
      if (GoJumpCvm* jump = root->AsJump(go_jump_if_true)) {
        next = RewriteTest(*jump, *block);
      } else if (root->Kind() == go_root_expr && root->Op1()) {
        if (GoIndExprCvm* store = root->Op1()->AsIndExpr(go_store)) next = RewriteStore(*root, *store, *block);
      }
      // The statement may now be in another block, so the scan cannot step on from it.
      if (next == Next::leave) break;
      // On again, root stays as it is: RewriteTest changes the jump's operands but keeps the jump.
      if (next == Next::advance) root = block->NextRoot(root);
    }
  }
  if (changed_) function_.MarkChangedAll();
  return changed_;
}

GoBooleanExpansion::Next GoBooleanExpansion::RewriteStore(GoRootCvm& statement, GoIndExprCvm& store,
                                                          GoBasicBlock& block) {
  PaType* type = store.Type();
  if (GoIsBoolType(type) && store.Op2() && target_.SplitsBooleanStore(GoCvmAdapter(&store), query_)) {
    // The statement stores 0 on the else arm; a copy stores 1 on the then arm.
    GoExprCvm* condition = store.Op2()->ReplaceWith(maker_.MakeConst(0, type));
    // Cloned after the condition has been taken out, so the condition is not copied. The address
    // is in both arms, but as one arm runs, it is still evaluated once.
    GoRootCvm* onTrue =
        maker_.MakeRootExpr(maker_.CloneStore(type, store.Op1()->Clone(maker_), maker_.MakeConst(1, type), &store));
    work_.push_back(SplitIntoBranches(statement, *onTrue, condition, block));
    return Next::leave;
  }
  for (GoExprCvm* node : PostOrder(&store)) {
    GoExprCvm* value = SplittableConversion(node);
    if (!value || !target_.SplitsBooleanStore(GoCvmAdapter(value), query_)) continue;
    if (!IsBitInsert(*node)) {
      // The value goes into a temporary of its own: the store of it is split when its turn comes.
      PaType* valueType = value->Type();
      // For example, x = y + (int)(a < b) becomes t = a < b; x = y + (int)t. The address is cloned
      // from the load, so that the store and the load name the same temporary.
      GoExprCvm* load = maker_.MakeLoad(valueType, maker_.MakeTemporaryAddress(valueType, 0, 0), store.Associated());
      GoExprCvm* moved = value->ReplaceWith(load);
      GoExprCvm* address = load->Op1()->Clone(maker_);
      maker_.MakeRootExpr(maker_.MakeStore(valueType, address, moved, store.Associated()))->InsertBefore(&statement);
      changed_ = true;
      // The new store stands before the statement, where this scan has already passed, so the
      // block is scanned again from its start.
      work_.push_back(&block);
      return Next::leave;
    }
    GoExprCvm* set = maker_.MakeConst(1, node->Type());
    // The one statement serves for both arms: it is cloned while it holds 1, then gets 0 in the
    // same place. The conversion is kept until its operand has been detached as the condition.
    GoExprCvm* conversion = node->ReplaceWith(set);
    ClearNumbersUpFrom(set);
    GoRootCvm* onTrue = maker_.MakeRootExpr(store.Clone(maker_));
    GoExprCvm* clear = maker_.MakeConst(0, conversion->Type());
    delete set->ReplaceWith(clear);
    ClearNumbersUpFrom(clear);
    GoExprCvm* condition = conversion->Op1()->Detach();
    delete conversion;
    GoBasicBlock* join = SplitIntoBranches(statement, *onTrue, condition, block);
    // With shift 3 the arms now hold (x & ~8) | (1 << 3) and (x & ~8) | (0 << 3), which amount to
    // x | 8 and x & ~8.
    GoPeephole peephole(function_);
    peephole.Simplify(onTrue);
    peephole.Simplify(onTrue);
    peephole.Simplify(&statement);
    work_.push_back(join);
    return Next::leave;
  }
  return Next::advance;
}

GoBooleanExpansion::Next GoBooleanExpansion::RewriteTest(GoJumpCvm& jump, GoBasicBlock& block) {
  GoCmpCvm* test = jump.Op1() ? jump.Op1()->AsCmp(go_any_kind) : nullptr;
  if (!test || (test->Kind() != go_eq && test->Kind() != go_ne) || !GoIsBoolType(test->Type())) return Next::advance;
  if (!test->Op1() || !test->Op2() || !test->Op2()->AsConstValue(0)) return Next::advance;
  GoExprCvm* value = test->Op1();
  const int32_t kind = value->Kind();
  if (kind == go_and || kind == go_or) {
    // The pair of jumps gives the test's two exits, taken and not taken; without a plain jump
    // right after the test there is no second exit to copy or redirect.
    GoRootCvm* closing = block.NextRoot(&jump);
    if (!closing || closing->Kind() != go_jump || !value->Op1() || !value->Op2() ||
        !GoIsBoolType(value->Op1()->Type()) || !GoIsBoolType(value->Op2()->Type()) ||
        // Split, the second operand runs only where the first does not decide.
        GoHasEffects(*value->Op2(), true) || !target_.SplitsBooleanTest(GoCvmAdapter(test), query_))
      return Next::advance;
    // The second operand is tested in a block of its own, reached where the first does not
    // decide the outcome.
    GoRootCvm* second = jump.Clone(maker_);
    // The copy keeps the second operand and the original jump the first; each deletes the and or
    // or node with the operand it does not need.
    GoExprCvm* copied = second->Op1()->Op1();
    delete copied->ReplaceWith(copied->Op2()->Detach());
    delete value->ReplaceWith(value->Op1()->Detach());
    GoCvmList roots;
    GoLabelCvm* label = maker_.MakeLabel(0);
    roots.Splice(label);
    roots.Splice(second);
    // Both jumps are cloned before either is redirected, so the new block has the original two
    // exits. Redirected first, it could jump to its own label.
    roots.Splice(closing->Clone(maker_));
    work_.push_back(function_.ControlFlow()->NewBlock(roots, &block));
    // True for and with != 0 and for or with == 0, where the jump is taken only if both operands
    // agree. (a & b) != 0 then goes on to test b when a is nonzero, and otherwise leaves by the
    // closing jump. In the other two cases, such as (a | b) != 0, a nonzero a takes the jump at
    // once and the closing jump leads to b.
    const bool bothNeeded = (kind == go_and) == (test->Kind() == go_ne);
    (bothNeeded ? &jump : closing->AsJump(go_any_kind))->SetTarget(label);
    changed_ = true;
    return Next::again;
  }
  if (kind == go_complement && value->Op1()) {
    GoExprCvm* operand = value->Op1();
    const int32_t inner = operand->Kind();
    if ((inner == go_and || inner == go_or) && operand->Op2()) {
      // De Morgan: the negations of the operands, joined the other way.
      GoExprCvm* left = Negation(maker_, operand->Op1()->Detach());
      GoExprCvm* right = Negation(maker_, operand->Op2()->Detach());
      delete value->ReplaceWith(maker_.MakeBinary(inner == go_and ? go_or : go_and, left, right));
    } else {
      delete value->ReplaceWith(operand->Detach());
      // ~a != 0 is a == 0, which holds for a bool, whose complement is the other truth value.
      test->ChangeCompareKind(test->Kind() == go_eq ? go_ne : go_eq);
    }
    changed_ = true;
    return Next::again;
  }
  // (bool)((e & (1 << k)) >> k) tests bit k of e.
  GoExprCvm* shift = kind == go_convert ? value->Op1() : nullptr;
  if (!shift || shift->Kind() != go_shr || !shift->Op2() || !shift->Op2()->AsConst()) return Next::advance;
  const int64_t count = shift->Op2()->AsConst()->Value64();
  GoExprCvm* masked = shift->Op1();
  const GoConstCvm* mask = masked && masked->Kind() == go_and && masked->Op2() ? masked->Op2()->AsConst() : nullptr;
  // The mask must be exactly the bit that the shift brings down to bit 0: with k 3, mask 8. Then
  // the shifted value is nonzero exactly when the masked one is, and the shift can go.
  if (!mask || count < 0 || count > 63 || mask->SingleSetBit() != count) return Next::advance;
  PaType* type = masked->Type();
  // Compared in the mask's own type, since the masked value is 0 or 1 << k and not a bool. It is
  // detached before the old test is deleted around it.
  GoCmpCvm* replacement = maker_.MakeCompareTyped(test->Kind(), type, masked->Detach(), maker_.MakeConst(0, type));
  delete test->ReplaceWith(replacement);
  changed_ = true;
  return Next::again;
}

// Takes over the condition, which must be detached, and onTrue, which must not be in a block yet.
// The caller puts the join block on the work list, since nothing in it has been scanned.
GoBasicBlock* GoBooleanExpansion::SplitIntoBranches(GoRootCvm& statement, GoRootCvm& onTrue, GoExprCvm* condition,
                                                    GoBasicBlock& block) {
  GoLabelCvm* joinLabel = maker_.MakeLabel(0);
  GoLabelCvm* thenLabel = maker_.MakeLabel(0);
  GoLabelCvm* elseLabel = maker_.MakeLabel(0);
  GoExprCvm* test = maker_.MakeCompare(go_ne, 0, condition, maker_.MakeConst(0, condition->Type()));
  maker_.MakeJumpOfKind(go_jump_if_true, thenLabel, test)->InsertBefore(&statement);
  maker_.MakeJump(elseLabel)->InsertBefore(&statement);
  GoCvmList rest;
  rest.Splice(joinLabel);
  // The statement must stay linked until here: it marks where the two jumps go in and where the
  // tail begins. What closed the block moves with the tail, so the join block leaves by the old
  // exits.
  while (GoRootCvm* after = block.NextRoot(&statement)) {
    after->Unlink();
    rest.Splice(after);
  }
  statement.Unlink();
  GoCvmList thenArm;
  thenArm.Splice(thenLabel);
  thenArm.Splice(&onTrue);
  thenArm.Splice(maker_.MakeJump(joinLabel));
  GoCvmList elseArm;
  elseArm.Splice(elseLabel);
  elseArm.Splice(&statement);
  elseArm.Splice(maker_.MakeJump(joinLabel));
  GoCtrlFlow& flow = *function_.ControlFlow();
  GoBasicBlock* thenBlock = flow.NewBlock(thenArm, &block);
  GoBasicBlock* elseBlock = flow.NewBlock(elseArm, thenBlock);
  changed_ = true;
  return flow.NewBlock(rest, elseBlock);
}
