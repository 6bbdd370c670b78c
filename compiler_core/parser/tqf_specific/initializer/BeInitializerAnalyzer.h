// Measures an initializer: how many bytes it covers and how many of them are not zero (a
// variable uses it to learn whether its initial value is all zeros).
#pragma once

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"

class BeInitializerAnalyzer final : public PaInitializerBasicType {
public:
  uint64_t TotalSize() const { return total_; }
  uint64_t NonZeroBytes() const { return nonZero_; }
  // Adds a scalar of `type`, counting its non-zero target bytes.
  void AddTypedValue(PaType* type, const SsValue& value);

  void Begin() override {}
  uint64_t End() override { return 0; }
  void Uninitialized(uint64_t size) override { total_ += size; }
  void Zeros(uint64_t size) override { total_ += size; }
  void Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) override;
  void WideBytes(uint64_t size, const uint8_t* data, uint32_t bytesPerElement, uint16_t elementSize) override;
  void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) override;
  void Integer(PaType* type, const SsValue& value) override { AddTypedValue(type, value); }
  void Float(PaType* type, const SsValue& value) override { AddTypedValue(type, value); }
  void FixedPoint(PaType* type, const SsValue& value) override { AddTypedValue(type, value); }
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override;
  void IntegerAsPointer(PaType* type, const SsValue& value) override { AddTypedValue(type, value); }

private:
  // An address is never known to be zero.
  void AddAddress(PaType* type);

  uint64_t total_ = 0;
  uint64_t nonZero_ = 0;
};
