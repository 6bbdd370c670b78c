// The nine operations, in the order the generators try them; results are taken modulo 2^16.
#include "compiler_core/stm8/emit/TaConstantOperations.h"

#include "compiler_core/stm8/emit/TaInstrFactory.h"

const std::vector<TaOperation16>& TaOperations16() {
  static const std::vector<TaOperation16> operations = {
      {"OperationNop16", [](uint16_t v) { return v; }, 0, nullptr},
      {"OperationInc16", [](uint16_t v) { return uint16_t(v + 1); }, 1, &TaInstrFactory::INCW},
      {"OperationDec16", [](uint16_t v) { return uint16_t(v - 1); }, 1, &TaInstrFactory::DECW},
      {"OperationInv16", [](uint16_t v) { return uint16_t(~v); }, 1, &TaInstrFactory::CPLW},
      {"OperationNeg16", [](uint16_t v) { return uint16_t(0 - v); }, 1, &TaInstrFactory::NEGW},
      {"OperationShiftLeft16", [](uint16_t v) { return uint16_t(v << 1); }, 1, &TaInstrFactory::SLLW},
      {"OperationShiftRightUnsigned16", [](uint16_t v) { return uint16_t(v >> 1); }, 1, &TaInstrFactory::SRLW},
      {"OperationShiftRightSigned16", [](uint16_t v) { return uint16_t(int16_t(v) >> 1); }, 1, &TaInstrFactory::SRAW},
      {"OperationSwapBytes16", [](uint16_t v) { return uint16_t(v << 8 | v >> 8); }, 1, &TaInstrFactory::SWAPW},
  };
  return operations;
}
