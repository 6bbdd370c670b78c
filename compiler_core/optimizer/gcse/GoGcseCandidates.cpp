// The candidate search of global CSE: which nodes may stand in a temporary, by kind, and
// whether their subtrees are free of side effects; then the entries too poor to keep go.
// Expressions with a call or a volatile read in them never become candidates: a temporary
// would evaluate them at another place than the program does.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Walks an expression tree bottom-up without recursion and files the nodes that may be shared
// under their value numbers in candidates_. CollectAllCandidates drives the walk; for each
// finished node MayBeCandidate gives two answers, whether the node itself qualifies and whether it
// acts, and the second spreads to the nodes above. ValueTest and ArgumentTest settle the cases
// that depend on a base variable or on the call around an argument. Constants go into constants_
// as well, so that equal values can be merged before PruneCandidates runs.
bool IsZeroConstant(const GoExprCvm* node) { return node && node->AsConstValue(0); }

// Kinds that write memory or otherwise act: never candidates, and their subtrees have effects.
bool IsEffectKind(int32_t kind) {
  switch (kind) {
  case 21: case 22: case 23: case 24: case 25: case go_shr_assign: case go_shl_assign: case go_and_assign: case 34:
  case go_xor_assign: case go_bit_store: case go_post_inc: case go_post_dec: case go_addr_add_assign:
  case go_addr_sub_assign: case go_asm_arg_end: case go_asm:
    return true;
  default:
    return false;
  }
}

// Kinds the search does not expect in a tree: meeting one is reported as an internal error, not
// passed over as a refusal.
bool IsBadKind(int32_t kind) {
  return kind == go_label || (kind >= go_jump && kind <= go_leave) || kind == go_gt || kind == go_le ||
         kind == go_return_value || kind == go_root_expr || kind == go_pre_inc || kind == go_pre_dec ||
         (kind >= go_addr_sub && kind <= go_sequence) || (kind >= go_logical_and && kind <= go_paired_store) ||
         (kind >= go_sync && kind <= go_exception_switch) || kind > go_asm_arg_end;
}

// A pointer whose target needs a memory attribute other than the default.
bool PointsOutsideDefaultMemory(PaType* type) {
  PaType* target = type && type->AsPointer() ? type->PointedToType() : nullptr;
  return target && target->HasMemoryAttribute() && !PaType::IsDefaultMemory(target->MemoryAttribute());
}

}  // namespace

// Follows first operands through conversions and additions to the base of an address. A local
// variable's address leaves the answer to that variable's flag; another base, or none, gives true.
// For a conversion of (address of local x) + 8 the loop steps over the addition and ends at x.
bool GoGcseImpl::ValueTest(const GoExprCvm* node) const {
  const GoExprCvm* base = node->Op1();
  while (base && (base->Kind() == go_convert || base->Kind() == go_addr_add || base->Kind() == go_add))
    base = base->Op1();
  const GoVarAddrCvm* address = base ? base->AsVarAddr() : nullptr;
  const GoVar* variable = address ? address->Variable() : nullptr;
  if (!variable || !variable->IsLocal()) return true;
  return variable->TestFlag();
}

// Climbs to the call and counts the argument nodes on the way: the one directly under the call has
// position 0, the next one out 1. Only an argument of an intrinsic can be refused, whether the
// call is an intrinsic node or goes through the function's address.
bool GoGcseImpl::ArgumentTest(const GoExprCvm* list) const {
  int32_t position = -1;
  const GoCvm* node = list;
  while (node && node->Kind() == go_arg) {
    ++position;
    node = node->AsExpr(go_any_kind) ? node->AsExpr(go_any_kind)->Parent() : nullptr;
  }
  if (!node) return true;
  GoTargetControlAdvanced& target = *function_.TargetControl();
  if (const GoICallCvm* intrinsic = node->AsICall()) return target.MayCseIntrinsicArgument(intrinsic->IntrinsicNumber(), position);
  if (node->Kind() != go_fcall || !node->Op1()) return true;
  const GoFuncAddrCvm* callee = node->Op1()->StripNoOps()->AsFuncAddr();
  int32_t number = 0;
  if (!callee || !target.FindIntrinsic(callee->Function(), &number)) return true;
  return target.MayCseIntrinsicArgument(number, position);
}

bool GoGcseImpl::MayBeCandidate(GoExprCvm* node, bool& sideEffectFree) {
  const int32_t kind = node->Kind();
  sideEffectFree = true;
  if (GoIsCallKind(kind) || IsEffectKind(kind)) {
    sideEffectFree = false;
    return false;
  }
  const GoCvm* parent = node->Parent();
  switch (kind) {
  case go_arg_end: case go_lt: case go_ge: case go_eq: case go_ne: case go_store: case go_arg:
  case go_alternatives: case go_volatile_use:
    return false;
  case go_load:
  case go_bit_load:
    if (node->AsIndExpr(go_any_kind)->IsVolatileAccess()) {
      // Unlike a comparison such as go_lt, which is refused but leaves its parents eligible, a
      // volatile read also rules out the nodes above it.
      sideEffectFree = false;
      return false;
    }
    return !PointsOutsideDefaultMemory(node->Type());
  case go_convert:
    if (!node->Op1() || GoSameType(node->Op1()->Type(), node->Type())) return false;
    return ValueTest(node) && !PointsOutsideDefaultMemory(node->Type());
  case go_const:
    if (parent && parent->Kind() == go_jump_if_true) return false;
    // Goes with the go_addr_add case below: an addition of zero is refused there, and its zero
    // here.
    if (parent && parent->Kind() == go_addr_add && IsZeroConstant(node)) return false;
    // MergeEqualConstants reads this table. Number 0 means the node has none, so such nodes must
    // not be gathered as equals.
    if (NumberOf(node) != 0) constants_[NumberOf(node)].push_back(node);
    return true;
  case go_func_addr: {
    int32_t number = 0;
    return !function_.TargetControl()->FindIntrinsic(node->AsFuncAddr()->Function(), &number);
  }
  case go_var_addr: {
    GoVar* variable = node->AsVarAddr()->Variable();
    if (!variable || !variable->IsLocal()) return !PointsOutsideDefaultMemory(node->Type());
    PaType* declared = variable->DeclaredType();
    if (declared && declared->AsArray()) {
      // This marks the variable itself, even if the node is then refused by the memory test or its
      // group is pruned.
      variable->CommonPart()->SetUseFlags(true, true);
      return !PointsOutsideDefaultMemory(node->Type());
    }
    if (declared && declared->AsScalar()) return false;
    return variable->TestFlag() && !PointsOutsideDefaultMemory(node->Type());
  }
  case go_addr_add:
    if (IsZeroConstant(node->Op2())) return false;
    return ValueTest(node) && !PointsOutsideDefaultMemory(node->Type());
  default:
    return !PointsOutsideDefaultMemory(node->Type());
  }
}

void GoGcseImpl::CollectAllCandidates(GoExprCvm* expression) {
  struct Item {
    GoExprCvm* node;
    GoExprCvm* operands[2];
    int next;
    bool clean;
  };
  std::vector<Item> stack;
  auto push = [&](GoExprCvm* node) {
    if (IsBadKind(node->Kind())) GoInternalError("GoGcseImpl::CollectAllCandidates", "bad cvm");
    Item item{node, {node->Op1(), node->Op2()}, 0, true};
    if (node->Kind() == go_alternatives || node->Kind() == go_volatile_use) item.operands[0] = item.operands[1] = nullptr;
    // Nothing inside a refused argument's second operand is collected; the first operand is still
    // walked.
    if (node->Kind() == go_arg && !ArgumentTest(node)) item.operands[1] = nullptr;
    stack.push_back(item);
  };
  push(expression);
  while (!stack.empty()) {
    // The push below may reallocate the stack and end this reference, so `next` is advanced before
    // it and the loop starts afresh after it.
    Item& top = stack.back();
    if (top.next < 2) {
      GoExprCvm* operand = top.operands[top.next++];
      if (operand) push(operand);
      continue;
    }
    GoExprCvm* node = top.node;
    const bool operandsClean = top.clean;
    stack.pop_back();
    bool ownClean = true;
    const bool candidate = MayBeCandidate(node, ownClean);
    const uint32_t number = NumberOf(node);
    if (candidate && operandsClean && number != 0) {
      Candidate& entry = candidates_[number];
      entry.occurrences.push_back(node);
      ++entry.count;
    }
    // Effects climb one level per pop. In a + b where a is a call, the sum is not entered, yet b
    // is judged on its own and may be.
    if (!stack.empty()) stack.back().clean = stack.back().clean && ownClean && operandsClean;
  }
}

void GoGcseImpl::PruneCandidates() {
  for (auto place = candidates_.begin(); place != candidates_.end();) {
    const Candidate& entry = place->second;
    const GoExprCvm* first = entry.occurrences.empty() ? nullptr : entry.occurrences.front();
    const bool scalar = first && first->Type() && first->Type()->AsScalar();
    // A value met once has nothing to share, so it stays only if its node carries an annotation.
    const bool single = entry.occurrences.size() == 1 && !first->Annotation();
    place = !first || !scalar || single ? candidates_.erase(place) : std::next(place);
  }
}
