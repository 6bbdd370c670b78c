/* Attribute handlers. A handler that finds its attribute misused reports it, records nothing
   and disables it; types are changed only where the attribute was written on a tag, other
   types get an attributed copy so that no shared type record changes. */
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"

#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"

#include "compiler_core/parser/tqf/attribute/attribute_tables.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <cstdint>
#include <limits>

namespace {

// Carries out the alignment, packing and transparent-union attributes by writing flags and values
// into the entity's record or its type. Each entry point takes the entity as an untyped pointer
// plus a kind that decides the cast, so the two must agree. The entity is handed back, and the
// alignment handler may return a different type record, which the caller has to use in place of
// the old one. An alignment request is first checked for applicability, then reduced to one
// number, where 0 means nothing to apply, and then stored according to kind and syntax. The union
// check reports its own warnings, so callers add none when it fails.
const char* aligned_applicability(const attribute_entry* attribute) {
  switch (attribute->syntax) {
    case as_standard: return "c|e|v:-r!|d:-b!";
    case as_declspec: return "c|e|t|v|d|r";
    default: return type_language.gnu_version < 40300 ? "c|e|t|v:-r!|d" : "c|e|t|v:-r!|d|r";
  }
}

/* `[[align(T)]]`: the alignment of T (of what a reference refers to, of an array's element);
   0 when it has no effect or failed. */
uint8_t alignment_of_type_argument(attribute_entry* attribute, const attribute_arg_entry* argument) {
  type_entry* type = argument->type;
  // References and arrays may be nested in any order, so peeling repeats until neither is left: a
  // reference to an array of `double` ends at `double`. Pointers are not peeled.
  for (;;) {
    if (type_is_reference(type)) type = type_pointed_to(type);
    else if (type_is_array(type)) type = array_element_type(type);
    else break;
  }
  if (type_is_routine(type)) {
    diag_at(ds_error, ec_function_type_not_allowed, &argument->start);
    disable_attribute(attribute);
    return 0;
  }
  // A dependent type gives 0 but leaves the attribute enabled, unlike the two error cases around
  // it.
  if (type_is_template_dependent(type)) return 0;
  if (type_is_incomplete(type)) {
    diag_at(ds_error, ec_incomplete_type_not_allowed, &argument->start);
    disable_attribute(attribute);
    return 0;
  }
  return type_alignment(type);
}

/* The alignment the attribute asks for; 0 when it has no effect or failed. */
uint8_t requested_alignment(attribute_entry* attribute) {
  const attribute_arg_entry* argument = attribute->arguments;
  if (!argument) return layout_config.targ_biggest_alignment;
  if (argument->kind == 4) return alignment_of_type_argument(attribute, argument);
  int64_t value = 0;
  // A negative value fails the lower bound of 0 and disables the attribute, while a value of
  // exactly 0 passes, asks for nothing and leaves the attribute enabled with no diagnostic.
  if (!attr_integer_arg_value(argument, attribute, 0, std::numeric_limits<int64_t>::max(), &value) || value == 0)
    return 0;
  uint8_t alignment = 0;
  if (valid_alignment_value(uint64_t(value), &alignment)) return alignment;
  diag_at(ds_error, ec_bad_attribute_alignment, &argument->start);
  disable_attribute(attribute);
  return 0;
}

void align_field(attribute_entry* attribute, field_entry* field, uint8_t alignment) {
  if (attribute->syntax == as_standard) {
    // The standard form may not go below the natural alignment of the field's type: 2 on a field
    // whose type needs 4 is an error. Among several accepted requests the largest is kept.
    if (alignment < type_alignment(field->type)) {
      diag_at(ds_error, ec_invalid_alignment_reducing_attr, &attribute->position);
      disable_attribute(attribute);
      return;
    }
    if (alignment > field->explicit_alignment) field->explicit_alignment = alignment;
    return;
  }
  uint8_t pack = current_pack_value();
  // The active pack value caps the request: with pack 4, a request of 16 becomes 4 and a request
  // of 2 stays 2. A pack of 0 sets no cap. The result replaces an earlier value even if it is
  // smaller.
  field->explicit_alignment = pack != 0 && pack < alignment ? pack : alignment;
}

/* A tag's type and a declared typedef take the alignment themselves; any other type an
   attributed copy of its own. */
type_entry* align_type(attribute_entry* attribute, type_entry* type, uint8_t alignment) {
  // No option makes `__declspec` a keyword.
  if (attribute->syntax == as_declspec) unsupported_mode("apply_aligned_attribute", "the __declspec syntax");
  // Writing to the type in place affects every use of it, which is right only when the attribute
  // belongs to the type's own declaration. Elsewhere the caller must take the returned copy.
  bool own_record = attribute_at_tag_head(attribute) || attribute_on_declared_type();
  type_entry* aligned = own_record ? type : make_attributed_type(type, nullptr);
  if (aligned != type) set_type_size(aligned);
  aligned->type_flags |= tf_explicit_alignment;
  aligned->alignment = alignment;
  return aligned;
}

void align_variable(attribute_entry* attribute, variable_entry* variable, uint8_t alignment) {
  // The GNU form overwrites, so a later request of 4 replaces an earlier 16. The other two forms
  // only ever raise the stored value.
  if (attribute->syntax == as_gnu) {
    variable->declared_alignment = alignment;
    return;
  }
  if (attribute->syntax == as_standard) {
    // The declaration checks the request against the variable's earlier declarations.
    decl_parse_state* state = attribute_declaration_state(attribute);
    if (!state) diag_internal_error("apply_aligned_attribute: no declaration state");
    if (alignment > state->requested_alignment) state->requested_alignment = alignment;
    return;
  }
  if (alignment > variable->declared_alignment) variable->declared_alignment = alignment;
}

}  // namespace

void* apply_aligned_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (!attribute_applies_to_entity(aligned_applicability(attribute), attribute, entity, entity_kind)) return entity;
  // Tested separately because the attribute can be disabled even though the applicability test let
  // it through.
  if (attribute->kind == ak_disabled) return entity;
  uint8_t alignment = requested_alignment(attribute);
  if (alignment == 0) return entity;
  switch (entity_kind) {
    case iek_field: align_field(attribute, static_cast<field_entry*>(entity), alignment); return entity;
    case iek_type: return align_type(attribute, static_cast<type_entry*>(entity), alignment);
    case iek_variable: align_variable(attribute, static_cast<variable_entry*>(entity), alignment); return entity;
    case iek_routine: {
      // The alignment goes on a function type private to this routine, so others declared with the
      // same type keep theirs. On null the attribute is already disabled and the routine is
      // returned unchanged.
      if (type_entry* routine = attr_function_type_of_entity(entity_kind, &entity, attribute)) {
        routine->type_flags |= tf_explicit_alignment;
        routine->alignment = alignment;
      }
      return entity;
    }
    default: diag_internal_error("apply_aligned_attribute: bad entity kind");
  }
}

namespace {

/* GNU C++ from 3.4 on leaves a class unpacked when a data member is of a class that is not
   POD, and warns about each such member. */
bool has_non_pod_members(const attribute_entry* attribute, const type_entry* class_type) {
  if (type_language.gnu_version < 30400) return false;
  bool found = false;
  for (field_entry* field = class_type->class_type.fields; field; field = field->next) {
    type_entry* member = f_skip_typerefs(field->type);
    // Typedefs were peeled above, so a member declared through a typedef of a class is judged like
    // the class itself.
    if (!is_class_kind(member->kind) || layout_hooks.class_is_pod(member)) continue;
    diag_with_symbol_at(ds_warning, ec_packed_attribute_on_class_with_non_POD_field, &attribute->position,
                        field->header.symbol);
    found = true;
  }
  return found;
}

}  // namespace

void* apply_packed_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind == iek_field) {
    static_cast<field_entry*>(entity)->layout_flags |= flf_packed;
    return entity;
  }
  if (entity_kind != iek_type) diag_internal_error("apply_packed_attribute: bad entity kind");
  type_entry* type = f_skip_typerefs(static_cast<type_entry*>(entity));
  if (type_is_enum(type)) {
    type->header.attribute_marks |= am_packed_enum;
    return entity;
  }
  // The mode is tested first because the member scan issues warnings as it runs; outside GNU C++
  // it must not run at all. When it finds a member, the class stays unpacked but the attribute is
  // not disabled.
  if (type_language.gnu_cplusplus_mode && has_non_pod_members(attribute, type)) return entity;
  class_supplement* supplement = type->class_type.supplement;
  supplement->layout_flags |= clf_packed;
  supplement->packing_alignment = 1;
  return entity;
}

namespace {

void* make_parameter_transparent(attribute_entry* attribute, param_type_entry* param) {
  type_entry* type = f_skip_typerefs(param->type);
  // Typedefs are looked through for the test, while the message shows the parameter's type as
  // written. An incomplete union gets neither flag nor diagnostic. The flag is set on the
  // parameter, so other uses of the union are unaffected.
  if (type->kind != tk_union) {
    diag_with_type_at(ds_error, ec_transparent_type_is_not_union, &attribute->position, param->type);
    disable_attribute(attribute);
  } else if (!type_is_incomplete(type) && check_transparent_union(type)) {
    param->attribute_flags |= paf_transparent_union;
  }
  return param;
}

}  // namespace

void* apply_transparent_union_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind == iek_param_type) return make_parameter_transparent(attribute, static_cast<param_type_entry*>(entity));
  if (entity_kind != iek_type) diag_internal_error("apply_transparent_union_attribute: bad entity kind");
  auto* written = static_cast<type_entry*>(entity);
  type_entry* type = f_skip_typerefs(written);
  if (type->kind != tk_union) {
    diag_with_type_at(ds_error, ec_transparent_type_is_not_union, &attribute->position, written);
    disable_attribute(attribute);
    return entity;
  }
  bool named_complete_typedef =
      attribute->location == al_declarator_id && written->kind == tk_typeref && !type_is_incomplete(type);
  // The order matters: right after the class key the fields are not yet known, so a tag is flagged
  // without the check. A typedef of a complete union is checked here and flagged only if it
  // passes.
  if (attribute_at_tag_head(attribute) || (named_complete_typedef && check_transparent_union(type))) {
    type->class_type.class_flags[3] |= cf4_transparent_union;
  } else if (!named_complete_typedef) {
    diag_at(ds_warning, ec_transparent_attribute_ignored, &attribute->position);
    disable_attribute(attribute);
  } else {
    // Reached when the check failed and has already warned, so the attribute is disabled silently.
    disable_attribute(attribute);
  }
  return entity;
}

bool check_transparent_union(type_entry* union_type) {
  field_entry* first = union_type->class_type.fields;
  // A union without fields passes, as there is nothing to compare.
  if (!first) return true;
  type_entry* first_type = f_skip_typerefs(first->type);
  if (type_is_floating(first_type)) {
    diag_with_type_at(ds_warning, ec_transparent_union_cannot_have_floating_first_field, &union_type->header.position,
                      union_type);
    return false;
  }
  if (type_language.gnu_version >= 40000 && (first->layout_flags & flf_bit_field)) {
    diag_with_type_at(ds_warning, ec_transparent_union_cannot_have_bit_field_first, &union_type->header.position,
                      union_type);
    return false;
  }
  uint64_t size = set_type_size(first_type);
  for (field_entry* field = first->next; field; field = field->next) {
    type_entry* type = f_skip_typerefs(field->type);
    uint64_t field_size = set_type_size(type);
    // Other fields must match the first in size, but an integer may be smaller than an integer
    // first field. After an 8-byte integer, a 4-byte integer passes; after a 4-byte integer, an
    // 8-byte one fails; after an 8-byte pointer, a 4-byte integer fails too.
    bool smaller_integer = field_size < size && type->kind == tk_integer && first_type->kind == tk_integer;
    if (field_size == size || smaller_integer) continue;
    // An unnamed field has no name to show, so the message gives its type instead. Checking stops
    // at the first misfit, which means one warning per call at most.
    if (field->header.name)
      diag_with_symbol_and_type_at(ds_warning, ec_union_cannot_be_transparent_sym, &union_type->header.position,
                                   field->header.symbol, union_type);
    else
      diag_with_types_at(ds_warning, ec_union_cannot_be_transparent, &union_type->header.position, union_type, type);
    return false;
  }
  return true;
}
