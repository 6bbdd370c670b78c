// The type map's registration and answers. Scalar types are found by their basic type kind
// (integers without one by width and signedness, pointers by the memory attribute of what
// they point to); every other type is named by a code: void, function, array, and for
// structures the target's own code, else the registered code that best fits size and
// alignment, else the plain struct or union code.
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/floatconst/PaFloatConstants.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

namespace {

const char* const kFind = "PaTypeToOther - Find";

std::unique_ptr<PaTypeToOther>& instance() {
  static std::unique_ptr<PaTypeToOther> map = std::make_unique<PaTypeToOther>();
  return map;
}

}  // namespace

// The reference is good only until the next Reset, which destroys the map it refers to.
PaTypeToOther& PaTypeToOther::Instance() { return *instance(); }

// pa_float_kind_types lies outside the map but is filled by RegisterFloat with the target's types,
// so it must be cleared along with it or it would keep entries from the former setup.
void PaTypeToOther::Reset() {
  instance() = std::make_unique<PaTypeToOther>();
  for (const SsAbstractType*& type : pa_float_kind_types) type = nullptr;
}

// A repeated code overwrites both tables, but the type is appended to scalarTypes_ each time. A
// null type still creates an entry in typesByCode_, which BasicType tells apart from an unknown
// code.
void PaTypeToOther::RecordType(uint16_t code, PaType* type, const SsAbstractType* target) {
  targetsByCode_[code] = target;
  typesByCode_[code] = type;
  if (type) scalarTypes_.push_back(type);
}

// A basic kind of 0 means the type has none. Such an integer is keyed by width and signedness, so
// a signed 24-bit type is stored under {24, true}, and Find must build the same key.
void PaTypeToOther::RegisterInteger(PaType* type, uint16_t code, const SsAbstractType* target) {
  Entry entry{target, code, false};
  if (uint8_t kind = type->BasicTypeKind()) integers_[kind] = entry;
  else extraIntegers_[{type->BitWidth(), type->IsSigned()}] = entry;
  RecordType(code, type, target);
}

void PaTypeToOther::RegisterFloat(PaType* type, uint16_t code, const SsAbstractType* target) {
  uint8_t kind = type->BasicTypeKind();
  floats_[kind] = Entry{target, code, false};
  // The front end's floating constants compute in the type of their float kind.
  if (kind >= pa_float && kind < pa_float + 3) pa_float_kind_types[kind - pa_float] = target;
  RecordType(code, type, target);
}

// Takes the first free slot and uses the same slot number for the entry and the class name, which
// lets FixedPointKind turn a name back into a kind. The type is recorded as null until
// InsertFixedPoint supplies it.
void PaTypeToOther::RegisterFixedPoint(const char* className, uint16_t code, const SsAbstractType* target) {
  int slot = 0;
  while (slot < kFixedPointSlots && fixedPoints_[pa_first_fixed_point + slot]) ++slot;
  if (slot == kFixedPointSlots) FatalGeneralError("Not enough fix point slots");
  fixedPoints_[pa_first_fixed_point + slot] = Entry{target, code, false};
  fixedPointNames_[slot] = className;
  RecordType(code, nullptr, target);
}

// Completes a registration once the class's type exists. Unregistered names are ignored, and the
// first type inserted for a name stays.
void PaTypeToOther::InsertFixedPoint(const char* className, PaFixedPointType* type) {
  uint8_t kind = FixedPointKind(className);
  if (!kind) return;
  // A reference into the map, so the assignment below fills the null left by RegisterFixedPoint.
  // The kind is not 0 here, which means that its slot holds an entry.
  PaType*& recorded = typesByCode_[fixedPoints_[kind]->code];
  if (recorded) return;
  recorded = type;
  scalarTypes_.push_back(type);
}

void PaTypeToOther::InsertFixedPointType(type_entry* classRecord, PaFixedPointType* type) {
  const char* name = classRecord->header.name;
  if (!name) PaInternalError("PaType - InsertFixedPointType", "name of class not found");
  InsertFixedPoint(name, type);
}

// Pointers are filed under the memory attribute of their target, not under a type, so they enter
// neither typesByCode_ nor scalarTypes_.
void PaTypeToOther::RegisterMemoryAttribute(uint8_t memory, uint16_t pointerCode, const SsAbstractType* pointerTarget,
                                            uint16_t pointerSize, uint16_t pointerAlignment, bool codeMemory,
                                            bool enabled, bool hasHeap) {
  memoryOfPointerCode_[pointerCode] = memory;
  targetsByCode_[pointerCode] = pointerTarget;
  pointers_[memory] = Entry{pointerTarget, pointerCode, codeMemory};
  memories_[memory] = MemoryDescription{pointerSize, pointerAlignment, hasHeap, pointerCode};
  // The vector is indexed by attribute and grows on demand: attribute 3 needs size 4. Attributes
  // skipped on the way start as not enabled.
  if (enabledMemories_.size() <= memory) enabledMemories_.resize(memory + 1u);
  enabledMemories_[memory] = enabled;
}

void PaTypeToOther::RegisterParstName(uint16_t code, const std::string& name) { names_[code] = name; }

void PaTypeToOther::RegisterStructureParst(uint16_t code, uint16_t size, uint16_t alignment, const char* name) {
  structureCodes_.push_back({code, size, alignment});
  if (name) names_[code] = name;
}

// Returns null only for types that are not integer, float, fixed point or pointer, and Parst and
// Type rely on this to go on. A scalar that was never registered is an internal error.
const PaTypeToOther::Entry* PaTypeToOther::Find(PaType* type) {
  auto slot = [](const Slots& slots, uint8_t kind) { return slots[kind] ? &*slots[kind] : nullptr; };
  if (type->AsInteger()) {
    const Entry* entry = nullptr;
    if (uint8_t kind = type->BasicTypeKind()) {
      entry = slot(integers_, kind);
    } else {
      auto found = extraIntegers_.find({type->BitWidth(), type->IsSigned()});
      if (found != extraIntegers_.end()) entry = &found->second;
    }
    if (!entry) PaInternalError(kFind, "Can't find integer");
    return entry;
  }
  if (type->AsFloat()) {
    const Entry* entry = slot(floats_, type->BasicTypeKind());
    if (!entry) PaInternalError(kFind, "Don't find float");
    return entry;
  }
  if (type->AsFixedPoint()) {
    const Entry* entry = slot(fixedPoints_, type->BasicTypeKind());
    if (!entry) PaInternalError(kFind, "Don't find fixedpoint");
    return entry;
  }
  if (type->AsPointer()) {
    // Only the target's memory attribute matters, so all pointers into the same memory share one
    // entry.
    auto found = pointers_.find(type->PointedToType()->MemoryAttribute());
    if (found == pointers_.end()) PaInternalError(kFind, "Don't find Mattr");
    return &found->second;
  }
  return nullptr;
}

// Takes a bare kind, so the range is checked before it is used as an index. Unlike Find, it
// answers null for an unregistered kind.
const PaTypeToOther::Entry* PaTypeToOther::FindBasicKind(uint8_t kind) const {
  if (kind >= pa_basic_type_kind_slots) return nullptr;
  for (const Slots* slots : {&integers_, &floats_, &fixedPoints_})
    if ((*slots)[kind]) return &*(*slots)[kind];
  return nullptr;
}

// Follows structures with exactly one field down to a scalar. If the chain ends in anything else,
// the original type comes back, not the level reached: a struct around a struct around one int
// gives int, but with two ints inside gives the outer struct.
PaType* PaTypeToOther::UnwrapSingleField(PaType* type) {
  PaType* current = type;
  while (PaStructureType* structure = current->AsStructure()) {
    PaStructFields& fields = structure->FieldCache();
    if (fields.Count() != 1) break;
    PaType* field = fields.FieldTypeAt(0);
    // A field that differs in size or alignment from its structure cannot stand in for it, for
    // example when the structure is padded or aligned more strictly. An array field also ends the
    // descent.
    if (field->Size() != current->Size() || field->Alignment() != current->Alignment() || field->AsArray()) break;
    current = field;
  }
  return current->AsScalar() ? current : type;
}

// An empty answer is cached too, so the target is asked only once for each structure. The key is
// the unqualified record, which makes a const structure share the entry of the plain one.
std::optional<uint16_t> PaTypeToOther::StructureParst(PaStructureType* structure) {
  const type_entry* key = structure->Unqualified()->FrontEndType();
  auto cached = structureCache_.find(key);
  if (cached == structureCache_.end()) {
    std::optional<PaTargetControl::StructureCode> own = PaTargetStuff::Instance().StructureTypeCode(structure);
    cached = structureCache_.emplace(key, own ? std::optional<uint16_t>(own->code) : std::nullopt).first;
  }
  return cached->second;
}

// Scalars are settled by Find first, and a structure's own code from the target goes before the
// registered sizes. Pointers to members, imaginary and complex types take the plain struct code.
uint16_t PaTypeToOther::Parst(PaType* type) {
  type = Unwrapped(type);
  if (const Entry* entry = Find(type)) return entry->code;
  if (type->AsVoid()) return voidCode_;
  if (PaStructureType* structure = type->AsStructure()) {
    if (std::optional<uint16_t> own = StructureParst(structure)) return *own;
    uint16_t code = type->AsUnion() ? unionCode_ : structCode_;
    int best = -1;
    for (const StructureCode& candidate : structureCodes_) {
      // The size must match exactly and the candidate may not ask for more alignment than the type
      // has. A type of size 8 and alignment 4, offered (8,1), (8,4) and (8,8), takes (8,4).
      if (candidate.size != type->Size() || candidate.alignment > type->Alignment()) continue;
      // Only smaller alignments are passed over, so among equal candidates the one registered last
      // wins. The start value of -1 lets any alignment in.
      if (int(candidate.alignment) < best) continue;
      best = candidate.alignment;
      code = candidate.code;
    }
    return code;
  }
  if (type->AsFunction()) return functionCode_;
  if (type->AsArray()) return arrayCode_;
  if (type->AsPtrToMember() || type->AsImaginary() || type->AsComplex()) return structCode_;
  PaInternalError("PaTypeToOther - Parst", "Don't find the parst");
}

// An entry can have a null target; the lookup then goes by code like that of any non-scalar. Find
// gets the type as given, while Parst applies Unwrapped first.
const SsAbstractType* PaTypeToOther::Type(PaType* type) {
  const Entry* entry = Find(type);
  if (entry && entry->target) return entry->target;
  auto found = targetsByCode_.find(Parst(type));
  if (found == targetsByCode_.end() || !found->second) PaInternalError("PaTypeToOther - Type", "No SsType found");
  return found->second;
}

// Null means that no type was recorded under this code, as with pointer and structure codes. A
// fixed-point code whose type has not been inserted yet is an internal error instead.
PaScalarType* PaTypeToOther::BasicType(uint16_t code) {
  auto found = typesByCode_.find(code);
  if (found == typesByCode_.end()) return nullptr;
  if (!found->second) PaInternalError("PaTypeToOther - BasicType", "FixedPoint type non-existant");
  return found->second->AsScalar();
}

const SsAbstractType* PaTypeToOther::TargetTypeOfParst(uint16_t code) const {
  auto found = targetsByCode_.find(code);
  return found == targetsByCode_.end() ? nullptr : found->second;
}

// Slots fill from 0 upwards, so the first empty name ends the search. 0 stands for an unknown
// name, and InsertFixedPoint tests for it.
uint8_t PaTypeToOther::FixedPointKind(const char* className) const {
  for (int slot = 0; slot < kFixedPointSlots && !fixedPointNames_[slot].empty(); ++slot)
    if (fixedPointNames_[slot] == className) return uint8_t(pa_first_fixed_point + slot);
  return 0;
}

// A code without a registered name is written with its number, so 12 becomes `Parst12`.
std::string PaTypeToOther::ParstName(uint16_t code) const {
  auto found = names_.find(code);
  return found != names_.end() ? found->second : "Parst" + std::to_string(code);
}

// Knows only the three general codes; a code from RegisterStructureParst or from the target counts
// only if it equals one of them.
bool PaTypeToOther::IsAggregateParst(uint16_t code) const {
  return code == structCode_ || code == unionCode_ || code == arrayCode_;
}

bool PaTypeToOther::HasPointerSize(uint8_t memory) const {
  auto found = memories_.find(memory);
  return found != memories_.end() && found->second.pointerSize != 0;
}

// For an unknown attribute both outputs are left as they were, so the caller has to set them
// beforehand or ask HasPointerSize first.
void PaTypeToOther::PointerSizeAndAlignment(uint8_t memory, uint16_t* size, uint16_t* alignment) const {
  auto found = memories_.find(memory);
  if (found == memories_.end()) return;
  *size = found->second.pointerSize;
  *alignment = found->second.pointerAlignment;
}

bool PaTypeToOther::HasHeap(uint8_t memory) const {
  auto found = memories_.find(memory);
  return found != memories_.end() && found->second.hasHeap;
}

// Attributes beyond the vector's end were never registered and count as not enabled.
bool PaTypeToOther::IsEnabled(uint8_t memory) const {
  return memory < enabledMemories_.size() && enabledMemories_[memory];
}

// Not the opposite of IsDataMemoryAttribute: an attribute that is disabled or has no pointer entry
// answers false to both.
bool PaTypeToOther::IsCodeMemoryAttribute(uint8_t memory) const {
  auto found = pointers_.find(memory);
  return IsEnabled(memory) && found != pointers_.end() && found->second.codeMemory;
}

bool PaTypeToOther::IsDataMemoryAttribute(uint8_t memory) const {
  auto found = pointers_.find(memory);
  return IsEnabled(memory) && found != pointers_.end() && !found->second.codeMemory;
}

// The result is wider than an attribute so that -1 can mean `not a pointer code` while 0 to 255
// remain valid answers.
int32_t PaTypeToOther::MemoryAttributeOfPointerParst(uint16_t code) const {
  auto found = memoryOfPointerCode_.find(code);
  return found == memoryOfPointerCode_.end() ? -1 : found->second;
}

// Visits in the order of recording, and a type registered under two codes comes twice. The visitor
// must not register types, since growing the vector would invalidate the running loop.
void PaTypeToOther::ForEachScalarType(ScalarTypeVisitor& visitor) const {
  for (PaType* type : scalarTypes_) visitor.Visit(*type);
}

uint16_t PaType::Parst() { return PaTypeToOther::Instance().Parst(this); }

bool PaType::PointsToHalfSizeMemory() const {
  return PaTypeToOther::Instance().IsHalfSizeMemory(PointedToType()->MemoryAttribute());
}
