// The shared node, type and mask utilities.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <bit>

void GoNegateCompare(GoCmpCvm& node) {
  PaType* compared = node.Op1() ? node.Op1()->Type() : node.Type();
  // Equality is left out because != is the exact complement of == even with a NaN. A floating a <
  // b with its mark clear becomes a >= b with the mark set, and negating again restores both. The
  // type comes from the operand, since the compare's own type describes its result.
  if (node.Kind() != go_eq && node.Kind() != go_ne && compared && compared->AsFloat()) node.ToggleFlag();
  switch (node.Kind()) {
  case go_gt:
    return node.ChangeCompareKind(go_le);
  case go_le:
    return node.ChangeCompareKind(go_gt);
  case go_lt:
    return node.ChangeCompareKind(go_ge);
  case go_ge:
    return node.ChangeCompareKind(go_lt);
  case go_eq:
    return node.ChangeCompareKind(go_ne);
  case go_ne:
    return node.ChangeCompareKind(go_eq);
  default:
    FatalGeneralError("Illegal CVM");
  }
}

bool GoIsBoolType(PaType* type) {
  return type && type->AsScalar() && !type->AsPointer() && type->BasicTypeKind() == pa_bool;
}

// Neither type may be null. The bool test comes before the type codes so that a bool never matches
// another type through its code.
bool GoSameType(PaType* a, PaType* b) {
  if (a->AsAggregate() || b->AsAggregate()) return a->Unqualified()->IsSame(b->Unqualified());
  if (GoIsBoolType(a) || GoIsBoolType(b)) return GoIsBoolType(a) && GoIsBoolType(b);
  return a->Parst() == b->Parst();
}

int32_t GoTypesCompatible(PaType* a, PaType* b) {
  bool aPointer = a->AsPointer(), bPointer = b->AsPointer();
  // Pointers need IsSame as well, because GoSameType looks only at their type codes, not at what
  // they point to.
  if (GoSameType(a, b) && ((!aPointer && !bPointer) || a->IsSame(b))) return 0;
  bool aInteger = a->AsInteger(), bInteger = b->AsInteger();
  if (aInteger && bInteger) {
    if (a->Size() == b->Size()) return 1;
    // The signedness of a, the narrower type, decides: a signed 2-byte a with a 4-byte b gives 2,
    // an unsigned one 3.
    if (a->Size() < b->Size()) return a->IsSigned() ? 2 : 3;
    return 4;
  }
  if (aInteger && bPointer) return a->IsSigned() ? 7 : 8;
  if (aInteger && b->AsFloat()) return a->IsSigned() ? 5 : 6;
  if (aPointer && bPointer) return 9;
  if (a->AsFloat() && bInteger) return 10;
  return 11;
}

namespace {

// A part of a cluster is reached the way its base is.
bool IsReachedIndirectly(const GoVar& variable) {
  const GoVar::Real* base = variable.CommonPart()->ClusterBase();
  return variable.IsIndirectMemory() || (base && base->IsIndirectMemory());
}

// The store of a plain statement, or the access of a phi, that writes the variable.
const GoIndExprCvm* DefiningAccess(const GoRootCvm& root, const GoVar& variable) {
  const GoRootExprCvm* statement = root.AsRootExpr(go_any_kind);
  if (!statement || !statement->Expr()) return nullptr;
  const GoIndExprCvm* access = nullptr;
  // A plain statement counts only if its expression is a store, while a phi's access may be of any
  // kind. Anything else, or an access to another variable, defines nothing.
  if (statement->Kind() == go_root_expr)
    access = statement->Expr()->AsIndExpr(go_store);
  else if (statement->AsPhi())
    access = statement->Expr()->AsIndExpr(go_any_kind);
  return access && access->Variable() == &variable ? access : nullptr;
}

// The kinds GoIsIndexWidthUse may climb through. The address addition is not among them, as it is
// where the climb has to end.
bool IsIndexChainKind(int32_t kind) {
  switch (kind) {
  case go_negate:
  case go_add:
  case go_sub:
  case go_mul:
  case go_shl:
  case go_convert:
    return true;
  default:
    return false;
  }
}

}  // namespace

const GoVar* GoPlainWholeVariable(const GoIndExprCvm& access) {
  const GoVar* variable = access.Variable();
  const GoVarAddrCvm* address = access.Op1() ? access.Op1()->AsVarAddr() : nullptr;
  if (!variable || !access.IsWholeVariable() || access.IsVolatileAccess()) return nullptr;
  // The address must name the same variable directly; one that goes through an enclosing variable
  // is refused.
  return address && address->Variable() == variable && !address->ParentVar() ? variable : nullptr;
}

bool GoIsPartialAccessOf(const GoIndExprCvm& access, const GoVar& variable) {
  PaType* type = variable.Type();
  uint64_t accessSize = access.Type()->Size();
  if (accessSize == type->Size() && access.HasOffset() && access.Offset() == 0 && !IsReachedIndirectly(variable))
    return false;
  const GoExprCvm* address = access.Op1();
  // Only one address addition is peeled off; if no variable address lies directly below, the
  // access counts as partial.
  if (address && address->Kind() == go_addr_add) address = address->Op1();
  const GoVarAddrCvm* base = address ? address->AsVarAddr() : nullptr;
  if (!base) return true;
  // A cluster member's part address stands for the base: an access beyond it is a part of the base.
  if (base != access.Op1() && (base->Variable() == &variable || base->ParentVar() == &variable)) return true;
  // An array needs an exact match, so a larger access is partial too. For other types only a
  // smaller one is: 4 bytes of an 8-byte variable are partial.
  if (type->AsArray()) return accessSize != type->Size();
  return accessSize < type->Size();
}

bool GoRootDefines(const GoRootCvm& root, const GoVar& variable) { return DefiningAccess(root, variable) != nullptr; }

bool GoRootDefinesAt(const GoRootCvm& root, const GoVar& variable, int32_t offset) {
  const GoIndExprCvm* access = DefiningAccess(root, variable);
  return access && access->Offset() == offset;
}

bool GoIsIndexWidthUse(const GoExprCvm& node, PaType* type) {
  const GoExprCvm* use = &node;
  const GoExprCvm* parent = use->Parent() ? use->Parent()->AsExpr(go_any_kind) : nullptr;
  // For a 4-byte type, i in p + (i * 4 + 1) climbs through the multiplication and the addition
  // while each stays a 4-byte integer. A widening conversion on the way stops the climb below the
  // address addition, and the answer is false.
  while (parent && IsIndexChainKind(parent->Kind()) && parent->Type()->AsInteger() &&
         parent->Type()->Size() == type->Size()) {
    use = parent;
    parent = use->Parent() ? use->Parent()->AsExpr(go_any_kind) : nullptr;
  }
  // The climbed value has to be the offset operand; being the pointer side does not count.
  if (!parent || parent->Kind() != go_addr_add || parent->Op2() != use) return false;
  PaType* index = parent->Type()->AsPointer() ? parent->Type()->PointerIndexType() : nullptr;
  return index && index->Size() == type->Size();
}

bool GoPointerToArrayMatches(PaType* a, PaType* b) {
  if (!a->AsPointer() || !b->AsPointer()) return false;
  PaType* array = a->PointedToType();
  if (!array || !array->AsArray()) return false;
  PaType* element = array->ElementType();
  PaType* pointedTo = b->PointedToType();
  if (element->IsSame(pointedTo)) return true;
  // The second try drops the qualifiers of both sides, so an array of const int matches a pointer
  // to int.
  return element->Unqualified()->PointerToAsIs()->IsSame(pointedTo->Unqualified()->PointerToAsIs());
}

// A null or non-pointer type counts as having no volatile pointee, so a conversion from an integer
// to a pointer to volatile answers true.
bool GoAddsVolatilePointee(PaType* to, PaType* from) {
  auto volatilePointee = [](PaType* type) {
    PaType* pointed = type && type->AsPointer() ? type->PointedToType() : nullptr;
    return pointed && pointed->IsVolatile();
  };
  return volatilePointee(to) && !volatilePointee(from);
}

int32_t GoMaskKind(uint32_t low, uint32_t high) {
  uint64_t value = uint64_t(high) << 32 | low;
  // Adding 1 to a run of low ones clears them all: 0xFF & 0x100 is 0 and the answer is 8, while
  // 0xFE & 0xFF leaves bits and gives 0. With all 64 bits set the sum wraps to 0 and the answer is
  // 64.
  if (value == 0 || (value & (value + 1)) != 0) return 0;
  return std::popcount(value);
}

int32_t GoHighestBit(uint32_t low, uint32_t high) {
  uint64_t value = uint64_t(high) << 32 | low;
  // low 0 and high 1 make bit 32: 31 leading zeros, and 63 - 31 = 32.
  return value ? 63 - std::countl_zero(value) : -1;
}

// 0x14 has 59 leading zeros, so all ones shifted right by 59 give 0x1F. Zero is answered apart
// because its 64 leading zeros would make the shift undefined.
uint64_t GoMaskCover(uint64_t value) { return value ? ~uint64_t(0) >> std::countl_zero(value) : 0; }

// Word 1 is the high half. Shifting in unsigned arithmetic keeps a set top bit from overflowing
// before the final cast.
int64_t GoValueToInt64(const SsValue& value) { return int64_t(uint64_t(value.ToValue(1)) << 32 | value.ToValue(0)); }

int32_t GoOutputKindClass(int32_t kind) {
  switch (kind) {
  case 3:
    return 0;
  case 4:
  case 6:
    return 1;
  case 5:
    return 2;
  default:
    FatalGeneralErrorF("Illegal kind (%d)", int(kind));
  }
}

// The query keeps only a pointer to the routine, which must outlive it; goal and level are read
// from the routine's settings at each call.
PaSymbol* GoCvmAdapterQuery::FunctionSymbol() const { return function_->Symbol(); }
int32_t GoCvmAdapterQuery::Goal() const { return function_->Settings().Goal(); }
int32_t GoCvmAdapterQuery::Level() const { return function_->Settings().Level(); }

namespace {

// Being noreturn lets the defaults below end without returning a value.
[[noreturn]] void IllegalQuestion() { FatalGeneralError("Illegal question now."); }

}  // namespace

// These defaults are reached when the query object of the current phase does not override the
// question: the conditional query answers the five about selects, and the boolean query answers
// the shift count.
bool GoCvmAdapterQuery::IsBooleanSelect(GoCvmAdapter, GoCvmAdapter, GoCvmAdapter, uint8_t*) const { IllegalQuestion(); }
bool GoCvmAdapterQuery::IsMinimum(GoCvmAdapter, GoCvmAdapter, GoCvmAdapter) const { IllegalQuestion(); }
bool GoCvmAdapterQuery::IsMaximum(GoCvmAdapter, GoCvmAdapter, GoCvmAdapter) const { IllegalQuestion(); }
bool GoCvmAdapterQuery::IsAbsolute(GoCvmAdapter, GoCvmAdapter, GoCvmAdapter, int32_t*) const { IllegalQuestion(); }
bool GoCvmAdapterQuery::IsAbsoluteDifference(GoCvmAdapter, GoCvmAdapter, GoCvmAdapter, uint8_t*) const {
  IllegalQuestion();
}
int32_t GoCvmAdapterQuery::LargestShiftCount(GoCvmAdapter) const { IllegalQuestion(); }
bool GoCvmAdapterQuery::IsTrackedNode(GoCvmAdapter) const { IllegalQuestion(); }
bool GoCvmAdapterQuery::IsFlag14Enabled() const { IllegalQuestion(); }
