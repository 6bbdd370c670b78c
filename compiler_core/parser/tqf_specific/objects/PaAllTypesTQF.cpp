// Making the one type object of a record. The class follows the kind at the end of the
// typedef chain; a typedef chain that carries an attached type gets a fresh object the first
// time its record is asked for, since the type it stood for when first asked may have changed.
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"

#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"

#include <memory>
#include <set>
#include <vector>

namespace {

struct TypeObjects {
  // Owns every object made, also those a typedef refresh replaced, which callers may still hold.
  std::vector<std::unique_ptr<PaType>> owned;
  std::set<const type_entry*> refreshed;
};

TypeObjects& objects() {
  static TypeObjects state;
  return state;
}

bool fixed_point_switch = false;

PaType* make_class_type(type_entry* record, type_entry* skipped) {
  if (skipped->kind != tk_union && fixed_point_switch && skipped->header.name &&
      PaTypeToOther::Instance().FixedPointKind(skipped->header.name)) {
    auto* type = new PaFixedPointType(record);
    PaTypeToOther::Instance().InsertFixedPointType(skipped, type);
    return type;
  }
  if (skipped->kind == tk_union) return new PaUnionType(record);
  return new PaStructType(record);
}

PaType* make_object(type_entry* record) {
  type_entry* skipped = f_skip_typerefs(record);
  switch (skipped->kind) {
    case tk_error:
    case tk_template_param:
    case tk_unknown:
    // std::nullptr_t is laid out as the pointer to void it lowers to; before that its type
    // object only names it in messages.
    case tk_nullptr:
      return new PaErrorType(record);
    case tk_void:
      return new PaVoidType(record);
    case tk_integer:
      if (skipped->integer.int_flags & if_enum) return new PaEnumType(record);
      return new PaIntegerType(record);
    case tk_float:
      return new PaFloatType(record);
    case tk_imaginary:
      return new PaImaginaryType(record);
    case tk_complex:
      return new PaComplexType(record);
    case tk_pointer:
      return new PaPointerType(record);
    case tk_routine:
      return new PaFunctionType(record);
    case tk_array:
      return new PaArrayType(record);
    case tk_class:
    case tk_struct:
    case tk_union:
      return make_class_type(record, skipped);
    case tk_ptr_to_member:
      return new PaPtrToMemberType(record);
  }
  PaInternalError("PaType - PaAllTypesTQF - Create", "Unknown kind");
}

}  // namespace

PaAllTypesTQF& PaAllTypesTQF::Instance() {
  static PaAllTypesTQF instance;
  return instance;
}

PaType* PaAllTypesTQF::Create(type_entry* record) {
  if (!record) return nullptr;
  TypeObjects& state = objects();
  PaType* existing = static_cast<PaType*>(record->adapter_type);
  if (existing && !(record->kind == tk_typeref && typeref_chain_has_attached_type(record) &&
                    state.refreshed.insert(record).second))
    return existing;
  if (!existing && record->kind == tk_typeref && typeref_chain_has_attached_type(record)) state.refreshed.insert(record);
  PaType* type = make_object(record);
  state.owned.emplace_back(type);
  record->adapter_type = type;
  return type;
}

void PaAllTypesTQF::Rebind(type_entry* primary, type_entry* source) {
  auto* type = static_cast<PaType*>(source->adapter_type);
  if (!type || primary == source) return;
  type->Rebind(primary);
  primary->adapter_type = type;
}

void PaAllTypesTQF::Clear() { objects() = TypeObjects(); }

PaType* pa_type_for(type_entry* record) { return PaAllTypesTQF::Instance().Create(record); }

void pa_enable_fixed_point() { fixed_point_switch = true; }

bool pa_fixed_point_enabled() { return fixed_point_switch; }
