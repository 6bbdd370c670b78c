// Combining terms and finding their parts.
#include "compiler_core/optimizer/loops/GoExprTerm.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"

namespace {

// An array element or a conversion of one.
bool IsElement(const GoExprTerm* term) { return term && (term->Kind() == 1 || term->Kind() == 4); }
bool Is(const GoExprTerm* term, uint32_t kind) { return term && term->Kind() == kind; }

uint32_t CombinedKind(int32_t op, const GoExprTerm* left, const GoExprTerm* right) {
  switch (op) {
  case go_add:
    if (IsElement(left) && IsElement(right)) return 7;
    if (IsElement(left) && Is(right, 2)) return 5;
    if (Is(left, 3) && IsElement(right)) return 11;
    if (Is(left, 3) && (Is(right, 9) || Is(right, 10))) return 13;
    return 0;
  case go_sub: return IsElement(left) && IsElement(right) ? 8 : 0;
  case go_mul:
    if (IsElement(left) && IsElement(right)) return 9;
    if (IsElement(left) && Is(right, 2)) return 6;
    if (Is(left, 3) && IsElement(right)) return 12;
    return 0;
  case go_convert:
    if (Is(left, 1)) return 4;
    if (Is(left, 9)) return 10;
    return 0;
  case go_lt: case go_ge:
    if (IsElement(left) && Is(right, 3)) return 14;
    if (Is(left, 3) && IsElement(right)) return 15;
    return 0;
  default: return 0;
  }
}

uint32_t CallKind(uint32_t kind) {
  switch (kind) {
  case 1: case 4: return 18;
  case 5: return 19;
  case 6: return 20;
  case 7: return 21;
  case 8: return 22;
  case 9: return 23;
  case 11: return 26;
  case 12: return 27;
  case 13: return 28;
  default: return 0;
  }
}

}  // namespace

std::unique_ptr<GoExprTerm> GoExprTerm::Combine(const GoExprCvm*, int32_t op, const GoExprTerm* left,
                                                const GoExprTerm* right) {
  if ((op == go_add || op == go_mul) && left && right && (Is(right, 3) || Is(left, 2))) std::swap(left, right);
  const uint32_t kind = CombinedKind(op, left, right);
  if (kind == 0) return nullptr;
  return std::make_unique<GoExprTerm>(nullptr, kind, left, right);
}

std::unique_ptr<GoExprTerm> GoExprTerm::WrapCall(const GoExprCvm* call, const GoExprTerm* term) {
  int32_t number = 0;
  if (!term || !GoCallIntrinsicNumber(call, number)) return nullptr;
  const uint32_t kind = CallKind(term->Kind());
  if (kind == 0) return nullptr;
  return std::make_unique<GoExprTerm>(call, kind, term, nullptr);
}

bool GoExprTerm::Split(const GoExprTerm* term, int32_t& number) {
  const uint32_t kind = term ? term->Kind() : 0;
  if (!((kind >= 18 && kind <= 23) || (kind >= 26 && kind <= 28))) return false;
  return GoCallIntrinsicNumber(term->Node(), number);
}

const GoExprCvm* GoExprTerm::Operand(const GoExprTerm* term) {
  for (; term; ) {
    switch (term->Kind()) {
    case 3: return term->Node();
    case 14: term = term->Right(); break;
    case 11: case 12: case 13: case 15: case 26: case 27: case 28: term = term->Left(); break;
    case 16: case 17: term = term->Right() ? term->Right() : term->Left(); break;
    default: return nullptr;
    }
  }
  return nullptr;
}

const GoExprCvm* GoExprTerm::Invariant(const GoExprTerm* term) {
  for (; term; ) {
    switch (term->Kind()) {
    case 2: return term->Node();
    case 5: case 6: term = term->Right(); break;
    case 19: case 20: term = term->Left(); break;
    default: return nullptr;
    }
  }
  return nullptr;
}

const GoExprCvm* GoExprTerm::Base(const GoExprTerm* term) {
  for (; term; ) {
    switch (term->Kind()) {
    case 1: return term->Node();
    case 2: case 3: case 24: case 25: return nullptr;
    case 11: case 12: case 13: case 15: term = term->Right(); break;
    case 16: case 17: term = term->Right() ? term->Right()->Right() : nullptr; break;
    default: term = term->Left(); break;
    }
  }
  return nullptr;
}

const GoExprCvm* GoExprTerm::Index(const GoExprTerm* term) {
  for (; term; ) {
    switch (term->Kind()) {
    case 7: case 8: case 9: return Base(term->Right());
    case 10: case 21: case 22: case 23: case 28: term = term->Left(); break;
    case 13: term = term->Right(); break;
    default: return nullptr;
    }
  }
  return nullptr;
}

bool GoCallIntrinsicNumber(const GoExprCvm* call, int32_t& number) {
  const GoICallCvm* intrinsic = call ? const_cast<GoExprCvm*>(call)->AsICall() : nullptr;
  if (!intrinsic) return false;
  number = intrinsic->IntrinsicNumber();
  return true;
}
