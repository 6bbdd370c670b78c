// The IR builder's conversions and operators: the operator tables, pointer scaling and
// comparison, pointer differences, bit-field modification and subscripts.
#include "compiler_core/optimizer/builder/GoBuilder.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <bit>

namespace {

// Tells BinaryOp how to build an operator once its code has selected a row of binaryRows. Plain,
// store, typed and the two comparison classes end in a single maker call, while assign and the
// pointer classes go to helpers that may rewrite bit-field accesses or scale the index. Difference
// and subscript are composed from other operators, so they call back into BinaryOp.
enum class GoOperatorClass {
  plain, assign, store, relational, equality, typed, pointer_add, pointer_assign, difference, subscript,
};

// One operator's entry in binaryRows. The kind is 0 for difference and subscript, because BinaryOp
// never passes it on for those two classes.
struct GoBinaryRow {
  int32_t kind;
  GoOperatorClass handling;
  // The bit-field modify kind of an assignment; 0 when a bit-field cannot take the operator.
  int32_t bitKind;
};

using C = GoOperatorClass;
// Indexed by operator code - 1.
constexpr GoBinaryRow binaryRows[] = {
    {go_add, C::plain, 0},          {go_sub, C::plain, 0},          {go_mul, C::plain, 0},
    {go_div, C::plain, 0},          {go_rem, C::plain, 0},          {go_xor, C::plain, 0},
    {go_and, C::plain, 0},          {go_or, C::plain, 0},           {go_store, C::assign, 45},
    {go_store, C::store, 0},        {go_lt, C::relational, 0},      {go_gt, C::relational, 0},
    {go_add_assign, C::assign, 65}, {22, C::assign, 66},            {23, C::assign, 67},
    {24, C::assign, 68},            {go_rem_assign, C::assign, 69}, {go_xor_assign, C::assign, 74},
    {go_and_assign, C::assign, 72}, {34, C::assign, 73},            {go_shl, C::plain, 0},
    {go_shr, C::plain, 0},          {go_shl_assign, C::assign, 71}, {go_shr_assign, C::assign, 70},
    {go_eq, C::equality, 0},        {go_ne, C::equality, 0},        {go_le, C::relational, 0},
    {go_ge, C::relational, 0},      {go_logical_and, C::typed, 0},  {go_logical_or, C::typed, 0},
    {go_sequence, C::plain, 0},     {go_addr_add, C::pointer_add, 0}, {go_addr_sub, C::pointer_add, 0},
    {go_addr_add_assign, C::pointer_assign, 0}, {go_addr_sub_assign, C::pointer_assign, 0},
    {0, C::difference, 0},          {0, C::subscript, 0},
};
// Catches a row added or dropped without its operator code, but not two rows swapped. The order
// must follow GoBinaryCode exactly: go_binary_shl is 21, so its row is at index 20.
static_assert(std::size(binaryRows) == 37);

// Increments: the plain kind and the bit-field kind of codes 6-9.
struct GoIncrementRow {
  int32_t kind;
  int32_t bitKind;
  // Sign applied to the step of a plain increment. Bit-field kinds do not use it, since the kind
  // itself tells up from down.
  int32_t direction;
};
// Indexed by code - go_unary_pre_inc, so the rows must keep the order of the enum:
// go_unary_post_dec is 9 and takes row 3.
constexpr GoIncrementRow incrementRows[] = {
    {go_pre_inc, go_bit_pre_inc, 1},
    {go_post_inc, go_bit_post_inc, 1},
    {go_pre_dec, go_bit_pre_dec, -1},
    {go_post_dec, go_bit_post_dec, -1},
};

// Returns null for a null node and for every kind but go_bit_load, and callers read null as "not a
// bit-field". A go_bit_of_value node is therefore not treated as something that can be modified in
// place.
GoBitCvm* BitFieldAccess(GoExprCvm* node) { return node && node->Kind() == go_bit_load ? node->AsBit(go_bit_load) : nullptr; }

// Takes the address out of a bit-field access and deletes the rest of it.
GoExprCvm* TakeAddress(GoBitCvm* access) {
  // The address is detached before its parent is deleted, so that it can become an operand of the
  // replacement node. The access must not be used after this call; callers read its width, offset
  // and type beforehand.
  GoExprCvm* address = access->Op1();
  address->Detach();
  delete access;
  return address;
}


// The type indices into memory behind `pointer` compute in.
PaType* IndexTypeOf(PaType* pointer) {
  // The index type of the pointer's memory wins; the search by size is only the fallback and may
  // find nothing, so both callers test for null.
  if (PaType* index = pointer->PointerIndexType()) return index;
  return PaFindTypeOfAtLeastSize(pointer->Size());
}

}  // namespace

// Returns the value untouched when the conversion would change nothing, and in that case
// `attribute` is dropped too. For pointers that count as the same type, the pointees are compared
// once more without qualifiers and memory attributes, and a node is still made if they differ or
// if the target adds volatile.
GoBuildValue GoBuilder::Convert(GoBuildValue&& value, PaType* target, uint8_t attribute) {
  PaType* source = value.node->Type();
  if (GoSameType(target, source)) {
    if (!PaIsPointer(target)) return std::move(value);
    PaType* to = target->PointedToType()->Unqualified()->WithoutMemoryAttribute();
    PaType* from = source->PointedToType()->Unqualified()->WithoutMemoryAttribute();
    // A cast that makes the pointed-to data volatile changes every access through the value:
    // without the conversion they would be plain accesses, free to be merged or dropped.
    if (to->IsSame(from) && !GoAddsVolatilePointee(target, source)) return std::move(value);
  }
  value.node = maker_.MakeUnary(value.node, target, attribute);
  return std::move(value);
}

// Yields the unsigned form of the index type, so that addresses order and divide as unsigned
// numbers. ToIndexType, used for offsets, keeps the index type as it comes, because an offset may
// be negative.
GoBuildValue GoBuilder::ToPointerIndex(GoBuildValue&& pointer) {
  PaType* index = IndexTypeOf(pointer.node->Type());
  if (!index) FatalGeneralError("GoBuilder::ToPointerIndex: no integer type as large as the pointer");
  return Convert(std::move(pointer), index->UnsignedType());
}

GoBuildValue GoBuilder::ToIndexType(PaType* pointerType, GoBuildValue&& value) {
  PaType* index = IndexTypeOf(pointerType);
  if (!index) FatalGeneralError("GoBuilder: no integer type as large as the pointer");
  return Convert(std::move(value), index);
}

// Converts between element counts and bytes, in the type the value already has. An element size of
// 0 or 1 leaves the value as it is, which also keeps a zero size from becoming a divisor.
GoBuildValue GoBuilder::ScaleIndex(GoScaleMode mode, PaType* pointerType, GoBuildValue&& value) {
  const uint64_t size = pointerType->PointedToType()->Size();
  if (size <= 1) return std::move(value);
  PaType* type = value.node->Type();
  // Only division turns into a shift: for 8-byte elements the value is shifted right by 3, while
  // 12-byte elements get a real division by 12. Multiplication stays a multiplication for every
  // size.
  if (mode == GoScaleMode::divide && std::has_single_bit(size)) {
    const auto shift = static_cast<int64_t>(std::countr_zero(size));
    return BinaryOp(go_binary_shr, type, std::move(value), IntConstant(shift, type));
  }
  const int32_t code = mode == GoScaleMode::multiply ? go_binary_mul : go_binary_div;
  return BinaryOp(code, type, std::move(value), IntConstant(static_cast<int64_t>(size), type));
}

// The offset is in bytes and is not scaled by the element size, unlike the operand of
// go_binary_pointer_add.
GoBuildValue GoBuilder::PointerAdd(PaType* resultType, int64_t byteOffset, GoBuildValue&& pointer) {
  // Every memory a pointer may point into has its index type; a pointer into none is a type
  // the front end should never have made.
  PaType* indexType = resultType->PointerIndexType();
  if (!indexType) FatalGeneralError("GoBuilder::PointerAdd: the pointer's memory has no index type");
  GoBuildValue offset = IntConstant(byteOffset, indexType);
  pointer.node = maker_.MakeBinary59Typed(resultType, pointer.node, offset.node);
  return std::move(pointer);
}

GoBuildValue GoBuilder::BitFieldLoad(PaType* type, uint16_t bitWidth, uint16_t bitOffset, int64_t byteOffset,
                                     GoBuildValue&& pointer) {
  // The access takes over the memory attribute and volatility of what the pointer points to, since
  // `type` describes just the field. This must be read before PointerAdd consumes the pointer.
  PaType* target = pointer.node->Type()->PointedToType();
  if (target->HasMemoryAttribute()) type = type->WithMemoryAttribute(target->MemoryAttribute());
  if (target->IsVolatile()) type = type->AddVolatile();
  // Reading the pointer's type in the same call that hands the pointer over works because
  // PointerAdd takes a reference: std::move alone moves nothing.
  GoBuildValue address = PointerAdd(pointer.node->Type(), byteOffset, std::move(pointer));
  address.node = GoCvm::Create(go_bit_load, type, bitOffset, bitWidth, address.node, nullptr, nullptr);
  return address;
}

// `resultType` is the member's own type; the node is typed as a pointer to it. The offset constant
// gets its type from a pointer to `structure`, not from the type of `base`.
GoBuildValue GoBuilder::FieldAddress(PaType* resultType, int64_t byteOffset, PaType* structure,
                                     GoBuildValue&& base) {
  PaType* structurePointer = structure->PointerTo();
  GoBuildValue offset = IntConstant(byteOffset, structurePointer->PointerIndexType());
  base.node = maker_.MakeBinaryTyped(go_field_addr, resultType->PointerTo(), base.node, offset.node);
  return std::move(base);
}

GoBuildValue GoBuilder::FieldLoad(PaType* resultType, int64_t byteOffset, PaType* structure, GoBuildValue&& base) {
  GoBuildValue address = FieldAddress(resultType, byteOffset, structure, std::move(base));
  address.node = maker_.MakeLoad(resultType, address.node, nullptr);
  return address;
}

// Loads the holding member as `type` and cuts the bits out of the loaded value, whereas
// BitFieldLoad keeps the address in its node. Assignments and increments need that address, so the
// result here is for reading only.
GoBuildValue GoBuilder::BitFieldOfValue(PaType* type, uint16_t bitWidth, uint16_t bitOffset, int64_t byteOffset,
                                        PaType* structure, GoBuildValue&& base) {
  GoBuildValue member = FieldLoad(type, byteOffset, structure, std::move(base));
  member.node = maker_.CreateBit(go_bit_of_value, type, bitOffset, bitWidth, member.node, nullptr, nullptr);
  return member;
}

GoBuildValue GoBuilder::UnaryOp(int32_t code, PaType* resultType, GoBuildValue&& operand) {
  switch (code) {
  // Unary plus makes no node and ignores `resultType`, so any promotion has to be in the operand
  // already.
  case go_unary_plus: return std::move(operand);
  case go_unary_negate: operand.node = maker_.MakeBinary(go_negate, operand.node, nullptr); return std::move(operand);
  case go_unary_deref: operand.node = maker_.MakeLoad(resultType, operand.node, nullptr); return std::move(operand);
  case go_unary_complement: operand.node = maker_.MakeUnary15(operand.node); return std::move(operand);
  case go_unary_not:
    // The truth value has the operator's type: int in C, bool in C++ (the operand is a condition).
    operand.node = maker_.MakeBinaryTyped(go_logical_not, resultType, operand.node, nullptr);
    return std::move(operand);
  case go_unary_pre_inc:
  case go_unary_post_inc:
  case go_unary_pre_dec:
  case go_unary_post_dec: break;
  default: FatalGeneralError("Unknown unary op");
  }
  const GoIncrementRow& row = incrementRows[code - go_unary_pre_inc];
  if (GoBitCvm* access = BitFieldAccess(operand.node)) {
    // Width and offset go into locals because C++ does not fix the order in which arguments are
    // evaluated: read inside the Create call, they could be fetched after TakeAddress has deleted
    // the access.
    const uint16_t width = access->AccessSize();
    const uint16_t offset = access->BitOffset();
    operand.node = GoCvm::Create(row.bitKind, resultType, offset, width, TakeAddress(access), nullptr, nullptr);
    return std::move(operand);
  }
  // Pointers step by the size of their element: decrementing a pointer to an 8-byte type gives a
  // step of 8 * -1 = -8, while a number steps by 1 or -1.
  const int32_t step = PaIsPointer(resultType) ? static_cast<int32_t>(resultType->PointedToType()->Size()) : 1;
  operand.node = maker_.MakeIncDec(row.kind, resultType, operand.node, step * row.direction, nullptr);
  return std::move(operand);
}

GoBuildValue GoBuilder::BinaryOp(int32_t code, PaType* resultType, GoBuildValue&& left, GoBuildValue&& right) {
  // Guards the table lookup below, which indexes with code - 1 and has no check of its own.
  if (code < go_binary_add || code > go_binary_subscript) FatalGeneralError("Unknown binary op");
  if (code >= go_binary_shl && code <= go_binary_shr_assign) {
    // Covers the four shift codes, 21 to 24, including the compound assignments. Shifts made by
    // ScaleIndex pass through here as well, so their count constant is converted too. With no
    // shift count type the count keeps its own type.
    if (PaType* count = PaShiftCountType()) right = Convert(std::move(right), count);
  }
  // Only an assignment modifies its left operand in place; every other operator reads a
  // bit-field's value like any other operand's.
  const GoBinaryRow& row = binaryRows[code - 1];
  switch (row.handling) {
  case C::plain: {
    // `resultType` is not used for this class; the maker gets only the kind and the operands, so
    // these must already have the types the operation is to be done in.
    left.node = maker_.MakeBinary(row.kind, left.node, right.node);
    // Merge hands the left value what the right one carries besides its node. Each two-operand
    // path ends this way; without it the right operand's side statements would be lost.
    left.Merge(std::move(right));
    return std::move(left);
  }
  case C::assign: return Assign(code, row.kind, resultType, std::move(left), std::move(right));
  case C::store: {
    left.node = maker_.MakeStore(resultType, left.node, right.node, nullptr);
    left.Merge(std::move(right));
    return std::move(left);
  }
  case C::relational:
    // Ordering is decided on unsigned integers, not on pointers. The second pass finds an integer
    // on the left and goes straight to Compare, so the recursion is one level deep.
    if (PaIsPointer(left.node->Type()))
      return BinaryOp(code, resultType, ToPointerIndex(std::move(left)), ToPointerIndex(std::move(right)));
    return Compare(row.kind, resultType, std::move(left), std::move(right));
  case C::equality: {
    PaType* leftType = left.node->Type();
    PaType* rightType = right.node->Type();
    // Equality keeps the operands as pointers and only brings them to one type. The smaller
    // pointer is converted to the larger one's type, so no address bits are cut off: a 4-byte left
    // operand takes the type of an 8-byte right one. At equal sizes the left operand is converted.
    if (PaIsPointer(leftType) && PaIsPointer(rightType) && !leftType->IsSame(rightType)) {
      if (leftType->Size() <= rightType->Size())
        left = Convert(std::move(left), rightType);
      else
        right = Convert(std::move(right), leftType);
    }
    return Compare(row.kind, resultType, std::move(left), std::move(right));
  }
  case C::typed: {
    left.node = maker_.MakeBinaryTyped(row.kind, resultType, left.node, right.node);
    left.Merge(std::move(right));
    return std::move(left);
  }
  case C::pointer_add:
  case C::pointer_assign:
    return PointerArithmetic(code, row.kind, resultType, std::move(left), std::move(right));
  case C::difference: return Difference(resultType, std::move(left), std::move(right));
  case C::subscript: {
    PaType* pointer = left.node->Type();
    // The addition scales the index, so p[3] on 4-byte elements loads from 12 bytes past p.
    GoBuildValue address = BinaryOp(go_binary_pointer_add, pointer, std::move(left), std::move(right));
    return UnaryOp(go_unary_deref, resultType, std::move(address));
  }
  }
  FatalGeneralError("Unknown binary op");
}

GoBuildValue GoBuilder::Compare(int32_t kind, PaType* resultType, GoBuildValue&& left, GoBuildValue&& right) {
  left.node = maker_.MakeCompareTyped(kind, resultType, left.node, right.node);
  left.Merge(std::move(right));
  return std::move(left);
}

// An ordinary left operand becomes one access node of the row's kind. A bit-field arrives as a
// load, so that load is taken apart and its address, width and offset are reused in a modify node,
// which has the field's access type instead of `resultType`.
GoBuildValue GoBuilder::Assign(int32_t code, int32_t kind, PaType* resultType, GoBuildValue&& left,
                               GoBuildValue&& right) {
  GoBitCvm* access = BitFieldAccess(left.node);
  if (!access) {
    left.node = maker_.MakeAccess(kind, resultType, left.node, right.node, nullptr);
    left.Merge(std::move(right));
    return std::move(left);
  }
  const int32_t bitKind = binaryRows[code - 1].bitKind;
  // Every row of class assign has a bit kind at present, so this stops a newly added assignment
  // operator that lacks one.
  if (bitKind == 0) FatalGeneralError("No bit operator for this binary operator");
  PaType* accessType = access->Type();
  // Only simple assignment brings the right side to the field's type. A compound one keeps its
  // operand's type, so adding 300 to a narrow field is not narrowed to the field's type here.
  if (code == go_binary_assign && !right.node->Type()->IsSame(accessType))
    right = Convert(std::move(right), accessType);
  const uint16_t width = access->AccessSize();
  const uint16_t offset = access->BitOffset();
  GoExprCvm* address = TakeAddress(access);
  left.node = GoCvm::Create(bitKind, accessType, offset, width, address, right.node, nullptr);
  left.Merge(std::move(right));
  return std::move(left);
}

GoBuildValue GoBuilder::PointerArithmetic(int32_t code, int32_t kind, PaType* resultType, GoBuildValue&& left,
                                          GoBuildValue&& right) {
  // The element size comes from `resultType`, not from the left operand. The index is widened or
  // narrowed to the index type before the multiplication, so the product is computed in that type:
  // index 5 over 8-byte elements gives 40.
  GoBuildValue scaled = ScaleIndex(GoScaleMode::multiply, resultType, ToIndexType(resultType, std::move(right)));
  if (code == go_binary_pointer_add || code == go_binary_pointer_sub)
    left.node = maker_.MakeBinary(kind, left.node, scaled.node);
  else
    left.node = maker_.MakeAccess(kind, resultType, left.node, scaled.node, nullptr);
  left.Merge(std::move(scaled));
  return std::move(left);
}

GoBuildValue GoBuilder::Difference(PaType* resultType, GoBuildValue&& left, GoBuildValue&& right) {
  // Saved first, because the conversion below replaces the pointer type with an integer type, and
  // the element size and the memory test still need it.
  PaType* pointer = left.node->Type();
  GoBuildValue from = ToPointerIndex(std::move(left));
  GoBuildValue to = ToPointerIndex(std::move(right));
  PaType* indexType = from.node->Type();
  if (pointer->PointsToHalfSizeMemory()) {
    GoBuildValue bytes = BinaryOp(go_binary_sub, indexType, std::move(from), std::move(to));
    // Here the bytes are subtracted first and the division is done in `resultType`, after the
    // conversion.
    return ScaleIndex(GoScaleMode::divide, pointer, Convert(std::move(bytes), resultType));
  }
  // Each address is divided before the subtraction. For pointers a whole number of elements apart
  // both divisions drop the same remainder: with 12-byte elements, 124 and 100 become 10 and 8,
  // and the result is 2.
  from = ScaleIndex(GoScaleMode::divide, pointer, std::move(from));
  to = ScaleIndex(GoScaleMode::divide, pointer, std::move(to));
  return Convert(BinaryOp(go_binary_sub, indexType, std::move(from), std::move(to)), resultType);
}
