/* The queries on the type walker. Each one chooses its flag word, sets the walker parameters
   it needs and hands the walker a visitor that recognises one sort of component; the flag words
   decide whether return types, parameters, template arguments, typedefs and enclosing classes
   are looked into, which is what makes otherwise equal-looking queries differ. */
#include "compiler_core/parser/tqf/types/type_queries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"

type_query_config type_query_settings = {};

namespace {

/* Header flags of an entity. */
constexpr uint8_t variably_modified_mark = 0x80;
constexpr uint8_t linkage_bits = 0x30;
constexpr uint8_t external_linkage = 0x10;
/* Symbol flag of a class whose types a linkage name needs. */
constexpr uint8_t sfa_linkage_types_needed = 0x02;

uint32_t template_walk_flags(uint32_t base) {
  return type_query_settings.extended_template_mode ? base | ttf_enclosing_classes : base;
}

bool is_vla_record(const type_entry* type) {
  return type->kind == tk_array && (type->array.array_flags & af_variable_length);
}

bool has_vla_dimension(const type_entry* type) {
  return type->kind == tk_array && (type->array.array_flags & af_vla_dimension_recorded);
}

/* A copy of an array (a requalified variant) shares the dimension of the array it came from. */
bool dimension_is_recorded(const type_entry* type) {
  if (has_vla_dimension(type)) return true;
  const type_entry* original = type->kind == tk_array ? type->array.copied_from_array : nullptr;
  return original && has_vla_dimension(original);
}

bool recorded_in_current_scope(type_entry* type) {
  il_scope* body = current_function_scope();
  type_entry* original = type->array.copied_from_array;
  for (vla_dimension_entry* dimension = body ? body->vla_dimensions : nullptr; dimension; dimension = dimension->next)
    if (dimension->array_type == type || (original && dimension->array_type == original)) return true;
  return false;
}

bool is_typeof_typeref(const type_entry* type) {
  return type->kind == tk_typeref && (type->typeref.typeref_flags & (trf_decltype | trf_typeof));
}

/* A bound written with a template parameter: its constant is (or wraps) one. */
bool bound_uses_template_param(const type_entry* type, constant_entry* wanted) {
  if (type->kind != tk_array || !(type->array.array_flags & af_dependent_constant_bound)) return false;
  constant_entry* bound = type->array.bound_constant;
  if (!bound || bound->kind != ck_template_param) return false;
  return !wanted || bound == wanted || equal_constants(bound, wanted);
}

bool is_dependent_class(const type_entry* type) {
  return is_class_kind(type->kind) && (type->class_type.class_flags[1] & cf2_dependent);
}

bool is_dependent_typedef(const type_entry* type) {
  return type->kind == tk_typeref && (type->typeref.typeref_flags2 & trf2_dependent_typedef);
}

bool lies_in_unnamed_namespace(const type_entry* type) {
  il_scope* parent = type->header.parent_scope;
  return parent && parent->kind == sk_namespace && entity_in_unnamed_namespace(&type->header);
}

bool has_no_linkage(const type_entry* type) {
  bool candidate = (is_class_kind(type->kind) && !is_dependent_class(type)) ||
                   (type->kind == tk_integer && (type->integer.int_flags & if_enum));
  return candidate && !(type->header.flags_a & linkage_bits);
}

int variably_modified(type_entry* type, bool*) {
  if (type->header.flags_a & variably_modified_mark) {
    if (type->kind == tk_typeref) assertion_failed("type_is_variably_modified:", "typeref carries the mark");
    return 1;
  }
  return type_language.vla_enabled && is_vla_record(type);
}

int contains_vla(type_entry* type, bool*) {
  return is_vla_record(type) || (type->kind == tk_typeref && (type->typeref.typeref_flags & trf_vla));
}

int unrecorded_vla(type_entry* type, bool*) { return is_vla_record(type) && !recorded_in_current_scope(type); }

int unfinished_vla(type_entry* type, bool*) { return is_vla_record(type) && !dimension_is_recorded(type); }

int dimension_with_side_effects(type_entry* type, bool*) {
  if (!is_vla_record(type) || !dimension_is_recorded(type)) return 0;
  return expr_may_have_side_effects(find_vla_dimension(type)->size, nullptr);
}


int error_type(type_entry* type, bool*) { return type->kind == tk_error; }

int unnamed_namespace_type(type_entry* type, bool*) { return lies_in_unnamed_namespace(type); }

int local_type(type_entry* type, bool*) {
  if (!has_no_linkage(type)) return 0;
  type_walk.unnamed_local_type_found = type->header.name == nullptr;
  type_walk.variably_modified_found = (type->header.flags_a & variably_modified_mark) != 0;
  return 1;
}

int local_or_unnamed_namespace_type(type_entry* type, bool* stop) {
  return local_type(type, stop) || lies_in_unnamed_namespace(type);
}

int deduced_template_param(type_entry* type, bool*) {
  if (type->kind == tk_template_param) return type->template_param.template_param_kind == 0;
  return is_typeof_typeref(type) || bound_uses_template_param(type, nullptr);
}

int template_param_constant(type_entry* type, bool*) { return bound_uses_template_param(type, type_walk.param_constant); }

int class_template_instance_of(type_entry* type, bool*) {
  if (!is_class_kind(type->kind) || !type->header.symbol) return 0;
  class_symbol_supplement* info = type->header.symbol->word2.class_info;
  return info && info->template_class && unwrapped_symbol(info->template_class) == unwrapped_symbol(type_walk.class_template);
}

int template_dependent(type_entry* type, bool*) {
  if (type->kind == tk_template_param) return 1;
  if (type_walk.dependent_classes_count && (is_dependent_class(type) || is_dependent_typedef(type))) return 1;
  return bound_uses_template_param(type, nullptr) ||
         (type->kind == tk_array && (type->array.array_flags & af_dependent_expression_bound));
}

int specific_template_param(type_entry* type, bool*) {
  return type->kind == tk_template_param && type == type_walk.template_param;
}

int linkage_type(type_entry* type, bool*) {
  bool tagged = is_class_kind(type->kind) || (type->kind == tk_integer && (type->integer.int_flags & if_enum));
  if (!tagged || (type->header.flags_a & linkage_bits) != external_linkage) return 0;
  type_entry* outermost = type;
  while (type_entry* owner = class_of_scope(outermost->header.parent_scope)) outermost = owner;
  if (outermost->header.symbol) outermost->header.symbol->flags_a |= sfa_linkage_types_needed;
  return 0;
}

int referenced_entity(type_entry* type, bool* stop) {
  if (type_is_template_dependent(type)) {
    *stop = true;
    return 0;
  }
  symbol_entry* symbol = type->header.symbol;
  if (symbol && (type->header.attribute_marks & am_deprecated))
    diag_warning_with_symbol_at(ec_deprecated_entity, type_walk.reference_position, symbol);
  *stop = type->kind == tk_typeref && type->header.name;
  return 0;
}

bool query(type_entry* type, type_visitor visitor, uint32_t flags) { return traverse_type_tree(type, visitor, flags) != 0; }

bool template_dependence(type_entry* type, uint32_t flags, bool dependent_classes_count) {
  if (!cplusplus_mode()) return false;
  type_walk.dependent_classes_count = dependent_classes_count;
  return query(type, template_dependent, flags);
}

/* The pointer, routine, typeref, array and pointer-to-member levels of a declarator. */
type_entry* next_declarator_level(type_entry* type) {
  switch (type->kind) {
    case tk_pointer: return type->pointer.pointed_to_type;
    case tk_routine: return type->routine.return_type;
    case tk_typeref: return type->typeref.referenced_type;
    case tk_array: return type->array.element_type;
    case tk_ptr_to_member: return type->ptr_to_member.member_type;
    default: return nullptr;
  }
}

}  // namespace

bool type_is_variably_modified(type_entry* type) { return query(type, variably_modified, 0x25F); }

bool is_vla_type(type_entry* type) {
  type = f_skip_typerefs(type);
  while (type->kind == tk_array) {
    if (type->array.array_flags & af_variable_length) return true;
    type = f_skip_typerefs(type->array.element_type);
  }
  return false;
}

bool type_contains_vla(type_entry* type) { return type_language.vla_enabled && query(type, contains_vla, 0x01); }

bool type_contains_vla_with_return(type_entry* type) {
  return type_language.vla_enabled && query(type, contains_vla, 0x81);
}

bool type_contains_unrecorded_vla(type_entry* type) {
  return cplusplus_mode() && type_language.vla_enabled && query(type, unrecorded_vla, 0x01);
}

bool type_contains_unfinished_vla(type_entry* type) {
  return type_language.vla_enabled && query(type, unfinished_vla, 0x11);
}

bool vla_dimension_has_side_effects(type_entry* type) {
  if (!type_language.vla_enabled || !current_function_scope()) return false;
  return query(type, dimension_with_side_effects, cplusplus_mode() ? 0x81 : 0x83);
}

bool reject_ptr_to_member_of_vla(type_entry* type, const source_position* position) {
  if (!type_language.vla_enabled) return false;
  for (; type; type = next_declarator_level(type)) {
    if (type->kind == tk_ptr_to_member && type_contains_vla(type->ptr_to_member.member_type)) {
      diag_with_type_at(ds_error, 1404, position, type->ptr_to_member.member_class_type);
      set_type_kind(type, tk_error);
      return true;
    }
  }
  return false;
}

bool type_contains_error_type(type_entry* type) {
  return query(type, error_type, cplusplus_mode() ? 0x65F : 0x13);
}

bool type_involves_unnamed_namespace_type(type_entry* type) { return query(type, unnamed_namespace_type, 0x25F); }

bool type_involves_local_type(type_entry* type) {
  type_walk.unnamed_local_type_found = false;
  type_walk.variably_modified_found = false;
  return query(type, local_type, 0x57);
}

bool type_involves_local_or_unnamed_namespace_type(type_entry* type) {
  type_walk.unnamed_local_type_found = false;
  type_walk.variably_modified_found = false;
  return query(type, local_or_unnamed_namespace_type, 0x20F);
}

bool template_arg_type_check(type_entry* type, bool* unnamed, bool* variably_modified, bool* vla) {
  *unnamed = false;
  *variably_modified = false;
  bool local = false;
  if (!type_query_settings.local_types_as_template_args) {
    local = type_involves_local_type(type);
    *unnamed = type_walk.unnamed_local_type_found;
    *variably_modified = type_walk.variably_modified_found;
  }
  *vla = type_contains_vla(type);
  return local || *vla;
}

void mark_linkage_types(type_entry* type) {
  if (type_query_settings.linkage_compatibility_mode) query(type, linkage_type, 0x227);
}

void check_type_references(type_entry* type, const source_position* position) {
  type_walk.reference_position = position;
  traverse_type_tree(type, referenced_entity, 0x64B);
}

bool is_or_contains_deduced_template_param(type_entry* type) {
  if (!cplusplus_mode())
    assertion_failed("is_or_contains_deduced_template_param:", "not callable in C mode");
  return query(type, deduced_template_param, template_walk_flags(0x11B));
}

bool type_uses_template_param_constant(type_entry* type, constant_entry* constant) {
  type_walk.param_constant = constant;
  return query(type, template_param_constant, template_walk_flags(0x10B));
}

bool type_uses_class_template(type_entry* type, symbol_entry* class_template) {
  type_walk.class_template = class_template;
  return query(type, class_template_instance_of, template_walk_flags(0x10B));
}

bool type_is_template_dependent_deep(type_entry* type) { return template_dependence(type, 0x21F, true); }

bool type_is_template_dependent_wide(type_entry* type) { return template_dependence(type, 0x60F, true); }

bool type_uses_template_param(type_entry* type) { return template_dependence(type, 0x20B, false); }

bool type_uses_specific_template_param(type_entry* type, type_entry* param) {
  type_walk.template_param = param;
  return query(type, specific_template_param, template_walk_flags(0x10B));
}

bool template_context_in_effect() {
  return template_decl_scope_depth != -1 ||
         (scope_depth >= 0 && (scope_stack[scope_depth].flags[2] & sf2_template_context));
}

bool is_virtual_base_of(type_entry* class_type, type_entry* base) {
  base_class_entry* record = find_base_class(class_type, base);
  return record && (record->base_flags & bcf_virtual);
}

bool some_base_has_virtual_base(base_class_entry* record, type_entry* type) {
  for (base_class_entry* base = type->class_type.supplement->base_classes; base; base = base->next)
    if (is_virtual_base_of(base->base_class_type, record->base_class_type)) return true;
  return false;
}

bool type_may_have_overloaded_operators(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_error || is_class_kind(skipped->kind) || skipped->kind == tk_template_param) return true;
  return cplusplus_mode() && type_query_settings.enums_overload_operators && type_is_enum(skipped);
}

bool types_may_have_overloaded_operators(type_entry* a, type_entry* b) {
  return type_may_have_overloaded_operators(a) || (b && type_may_have_overloaded_operators(b));
}

bool type_is_volatile_or_flagged_class(type_entry* type) {
  if (type_is_array(type)) type = innermost_array_element_type(type);
  if (qualifiers_intersect(cumulative_type_qualifiers(type, false), tq_volatile)) return true;
  type_entry* skipped = f_skip_typerefs(type);
  return is_class_kind(skipped->kind) && (skipped->class_type.class_flags[0] & 0x04);
}

type_entry* innermost_declarator_base_type(type_entry* type) {
  while (type_entry* next = next_declarator_level(type)) type = next;
  return type;
}

void set_explicit_alignment(type_entry* type, uint8_t alignment, const source_position* position) {
  if (type->type_flags & tf_explicit_alignment) diag_at(ds_warning, 1262, position);
  type->type_flags |= tf_explicit_alignment;
  type->alignment = alignment;
}

int32_t* type_index_word(type_entry* type) {
  if (is_class_kind(type->kind)) return &type->class_type.supplement->minus_one_b;
  if (type->kind == tk_typeref) return &type->typeref.supplement->minus_one;
  return nullptr;
}

bool type_is_pointer_to_void(type_entry* type) {
  return type_is_pointer_not_reference(type) && type_is_void(type_pointed_to(type));
}

bool class_is_being_defined(type_entry* type) {
  if (!cplusplus_mode() || !type_query_settings.open_class_definitions) return false;
  type_entry* class_type = skip_typedefs(type);
  if (!is_class_kind(class_type->kind) || !type_is_incomplete(class_type)) return false;
  if (!class_type->class_type.supplement->members) return false;
  for (int32_t depth = scope_depth; depth >= 0; --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    if (entry.kind == sk_file || entry.kind == sk_namespace || entry.kind == sk_namespace_extension ||
        entry.kind == sk_namespace_reactivation)
      return false;
    if (entry.kind != sk_class && entry.kind != sk_class_reactivation) continue;
    for (type_entry* open = entry.assoc_type; open; open = class_of_scope(open->header.parent_scope))
      if (open == class_type) return true;
  }
  return false;
}

type_entry* member_pointer_form(type_entry* type) {
  for (type_entry* t = type; t && t->kind == tk_typeref; t = t->typeref.referenced_type) {
    type_entry* form = t->typeref.attached_type;
    if (form && (form->kind == tk_ptr_to_member || form->kind == tk_nullptr)) return form;
  }
  return type;
}

constant_entry* enumeration_constants(type_entry* enum_type) {
  integer_supplement* supplement = enum_type->integer.supplement;
  return supplement ? static_cast<constant_entry*>(supplement->words[1]) : nullptr;
}
