// A walker of a static initializer that passes over every piece: the explorers that care only
// about the symbols whose address an initializer takes override those two pieces.
#pragma once

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"

#include <cstdint>

class GoInitializerPieceSkipper : public PaInitializerBasicType {
public:
  void Begin() override {}
  uint64_t End() override { return 0; }
  void Uninitialized(uint64_t) override {}
  void Zeros(uint64_t) override {}
  void Bytes(uint64_t, const uint8_t*, uint16_t) override {}
  void WideBytes(uint64_t, const uint8_t*, uint32_t, uint16_t) override {}
  void SymbolAddress(PaType*, PaSymbol*, const SsValue&) override {}
  void Integer(PaType*, const SsValue&) override {}
  void Float(PaType*, const SsValue&) override {}
  void FixedPoint(PaType*, const SsValue&) override {}
  void SymbolAddressOffset(PaType*, PaSymbol*, const SsValue&) override {}
  void IntegerAsPointer(PaType*, const SsValue&) override {}
};
