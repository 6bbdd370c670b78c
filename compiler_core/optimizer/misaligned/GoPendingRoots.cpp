/*
 * Collects the statements made during a rewrite, splices them in front of a given statement and
 * then drops those without effect through a check that also works alone on a single statement.
 */
#include "compiler_core/optimizer/misaligned/GoPendingRoots.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoLink.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

void Delete(GoRootCvm* statement) {
  statement->Unlink();
  delete statement;
}

bool IsUselessExpression(const GoExprCvm* expr) {
  if (!expr || expr->Kind() == go_const) return true;
  if (expr->Kind() != go_load) return false;
  PaType* pointed = expr->Op1()->Type()->PointedToType();
  return !pointed->IsVolatile() || pointed->AsVoid();
}

}  // namespace

void GoPendingRoots::AppendExpr(GoExprCvm* expr) {
  if (expr) roots_.push_back(maker_.MakeRootExpr(expr));
}

bool GoPendingRoots::InsertBefore(GoRootCvm* statement) {
  for (GoRootCvm* root : roots_) root->InsertBefore(statement);
  // This is a second pass because a removal may put a jump in front of the root, so the root must
  // be linked first. Entries may dangle afterwards; the list is only tested for emptiness and
  // cleared.
  for (GoRootCvm* root : roots_) RemoveIfUseless(root, maker_);
  const bool any = !roots_.empty();
  roots_.clear();
  return any;
}

bool GoPendingRoots::RemoveIfUseless(GoRootCvm* statement, GoMakerBase& maker) {
  switch (statement->Kind()) {
  case go_jump_if_false:
  case go_jump_if_true: {
    GoJumpCvm* jump = statement->AsJump(go_any_kind);
    const GoConstCvm* condition = jump->Op1() ? jump->Op1()->AsConst() : nullptr;
    if (!condition) return false;
    // The constant's truth is compared with the jump's sense: 0 under go_jump_if_false gives false
    // == false, so a plain jump is made; 5 there gives true == false, and the jump just
    // disappears.
    const bool taken = (condition->Value64() != 0) == (statement->Kind() == go_jump_if_true);
    if (taken) maker.MakeJump(jump->Target())->InsertBefore(jump);
    Delete(jump);
    return true;
  }
  case go_label:
    if (!statement->Users()->IsEmpty()) return false;
    Delete(statement);
    return true;
  case go_switch: {
    GoSwitchTable* table = statement->AsSwitch()->Table();
    if (table->CaseCount() != 0) return false;
    if (table->Target()) maker.MakeJump(table->Target())->InsertBefore(statement);
    Delete(statement);
    return true;
  }
  case go_root_expr:
    if (!IsUselessExpression(statement->Op1())) return false;
    Delete(statement);
    return true;
  default: return false;
  }
}
