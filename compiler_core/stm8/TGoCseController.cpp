// The STM8 candidate test and constant equivalence of the global CSE, and the navigation they
// use through dependent-load wrappers and conversions.
#include "compiler_core/stm8/TGoCseController.h"

#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// These numbers must match the optimizer's operator codes. The ranges tested below rely on their
// order: 14 to 17 runs from add to divide with multiply at 16, 28 to 30 from and to xor, and 35 to
// 38 over the compares.
constexpr int32_t kCall = 3;
constexpr int32_t kAdd = 14;
constexpr int32_t kDivide = 17;
constexpr int32_t kMultiply = 16;
constexpr int32_t kAnd = 28;
constexpr int32_t kXor = 30;
constexpr int32_t kFirstCompare = 35;
constexpr int32_t kLastCompare = 38;
// The bits of a single-precision -0.0: the sign bit alone.
constexpr int32_t kNegativeZero = int32_t(0x80000000u);

bool IsWrapper(GoCvmAdapter node) {
  return node.Operator() == go_op_dependent_load || node.Operator() == go_op_dependent_load_paired;
}

// Only one wrapper is removed; a node that is no wrapper comes back unchanged.
GoCvmAdapter ThroughWrapper(GoCvmAdapter node) { return IsWrapper(node) ? node.Op2(false) : node; }

bool IsCast(GoCvmAdapter node) { return node.Operator() == go_op_convert; }

bool Between(int32_t op, int32_t first, int32_t last) { return op >= first && op <= last; }

// A static address no wider than a near pointer, under the casts of the load's address.
bool IsShortStaticAddress(GoCvmAdapter load) {
  // Tested first because the address below is read from the first operand.
  if (!load.HasOp1()) return false;
  GoCvmAdapter address = TGoCseController::Op1ThroughCasts(load);
  PaType* type = address.Type();
  // The size is that of the address, not of the loaded value: a two-byte pointer passes, a
  // three-byte one does not.
  return address.Operator() == go_op_var_addr && type && type->Size() <= 2;
}

bool IsFloat(PaType* type) { return type && type->AsFloat(); }

bool IsLong(PaType* type) { return type && type->AsInteger() && type->Size() == 4; }

}  // namespace

GoCvmAdapter TGoCseController::Op1Through(GoCvmAdapter node) { return ThroughWrapper(node.Op1(false)); }

GoCvmAdapter TGoCseController::Op2Through(GoCvmAdapter node) { return ThroughWrapper(node.Op2(false)); }

// Above a wrapper is what the wrapped node feeds.
GoCvmAdapter TGoCseController::ParentThrough(GoCvmAdapter node) {
  // The node must have a parent, so callers test HasParent first. A wrapper at the top of the tree
  // is returned itself, as nothing lies above it.
  GoCvmAdapter parent = node.Parent(false);
  return IsWrapper(parent) && parent.HasParent(false) ? parent.Parent(false) : parent;
}

GoCvmAdapter TGoCseController::Op1ThroughCasts(GoCvmAdapter node) {
  GoCvmAdapter operand = Op1Through(node);
  while (IsCast(operand) && operand.HasOp1()) operand = Op1Through(operand);
  return operand;
}

GoCvmAdapter TGoCseController::Op2ThroughCasts(GoCvmAdapter node) {
  GoCvmAdapter operand = Op2Through(node);
  while (IsCast(operand) && operand.HasOp1()) operand = Op1Through(operand);
  return operand;
}

GoCvmAdapter TGoCseController::ParentThroughCasts(GoCvmAdapter node) {
  GoCvmAdapter parent = ParentThrough(node);
  while (IsCast(parent) && parent.HasParent(false)) parent = ParentThrough(parent);
  return parent;
}

bool TGoCseController::ContainsCall(GoCvmAdapter expression) {
  // An explicit stack replaces recursion, so a deep expression does not use up the call stack.
  std::vector<GoCvmAdapter> pending{expression};
  while (!pending.empty()) {
    GoCvmAdapter node = pending.back();
    pending.pop_back();
    if (node.Operator() == kCall) return true;
    // A wrapper or conversion met as an operand is stepped over, and the search goes on with the
    // value it stands for.
    if (node.HasOp1()) pending.push_back(Op1ThroughCasts(node));
    if (node.HasOp2()) pending.push_back(Op2ThroughCasts(node));
  }
  return false;
}

// The tests run in order and the first match decides: a call gives true whatever else holds, then
// come the zero compare and the static loads, and the general rule answers the rest.
bool TGoCseController::IsNotWorthy(GoCvmAdapter expression) {
  if (ContainsCall(expression)) return true;
  if (expression.HasOp2()) {
    GoCvmAdapter second = Op2Through(expression);
    // An expression without a parent stands in for its own parent, so a compare at the root is
    // judged by its own operator.
    GoCvmAdapter parent = expression.HasParent(false) ? ParentThroughCasts(expression) : expression;
    const int32_t above = parent.Operator();
    const bool equality = above == go_op_eq || above == go_op_ne;
    // Equality holds for either zero, so both bit patterns, 0 and 0x80000000, are accepted. The
    // false returned here also keeps the general rule from being asked.
    if (second.Operator() == go_op_const && IsFloat(second.Type()) && equality &&
        (second.Constant(0) == 0 || second.Constant(0) == kNegativeZero))
      return false;
    if (second.Operator() == go_op_load && IsShortStaticAddress(second)) {
      const bool compare = Between(above, kFirstCompare, kLastCompare);
      // For floats the arithmetic range is 14 to 17, division included.
      if (IsFloat(second.Type()) && (Between(above, kAdd, kDivide) || compare)) return true;
      // For 32-bit integers arithmetic ends at multiply, 16, and the bitwise range 28 to 30 is
      // added. A division, 17, above such a load matches nothing here and is left to the general
      // rule.
      if (IsLong(second.Type()) && (Between(above, kAdd, kMultiply) || Between(above, kAnd, kXor) || compare))
        return true;
    }
  }
  return GoCseController::IsNotWorthy(expression);
}

bool TGoCseController::ConstantsEquivalent(GoCvmAdapter a, GoCvmAdapter b) {
  if (a.Operator() != go_op_const || b.Operator() != go_op_const) return false;
  PaType* type = a.Type();
  // Constants without a data type, or wider than four bytes, are never merged here, even when
  // their words agree.
  if (!type || !type->AsData() || type->Size() > 4) return false;
  // The words are compared as bits, not as numbers, so 0.0 and -0.0 stay different constants
  // although they compare equal as floats.
  return a.Constant(0) == b.Constant(0) && a.Constant(1) == b.Constant(1);
}
