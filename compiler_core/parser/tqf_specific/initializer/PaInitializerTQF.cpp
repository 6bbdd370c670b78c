// The initializer walk: a constant record taken apart into basic pieces in address order,
// padding with zeros up to each member and after the last, bit-fields packed into bytes.
#include "compiler_core/parser/tqf_specific/initializer/PaInitializerTQF.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kTraverse = "PaInitializerTQF - Traverse";
constexpr uint16_t kCharWidth = 8;

[[noreturn]] void Funny(const char* text) { PaInternalError(kTraverse, text); }

const SsIntegralType& SignedOffsetType() {
  static const SsIntegralType type(64, true);
  return type;
}

class Walk {
public:
  explicit Walk(PaInitializerBasicType& visitor) : visitor_(visitor) {}

  // Answers the number of bytes the constant covered.
  uint64_t Traverse(constant_entry* constant);

private:
  uint64_t Integer(constant_entry* constant, PaType* type);
  uint64_t String(constant_entry* constant, PaType* type);
  uint64_t Floating(constant_entry* constant, PaType* type);
  uint64_t Address(constant_entry* constant, PaType* type);
  uint64_t Aggregate(constant_entry* constant, PaType* type);
  uint64_t Structure(constant_entry* constant, PaType* type);
  uint64_t Array(constant_entry* constant, PaType* type);
  // Packs the bit-field at `*field` and the following ones sharing its storage; answers the
  // bytes visited from `position` on.
  uint64_t BitFieldRun(PaFieldIterator*& field, constant_entry*& initializer, uint64_t position);

  PaInitializerBasicType& visitor_;
};

uint64_t Walk::Traverse(constant_entry* constant) {
  PaType* type = constant->type ? pa_type_for(constant->type) : nullptr;
  switch (constant->kind) {
  case ck_integer: return Integer(constant, type);
  case ck_string: return String(constant, type);
  case ck_float: return Floating(constant, type);
  case ck_address: return Address(constant, type);
  case ck_aggregate: return Aggregate(constant, type);
  case ck_init_repeat: {
    uint64_t covered = 0;
    for (uint64_t i = 0; i < constant->repeat.count; ++i) covered += Traverse(constant->repeat.element);
    return covered;
  }
  case ck_encoded_aggregate: FatalGeneralError("PaInitializerTQF: compact initializers: not built yet");
  default: Funny("Funny kind here");
  }
}

uint64_t Walk::Integer(constant_entry* constant, PaType* type) {
  if (type && type->AsPointer()) {
    visitor_.IntegerAsPointer(type, SsValue::FromU64(*type->SsType(), constant->integer.value));
    return type->Size();
  }
  if (!type || !type->AsInteger()) Funny("funny integer");
  visitor_.Integer(type, SsValue::FromU64(*type->SsType(), constant->integer.value));
  return type->Size();
}

uint64_t Walk::String(constant_entry* constant, PaType* type) {
  PaType* element = type && type->AsArray() ? type->ElementType() : nullptr;
  if (!element || (constant->flags_a & cfa_implicit_conversion)) Funny("implicit cast for string");
  const auto* data = reinterpret_cast<const uint8_t*>(constant->string.bytes);
  const uint64_t length = constant->string.length;
  const uint64_t elementSize = element->Size();
  if (elementSize <= 1) {
    visitor_.Bytes(length, data, kCharWidth);
    return length;
  }
  const auto bytesPerElement = static_cast<uint32_t>((elementSize * kCharWidth + 7) / 8);
  visitor_.WideBytes(length, data, bytesPerElement, static_cast<uint16_t>(elementSize));
  return length;
}

uint64_t Walk::Floating(constant_entry* constant, PaType* type) {
  if (type && type->AsFixedPoint())
    visitor_.FixedPoint(type, pa_float_value(constant->floating));
  else if (type && type->AsFloat())
    visitor_.Float(type, pa_float_value(constant->floating));
  else
    Funny("funny float");
  return type->Size();
}

uint64_t Walk::Address(constant_entry* constant, PaType* type) {
  PaSymbol* symbol = nullptr;
  void* entity = constant->address.entity;
  switch (constant->address.address_kind) {
  case ak_routine: symbol = FunctionSymbolFor(static_cast<routine_entry*>(entity)); break;
  case ak_variable: symbol = VariableSymbolFor(static_cast<variable_entry*>(entity)); break;
  case ak_constant: symbol = ConstantSymbolFor(static_cast<constant_entry*>(entity)); break;
  case ak_function_name: symbol = ConstantSymbolFor(constant); break;
  default: Funny("funny address abk_type");
  }
  if (type && type->AsInteger()) {
    visitor_.SymbolAddress(type, symbol, SsValue::FromU64(*type->SsType(), constant->address.offset));
    return type->Size();
  }
  if (!type || !type->AsPointer()) Funny("funny address type");
  visitor_.SymbolAddressOffset(type, symbol, SsValue::FromU64(SignedOffsetType(), constant->address.offset));
  return type->Size();
}

uint64_t Walk::Aggregate(constant_entry* constant, PaType* type) {
  uint64_t covered = 0;
  if (type && (type->AsStruct() || type->AsUnion()))
    covered = Structure(constant, type);
  else if (type && type->AsArray())
    covered = Array(constant, type);
  else
    FatalGeneralError("Illegal type in initializer");
  if (covered < type->Size()) {
    visitor_.Zeros(type->Size() - covered);
    covered = type->Size();
  }
  return covered;
}

uint64_t Walk::Array(constant_entry* constant, PaType* type) {
  const uint64_t elementSize = type->ElementType()->Size();
  uint64_t covered = 0;
  for (constant_entry* element = constant->aggregate.first; element; element = element->next) {
    const uint64_t size = Traverse(element);
    if (size < elementSize) visitor_.Zeros(elementSize - size);
    covered += std::max(size, elementSize);
  }
  return covered;
}

bool IsUnnamedBitField(const PaFieldIterator& field) {
  return field.IsBitField() && (!field.Name() || !*field.Name());
}

uint64_t Walk::Structure(constant_entry* constant, PaType* type) {
  uint64_t position = 0;
  constant_entry* initializer = constant->aggregate.first;
  PaFieldIterator* field = type->FieldsBegin();
  while (field && initializer) {
    if (IsUnnamedBitField(*field)) {
      field = PaFieldIterator::Next(field);
      continue;
    }
    if (field->ByteOffset() > position) {
      visitor_.Zeros(field->ByteOffset() - position);
      position = field->ByteOffset();
    }
    if (field->IsBitField()) {
      position += BitFieldRun(field, initializer, position);
      continue;
    }
    if (initializer->kind == ck_designator) initializer = initializer->next;
    if (!initializer) break;
    position += Traverse(initializer);
    initializer = initializer->next;
    field = PaFieldIterator::Next(field);
  }
  while (field) field = PaFieldIterator::Next(field);
  return position;
}

// The bytes of the storage unit at `storage` (of `size` bytes) that bits [from, to) of its
// value occupy, as offsets from the unit: the last one reached, plus one.
uint64_t BytesReached(uint64_t size, uint32_t from, uint32_t to) {
  if (target_types.little_endian) return (to + 7) / 8;
  return size - from / 8;
}

uint64_t Walk::BitFieldRun(PaFieldIterator*& field, constant_entry*& initializer, uint64_t position) {
  const uint64_t start = field->ByteOffset();
  uint64_t storageEnd = start + field->FieldType()->Size();
  uint64_t runEnd = position;
  std::vector<uint8_t> buffer;
  while (field && field->IsBitField() && field->ByteOffset() < storageEnd) {
    if (IsUnnamedBitField(*field)) {
      field = PaFieldIterator::Next(field);
      continue;
    }
    if (!initializer) break;
    if (initializer->kind == ck_designator) initializer = initializer->next;
    if (!initializer || initializer->kind != ck_integer) Funny("Expected an integer constant");
    PaType* declared = field->FieldType();
    const uint64_t size = declared->Size();
    SsValue value = SsValue::FromU64(*declared->SsType(), initializer->integer.value);
    const uint64_t mask = field->BitSize() >= 64 ? ~0ull : (1ull << field->BitSize()) - 1;
    value = value.And(SsValue::FromU64(*declared->SsType(), mask));
    value = value.Shl(SsValue::FromU64(*declared->SsType(), field->BitOffset()));
    uint8_t bytes[32] = {};
    value.ToTargetBytes(bytes);
    const uint64_t offset = field->ByteOffset() - start;
    if (buffer.size() < offset + size) buffer.resize(offset + size, 0);
    for (uint64_t i = 0; i < size; ++i) buffer[offset + i] |= bytes[i];
    runEnd = std::max(runEnd, field->ByteOffset() +
                                  BytesReached(size, field->BitOffset(), field->BitOffset() + field->BitSize()));
    storageEnd = std::max(storageEnd, field->ByteOffset() + size);
    initializer = initializer->next;
    field = PaFieldIterator::Next(field);
  }
  PaType* byteType = pa_type_for(cached_integer_type(ik_unsigned_char));
  for (uint64_t at = position; at < runEnd; ++at)
    visitor_.Integer(byteType, SsValue::FromU64(*byteType->SsType(), buffer[at - start]));
  return runEnd - position;
}

}  // namespace

uint64_t PaInitializerTQF::TraverseBasicTypes(PaInitializerBasicType& visitor) {
  constexpr const char* kTraverseBasicTypes = "PaInitializerTQF - TraverseBasicTypes";
  visitor.Begin();
  switch (kind_) {
  case pa_no_initializer: visitor.Uninitialized(size_); break;
  case pa_constant_initializer: {
    const uint64_t covered = Walk(visitor).Traverse(constant_);
    if (covered < size_) visitor.Zeros(size_ - covered);
    break;
  }
  case pa_zero_initializer: visitor.Zeros(size_); break;
  case pa_dynamic_initializer:
    PaInternalError(kTraverseBasicTypes, "Dynamic initialization here");
  case pa_function_local_initializer:
    PaInternalError(kTraverseBasicTypes, "Func local initialization here");
  default: PaInternalError(kTraverseBasicTypes, "Funny initialization here");
  }
  return visitor.End();
}
