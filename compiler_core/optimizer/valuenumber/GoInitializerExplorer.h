// The value a static initializer holds at one byte offset, asked with one type: a constant, or
// the address expression of a symbol plus an offset, made by the caller's maker. Let the
// variable's initializer walk the explorer once, then read the result; null when the pieces
// give no value of exactly that type at exactly that place.
#pragma once

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"

#include <cstdint>

class GoExprCvm;
class GoMakerBase;

class GoInitializerExplorer final : public PaInitializerBasicType {
public:
  GoInitializerExplorer(uint32_t offset, PaType* type, GoMakerBase& maker)
      : type_(type), offset_(offset), maker_(maker) {}
  ~GoInitializerExplorer() override;

  // The node found, which the caller then owns; null when the lookup failed.
  GoExprCvm* Result();

  void Begin() override {}
  uint64_t End() override { return 0; }
  void Uninitialized(uint64_t size) override { Skip(size); }
  void Zeros(uint64_t size) override;
  void Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) override;
  void WideBytes(uint64_t size, const uint8_t* data, uint32_t bytesPerElement, uint16_t elementSize) override;
  void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) override;
  void Integer(PaType* type, const SsValue& value) override { Value(type, value); }
  void Float(PaType* type, const SsValue& value) override { Value(type, value); }
  void FixedPoint(PaType* type, const SsValue& value) override { Value(type, value); }
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override {
    SymbolAddress(type, symbol, offset);
  }
  void IntegerAsPointer(PaType* type, const SsValue& value) override { Value(type, value); }

private:
  // Whether the piece of `size` bytes at the position holds the whole wanted value.
  bool Holds(uint64_t size) const;
  void Skip(uint64_t size) { position_ += static_cast<uint32_t>(size); }
  // A typed value piece counts only when it starts at the offset with the wanted type.
  bool Matches(PaType* pieceType) const;
  void Value(PaType* type, const SsValue& value);
  void SetResult(GoExprCvm* node);
  // Nothing at the offset can be known: every later piece lies beyond it.
  void Fail();

  PaType* type_;
  uint32_t offset_;
  GoMakerBase& maker_;
  uint32_t position_ = 0;
  GoExprCvm* result_ = nullptr;
  bool failed_ = false;
};

// The address of `symbol` plus `offset` as a value of `type`: a function's address converted and
// added to, or a data symbol's address advanced by the offset, converted to `type` at the end;
// null when no integer type indexes the pointer that an offset is added to.
GoExprCvm* GoAddressConstant(GoMakerBase& maker, PaType* type, PaSymbol* symbol, const SsValue& offset);
