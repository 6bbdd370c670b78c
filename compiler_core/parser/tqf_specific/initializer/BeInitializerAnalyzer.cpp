// The initializer analyzer's counts.
#include "compiler_core/parser/tqf_specific/initializer/BeInitializerAnalyzer.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

void BeInitializerAnalyzer::AddTypedValue(PaType* type, const SsValue& value) {
  const uint64_t size = type->Size();
  total_ += size;
  uint8_t bytes[32] = {};
  value.ToTargetBytes(bytes);
  for (uint64_t i = 0; i < size && i < sizeof bytes; ++i)
    if (bytes[i] != 0) ++nonZero_;
}

void BeInitializerAnalyzer::Bytes(uint64_t size, const uint8_t* data, uint16_t) {
  total_ += size;
  for (uint64_t i = 0; i < size; ++i)
    if (data[i] != 0) ++nonZero_;
}

void BeInitializerAnalyzer::WideBytes(uint64_t size, const uint8_t* data, uint32_t bytesPerElement,
                                      uint16_t elementSize) {
  if (bytesPerElement == 0) return;
  total_ += size * elementSize / bytesPerElement;
  for (uint64_t element = 0; element + bytesPerElement <= size; element += bytesPerElement) {
    for (uint32_t i = 0; i < bytesPerElement; ++i) {
      if (data[element + i] != 0) {
        ++nonZero_;
        break;
      }
    }
  }
}

void BeInitializerAnalyzer::AddAddress(PaType* type) {
  total_ += type->Size();
  nonZero_ += type->Size();
}

void BeInitializerAnalyzer::SymbolAddress(PaType* type, PaSymbol*, const SsValue&) { AddAddress(type); }

void BeInitializerAnalyzer::SymbolAddressOffset(PaType* type, PaSymbol*, const SsValue&) { AddAddress(type); }
