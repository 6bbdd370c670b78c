// Integer types among themselves: the signed and unsigned counterpart of a type, and the two
// registries of integer types by bit width (bool counts as unsigned) that answer the next
// larger or lesser integer and the smallest integer of a given size; the walk over every basic
// type.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <map>

namespace {

using IntegerRegistry = std::map<uint16_t, PaIntegerType*>;

// A function-local static is built on first use, so registering a type doesn't depend on the order
// in which source files are initialised. The map is keyed by width in bits and holds plain
// pointers that it doesn't own.
IntegerRegistry& signed_registry() {
  static IntegerRegistry registry;
  return registry;
}

IntegerRegistry& unsigned_registry() {
  static IntegerRegistry registry;
  return registry;
}

// Bool is tested before the sign, so it lands among the unsigned types whatever IsSigned answers.
IntegerRegistry& registry_of(PaIntegerType& type) {
  return type.BasicTypeKind() == pa_bool || !type.IsSigned() ? unsigned_registry() : signed_registry();
}

// Kinds below short pair with signed char and unsigned char; from short on the signed kind is
// odd and its unsigned partner the next one.
uint8_t signed_kind_of(uint8_t kind) {
  // Plain char has signed char as its signed partner too. Above the character kinds parity
  // decides: 5 stays 5 and 6 becomes 5.
  if (kind <= ik_unsigned_char) return ik_signed_char;
  return kind % 2 ? kind : uint8_t(kind - 1);
}

uint8_t unsigned_kind_of(uint8_t kind) {
  if (kind <= ik_unsigned_char) return ik_unsigned_char;
  return kind % 2 ? uint8_t(kind + 1) : kind;
}

uint8_t integral_kind(const PaType& type) {
  // The kind is read from the skipped type, and the range check keeps a bad kind out of the parity
  // arithmetic of the callers.
  type_entry* skipped = type.Skipped();
  if (skipped->kind != tk_integer || skipped->integer.int_kind >= integer_kind_count)
    FatalGeneralError("PaIntegerTypeHelper::Signed: Unexpected type");
  return skipped->integer.int_kind;
}

PaIntegerType* integer_of_kind(uint8_t kind) { return pa_type_for(cached_integer_type(kind))->AsInteger(); }

}  // namespace

PaIntegerType* PaType::SignedType() {
  // A one-bit bool is its own signed counterpart; any other type is mapped through its integer
  // kind.
  if (BasicTypeKind() == pa_bool && BitWidth() == 1) return AsInteger();
  return integer_of_kind(signed_kind_of(integral_kind(*this)));
}

PaIntegerType* PaType::UnsignedType() { return integer_of_kind(unsigned_kind_of(integral_kind(*this))); }

PaIntegerType* PaType::NextLargerInteger() { return AsInteger()->NextLarger(); }

PaIntegerType* PaType::NextLesserInteger() { return AsInteger()->NextLesser(); }

// The type is looked up by width, so a type of that width must have been registered; otherwise
// this is an internal error. With widths 8, 16 and 32 registered, 16 gives 32, and 32 gives null
// because nothing follows it.
PaIntegerType* PaIntegerType::NextLarger() {
  IntegerRegistry& registry = registry_of(*this);
  auto found = registry.find(BitWidth());
  if (found == registry.end()) PaInternalError("PaIntegerType - NextLarger", "Not inserted");
  ++found;
  return found == registry.end() ? nullptr : found->second;
}

PaIntegerType* PaIntegerType::NextLesser() {
  IntegerRegistry& registry = registry_of(*this);
  auto found = registry.find(BitWidth());
  if (found == registry.end()) PaInternalError("PaIntegerType - NextLesser", "Not inserted");
  // The test for the first entry must come before the decrement, since stepping back from begin()
  // is undefined.
  return found == registry.begin() ? nullptr : (--found)->second;
}

// Either argument may be null and is then skipped. emplace keeps the entry already there, so when
// two types share a width the first one registered answers for both.
void PaIntegerType::Register(PaIntegerType* signed_type, PaIntegerType* unsigned_type) {
  if (signed_type) signed_registry().emplace(signed_type->BitWidth(), signed_type);
  if (unsigned_type) unsigned_registry().emplace(unsigned_type->BitWidth(), unsigned_type);
}

void PaIntegerType::ClearRegistries() {
  signed_registry().clear();
  unsigned_registry().clear();
}

// The map runs from narrow to wide, so the first type that fits is the smallest. `size` counts
// bytes though the keys are bits: with types of 1, 2 and 4 bytes, 3 returns the 4-byte one. Null
// means no registered signed type is large enough.
PaIntegerType* PaFindTypeOfAtLeastSize(uint64_t size) {
  for (const auto& [width, type] : signed_registry()) {
    uint64_t bytes = type->Size();
    if ((bytes >> 32) != 0 || uint32_t(bytes) >= size) return type;
  }
  return nullptr;
}

void PaForEachBasicType(PaBasicType::BasicTypeVisitor& visitor) {
  static constexpr uint8_t kIntegers[] = {ik_char,  ik_signed_char, ik_unsigned_char, ik_short,
                                          ik_unsigned_short, ik_int, ik_unsigned_int, ik_long,
                                          ik_unsigned_long, ik_long_long, ik_unsigned_long_long};
  // A visitor that returns false ends the whole walk, so the floating types are then not visited
  // either.
  for (uint8_t kind : kIntegers)
    if (!visitor.Visit(*pa_type_for(cached_integer_type(kind))->AsBasic())) return;
  for (uint8_t kind : {fk_float, fk_double, fk_long_double})
    if (!visitor.Visit(*pa_type_for(cached_float_type(kind))->AsBasic())) return;
}
