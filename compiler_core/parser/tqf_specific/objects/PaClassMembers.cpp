// The base classes and enumerators of a type, the base class behind a base-class subobject
// field of a lowered class, and the packing of a class. The lowering embeds each base that holds
// storage as a field of its own, named "__b_" (a direct base) or "__v_" (a virtual one) after
// the base, whose type is the structure standing for the base as a subobject.
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaConstant.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <cstring>

namespace {

constexpr uint8_t kLayoutField = 0x40;

// A base's access is that of its derivation from the class itself; a base reached only
// through others has the most open access of the ways to it.
uint8_t access_of(const base_class_entry* base) {
  uint8_t access = 3;
  for (const derivation* way = base->derivations; way; way = way->next) {
    if (way->flags & drf_direct) {
      access = way->access;
      break;
    }
    if (way->access < access) access = way->access;
  }
  if (access > 2) FatalGeneralError("Illegal access specifier");
  return access;
}

bool names_base_subobject(const field_entry* field) {
  const char* name = field->header.name;
  return (field->flags & kLayoutField) && name && (!std::strncmp(name, "__b_", 4) || !std::strncmp(name, "__v_", 4));
}

// The structure a base class is embedded as: the class itself until the lowering settles it.
const type_entry* subobject_of(const type_entry* base_class) {
  const class_supplement* supplement = base_class->class_type.supplement;
  return supplement && supplement->subobject_type ? f_skip_typerefs(supplement->subobject_type) : base_class;
}

base_class_entry* bases_of(const type_entry* record) {
  if (!is_class_kind(record->kind) || !record->class_type.supplement) return nullptr;
  return record->class_type.supplement->base_classes;
}

}  // namespace

PaBaseClassIterator* PaBaseClassIterator::At(base_class_entry* base) {
  while (base && !(base->base_flags & bcf_direct)) base = base->next;
  return base ? new PaBaseClassIterator(base) : nullptr;
}

PaBaseClassIterator* PaBaseClassIterator::Next(PaBaseClassIterator* iterator) {
  base_class_entry* next = iterator->base_->next;
  delete iterator;
  return At(next);
}

PaType* PaBaseClassIterator::BaseType() const { return pa_type_for(base_->base_class_type); }

bool PaBaseClassIterator::IsVirtual() const { return base_->base_flags & bcf_virtual; }

uint8_t PaBaseClassIterator::Access() const { return access_of(base_); }

uint64_t PaBaseClassIterator::Offset() const { return base_->offset; }

void PaEnumeratorIterator::Next() { at_ = at_->next; }

SsValue PaEnumeratorIterator::Value() const { return PaConstant(at_).IntegerValueAs(enumType_); }

// The parser names an enumerator through its symbol only.
const char* PaEnumeratorIterator::Name() const {
  if (at_->header.name) return at_->header.name;
  const symbol_entry* symbol = at_->header.symbol;
  return symbol && symbol->identifier ? symbol->identifier->spelling : "";
}

PaBaseClassIterator* PaType::BaseClassesBegin() { return PaBaseClassIterator::At(bases_of(Skipped())); }

PaType* PaType::BaseClassOfField(field_entry* field, bool* isVirtual, uint8_t* access) const {
  if (!names_base_subobject(field)) return nullptr;
  const type_entry* field_class = f_skip_typerefs(field->type);
  for (base_class_entry* base = bases_of(Skipped()); base; base = base->next) {
    if (!(base->base_flags & (bcf_direct | bcf_virtual)) || base->offset != field->offset) continue;
    const type_entry* base_class = f_skip_typerefs(base->base_class_type);
    if (base_class != field_class && subobject_of(base_class) != field_class) continue;
    if (isVirtual) *isVirtual = base->base_flags & bcf_virtual;
    if (access) *access = access_of(base);
    return pa_type_for(base->base_class_type);
  }
  return nullptr;
}

uint8_t PaType::PackedMaxAlignment() const {
  const class_supplement* supplement = Skipped()->class_type.supplement;
  switch (supplement ? supplement->packing_alignment : 0) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    case 16: return 5;
    default: FatalGeneralError("Unknown packed struct max alignment");
  }
}

std::unique_ptr<PaEnumeratorIterator> PaType::EnumeratorsBegin() {
  return std::make_unique<PaEnumeratorIterator>(enumeration_constants(Skipped()), *this);
}
