// The field cache of structures and unions, the field iterator, and the qualification of a
// field's type by its structure. The front end keeps one offset per field, for a bit-field
// that of the unit holding it, so the byte offset and the unit offset are the same word.
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <cstring>

namespace {

constexpr uint8_t kPrefixBit3 = 0x08;
constexpr uint8_t kBitField = 0x04;
constexpr uint8_t kFlag20 = 0x20;
constexpr uint8_t kCompilerGenerated = 0x40;

uint8_t access_of(const field_entry* field) {
  uint8_t access = field->header.flags_a & 0x03;
  if (access == 3) FatalGeneralError("Illegal access specifier");
  return access;
}

}  // namespace

void PaStructFields::Refresh() {
  type_entry* record = structure_.Skipped();
  field_entry* first = record->class_type.fields;
  bool prefixBit3 = il_entry_flags(record) & kPrefixBit3;
  bool sizeIsZero = record->size == 0;
  bool current = built_ && prefixBit3 == prefixBit3_ && (first != nullptr) == !fields_.empty() &&
                 sizeIsZero == sizeWasZero_ && (!first || fields_.front() == first);
  if (current) return;
  fields_.clear();
  for (field_entry* field = first; field; field = field->next) fields_.push_back(field);
  prefixBit3_ = prefixBit3;
  sizeWasZero_ = sizeIsZero;
  built_ = true;
}

field_entry* PaStructFields::At(uint32_t index) {
  Refresh();
  if (index >= fields_.size()) FatalGeneralErrorF("Field index too large: %lu", static_cast<unsigned long>(index));
  return fields_[index];
}

uint32_t PaStructFields::Count() {
  Refresh();
  return uint32_t(fields_.size());
}

PaType* PaStructFields::FieldTypeAt(uint32_t index) { return PaQualifiedFieldType(structure_, At(index)); }

const char* PaStructFields::FieldNameAt(uint32_t index) { return At(index)->header.name; }

bool PaStructFields::IsBitFieldAt(uint32_t index) { return At(index)->flags & kBitField; }

uint32_t PaStructFields::ByteOffsetAt(uint32_t index) { return At(index)->offset; }

PaType* PaQualifiedFieldType(PaType& structure, field_entry* field) {
  PaType* type = pa_type_for(field->type);
  PaType* unqualified = structure.Unqualified();
  if (unqualified == &structure || unqualified->IsSame(&structure) || type_is_error(field->type)) return type;
  if (structure.HasMemoryAttribute() && !type->HasMemoryAttribute())
    type = type->WithMemoryAttribute(structure.MemoryAttribute());
  if (structure.IsConst() && !type->IsConst()) type = type->AddConst();
  if (structure.IsVolatile() && !type->IsVolatile()) type = type->AddVolatile();
  if (structure.IsRestrict() && !type->IsRestrict()) type = type->AddRestrict();
  // "__packed" (data type attribute 0) stays with the structure.
  for (uint32_t n = 0; n < PaType::DataAttributeBitLimit(); ++n)
    if (structure.HasDataTypeAttribute(n) && !type->HasDataTypeAttribute(n)) type = type->WithDataTypeAttribute(n);
  return type;
}

PaFieldIterator* PaFieldIterator::Next(PaFieldIterator* iterator) {
  iterator->field_ = iterator->field_->next;
  if (iterator->field_) return iterator;
  delete iterator;
  return nullptr;
}

const char* PaFieldIterator::Name() const { return field_->header.name; }

bool PaFieldIterator::IsBitField() const { return field_->flags & kBitField; }

bool PaFieldIterator::HasFlag20() const { return field_->flags & kFlag20; }

// A bit-field is placed in its storage unit: the unit's offset and the bit inside the unit
// (the front end keeps the byte that holds the field's first bit, and the bit in that byte).
uint32_t PaFieldIterator::ByteOffset() const { return IsBitField() ? field_->container_offset : field_->offset; }

uint16_t PaFieldIterator::BitOffset() const {
  if (!IsBitField()) return field_->bit_offset;
  return uint16_t((field_->offset - field_->container_offset) * 8 + field_->bit_offset);
}

uint8_t PaFieldIterator::BitSize() const { return field_->bit_size; }

uint8_t PaFieldIterator::Access() const { return access_of(field_); }

bool PaFieldIterator::IsVptrField() const {
  return (field_->flags & kCompilerGenerated) && field_->header.name &&
         std::strncmp(field_->header.name, "__vptr", 6) == 0;
}

PaType* PaFieldIterator::FieldType() const { return PaQualifiedFieldType(structure_, field_); }

PaStructFields* PaType::Fields() {
  PaStructureType* structure = AsStructure();
  return structure ? &structure->FieldCache() : nullptr;
}

PaFieldIterator* PaType::FieldsBegin() {
  field_entry* first = Skipped()->class_type.fields;
  return first ? new PaFieldIterator(first, *this) : nullptr;
}

PaStructureType::PaStructureType(type_entry* record)
    : PaAggregateType(record), fields_(std::make_unique<PaStructFields>(*this)) {}

PaStructureType::~PaStructureType() = default;
