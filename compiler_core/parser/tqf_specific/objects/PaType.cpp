// The basic questions asked of a type object: size, alignment, width, signedness, the basic
// type kind, the qualifier word with its memory and type attributes, identity, conversion,
// the visitor dispatch and the types of the whole compilation. Every answer is read from the
// front-end record at the time of asking.
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "compiler_core/util/scalar/SsAbstractType.h"

namespace {

// The target's bytes are 8 bits wide: the target setup refuses any other char size.
constexpr uint16_t kBitsPerByte = 8;

uint8_t integer_basic_kind(uint8_t int_kind) {
  switch (int_kind) {
    case ik_char: return pa_char;
    case ik_signed_char: return pa_signed_char;
    case ik_unsigned_char: return pa_unsigned_char;
    case ik_short: return pa_short;
    case ik_unsigned_short: return pa_unsigned_short;
    case ik_int: return pa_int;
    case ik_unsigned_int: return pa_unsigned_int;
    case ik_long: return pa_long;
    case ik_unsigned_long: return pa_unsigned_long;
    case ik_long_long: return pa_long_long;
    case ik_unsigned_long_long: return pa_unsigned_long_long;
    default: break;
  }
  if (int_kind >= integer_kind_count) FatalGeneralError("Illegal int kind");
  return pa_not_basic;
}

uint8_t float_basic_kind(uint8_t float_kind, uint8_t first, const char* failure) {
  if (float_kind > fk_long_double) FatalGeneralError(failure);
  return uint8_t(first + float_kind);
}

PaType* shift_count_type = nullptr;

}  // namespace

type_entry* PaType::Skipped() const { return f_skip_typerefs(record_); }

const SsAbstractType* PaType::SsType() { return PaTypeToOther::Instance().Type(this); }

uint64_t PaType::Size() const { return Skipped()->size; }

uint8_t PaType::Alignment() const {
  if ((record_->type_flags & tf_explicit_alignment) || record_->kind != tk_typeref) return record_->alignment;
  return type_alignment(record_);
}

uint16_t PaType::BitWidth() {
  type_entry* skipped = Skipped();
  if (skipped->kind == tk_integer && (skipped->integer.int_flags & if_bool)) return 1;
  if (type_is_integral(record_)) return uint16_t(skipped->size * kBitsPerByte);
  return SsType()->BitWidth();
}

bool PaType::IsSigned() const { return type_is_signed_integral(record_) && !type_is_bool(record_); }

uint8_t PaType::BasicTypeKind() const {
  type_entry* skipped = Skipped();
  switch (skipped->kind) {
    case tk_float: return float_basic_kind(skipped->floating.float_kind, pa_float, "Illegal float kind");
    case tk_complex: return float_basic_kind(skipped->floating.float_kind, pa_complex_float, "Illegal complex kind");
    case tk_imaginary:
      return float_basic_kind(skipped->floating.float_kind, pa_imaginary_float, "Illegal imaginary kind");
    case tk_class:
    case tk_struct:
    case tk_union:
      return skipped->header.name ? PaTypeToOther::Instance().FixedPointKind(skipped->header.name) : 0;
    case tk_integer:
      if (skipped->integer.int_flags & if_bool) return pa_bool;
      if (skipped->integer.int_flags & if_wchar_t) return pa_wchar_t;
      return integer_basic_kind(skipped->integer.int_kind);
    default: return pa_not_basic;
  }
}

PaScalarType* PaType::FromParst(uint16_t code) { return PaTypeToOther::Instance().BasicType(code); }

PaScalarType* PaType::FromBasicTypeKind(uint8_t kind) {
  PaTypeToOther& map = PaTypeToOther::Instance();
  const PaTypeToOther::Entry* entry = map.FindBasicKind(kind);
  return entry ? map.BasicType(entry->code) : nullptr;
}

uint64_t PaType::QualifierWord() const {
  if (record_->kind != tk_typeref && record_->kind != tk_array) return 0;
  qualifier_set set = cumulative_type_qualifiers(record_, false);
  return uint64_t(set.qualifiers) | (uint64_t(set.extended) << 32);
}

uint8_t PaType::MemoryAttribute() const {
  uint64_t word = QualifierWord();
  if (!(word & pa_memory_present)) PaInternalError("PaType - MemoryAttribute", "no memory attribute set");
  return uint8_t(word >> 8);
}

namespace {

// The bit of a type attribute in the high word, or -1 when it has none.
int type_attribute_bit(PaTypeAttributeSelector selector, uint32_t number) {
  const std::vector<uint16_t>& table = pa_type_attributes().NumberToSlotTable();
  if (number >= table.size()) return -1;
  uint8_t bit = selector == PaTypeAttributeSelector::Data ? uint8_t(table[number]) : uint8_t(table[number] >> 8);
  if (bit & 0x80) return -1;
  if (bit >= 32) report_assertion_failure("PaTypeTQF", __LINE__, "type_attribute_bit:", "type attribute bit above 31");
  return bit;
}

bool word_has_bit(uint64_t word, int bit) {
  return bit >= 0 && (word & pa_type_attributes_present) && ((word >> 32) >> bit & 1u);
}

}  // namespace

bool PaType::HasTypeAttribute(PaTypeAttributeSelector selector, uint32_t number) const {
  return word_has_bit(QualifierWord(), type_attribute_bit(selector, number));
}

namespace {

const char* type_attribute_name(PaTypeAttributeSelector selector, uint32_t number) {
  const int bit = type_attribute_bit(selector, number);
  return bit < 0 ? nullptr : pa_type_attribute_name(uint32_t(bit));
}

}  // namespace

const char* PaType::MemoryAttributeName(uint8_t memory) { return pa_memory_attribute_name(memory); }

const char* PaType::DataTypeAttributeName(uint32_t n) {
  return type_attribute_name(PaTypeAttributeSelector::Data, n + 1);
}

const char* PaType::FunctionTypeAttributeName(uint32_t n) {
  return type_attribute_name(PaTypeAttributeSelector::Function, n + 4);
}

bool PaType::IsDefaultMemory(uint8_t memory) { return pa_memory_is_default(memory); }

bool PaType::DefaultMemoriesIncomplete() { return pa_default_data_memory == 255 || pa_default_code_memory == 255; }

uint16_t PaType::DefaultHeapMemory() { return pa_default_heap_memory; }

bool PaType::WordHasPacked(uint64_t word) { return word_has_bit(word, pa_packed_attribute_bit()); }

bool PaType::WordIsOnlyPacked(uint64_t word) {
  if (!WordHasPacked(word)) return false;
  uint64_t others = (word >> 32) & ~(uint64_t(1) << pa_packed_attribute_bit());
  return (word & 0x0F) == 0 && others == 0;
}

bool PaType::IsSame(const PaType* other) const {
  return record_ == other->record_ || identical_types(record_, other->record_);
}

bool PaType::IsConvertibleTo(PaType* other) {
  PaTargetStuff::ConversionMessage message;
  return PaTargetStuff::Instance().PointerConvertible(this, other, &message);
}

PaPtrToMemberType* PaType::AsPtrToMember() {
  PaPtrToMemberDetector detector;
  if (!dynamic_cast<PaErrorType*>(this)) Accept(detector);
  return detector.found;
}

PaType* PaType::AttachedType() const {
  if (record_->kind != tk_typeref) return nullptr;
  return pa_type_for(pa_typedef_attached_type(record_));
}

PaScalarType* PaType::PromotedScalarType() {
  if (AsPointer()) {
    PaType* target = PointedToType();
    if (!target->HasMemoryAttribute()) return AsScalar();
    // The callee reads a default data pointer with va_arg: a pointer into a memory that widens
    // to the default one (a static array of the large data model) becomes one.
    PaPointerType* plain = target->WithoutMemoryAttribute()->PointerTo();
    PaTargetStuff::ConversionMessage message;
    return PaTargetStuff::Instance().PointerConvertible(this, plain, &message) ? plain : AsScalar();
  }
  return pa_type_for(default_argument_promoted_type(record_))->AsScalar();
}

PaType* PaVoidTypeOf() { return pa_type_for(cached_void_type()); }

PaIntegerType* PaBoolType() { return pa_type_for(cached_bool_type())->AsInteger(); }

PaIntegerType* PaBoolIntegerType() {
  return pa_type_for(cached_integer_type(target_types.bool_int_kind))->AsInteger();
}

PaType* PaShiftCountType() { return shift_count_type; }

void PaSetShiftCountType(PaType* type) { shift_count_type = type; }

void PaErrorType::Accept(PaTypeVisitor&) { PaInternalError("Visit types", "Error type"); }
void PaFunctionType::Accept(PaTypeVisitor& visitor) { visitor.VisitFunction(*this); }
void PaVoidType::Accept(PaTypeVisitor& visitor) { visitor.VisitVoid(*this); }
void PaPtrToMemberType::Accept(PaTypeVisitor& visitor) { visitor.VisitPtrToMember(*this); }
void PaComplexType::Accept(PaTypeVisitor& visitor) { visitor.VisitComplex(*this); }
void PaImaginaryType::Accept(PaTypeVisitor& visitor) { visitor.VisitImaginary(*this); }
void PaIntegerType::Accept(PaTypeVisitor& visitor) { visitor.VisitInteger(*this); }
void PaEnumType::Accept(PaTypeVisitor& visitor) { visitor.VisitEnum(*this); }
void PaFloatType::Accept(PaTypeVisitor& visitor) { visitor.VisitFloat(*this); }
void PaFixedPointType::Accept(PaTypeVisitor& visitor) { visitor.VisitFixedPoint(*this); }
void PaPointerType::Accept(PaTypeVisitor& visitor) { visitor.VisitPointer(*this); }
void PaArrayType::Accept(PaTypeVisitor& visitor) { visitor.VisitArray(*this); }
void PaStructType::Accept(PaTypeVisitor& visitor) { visitor.VisitStruct(*this); }
void PaUnionType::Accept(PaTypeVisitor& visitor) { visitor.VisitUnion(*this); }

PaIntegerType* PaEnumType::IntegerType() {
  return pa_type_for(cached_integer_type(Skipped()->integer.int_kind))->AsInteger();
}
