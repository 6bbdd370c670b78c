// The basic-type table, built from TcTypes.def on first use, and its checked lookups.
#include "compiler_core/stm8/data/TcType.h"

#include "compiler_core/stm8/data/TcuSsTypeHandler.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <array>

namespace {

enum Flag : unsigned { kInteger = 1, kSigned = 2, kBool = 4, kFloat = 8, kPointer = 16, kAggregate = 32, kVoid = 64 };

TcType::Entry MakeEntry(const char* name, int32_t size, uint32_t indexType, unsigned flags) {
  TcType::Entry entry;
  entry.name = name;
  entry.size = size;
  entry.indexType = indexType;
  entry.isSigned = flags & kSigned;
  entry.isBool = flags & kBool;
  entry.isFloat = flags & kFloat;
  entry.isPointer = flags & kPointer;
  entry.isAggregate = flags & kAggregate;
  entry.isVoid = flags & kVoid;
  entry.isInteger = flags & kInteger;
  return entry;
}

const std::array<TcType::Entry, TcType::kArray>& Table() {
  static const std::array<TcType::Entry, TcType::kArray> table = {
#define TC_TYPE(number, enumerator, name, size, index, flags) MakeEntry(name, size, TcType::index, flags),
#include "compiler_core/stm8/data/TcTypes.def"
#undef TC_TYPE
  };
  return table;
}

}  // namespace

const TcType::Entry& TcType::Info(Number t) {
  if (!IsValidNumber(t)) FatalGeneralErrorF("Illegal type! %d", int(t));
  return Table()[t - 1];
}

bool TcType::IsScalar(Number t) {
  const Entry& entry = Info(t);
  return entry.isInteger || entry.isBool || entry.isFloat || entry.isPointer;
}

const SsAbstractType* TcType::ToSsType(Number t) {
  if (!IsValidNumber(t)) FatalGeneralErrorF("Illegal type in TcType::ToSsType: %d", int(t));
  return TcuTypeHandler().SsTypeOf(t);
}
