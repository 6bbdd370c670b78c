// The type handler's registrations and the STM8 handler built from the basic-type table.
#include "compiler_core/stm8/data/TcuSsTypeHandler.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsPlainPointerType.h"

TcuSsTypeHandler::~TcuSsTypeHandler() = default;

void TcuSsTypeHandler::Register(TcType::Number t, std::unique_ptr<SsAbstractType> type) {
  numbers_[type.get()] = t;
  types_[t] = std::move(type);
}

void TcuSsTypeHandler::AddIntegral(TcType::Number t, uint8_t bits, bool isSigned) {
  Register(t, std::make_unique<SsIntegralType>(bits, isSigned));
}

void TcuSsTypeHandler::AddBool(TcType::Number t) { Register(t, std::make_unique<SsIntegralType>(1, false)); }

void TcuSsTypeHandler::AddFloat(TcType::Number t, uint8_t width, uint8_t exponentWidth, bool subnormals) {
  Register(t, std::make_unique<SsFloatType>(width, exponentWidth, subnormals, SsFloatType::kToNearest));
}

void TcuSsTypeHandler::AddPointer(TcType::Number t, uint8_t bits, TcType::Number indexType) {
  const SsAbstractType* index = SsTypeOf(indexType);
  if (!index || !index->AsIntegral()) FatalGeneralErrorF("Pointer type %d without integral index type", int(t));
  Register(t, std::make_unique<SsPlainPointerType>(bits, false, *index->AsIntegral()));
}

namespace {

class TypeHandler final : public TcuSsTypeHandler {
public:
  // In number order, so the integers exist before the pointers that index with them.
  TypeHandler() {
    for (TcType::Number t = TcType::kChar; t <= TcType::kEepromPointer; ++t) {
      uint8_t bits = uint8_t(TcType::BitSize(t));
      if (TcType::IsInteger(t)) AddIntegral(t, bits, TcType::IsSigned(t));
      if (TcType::IsBool(t)) AddBool(t);
      if (TcType::IsFloat(t)) AddFloat(t, bits, 8, true);
      if (TcType::IsPointer(t)) AddPointer(t, bits, PointerIndexType(t));
    }
  }

private:
  // Function pointers have no index type of their own; they index with the integer of
  // their width.
  static TcType::Number PointerIndexType(TcType::Number t) {
    if (t == TcType::kNearFuncPointer) return TcType::kShort;
    if (t == TcType::kFarFuncPointer) return TcType::kLong;
    return TcType::IndexType(t);
  }
};

// Built before main, and at the latest by its first use.
[[maybe_unused]] TcuSsTypeHandler& stm8TypeHandler = TcuTypeHandler();

}  // namespace

TcuSsTypeHandler& TcuTypeHandler() {
  static TypeHandler handler;
  return handler;
}
