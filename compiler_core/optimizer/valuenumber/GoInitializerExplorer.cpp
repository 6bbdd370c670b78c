// The value of a static initializer at one offset: the pieces come in address order, each moves
// the position on by its size, and only a piece that holds the whole wanted value answers.
#include "compiler_core/optimizer/valuenumber/GoInitializerExplorer.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

// Plain characters and their signed and unsigned kinds; not the boolean type.
bool IsCharacterType(PaType* type) { return type->AsInteger() && type->Size() == 1 && type->BasicTypeKind() != 21; }

GoConstCvm* ConstantOf(GoMakerBase& maker, const SsValue& value, PaType* type) {
  return maker.CreateConst(SsValue::Convert(value, *type->SsType()), type);
}

}  // namespace

GoInitializerExplorer::~GoInitializerExplorer() { delete result_; }

GoExprCvm* GoInitializerExplorer::Result() {
  if (failed_) return nullptr;
  GoExprCvm* result = result_;
  result_ = nullptr;
  return result;
}

bool GoInitializerExplorer::Holds(uint64_t size) const {
  const uint64_t end = static_cast<uint64_t>(position_) + size;
  return position_ <= offset_ && static_cast<uint64_t>(offset_) + type_->Size() <= end;
}

bool GoInitializerExplorer::Matches(PaType* pieceType) const {
  return !failed_ && position_ == offset_ && pieceType && pieceType->IsSame(type_);
}

void GoInitializerExplorer::SetResult(GoExprCvm* node) {
  delete result_;
  result_ = node;
}

void GoInitializerExplorer::Fail() {
  failed_ = true;
  position_ = offset_ + 1;
}

// A value of a scalar type inside a run of zeros is 0, but only when the run holds all its bytes.
void GoInitializerExplorer::Zeros(uint64_t size) {
  if (!failed_ && type_->AsScalar() && Holds(size)) SetResult(maker_.MakeConst(0, type_));
  Skip(size);
}

void GoInitializerExplorer::Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) {
  if (charWidth != 8) {
    if (!result_) Fail();
    return;
  }
  if (!failed_ && IsCharacterType(type_) && Holds(size))
    SetResult(maker_.MakeConst(static_cast<int8_t>(data[offset_ - position_]), type_));
  Skip(size);
}

void GoInitializerExplorer::WideBytes(uint64_t, const uint8_t*, uint32_t, uint16_t) {
  if (!result_) Fail();
}

void GoInitializerExplorer::SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) {
  if (Matches(type) && symbol) SetResult(GoAddressConstant(maker_, type, symbol, offset));
  Skip(type ? type->Size() : 0);
}

void GoInitializerExplorer::Value(PaType* type, const SsValue& value) {
  if (Matches(type)) SetResult(maker_.CreateConst(value, type_));
  Skip(type ? type->Size() : 0);
}

GoExprCvm* GoAddressConstant(GoMakerBase& maker, PaType* type, PaSymbol* symbol, const SsValue& offset) {
  PaType* pointer = symbol->Type()->PointerToAsIs();
  const bool function = symbol->AsFunctionSymbol() != nullptr;
  // The offset is added in the type that indexes the pointer; without one it cannot be.
  PaType* index = !offset.IsNonZero()                   ? nullptr
                  : !function                           ? pointer->PointerIndexType()
                  : type->AsInteger()                   ? type
                                                        : type->PointerIndexType();
  if (offset.IsNonZero() && !index) return nullptr;
  GoExprCvm* address;
  if (function) {
    address = maker.MakeFuncAddr(symbol, pointer);
    if (index) {
      address = maker.MakeUnary(address, type, 1);
      address = maker.MakeBinaryTyped(type->AsInteger() ? go_add : go_addr_add, type, address,
                                      ConstantOf(maker, offset, index));
    }
  } else {
    address = maker.MakeSymbolAddr(symbol, pointer, 0);
    if (index) address = maker.MakeBinaryTyped(go_addr_add, pointer, address, ConstantOf(maker, offset, index));
  }
  if (!type->IsSame(pointer)) address = maker.MakeUnary(address, type, 1);
  return address;
}
