// The entry points of canonicalisation: the whole-function pass with its warning walk and
// the target's inspection walk, and the single-item rules other passes ask for, which must
// not need a statement before the item.
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"

#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/canonical/GoCodeInspector.h"
#include "compiler_core/optimizer/canonical/GoEvaluationOrderWarner.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/reports/GoEvaluationOrder.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

#include <functional>
#include <memory>

namespace {

// Runs canonicalisation either over a function's whole ring of roots or on one item at a time.
// Function makes three passes in a fixed order: warnings on the untouched tree, the rewrite, then
// the optional inspection of the result. The single-item entry points build new rules and a new
// state per call, without target settings and with remainder splitting off. Those for expressions
// cut the node out, apply the rule and paste the answer back, so callers must go on with the
// returned node.
const DiSourceRange* RangeOf(const GoSyncCvm* sync, DiSourceRange& storage) {
  if (!sync || !sync->Step()) return nullptr;
  storage = sync->Step()->SourceRange();
  return &storage;
}

// Visits every root once from the enter node, with the source range of the last marker seen
// (null before the first); markers and the enter node themselves are not visited.
void EachRootWithRange(GoRootCvm* enter, const std::function<void(GoRootCvm*, const DiSourceRange*)>& visit) {
  DiSourceRange storage;
  // The enter node's own marker supplies the first range. A later marker without a step sets the
  // range back to null instead of keeping the previous one.
  const DiSourceRange* range = RangeOf(enter->AsEnter()->EntrySync(), storage);
  // The roots form a ring that closes at `enter`. The next root is read after the visit, so a
  // visitor must not unlink the root it is given.
  for (GoRootCvm* root = enter->Next(); root != enter; root = root->Next()) {
    if (const GoSyncCvm* sync = root->AsSync()) {
      range = RangeOf(sync, storage);
      continue;
    }
    // `range` points into `storage`, which the next marker overwrites, so a visitor that wants to
    // keep the range has to copy it.
    visit(root, range);
  }
}

// An attached expression is cut out for a rule and the rule's answer pasted where it stood.
GoExprCvm* InPlace(GoExprCvm* node, const std::function<GoExprCvm*(GoExprCvm*)>& rule) {
  GoCvm* parent = node->Parent();
  if (!parent) return rule(node);
  // The position has to be taken while cutting, since the node may be replaced by the rule and
  // could not tell its place afterwards.
  const int position = node->Cut().second;
  GoExprCvm* result = rule(node);
  result->PasteInto(parent, position);
  return result;
}

// A single item has no place for statements that must run before it, so a rule that queued one
// ends in an internal error instead of losing the statement.
void RequireNothingPending(const GoCanonicalState& state, const char* place) {
  if (state.Pending()) GoInternalError(place, "Not canonical expression");
}

}  // namespace

GoCanonicalize::GoCanonicalize(GoFunction& function) : function_(function), settings_(&function.TargetSettings()) {}

void GoCanonicalize::Function(GoRootCvm* enter) {
  if (!enter || !enter->AsEnter()) GoInternalError("GoCanonicalize::Function", "illegal CVM");
  GoEvaluationOrderWarner warner;
  const bool incrementRule = IsRuleActive(go_increment_rule);
  static const DiSourceRange none;
  EachRootWithRange(enter, [&](GoRootCvm* root, const DiSourceRange* range) {
    // This has to run before the rewrite, which breaks up the increments and compound assignments
    // the checks look for.
    warner.CheckStatement(root, range ? *range : none);
    if (incrementRule) GoIncDecSideEffectCheck(root, range ? *range : none, function_.PointerSet());
  });
  // The enter node serves as both start and stop because the roots form a ring.
  GoCanonicalizeImpl(function_, settings_, true).Block(enter, enter);
  // The inspector is owned here and deleted at the end; a null one means the target wants no
  // inspection.
  std::unique_ptr<GoCodeInspector> inspector(function_.TargetControl()->CodeInspector());
  if (!inspector) return;
  EachRootWithRange(enter, [&](GoRootCvm* root, const DiSourceRange* range) {
    // The demand for a range comes before the test of the kind, so it also holds for roots without
    // an expression.
    if (!range) GoInternalError("GoCanonicalize::Function", "lastSync2 can't be zero");
    const int32_t kind = root->Kind();
    const bool holdsExpression = (kind >= go_jump_if_false && kind <= go_switch) || kind == go_return_value ||
                                 kind == go_root_expr;
    if (!holdsExpression || !root->Op1()) return;
    const GoExprCvm* top = root->Op1();
    for (const GoExprCvm* node = top->FirstLeaf(); node; node = node == top ? nullptr : node->PostOrderNext())
      inspector->Inspect(GoCvmAdapter(node), *range);
  });
}

GoExprCvm* GoCanonicalize::Expression(GoExprCvm* expression) {
  GoCanonicalizeImpl rules(function_, nullptr, false);
  GoCanonicalState state(function_, nullptr);
  GoExprCvm* result = InPlace(expression, [&](GoExprCvm* node) { return rules.Expr(node, true, state); });
  RequireNothingPending(state, "GoCanonicalize::Expression");
  return result;
}

GoRootCvm* GoCanonicalize::Expression(GoRootCvm* root) {
  switch (root->Kind()) {
  // These kinds are handed back as they are, before any rules or state are set up.
  case go_label: case go_jump: case go_enter: case go_leave: case go_asm: case go_sync: return root;
  case go_jump_if_false: case go_jump_if_true: case go_call_with_exit: case go_switch: case go_return_value:
  case go_root_expr: break;
  default: GoInternalError("GoCanonicalize::Expression", "Wrong expression type");
  }
  GoCanonicalizeImpl rules(function_, nullptr, false);
  GoCanonicalState state(function_, nullptr);
  GoRootCvm* result = rules.Root(root, state);
  RequireNothingPending(state, "GoCanonicalize::Expression");
  return result;
}

GoExprCvm* GoCanonicalize::Comparison(GoExprCvm* compare) {
  if (compare->Kind() < go_gt || compare->Kind() > go_ne) GoInternalError("GoCanonicalize::Comparison", "Not a test");
  GoCanonicalizeImpl rules(function_, nullptr, false);
  GoCanonicalState state(function_, nullptr);
  GoExprCvm* result = InPlace(compare, [&](GoExprCvm* node) {
    // Comparison may answer with a constant instead of a compare, for example when both
    // alternatives of a conditional compare alike, so the result need not be a test of two
    // operands.
    return rules.CheckConstant(rules.Comparison(node, state), state, go_constant_mode_any);
  });
  RequireNothingPending(state, "GoCanonicalize::Comparison");
  return result;
}

GoExprCvm* GoCanonicalize::CheckConstant(GoExprCvm* node) {
  GoCanonicalizeImpl rules(function_, nullptr, false);
  GoCanonicalState state(function_, nullptr);
  // In this mode an addition of zero to a pointer is not kept.
  return InPlace(node, [&](GoExprCvm* e) { return rules.CheckConstant(e, state, go_constant_mode_any); });
}
