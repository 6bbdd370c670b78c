// The size estimate and the checks of expansion.
#include "compiler_core/optimizer/inliner/GoInlineChecks.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/entry/GoMessages.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/inliner/GoInlineCall.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/reports/GoEvaluationOrder.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaRoutineMarks.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <set>

namespace {

// Function flags of the settings: go_flag_inlining allows expansion into and out of the
// function, 21 keeps everything out of it.
constexpr int32_t kNoInliningIntoFlag = 21;
// Whole-function limits: the largest size, the largest total size of named automatic
// variables (smaller when the goal is size), and the size below which every call is expanded.
constexpr int64_t kMaxWholeSize = 50;
constexpr uint64_t kMaxLocalsSize = 64;
constexpr uint64_t kMaxLocalsSizeForSize = 16;
constexpr int64_t kWholeThreshold = 8;
// A block inside more loops than this keeps its function out of the callers.
constexpr int32_t kMaxLoopDepth = 2;

// A function without a symbol matches no name, so it passes the name tests in GoInlinableKind.
bool Named(const GoFunctionImpl& function, const char* name) {
  return function.Symbol() && function.Symbol()->Name() == name;
}

// Accepts null, so GoMayInlineInto can pass its symbols on unchecked.
bool IsFrontEndSymbol(const PaSymbol* symbol) { return symbol && IsFrontEndRoutine(symbol); }

// A call the copy can carry: no unwind target or extra expression.
bool PlainCall(const GoCallCvm* call) { return !call->LinkedRoot() && !call->ExtraExpr() && call->Kind() != go_asm; }

// Walks the whole tree in post-order from its first leaf, since one node that cannot be copied,
// however deep, rules out the statement. A null expression counts as copyable, which lets a root
// without an operand through.
bool ExpressionCopyable(const GoExprCvm* expr) {
  for (const GoExprCvm* node = expr ? expr->FirstLeaf() : nullptr; node; node = node->PostOrderNext()) {
    switch (node->Kind()) {
    case go_asm:
    case go_asm_arg:
    case go_dependent_load:
    case go_dependent_store:
    case go_dependent_load_paired:
    case go_stmt_expr:
    case go_thunk_call: return false;
    default: break;
    }
    // Calls nested in the body are cloned along with it, so they must meet the same condition as
    // the call being expanded.
    if (const GoCallCvm* call = const_cast<GoExprCvm*>(node)->AsCall(go_any_kind); call && !PlainCall(call))
      return false;
    if (const GoFuncAddrCvm* address = const_cast<GoExprCvm*>(node)->AsFuncAddr()) {
      // The mere address of either function is enough to refuse, even where it is not called
      // directly.
      const std::string name = address->Function() ? address->Function()->Name() : "";
      if (name == "setjmp" || name == "longjmp") return false;
    }
  }
  return true;
}

// Qualifiers are stripped first, so a const integer counts like a plain one. Pointers do not
// count, and neither does a null type.
bool Arithmetic(PaType* type) {
  PaType* plain = type ? type->Unqualified() : nullptr;
  return plain && (plain->AsInteger() || plain->AsFloat() || GoIsBoolType(plain));
}

// The arguments do not bind to the parameters one by one: another count, or an argument that
// is neither arithmetic nor a pointer of the parameter's very type.
bool ArgumentsMismatch(const GoCallCvm* call, const std::vector<GoVar*>& parameters) {
  // The argument list is a chain: each link holds its value in Op2 and the next link in Op1. The
  // position counted here pairs links with parameters just as GoInlineCallSite::CopyEntry does, so
  // both walks must keep the same order.
  size_t position = 0;
  for (const GoExprCvm* link = call->Op2(); link && link->Kind() == go_arg; link = link->Op1(), ++position) {
    if (position >= parameters.size()) return true;
    PaType* argument = link->Op2()->Type();
    PaType* parameter = parameters[position]->Type();
    // Two arithmetic types may differ because AssignArguments converts the value before storing
    // it: an integer argument for a floating parameter passes here.
    if (Arithmetic(argument) && Arithmetic(parameter)) continue;
    if (!argument || !argument->Unqualified()->AsPointer() || !GoSameType(argument, parameter)) return true;
  }
  // Catches too few arguments: two links for three parameters end with position 2, which is not 3.
  return position != parameters.size();
}

}  // namespace

// An estimate in weight units, compared with the limits in GoWholeInlineDecision. It depends on
// the current state of the body, so it has to be taken again after a clean-up.
int64_t GoFunctionSize(const GoFunctionImpl& function) {
  int64_t size = 0;
  std::set<int32_t> storedInto;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      switch (root->Kind()) {
      case go_label:
      case go_jump:
      case go_enter:
      case go_leave:
      case go_sync:
      case go_exception_switch: continue;
      case go_jump_if_false:
      case go_jump_if_true:
      case go_call_with_exit:
      case go_switch:
      // Control statements cost only what their operand weighs; a return without a value adds
      // nothing.
      case go_return_value: size += root->Op1() ? root->Op1()->Weight() : 0; continue;
      case go_root_expr: break;
      // A new kind of root must be given a place in this switch, or the first function that
      // contains it stops the compilation here.
      default: FatalGeneralError("cvm not handled");
      }
      GoExprCvm* expr = root->Op1();
      if (!expr || expr->Kind() == go_volatile_use) continue;
      // Only a store straight to a variable's address is adjusted; a store through a computed
      // pointer just adds its weight.
      if (expr->Kind() == go_store && expr->Op1()->AsVarAddr()) {
        const GoVar* variable = expr->Op1()->AsVarAddr()->Variable();
        const PaDataSymbol* data = variable->Symbol() ? variable->Symbol()->AsDataSymbol() : nullptr;
        const bool temporary = !variable->Symbol();
        // The insertion comes last in the condition, so only temporaries and statics enter the
        // set, and it succeeds once per variable number. Three stores into one temporary subtract
        // 4 once, while the weights of all three are still added.
        if ((temporary || (data && data->HasStaticStorage())) && storedInto.insert(variable->Number()).second)
          size += temporary ? -4 : 2;
      }
      size += expr->Weight();
    }
  }
  return size;
}

bool GoInlinableKind(const GoFunctionImpl& function) {
  if (Named(function, "setjmp") || Named(function, "longjmp")) return false;
  PaType* type = function.Symbol() ? function.Symbol()->Type() : nullptr;
  // A function with no symbol or no type cannot be seen to be variadic and is accepted.
  return !(type && type->IsVariadic());
}

GoInlineSymbolFacts GoInlineFactsOf(PaSymbol* symbol) {
  GoInlineSymbolFacts facts;
  PaFunctionSymbol* function = symbol ? symbol->AsFunctionSymbol() : nullptr;
  if (!function) return facts;
  facts.addressTaken = function->IsAddressTaken();
  facts.mayBeRemoved = function->IsRemovable();
  facts.intrinsic = function->IsIntrinsic();
  if (!IsFrontEndSymbol(symbol)) return facts;
  facts.forced = IsForcedInline(symbol);
  facts.declaredInline = IsDeclaredInline(symbol);
  facts.noBody = HasEmissionOverride(symbol);
  return facts;
}

bool GoMayInlineInto(PaSymbol* callee, PaSymbol* caller, bool hasAsm) {
  if (!IsFrontEndSymbol(callee) || !IsFrontEndSymbol(caller)) return true;
  return MayInline(callee, caller, hasAsm ? 1 : 0);
}

void GoInlineChecker::ReportNotInlined(PaSymbol* callee, const DiStatement* step) {
  ReportWithSymbol(MsConsole::kWarning, kGoCouldNotInline, -1, step ? step->SourceRange() : DiSourceRange{}, callee);
}

void GoInlineChecker::ReportLevelTooLow(PaSymbol* callee, const DiStatement* step) {
  ReportWithSymbol(MsConsole::kWarning, kGoLevelTooLowToInline, -1, step ? step->SourceRange() : DiSourceRange{},
                   callee);
}

void GoInlineChecker::ReportNotInlinedOnce(const GoFunctionImpl& caller, GoFunctionImpl& callee,
                                           const DiStatement* step) {
  // Once shares one record between both warnings, so a call that CanInline has just reported is
  // not warned about again by its caller.
  if (Once(caller, callee, step)) ReportNotInlined(callee.Symbol(), step);
}

bool GoInlineChecker::Once(const GoFunctionImpl& caller, const GoFunctionImpl& callee, const DiStatement* step) {
  // Silence is tested first, so a silent check leaves no record and the same call can still be
  // reported later. Calls without a step share one entry per caller and callee.
  return !silent_ && reported_.insert({&caller, &callee, step}).second;
}

bool GoInlineChecker::BodyCopyable(const GoFunctionImpl& callee) {
  const GoBasicBlock* first = callee.Blocks().First();
  // GoInlineCallSite::Expand treats a body that does not begin with an enter as a fatal error, so
  // such a body is turned away here.
  if (!first || !first->Roots().First() || first->Roots().First()->Kind() != go_enter) return false;
  for (GoBasicBlock* block = callee.Blocks().First(); block; block = block->NextBlock()) {
    // Depth 2 is still accepted; one block at depth 3 refuses the whole body.
    if (GoLoopDepth(block) > kMaxLoopDepth) return false;
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      switch (root->Kind()) {
      case go_enter:
        // CopyEntry handles just the enter that opens the first block, so a second one elsewhere
        // cannot be copied.
        if (root != first->Roots().First()) return false;
        continue;
      case go_leave: {
        const int32_t kind = root->AsLeave(go_any_leave)->LeaveKind();
        // PlainTransfer turns leaves of kind 1 and 2 into jumps within the caller; higher kinds
        // have no such translation.
        if (kind > 2) return false;
        continue;
      }
      case go_label:
      case go_jump:
      case go_sync: continue;
      case go_jump_if_false:
      case go_jump_if_true:
      case go_switch:
      case go_return_value:
      case go_root_expr:
        if (!ExpressionCopyable(root->Op1())) return false;
        continue;
      // GoFunctionSize accepts more kinds than this: a call with an exit or an exception switch
      // has a size but is refused here.
      default: return false;
      }
    }
  }
  return true;
}

bool GoInlineChecker::CanInline(GoFunctionImpl& callee, GoFunctionImpl& caller, GoCallCvm* call,
                                const DiStatement* step) {
  if (&callee == &caller || !GoInlinableKind(callee) || call->Kind() == go_thunk_call) return false;
  const GoInlineSymbolFacts facts = GoInlineFactsOf(callee.Symbol());
  // A forced callee needs the inlining flag neither in its own settings nor, further down, in the
  // caller's. The flag that keeps everything out of the caller still applies to it.
  if (!facts.forced && !callee.Settings().IsEnabled(go_flag_inlining)) return false;
  if (caller.Settings().Level() < go_level_medium) {
    if (facts.forced && facts.intrinsic) return true;
    if (facts.forced && Once(caller, callee, step)) ReportLevelTooLow(callee.Symbol(), step);
    return false;
  }
  if (!facts.forced && !caller.Settings().IsEnabled(go_flag_inlining)) return false;
  if (caller.Settings().IsEnabled(kNoInliningIntoFlag)) return false;
  if (ArgumentsMismatch(call, callee.Parameters())) {
    if (facts.forced && Once(caller, callee, step)) ReportNotInlined(callee.Symbol(), step);
    return false;
  }
  // The expansion copies plain statements only; a call whose statement it cannot take stays.
  GoRootCvm* statement = call->RootOfOrNull();
  // The call must be the statement's whole expression or the value it stores; one buried in a
  // larger expression, such as a sum, is left alone. PlaceResult relies on this when it deletes
  // the statement or replaces the call with a load.
  if (!statement || statement->Kind() != go_root_expr || GoDirectCallOf(statement) != call || !PlainCall(call) ||
      call->InlineOwner())
    return false;
  // Left until last because it walks every statement of the callee, and it is repeated for each
  // call site.
  return BodyCopyable(callee);
}

void GoPostInliningCleanup(GoFunctionImpl& function) {
  // The throw facts are computed after the clean-up so that they describe the body as it now
  // stands.
  function.Phase1();
  function.CheckCanThrow();
}

bool GoWholeInlineDecision(const GoFunctionImpl& function, int64_t size, bool singleUse) {
  if (!GoInlinableKind(function) || !function.Settings().IsEnabled(go_flag_inlining)) return false;
  const uint64_t localsLimit = function.Settings().Goal() == go_goal_size ? kMaxLocalsSizeForSize : kMaxLocalsSize;
  uint64_t locals = 0;
  const GoVarTab& variables = function.VarTab();
  for (int32_t i = variables.LiveCount(); i-- > 0;) {
    const GoVar* variable = variables.At(i);
    const PaDataSymbol* data = variable && variable->Symbol() ? variable->Symbol()->AsDataSymbol() : nullptr;
    // Temporaries have no symbol and statics are not automatic, so neither counts towards the
    // limit.
    if (!data || !data->IsAutomatic()) continue;
    locals += data->AllocatedSize();
    // The limit itself is allowed: with 64, locals of 40 and 24 pass, and one more byte refuses
    // the function.
    if (locals > localsLimit) return false;
  }
  // Tests the unweighted size and applies to a single use as well: 50 passes, 51 does not.
  if (size > kMaxWholeSize) return false;
  const bool declaredInline = GoInlineFactsOf(function.Symbol()).declaredInline;
  const int64_t weighted = declaredInline ? size + size / 2 : size;
  // Among functions declared inline, size 5 weighs 7 and passes, while 6 weighs 9 and needs the
  // single use. Single use waives only this threshold: a function of size 40 is expanded at its
  // one call but not at two.
  return weighted < kWholeThreshold || singleUse;
}
