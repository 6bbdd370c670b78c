// The type handler: one target scalar type object per scalar STM8 basic type, so that
// constants fold at target width, and the way back from a scalar type to its basic type.
#pragma once

#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/util/scalar/SsAbstractType.h"

#include <map>
#include <memory>

class TcuSsTypeHandler {
public:
  TcuSsTypeHandler() = default;
  TcuSsTypeHandler(const TcuSsTypeHandler&) = delete;
  TcuSsTypeHandler& operator=(const TcuSsTypeHandler&) = delete;
  virtual ~TcuSsTypeHandler();

  // Null for a type never registered (the lookup leaves an empty slot behind).
  const SsAbstractType* SsTypeOf(TcType::Number t) { return types_[t].get(); }
  // 0 for an object never registered (the lookup leaves an empty slot behind).
  TcType::Number TcTypeOf(const SsAbstractType* type) { return numbers_[type]; }

  // The handler owns the type objects.
  void Register(TcType::Number t, std::unique_ptr<SsAbstractType> type);
  void AddIntegral(TcType::Number t, uint8_t bits, bool isSigned);
  void AddBool(TcType::Number t);
  // Rounds to nearest.
  void AddFloat(TcType::Number t, uint8_t width, uint8_t exponentWidth, bool subnormals);
  // The index type must have been registered as an integral type before.
  void AddPointer(TcType::Number t, uint8_t bits, TcType::Number indexType);

private:
  std::map<TcType::Number, std::unique_ptr<SsAbstractType>> types_;
  std::map<const SsAbstractType*, TcType::Number> numbers_;
};

// The STM8 handler with a type for each of the basic types 1 to 15, built before main.
TcuSsTypeHandler& TcuTypeHandler();
