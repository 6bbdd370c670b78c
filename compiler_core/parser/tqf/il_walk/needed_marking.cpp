/* The needed walk: from a root, the needed flag of every entity that the root uses, and the
   definition-needed flag (with a walk of the body) of the routines it calls or takes the
   address of. It follows what an entity uses, not where it is declared: a scope's entity
   lists are not followed, references are. */
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <unordered_set>
#include <utility>

namespace {

constexpr uint8_t routine_storage_defined_here = 3;

/* The entries without a source correspondence that the current walk from a root has been
   through. Such an entry can be reached more than once (the statements of a nested block
   from its block and from its scope, a case entry from its switch and from the case before
   it), and walking it again finds only what is marked already: it is walked once, so that a
   switch of N cases or N nested blocks take time in N, not N squared. Entities stop the walk
   through their needed flag instead. */
std::unordered_set<const void*>* walked_without_header = nullptr;

void needed_walk(void* entry, uint8_t kind);

bool stops_at_non_local(void* entry, uint8_t kind) {
  if (kind == iek_variable || kind == iek_routine) return true;
  if (kind != iek_type) return false;
  auto type = static_cast<type_entry*>(entry);
  return is_class_kind(type->kind) && !(type->type_flags & tf_walked_where_used);
}

/* The class of a class member entity. */
type_entry* class_of_member(const source_corresp* header) {
  if (!(header->flags_b & scfb_member)) return nullptr;
  if (!header->parent_scope || header->parent_scope->kind != sk_class)
    assertion_failed("walk_entry_and_subtree:", "class member without class scope");
  return static_cast<type_entry*>(header->parent_scope->assoc);
}

void require_no_correspondent(const source_corresp* header) {
  if (header->correspondence) not_built_yet("mark_correspondent_needed");
}

void mark_related_routines_needed(routine_entry* routine) {
  if (routine->storage_kind != routine_storage_defined_here) return;
  if (routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor) {
    for (int index = 0; index < 3; ++index) {
      if (routine_entry* related = routine->related[index]) {
        mark_as_needed(related, iek_routine);
        mark_routine_variants_needed(related);
      }
    }
  }
  mark_routine_variants_needed(routine);
}

int needed_walk_callback(void* entry, uint8_t kind) {
  source_corresp* header = source_corresp_of(entry, kind);
  if (!header) return 0;
  if (il_walk.walking_secondary_unit && !(il_entry_flags(entry) & ief_secondary_unit))
    not_built_yet("mark_correspondent_needed");
  if (is_needed(header)) return 1;
  header->flags_a |= scfa_needed;
  int result = 0;
  if (!marking_at_end_of_file_scope && stops_at_non_local(entry, kind) && !(header->flags_b & scfb_local)) {
    result = 1;
    if (type_entry* owner = class_of_member(header)) {
      needed_walk(owner, iek_type);
      mark_class_type_needed(owner);
    }
  }
  require_no_correspondent(header);
  if (kind == iek_routine) mark_related_routines_needed(static_cast<routine_entry*>(entry));
  return result;
}

/* The complete class type behind typedefs and array levels, or null. */
type_entry* complete_class_of(type_entry* type) {
  while (type) {
    type = f_skip_typerefs(type);
    if (type->kind != tk_array) break;
    type = type->array.element_type;
  }
  return type && is_class_kind(type->kind) ? type : nullptr;
}

/* The class that a pointer (not a reference, when asked) designates. */
type_entry* class_pointed_to(type_entry* type, bool references_too) {
  if (!type) return nullptr;
  type = f_skip_typerefs(type);
  if (type->kind != tk_pointer) return nullptr;
  if (!references_too && (type->pointer.pointer_flags & pf_reference)) return nullptr;
  return complete_class_of(type->pointer.pointed_to_type);
}

/* A type or the class it points to. */
type_entry* class_or_pointed_class(type_entry* type) {
  if (type_entry* pointed = class_pointed_to(type, true)) return pointed;
  return complete_class_of(type);
}

/* The classes that an operation needs complete (base conversions, casts, pointer steps). */
void mark_operation_classes(expr_node* node) {
  expr_node* first = node->operation.operands;
  type_entry* first_type = first ? first->type : nullptr;
  auto hook = [](type_entry* type) {
    if (type) mark_class_type_needed(type);
  };
  switch (node->operation.op) {
    case eok_base_pointer_step: hook(class_or_pointed_class(first_type)); break;
    case eok_derived_to_base: hook(class_or_pointed_class(node->type)); break;
    case eok_virtual_base_step:
      if (first_type && f_skip_typerefs(first_type)->kind == tk_ptr_to_member)
        hook(complete_class_of(f_skip_typerefs(first_type)->ptr_to_member.member_class_type));
      break;
    case eok_base_to_derived:
      if (node->type && f_skip_typerefs(node->type)->kind == tk_ptr_to_member)
        hook(complete_class_of(f_skip_typerefs(node->type)->ptr_to_member.member_class_type));
      break;
    case eok_dynamic_cast:
      hook(class_pointed_to(node->type, true));
      hook(class_pointed_to(first_type, true));
      break;
    case eok_dynamic_cast_reference:
      hook(complete_class_of(node->type));
      hook(complete_class_of(first_type));
      break;
    case eok_pseudo_destructor_arrow:
    case eok_subscript_2: hook(class_pointed_to(first_type, true)); break;
    case eok_post_increment:
    case eok_post_decrement:
    case eok_pre_increment:
    case eok_pre_decrement:
    case eok_pointer_subtract:
    case eok_pointer_difference:
    case eok_pointer_add_assign:
    case eok_pointer_subtract_assign: hook(class_pointed_to(first_type, false)); break;
    case eok_pointer_add:
    case eok_subscript: {
      expr_node* pointer = first ? pointer_operand(node) : nullptr;
      hook(class_pointed_to(pointer ? pointer->type : nullptr, true));
      break;
    }
    default: break;
  }
}

/* What "#pragma required" names goes along with the definition that names it: the back end
   refers to it from there, though nothing in the source does. */
void mark_required_entities_needed(entry_list_element* required) {
  for (; required; required = required->next) {
    auto kind = uint8_t(required->word);
    mark_subtree_needed(required->entry, kind);
    if (kind == iek_routine) set_routine_definition_needed(static_cast<routine_entry*>(required->entry));
  }
}

/* The routine and class hooks that apply to an entry once its fields have been followed. */
void apply_needed_hooks(void* entry, uint8_t kind) {
  auto class_hook = [](type_entry* type) {
    if (type_entry* owner = complete_class_of(type)) mark_class_type_needed(owner);
  };
  if (source_corresp* header = source_corresp_of(entry, kind)) {
    if (type_entry* owner = class_of_member(header)) mark_class_type_needed(owner);
  }
  switch (kind) {
    case iek_constant: {
      auto constant = static_cast<constant_entry*>(entry);
      class_hook(constant->type);
      if (constant->kind == ck_address && constant->address.address_kind == ak_routine && constant->address.entity)
        set_routine_definition_needed(static_cast<routine_entry*>(constant->address.entity));
      if (constant->kind == ck_ptr_to_member) {
        if (constant->type && f_skip_typerefs(constant->type)->kind == tk_ptr_to_member)
          class_hook(f_skip_typerefs(constant->type)->ptr_to_member.member_class_type);
        if ((constant->ptr_to_member.flags & pmf_routine_member) && constant->ptr_to_member.member)
          set_routine_definition_needed(static_cast<routine_entry*>(constant->ptr_to_member.member));
      }
      break;
    }
    case iek_variable: {
      auto variable = static_cast<variable_entry*>(entry);
      class_hook(variable->type);
      if (variable->routine) set_routine_definition_needed(variable->routine);
      mark_required_entities_needed(variable->entries);
      break;
    }
    case iek_field: class_hook(static_cast<field_entry*>(entry)->type); break;
    case iek_base_class: {
      auto base = static_cast<base_class_entry*>(entry);
      class_hook(base->base_class_type);
      class_hook(base->derived_class_type);
      break;
    }
    case iek_param_type: class_hook(static_cast<param_type_entry*>(entry)->type); break;
    case iek_routine: {
      auto routine = static_cast<routine_entry*>(entry);
      if (routine->body_region && routine->type && routine->type->kind == tk_routine)
        class_hook(routine->type->routine.return_type);
      if (routine->routine_a) set_routine_definition_needed(routine->routine_a);
      break;
    }
    case iek_expr_node: {
      auto node = static_cast<expr_node*>(entry);
      if (!is_lvalue(node)) class_hook(node->type);
      if (node->kind == enk_operation) mark_operation_classes(node);
      if (node->kind == enk_routine && node->routine) set_routine_definition_needed(node->routine);
      break;
    }
    default: break;
  }
}

/* The fields that the needed walk follows: references as well as owned fields, except those
   that lead to where an entity is declared rather than to what it uses. */
class needed_fields final : public il_field_visitor {
public:
  needed_fields(void* entry, uint8_t kind) : entry(entry), kind(kind) {}

  void owned(void** field, uint8_t field_kind, il_field_role role) override {
    if (*field && follows(role)) needed_walk(*field, field_kind);
  }
  void reference(void** field, uint8_t field_kind, il_field_role role) override { owned(field, field_kind, role); }
  void list(void** head, uint8_t field_kind, il_next_link next, il_field_role role) override {
    if (!follows(role)) return;
    for (void* element = *head; element; element = *next(element)) needed_walk(element, field_kind);
  }
  void link(void**, uint8_t) override {}
  void text(const char**, uint8_t, size_t) override {}

private:
  void* entry;
  uint8_t kind;

  bool class_needed() const {
    auto type = static_cast<type_entry*>(entry);
    return type->class_type.class_flags[2] & cf3_definition_needed;
  }

  bool follows(il_field_role role) const {
    switch (role) {
      case ifr_plain:
      case ifr_header_qualifier:
      case ifr_scope_types:
      case ifr_scope_variables:
      case ifr_scope_routines: return true;
      case ifr_class_fields: return class_needed();
      case ifr_needed_class_part: return kind != iek_class_supplement || needed_class_of_supplement;
      case ifr_statement_reference: return kind == iek_statement;
      case ifr_lifetime: return kind == iek_expr_node;
      default: return false;
    }
  }

public:
  bool needed_class_of_supplement = false;
};

void needed_scope(il_scope* scope);

void needed_object_lifetime(object_lifetime* lifetime) {
  for (dynamic_init* init = lifetime->destructions; init; init = init->destruction_link)
    needed_walk(init, iek_dynamic_init);
  for (object_lifetime* child = lifetime->first_child; child; child = child->next_sibling)
    needed_walk(child, iek_object_lifetime);
}

void needed_dynamic_init(dynamic_init* init) {
  if (init->variable) needed_walk(init->variable, iek_variable);
  if (init->routine) set_routine_definition_needed(init->routine);
  switch (init->kind) {
    case dik_constant:
    case dik_nonconstant_aggregate:
      if (init->constant) needed_walk(init->constant, iek_constant);
      break;
    case dik_expression:
    case dik_class_returning_call:
      if (init->expression) needed_walk(init->expression, iek_expr_node);
      break;
    case dik_constructor:
      if (routine_entry* constructor = init->constructor.constructor) {
        needed_walk(constructor, iek_routine);
        set_routine_definition_needed(constructor);
      }
      for (expr_node* argument = init->constructor.arguments; argument; argument = argument->next)
        needed_walk(argument, iek_expr_node);
      break;
    case dik_none:
    case dik_zero:
    case dik_bitwise_copy: break;
    default: assertion_failed("walk_entry_and_subtree:", "bad dynamic init kind");
  }
  if (init->start_point_of) needed_walk(init->start_point_of, iek_object_lifetime);
}

void needed_walk(void* entry, uint8_t kind) {
  if (needed_walk_callback(entry, kind)) return;
  // A class supplement follows its class's parts only once the class is needed: it may have
  // more to follow when it is met again.
  if (walked_without_header && kind != iek_class_supplement && !source_corresp_of(entry, kind) &&
      !walked_without_header->insert(entry).second)
    return;
  switch (kind) {
    case iek_derived_type_list:
    case iek_using_declaration:
    case iek_class_list_1:
    case iek_class_list_2:
    case iek_class_list_3:
    case iek_class_list_4: assertion_failed("walk_entry_and_subtree:", "bad entry kind");
    case iek_block:
    case iek_local_scope_ref:
    case iek_entry_list_element: return;
    case iek_scope: needed_scope(static_cast<il_scope*>(entry)); return;
    case iek_object_lifetime: needed_object_lifetime(static_cast<object_lifetime*>(entry)); return;
    case iek_dynamic_init: needed_dynamic_init(static_cast<dynamic_init*>(entry)); return;
    case iek_local_static_init: {
      auto init = static_cast<local_static_init_entry*>(entry);
      if (init->initializer) needed_walk(init->initializer, init->init_kind == 1 ? iek_constant : iek_dynamic_init);
      return;
    }
    case iek_expr_node:
      if (static_cast<expr_node*>(entry)->kind == enk_copy_mapped_entity) return;
      break;
    default: break;
  }
  needed_fields fields(entry, kind);
  if (kind == iek_class_supplement) {
    /* The supplement is reached from its class, which says whether its definition is needed. */
    auto supplement = static_cast<class_supplement*>(entry);
    il_scope* member_scope = supplement->scope;
    fields.needed_class_of_supplement =
        member_scope && member_scope->assoc &&
        (static_cast<type_entry*>(member_scope->assoc)->class_type.class_flags[2] & cf3_definition_needed);
  }
  visit_il_entry_fields(entry, kind, fields);
  apply_needed_hooks(entry, kind);
}

void needed_list_walk(void* head, uint8_t kind, il_next_link next) {
  for (void* element = head; element; element = *next(element)) needed_walk(element, kind);
}


/* A typedef that its scope keeps needed whatever uses it. */
constexpr uint8_t trf2_needed_with_scope = 0x08;

void needed_scope(il_scope* scope) {
  switch (scope->kind) {
    case 4:
    case 5:
    case 7:
    case 10:
    case 11:
    case 12: assertion_failed("walk_entry_and_subtree:", "bad scope kind");
    default:
      if (scope->kind > sk_function_body) assertion_failed("walk_entry_and_subtree:", "bad scope kind");
  }
  if (scope->kind == sk_function_body) {
    needed_list_walk(scope->parameters, iek_variable, il_next_of<variable_entry>);
    needed_list_walk(scope->ctor_inits, iek_constructor_init, il_next_of<ctor_init>);
    if (scope->function_lifetime) needed_walk(scope->function_lifetime, iek_object_lifetime);
    if (scope->variable) needed_walk(scope->variable, iek_variable);
  }
  if (scope->lifetime) needed_walk(scope->lifetime, iek_object_lifetime);
  needed_list_walk(scope->constants, iek_constant, il_next_of<constant_entry>);
  if (scope->kind == sk_class) {
    for (routine_entry* routine = scope->routines; routine; routine = routine->next)
      if (routine->member_flags & rmf_virtual) needed_walk(routine, iek_routine);
  }
  for (type_entry* type = scope->types; type; type = type->next)
    if (type->kind == tk_typeref && (type->typeref.typeref_flags2 & trf2_needed_with_scope))
      needed_walk(type, iek_type);
  if (scope->kind == sk_function_body || scope->kind == sk_block) {
    for (variable_entry* variable = scope->auto_variables; variable; variable = variable->next)
      if (variable->routine) needed_walk(variable, iek_variable);
  }
  needed_list_walk(scope->nested_scopes, iek_scope, il_first_word);
  needed_list_walk(scope->asm_entries, iek_asm_entry, il_next_of<asm_entry>);
  needed_list_walk(scope->dynamic_inits, iek_dynamic_init, il_first_word);
  needed_list_walk(scope->local_static_inits, iek_local_static_init, il_first_word);
  needed_list_walk(scope->vla_dimensions, iek_vla_dimension, il_first_word);
  needed_list_walk(scope->type_expr_assocs, iek_type_expr_assoc, il_first_word);
  needed_list_walk(scope->local_scope_refs, iek_local_scope_ref, il_first_word);
  needed_list_walk(scope->pragmas, iek_pragma, il_first_word);
  if (scope->templates) not_built_yet("walk_entry_and_subtree: template lists");
  if (scope->kind == sk_function_body && scope->assoc) needed_walk(scope->assoc, iek_routine);
  if (scope->statement) needed_walk(scope->statement, iek_statement);
}


}  // namespace

source_corresp* source_corresp_of(void* entry, uint8_t kind) {
  switch (kind) {
    case iek_constant: return &static_cast<constant_entry*>(entry)->header;
    case iek_type: return &static_cast<type_entry*>(entry)->header;
    case iek_variable: return &static_cast<variable_entry*>(entry)->header;
    case iek_field: return &static_cast<field_entry*>(entry)->header;
    case iek_routine: return &static_cast<routine_entry*>(entry)->header;
    case iek_label: return &static_cast<label_entry*>(entry)->header;
    case iek_namespace: return &static_cast<namespace_entry*>(entry)->header;
    case iek_asm_entry: return &static_cast<asm_entry*>(entry)->header;
    case iek_template: return &static_cast<template_entry*>(entry)->header;
    case iek_macro: return &static_cast<macro_entry*>(entry)->header;
    case iek_template_parameter: return &static_cast<template_parameter_entry*>(entry)->header;
    default: return nullptr;
  }
}

void mark_subtree_needed(void* entry, uint8_t kind) {
  {
    struct walk_record {
      std::unordered_set<const void*> walked;
      std::unordered_set<const void*>* saved = std::exchange(walked_without_header, &walked);
      ~walk_record() { walked_without_header = saved; }
    } record;
    saved_walk_state saved;
    il_walk = il_walk_state{};
    il_walk.pre_walk_callback = needed_walk_callback;
    il_walk.walking_secondary_unit = il_entry_flags(entry) & ief_secondary_unit;
    needed_walk(entry, kind);
  }
  if (front_end_settings.remove_unneeded_entities) walk_entry_tree(entry, kind);
}

/* A needed routine takes its definition along unless the adapter lets the unit leave it out (a
   routine every unit that uses it defines again, while nothing here uses it): then the routine
   is only declared, and a use found later still needs the definition through the walk. A
   constructor or destructor variant is the routine it was made from in another form, so that
   routine's answer is the variant's. The GNU `used` attribute keeps the definition whatever
   the adapter answers. */
void mark_as_needed(void* entity, uint8_t kind) {
  mark_subtree_needed(entity, kind);
  if (kind != iek_routine) return;
  auto routine = static_cast<routine_entry*>(entity);
  routine_entry* deciding = routine->related[3] ? routine->related[3] : routine;
  if ((routine->attribute_flags & gaf_used) || !pa_routine_definition_may_be_omitted(deciding))
    set_routine_definition_needed(routine);
}

void set_routine_definition_needed(routine_entry* routine) {
  if (il_walk.walking_secondary_unit && !(il_entry_flags(routine) & ief_secondary_unit))
    not_built_yet("mark_correspondent_needed");
  if (routine->flags[2] & rf2_definition_needed) return;
  routine->flags[2] |= rf2_definition_needed;
  mark_required_entities_needed(routine->required_entities);
  il_scope* body = routine_body_scope(routine);
  if (body && body->complete) {
    int32_t saved_region = curr_il_region;
    il_scope* saved_scope = curr_routine_scope;
    set_current_il_region(routine->body_region);
    curr_routine_scope = body;
    mark_subtree_needed(body, iek_scope);
    set_current_il_region(saved_region);
    curr_routine_scope = saved_scope;
    walk_routine_body_once(routine);
    if (body->depth == -1 && body != curr_routine_scope) free_il_region(routine->body_region);
  }
  if (routine_entry* origin = routine->related[3]) set_routine_definition_needed(origin);
  if (routine_entry* third = routine->related[2]) set_routine_definition_needed(third);
  require_no_correspondent(&routine->header);
}

void mark_class_type_needed(type_entry* class_type) {
  uint8_t& flags = class_type->class_type.class_flags[2];
  if (flags & cf3_definition_needed) return;
  flags |= cf3_definition_needed;
  repropagate_needed(class_type, iek_type);
  require_no_correspondent(&class_type->header);
}

void repropagate_needed(void* entity, uint8_t kind) {
  source_corresp* header = source_corresp_of(entity, kind);
  if (!header) assertion_failed("repropagate_needed:", "entity without source correspondence");
  if (!is_needed(header)) return;
  header->flags_a &= uint8_t(~scfa_needed);
  mark_subtree_needed(entity, kind);
}

void mark_needed_if_other_needed(void* entity, uint8_t kind, void* other, bool with_class) {
  source_corresp* other_header = source_corresp_of(other, kind);
  if (!other_header) assertion_failed("mark_needed_if_other_needed:", "entity without source correspondence");
  if (!is_needed(other_header)) return;
  mark_subtree_needed(entity, kind);
  if (with_class && kind == iek_type) mark_class_type_needed(static_cast<type_entry*>(entity));
}

void mark_routine_variants_needed(routine_entry* routine) {
  for (routine_entry* variant = routine->next; variant && variant->related[3] == routine; variant = variant->next)
    mark_as_needed(variant, iek_routine);
}
