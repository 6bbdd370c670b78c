// The initializer walk: a constant record taken apart into basic pieces in address order,
// padding with zeros up to each member and after the last, bit-fields packed into bytes.
#include "compiler_core/parser/tqf_specific/initializer/PaInitializerTQF.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/support/PaSupportServices.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr const char* kTraverse = "PaInitializerTQF - Traverse";
constexpr uint16_t kCharWidth = 8;

[[noreturn]] void Funny(const char* text) { PaInternalError(kTraverse, text); }

// Where the fields of a structure take their values from: the initializer constants of an
// aggregate, or the numbers of a compact stream.
class FieldValues {
public:
  virtual ~FieldValues() = default;
  virtual bool More() const = 0;
  // The next bit-field's value; false when none is left.
  virtual bool BitFieldValue(const PaFieldIterator& field, uint64_t& value) = 0;
  // Visits the next member's value and answers the bytes it covered; nothing when none is left.
  virtual std::optional<uint64_t> Member(const PaFieldIterator& field) = 0;
  // The member a designator before the next value names, or null.
  virtual field_entry* DesignatedField() const { return nullptr; }
};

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
  // A label address is the label's dispatch number plus the offset; two of them differ by the
  // difference of their numbers.
  uint64_t LabelAddress(constant_entry* constant, PaType* type);
  uint64_t LabelDifference(constant_entry* constant, PaType* type);
  uint64_t Aggregate(constant_entry* constant, PaType* type);
  uint64_t Structure(constant_entry* constant, PaType* type);
  uint64_t Array(constant_entry* constant, PaType* type);
  // The named fields in declaration order while values are left, with zeros up to each.
  uint64_t Fields(PaType* type, FieldValues& values);
  // Packs the bit-field at `*field` and the following ones sharing its storage; answers the
  // bytes visited from `position` on.
  uint64_t BitFieldRun(PaFieldIterator*& field, uint64_t position, FieldValues& values);
  // The values of a whole type read from a stream of LEB128 numbers; the walk stops where
  // the stream ends.
  uint64_t Compact(constant_entry* constant, PaType* type);
  uint64_t CompactValue(PaType* type, const uint8_t*& cursor, const uint8_t* end);
  uint64_t CompactStructure(PaType* type, const uint8_t*& cursor, const uint8_t* end);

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
  case ck_encoded_aggregate: return Compact(constant, type);
  case ck_address_difference: return LabelDifference(constant, type);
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
  case ak_label: return LabelAddress(constant, type);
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

// The number the routine's conversion gave the label; a label of a routine never converted has
// none.
uint32_t DispatchNumberOf(constant_entry* address) {
  if (address->kind != ck_address || address->address.address_kind != ak_label) Funny("funny label address");
  std::optional<uint32_t> number = LabelSymbolFor(static_cast<label_entry*>(address->address.entity))->DispatchNumber();
  if (!number) Funny("label without dispatch number");
  return *number;
}

uint64_t Walk::LabelAddress(constant_entry* constant, PaType* type) {
  if (!type || !(type->AsPointer() || type->AsInteger())) Funny("funny address type");
  const uint64_t value = DispatchNumberOf(constant) + constant->address.offset;
  if (type->AsPointer()) visitor_.IntegerAsPointer(type, SsValue::FromU64(*type->SsType(), value));
  else visitor_.Integer(type, SsValue::FromU64(*type->SsType(), value));
  return type->Size();
}

uint64_t Walk::LabelDifference(constant_entry* constant, PaType* type) {
  if (!type || !type->AsInteger()) Funny("funny integer");
  const int64_t difference =
      int64_t{DispatchNumberOf(constant->difference.minuend)} - int64_t{DispatchNumberOf(constant->difference.subtrahend)};
  visitor_.Integer(type, SsValue::FromU64(*type->SsType(), uint64_t(difference)));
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
  class Constants final : public FieldValues {
  public:
    Constants(Walk& walk, constant_entry* first) : walk_(walk), next_(first) {}
    bool More() const override { return next_ != nullptr; }
    bool BitFieldValue(const PaFieldIterator&, uint64_t& value) override {
      if (!next_) return false;
      SkipDesignator();
      if (!next_ || next_->kind != ck_integer) Funny("Expected an integer constant");
      value = next_->integer.value;
      next_ = next_->next;
      return true;
    }
    std::optional<uint64_t> Member(const PaFieldIterator&) override {
      SkipDesignator();
      if (!next_) return std::nullopt;
      const uint64_t covered = walk_.Traverse(next_);
      next_ = next_->next;
      return covered;
    }

    field_entry* DesignatedField() const override {
      return next_ && next_->kind == ck_designator ? next_->designator.field : nullptr;
    }

  private:
    void SkipDesignator() {
      if (next_->kind == ck_designator) next_ = next_->next;
    }

    Walk& walk_;
    constant_entry* next_;
  };
  Constants values(*this, constant->aggregate.first);
  return Fields(type, values);
}

uint64_t Walk::Fields(PaType* type, FieldValues& values) {
  uint64_t position = 0;
  PaFieldIterator* field = type->FieldsBegin();
  // A union's value is for the member its designator names, which need not be the first.
  if (field_entry* designated = type->AsUnion() ? values.DesignatedField() : nullptr)
    while (field && field->Field() != designated) field = PaFieldIterator::Next(field);
  while (field && values.More()) {
    if (IsUnnamedBitField(*field)) {
      field = PaFieldIterator::Next(field);
      continue;
    }
    if (field->ByteOffset() > position) {
      visitor_.Zeros(field->ByteOffset() - position);
      position = field->ByteOffset();
    }
    if (field->IsBitField()) {
      position += BitFieldRun(field, position, values);
      continue;
    }
    const std::optional<uint64_t> covered = values.Member(*field);
    if (!covered) break;
    position += *covered;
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

uint64_t Walk::BitFieldRun(PaFieldIterator*& field, uint64_t position, FieldValues& values) {
  const uint64_t start = field->ByteOffset();
  uint64_t storageEnd = start + field->FieldType()->Size();
  uint64_t runEnd = position;
  std::vector<uint8_t> buffer;
  while (field && field->IsBitField() && field->ByteOffset() < storageEnd) {
    if (IsUnnamedBitField(*field)) {
      field = PaFieldIterator::Next(field);
      continue;
    }
    uint64_t given = 0;
    if (!values.BitFieldValue(*field, given)) break;
    PaType* declared = field->FieldType();
    const uint64_t size = declared->Size();
    SsValue value = SsValue::FromU64(*declared->SsType(), given);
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
    field = PaFieldIterator::Next(field);
  }
  PaType* byteType = pa_type_for(cached_integer_type(ik_unsigned_char));
  for (uint64_t at = position; at < runEnd; ++at)
    visitor_.Integer(byteType, SsValue::FromU64(*byteType->SsType(), buffer[at - start]));
  return runEnd - position;
}

uint64_t ReadNumber(PaType* type, const uint8_t*& cursor) {
  if (type->IsSigned()) return static_cast<uint64_t>(pa_decode_sleb128(&cursor));
  return pa_decode_uleb128(&cursor);
}

uint64_t Walk::Compact(constant_entry* constant, PaType* type) {
  if (!type) FatalGeneralError("Unexpected type in compact initializer");
  const uint8_t* cursor = constant->encoded.bytes;
  const uint8_t* end = cursor + constant->encoded.length;
  uint64_t covered = CompactValue(type, cursor, end);
  if (covered < type->Size()) {
    visitor_.Zeros(type->Size() - covered);
    covered = type->Size();
  }
  return covered;
}

uint64_t Walk::CompactValue(PaType* type, const uint8_t*& cursor, const uint8_t* end) {
  if (type->AsInteger()) {
    if (cursor >= end) return 0;
    visitor_.Integer(type, SsValue::FromU64(*type->SsType(), ReadNumber(type, cursor)));
    return type->Size();
  }
  if (type->AsArray()) {
    PaType* element = type->ElementType();
    const uint64_t elementSize = element->Size();
    uint64_t covered = 0;
    // An array without elements in a stream is a flexible array member (the stream is given up
    // for any other): it holds what the stream has left.
    const bool flexible = type->ElementCount() == 0;
    for (uint64_t i = 0; (flexible || i < type->ElementCount()) && cursor < end; ++i) {
      const uint64_t size = CompactValue(element, cursor, end);
      if (size < elementSize) visitor_.Zeros(elementSize - size);
      covered += std::max(size, elementSize);
    }
    return covered;
  }
  if (type->AsStruct() || type->AsUnion()) return CompactStructure(type, cursor, end);
  FatalGeneralError("Unexpected type in compact initializer");
}

uint64_t Walk::CompactStructure(PaType* type, const uint8_t*& cursor, const uint8_t* end) {
  class Stream final : public FieldValues {
  public:
    Stream(Walk& walk, const uint8_t*& cursor, const uint8_t* end) : walk_(walk), cursor_(cursor), end_(end) {}
    bool More() const override { return cursor_ < end_; }
    bool BitFieldValue(const PaFieldIterator& field, uint64_t& value) override {
      if (!More()) return false;
      value = ReadNumber(field.FieldType(), cursor_);
      return true;
    }
    std::optional<uint64_t> Member(const PaFieldIterator& field) override {
      return walk_.CompactValue(field.FieldType(), cursor_, end_);
    }

  private:
    Walk& walk_;
    const uint8_t*& cursor_;
    const uint8_t* end_;
  };
  Stream values(*this, cursor, end);
  return Fields(type, values);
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
