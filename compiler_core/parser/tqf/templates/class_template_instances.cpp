/*
 * Finds or creates the class that a template and an argument list name together. A lookup tries
 * the template's own prototype class and those of its specializations when the caller allows it,
 * then a hash table of recorded instances, and on a miss builds a new class symbol and type. The
 * table, and a linked list of the same instances, hang on the primary template's supplement, which
 * its partial specializations share. The argument list passes from the caller into the new
 * instance, or is freed when an existing class answers. After a template is defined, the linked
 * list is walked to bring the class kind of earlier instances in line with the prototype.
 */
#include "compiler_core/parser/tqf/templates/class_template_instances.h"

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/friendship.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/hash_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/templates/alias_template_instances.h"
#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

constexpr uint32_t instance_table_buckets = 11;
/* The name-linkage code of a type with external linkage, in the header's linkage bits. */
constexpr uint8_t instance_external_linkage = 2 << 4;

// Lives on the stack for one table operation. The table's slots hold the instance symbols
// themselves, so a stored entry is compared through its own class info and argument list, not
// through a saved key.
struct instance_key {
  symbol_entry* templ;
  template_arg_entry* args;
};

template_arg_entry* instance_args(const symbol_entry* instance) {
  return instance->value.type->class_type.supplement->template_args;
}

// The template is left out of the hash, so equal lists of a primary template and its partial
// specialization hash alike; instance_has_key_args tells them apart.
uint32_t hash_instance_key(const void* key) {
  return hash_template_arg_list(static_cast<const instance_key*>(key)->args);
}

/* A primary template's table also holds what its partial specializations instantiate, so an
   equal list of another template is no match. */
bool instance_has_key_args(const void* value, const void* key) {
  auto* wanted = static_cast<const instance_key*>(key);
  auto* instance = static_cast<const symbol_entry*>(value);
  if (instance->word2.class_info->template_class != wanted->templ) return false;
  return equiv_template_arg_lists(instance_args(instance), wanted->args,
                                  arg_list_compare_flags(wanted->templ) | alc_strict);
}

/* A class that stands for a template's own definition or a specialization of it answers the
   list when it is acceptable to the caller and its own list matches. */
bool class_answers(symbol_entry* candidate, symbol_entry* wanted, template_arg_entry* args, uint32_t flags) {
  // A null `wanted` accepts any candidate, otherwise just that one symbol can answer. The type is
  // tested here because the argument list compared next is reached through it.
  if (!candidate || (wanted && candidate != wanted) || !candidate->value.type) return false;
  return equiv_template_arg_lists(instance_args(candidate), args, flags | alc_same_parameter);
}

/* The prototype or a specialization of the template that the list names, or null. */
symbol_entry* prototype_or_specialization_for(symbol_entry* templ, template_arg_entry* args, symbol_entry* wanted,
                                              uint32_t flags) {
  template_symbol_supplement* supplement = templ->value.template_info;
  // A member template's prototype is considered when the template is marked as owning its
  // definition; a template without template_member needs no such mark.
  bool owns_definition = !supplement->template_member || (supplement->flags & tsf_owns_definition);
  if (owns_definition && class_answers(supplement->prototype_symbol, wanted, args, flags))
    return supplement->prototype_symbol;
  // The prototype has been tried before this loop, and the first specialization that matches wins.
  for (symbol_entry* specialization = supplement->specializations; specialization;
       specialization = specialization->next) {
    symbol_entry* prototype = specialization->value.template_info->prototype_symbol;
    if (class_answers(prototype, wanted, args, flags)) return prototype;
  }
  return nullptr;
}

bool member_of_dependent_class(const symbol_entry* templ) {
  if (!(templ->flags_a & sfa_class_member)) return false;
  // The flag test above must come first: parent is read as a class type for class members.
  return static_cast<type_entry*>(templ->parent)->class_type.class_flags[1] & cf2_dependent;
}

bool instance_is_dependent(const symbol_entry* templ, const template_arg_entry* args) {
  const template_symbol_supplement* supplement = templ->value.template_info;
  if ((supplement->flags & tsf_dependent_name) || template_is_template_param(supplement) ||
      member_of_dependent_class(templ) || template_arg_list_is_dependent(args))
    return true;
  // Inside a template an erroneous argument may stand for one that depends on its parameters.
  return template_context_in_effect() && template_arg_list_involves_error(args);
}

/* Access and name linkage of the instance type, from what the template's declaration recorded. */
void set_instance_access_and_linkage(type_entry* type, const symbol_entry* templ) {
  const template_symbol_supplement* supplement = templ->value.template_info;
  if (templ->flags_a & sfa_class_member)
    set_member_access(type->header, uint8_t((supplement->class_flags & tscf_access_bits) >> 5));
  set_linkage_from_template(type, supplement);
}

/* An instance lies in the memory its template's prototype class was declared for. */
void take_prototype_memory_attribute(type_entry* type, const template_symbol_supplement* supplement) {
  // With no prototype class, or one that has no type yet, the new instance keeps the qualifiers it
  // was allocated with.
  symbol_entry* prototype = definition_supplement(supplement)->prototype_symbol;
  if (!prototype || !prototype->value.type) return;
  if (supplement->attribute_type) not_built_yet("substitute_template_args_in_type");
  type->class_type.supplement->class_qualifiers = prototype->value.type->class_type.supplement->class_qualifiers;
}

void finish_dependent_instance(type_entry* type) {
  // Only a placeholder layout: a dependent instance is never defined.
  type->size = 1;
  type->alignment = 1;
}

/* `owner` is the primary template, which holds the friendships granted to all its instances. */
void finish_nondependent_instance(symbol_entry* symbol, type_entry* type, const template_symbol_supplement* owner) {
  record_symbol_declaration(srk_template_declaration, symbol, symbol->position, 0, false);
  // Friendship is taken from the primary's supplement, so an instance made from a partial
  // specialization receives the same grants.
  befriend_new_instance(type, owner);
  add_to_types_list(type, -1);
}

}  // namespace

void set_linkage_from_template(type_entry* type, const template_symbol_supplement* supplement) {
  // The recorded linkage code moves up two bits to its place in the header: code 2, recorded as 8,
  // becomes 8 << 2 = 32, the same value as instance_external_linkage. An error template's
  // instances get that value whatever was recorded.
  uint8_t linkage = (supplement->flags & tsf_error_template)
                        ? instance_external_linkage
                        : uint8_t((supplement->class_flags & tscf_linkage_bits) << 2);
  type->header.flags_a = uint8_t((type->header.flags_a & ~header_linkage_bits) | linkage);
}

// Enters the instance in both the hash table and the list of `owner`, making the table on first
// use. The instance must already have its type, argument list and template set, since later table
// comparisons read them from it.
void record_class_template_instance(symbol_entry* templ, template_arg_entry* args, symbol_entry* instance,
                                    template_symbol_supplement* owner) {
  if (!owner->instance_table)
    owner->instance_table =
        make_hash_table(file_scope_region_number, instance_table_buckets, hash_instance_key, instance_has_key_args);
  instance_key key{templ, args};
  *hash_table_find_or_insert(owner->instance_table, &key, true) = instance;
  auto* node =
      static_cast<template_instance_node*>(alloc_in_region(file_scope_region_number, sizeof(template_instance_node)));
  node->instance = instance;
  // New nodes go to the front, so the list runs from the newest instance to the oldest.
  node->next = owner->instances;
  owner->instances = node;
}

// Makes an instance without looking for an existing one, so the caller must have searched first.
// `templ` may be a partial specialization here. The new type keeps `args` itself, not a copy, so
// the caller must not free the list afterwards.
symbol_entry* make_class_template_instance(symbol_entry* templ, template_arg_entry* args) {
  if (templ->kind != sk_class_template) diag_internal_error("make_class_template_instance: not a class template");
  bool switched = switch_to_symbol_trans_unit(templ);
  template_symbol_supplement* supplement = templ->value.template_info;
  symbol_entry* symbol = make_template_class_symbol(templ);
  type_entry* type = alloc_type(supplement->class_kind);
  type->class_type.class_flags[1] |= cf2_template_instance;
  symbol->value.type = type;
  type->header.symbol = symbol;
  type->header.name = symbol->identifier->spelling;
  type->header.position = symbol->position;
  set_entry_membership_from_symbol(&type->header, symbol);
  bool dependent = instance_is_dependent(templ, args);
  if (dependent) type->class_type.class_flags[1] |= cf2_dependent;
  // Must precede the recording below, because the table matches an entry by the list stored in its
  // type.
  type->class_type.supplement->template_args = args;
  template_symbol_supplement* owner =
      supplement->primary_template ? supplement->primary_template->value.template_info : supplement;
  record_class_template_instance(templ, args, symbol, owner);
  set_instance_access_and_linkage(type, templ);
  take_prototype_memory_attribute(type, supplement);
  if (dependent)
    finish_dependent_instance(type);
  else
    finish_nondependent_instance(symbol, type, owner);
  if (switched) restore_previous_trans_unit();
  return symbol;
}

// Takes over `*args` and leaves it null on the paths that end here: a match frees the list, a miss
// hands it to the new instance. Callers that need the arguments afterwards must read them from the
// returned instance.
symbol_entry* find_or_make_class_template_instance(symbol_entry* templ, template_arg_entry** args,
                                                   bool look_at_prototype, symbol_entry* wanted) {
  if (templ->kind != sk_class_template)
    diag_internal_error("find_or_make_class_template_instance: not a class template");
  // The canonical symbol replaces the parameter before the supplement is read, so the flags,
  // specializations and table used below belong to the template it stands for.
  if (template_is_template_param(templ->value.template_info)) {
    templ = templ->value.template_info->canonical_symbol;
    if (!templ) diag_internal_error("find_or_make_class_template_instance: template template parameter bound to nothing");
  }
  template_symbol_supplement* supplement = templ->value.template_info;
  if (supplement->primary_template)
    diag_internal_error("find_or_make_class_template_instance: partial specialization");
  // An alias template's instance is a typedef made by rescanning the alias declaration.
  uint32_t flags = arg_list_compare_flags(templ);
  // Runs before any comparison or hashing, so every search below and the stored list use the
  // normalized types.
  normalize_template_arg_types(*args);
  if (supplement->class_flags & tscf_alias_template) return find_or_make_alias_template_instance(templ, args);
  symbol_entry* found = nullptr;
  // `wanted` restricts this search alone; when it finds nothing, the table is still consulted.
  if (look_at_prototype || wanted) found = prototype_or_specialization_for(templ, *args, wanted, flags);
  if (!found && supplement->instance_table) {
    instance_key key{templ, *args};
    // Passing false makes this a pure lookup: a miss gives a null slot and adds no entry.
    void** slot = hash_table_find_or_insert(supplement->instance_table, &key, false);
    if (slot) found = static_cast<symbol_entry*>(*slot);
  }
  if (found) {
    free_template_arg_list(*args);
  } else {
    found = make_class_template_instance(templ, *args);
  }
  *args = nullptr;
  return found;
}

// Instances made from an earlier declaration took their kind from that declaration, which may have
// used another class key than the definition. The template must already have a prototype with a
// type.
void update_instances_after_class_template_definition(symbol_entry* templ) {
  template_symbol_supplement* supplement = templ->value.template_info;
  type_entry* prototype = supplement->prototype_symbol->value.type;
  for (template_instance_node* node = supplement->instances; node; node = node->next) {
    type_entry* type = node->instance->value.type;
    if (type == prototype || type->kind == prototype->kind) continue;
    // A union on either side leaves the instance unchanged; otherwise it takes the kind of the
    // definition.
    if (type->kind != tk_union && prototype->kind != tk_union) type->kind = prototype->kind;
  }
}
