/* The child table of the IL walker: for each entry kind, its fields in walk order with the
   part each plays. Fields that a record does not have yet are not visited; a record whose
   walked fields are still kept only by role stops the walk when one of them is set. */
#include "compiler_core/parser/tqf/il_walk/il_child_table.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <cstring>

namespace {

// Being noreturn, it lets the default branches below end without a break.
[[noreturn]] void bad(const char* what) { assertion_failed("walk_entry_and_subtree:", what); }

// Gives the address of the field itself, not its value, so a visitor can read the pointer or
// replace it in place. Pass the record's own member: with a local copy, whatever a visitor writes
// would be lost. Const on the pointed-to type is dropped so that all fields share one slot type.
template <class Field>
void** slot(Field*& field) {
  return reinterpret_cast<void**>(const_cast<std::remove_const_t<Field>**>(&field));
}
const char** text_slot(const char*& field) { return &field; }

// The link functions for chains that run neither through a `next` member nor through the first
// word. Each takes an element and returns the address of its link, so a list can be relinked as
// well as followed.
void** next_sibling_of(void* element) { return slot(static_cast<source_file_entry*>(element)->next_sibling); }
void** destruction_link_of(void* element) { return slot(static_cast<dynamic_init*>(element)->destruction_link); }
void** lifetime_sibling_of(void* element) { return slot(static_cast<object_lifetime*>(element)->next_sibling); }

/* Records whose walked fields are still kept by role: walking one with such a field set would
   lose part of the IL, so it stops until the record's owner names the field. */
void require_unset(const void* word, const char* what) {
  // Null passes, so records that do not use the field are walked normally.
  if (word) not_built_yet(what);
}
// The array size is deduced, so the test covers all words even if their number changes. Each
// element is a plain pointer and selects the overload above.
template <size_t count>
void require_unset(void* const (&words)[count], const char* what) {
  for (void* word : words) require_unset(word, what);
}

// Turns the fields of one entry into a series of visitor calls. It never descends by itself:
// whether a field is followed is up to the visitor. The table's own say lies in the call it picks,
// `owned` for a part that belongs to the entry, `ref` for an entry held elsewhere and `list` for a
// chain, and in the entry kind and role it passes along.
class table_walk {
public:
  explicit table_walk(il_field_visitor& visitor) : v(visitor) {}

  void entry(void* entry, uint8_t kind);

private:
  il_field_visitor& v;

  // The kind must be that of the entry the field points to, since the entry is later cast by it
  // without a check. This holds for `ref` and `list` as well.
  template <class Field>
  void owned(Field*& field, uint8_t kind, il_field_role role = ifr_plain) {
    v.owned(slot(field), kind, role);
  }
  template <class Field>
  void ref(Field*& field, uint8_t kind, il_field_role role = ifr_plain) {
    v.reference(slot(field), kind, role);
  }
  // The head's slot goes out with a function that finds the link in each element. Both must fit
  // the record: a wrong link function would take some other word for the next element.
  template <class Field>
  void list(Field*& head, uint8_t kind, il_next_link next, il_field_role role = ifr_plain) {
    v.list(slot(head), kind, next, role);
  }
  // Passes a length of 0. A string constant has a counted length, so it calls the visitor
  // directly.
  void text(const char*& field, uint8_t text_kind) { v.text(text_slot(field), text_kind, 0); }

  void header(source_corresp& header);
  // For named records that are chained by `next`. The link goes out through own_next_link, apart
  // from the owned parts, because the following entry is a sibling and no part of this one.
  template <class Record>
  void header_entry(Record* record, uint8_t kind) {
    header(record->header);
    v.own_next_link(slot(record->next), kind);
  }

  void constant(constant_entry* constant);
  void address_constant(constant_entry* constant);
  void template_param_constant(constant_entry* constant);
  void type(type_entry* type);
  void variable(variable_entry* variable);
  void routine(routine_entry* routine);
  void expression(expr_node* node);
  void lowered_eh_construct(expr_node* node);
  void statement(statement_entry* statement);
  void scope(il_scope* scope);
  void scope_association(il_scope* scope);
  void dynamic_initialization(dynamic_init* init);
  void class_supplement_fields(class_supplement* supplement);
  void base_class_fields(base_class_entry* base);
  void routine_variable_pairs(void* pairs) { require_unset(pairs, "walk_entry_and_subtree: routine/variable pairs"); }
};

// The fields shared by all named entries. The context fields and the qualifier carry roles of
// their own, so a visitor can tell them from the parts that make up the entry itself.
void table_walk::header(source_corresp& header) {
  text(header.name, iek_text_identifier);
  text(header.second_name, iek_text_identifier);
  ref(header.parent_scope, iek_scope, ifr_header_context);
  ref(header.enclosing_routine, iek_routine, ifr_header_context);
  owned(header.decl_ranges, iek_decl_source_ranges, ifr_header_context);
  owned(header.qualifier, iek_name_qualifier, ifr_header_qualifier);
  list(header.attributes, iek_attribute, il_next_of<attribute_entry>, ifr_header_context);
}

void table_walk::constant(constant_entry* constant) {
  // The calls are spelled out here and header_entry is not used, because a constant's header is
  // visited last, after the parts that depend on its kind.
  v.own_next_link(slot(constant->next), iek_constant);
  owned(constant->type, iek_type);
  owned(constant->expr, iek_expr_node);
  switch (constant->kind) {
    case ck_error:
    case ck_float:
    case ck_imaginary:
    case ck_encoded_aggregate: break;
    case ck_integer: owned(constant->integer.companion_type, iek_type); break;
    // The length goes along because a string constant may contain zero bytes, so its end cannot be
    // found by looking for one.
    case ck_string: v.text(&constant->string.bytes, iek_text_string, constant->string.length); break;
    case ck_complex: owned(constant->complex, iek_complex_constant_value); break;
    case ck_address: address_constant(constant); break;
    case ck_ptr_to_member: {
      auto& member = constant->ptr_to_member;
      ref(member.base_record, iek_base_class);
      owned(member.qualifier, iek_name_qualifier);
      // The member word can point to two kinds of entry and the flag says which. Testing it
      // wrongly would have a routine read as a field.
      ref(member.member, member.flags & pmf_routine_member ? iek_routine : iek_field);
      break;
    }
    case ck_address_difference:
      owned(constant->difference.minuend, iek_constant);
      owned(constant->difference.subtrahend, iek_constant);
      break;
    case ck_dynamic_init: owned(constant->init, iek_dynamic_init); break;
    case ck_aggregate:
      list(constant->aggregate.first, iek_constant, il_next_of<constant_entry>);
      // `last` points at an element that the list has already reached. For { 1, 2, 3 } the list
      // offers three constants and `last` refers to the third, so it must not count as owned.
      ref(constant->aggregate.last, iek_constant);
      break;
    case ck_init_repeat: owned(constant->repeat.element, iek_constant); break;
    case ck_template_param: template_param_constant(constant); break;
    case ck_designator: ref(constant->designator.field, iek_field); break;
    default: bad("bad constant kind");
  }
  header(constant->header);
}

void table_walk::address_constant(constant_entry* constant) {
  // Bound as a reference, so that the slot passed on is the one inside the constant.
  void*& entity = constant->address.entity;
  switch (constant->address.address_kind) {
    // Routines, variables and labels are entries in their own right, so an address only refers to
    // them. A constant whose address is taken belongs to the address constant, and so does the
    // type of a typeid; the type of a uuidof is only referred to.
    case ak_routine: ref(entity, iek_routine); break;
    case ak_variable: ref(entity, iek_variable); break;
    case ak_constant: owned(entity, iek_constant); break;
    case ak_uuidof: ref(entity, iek_type); break;
    case ak_typeid: owned(entity, iek_type); break;
    case ak_function_name: break;
    case ak_label: ref(entity, iek_label); break;
    default: bad("bad address const kind");
  }
}

void table_walk::template_param_constant(constant_entry* constant) {
  auto& param = constant->template_param;
  switch (param.kind) {
    case tpc_parameter:
    case tpc_named_value: break;
    case tpc_expression: owned(param.w1, iek_expr_node); break;
    case tpc_named_operator: owned(param.w1, iek_type); break;
    case tpc_conversion:
    case tpc_address: owned(param.w1, iek_constant); break;
    case tpc_template_id:
      owned(param.w1, iek_constant);
      // The word is untyped, so the cast of the reference gives it its element type while keeping
      // the slot inside the constant.
      list(reinterpret_cast<template_arg_entry*&>(param.w2), iek_template_arg, il_next_of<template_arg_entry>);
      break;
    default:
      // The kinds not listed above, such as tpc_sizeof, share one layout: a type in `w1` and an
      // expression in `w2`. The range test comes first, so that an unknown kind is not read as
      // that layout.
      if (param.kind > last_template_param_constant_kind) bad("bad template param constant kind");
      owned(param.w1, iek_type);
      owned(param.w2, iek_expr_node);
  }
}

void table_walk::type(type_entry* type) {
  header_entry(type, iek_type);
  // This list leads to types formed from this one. Its role lets a visitor treat it apart from the
  // parts that define the type.
  list(type->derived_types, iek_derived_type_list, il_next_of<derived_type_entry>, ifr_derived_types);
  switch (type->kind) {
    case tk_error:
    case tk_void:
    case tk_float:
    case tk_imaginary:
    case tk_complex:
    case tk_nullptr: break;
    case tk_integer:
      // The enum flag decides how the record is read. Without it `int_entity` is a type; with it
      // the constants hang from the second word of the supplement, and an enum that has no
      // supplement yet offers nothing more.
      if (!(type->integer.int_flags & if_enum)) {
        owned(reinterpret_cast<type_entry*&>(type->integer.int_entity), iek_type);
      } else if (type->integer.supplement) {
        list(reinterpret_cast<constant_entry*&>(type->integer.supplement->words[1]), iek_constant,
             il_next_of<constant_entry>);
      }
      break;
    case tk_pointer: owned(type->pointer.pointed_to_type, iek_type); break;
    case tk_routine:
      owned(type->routine.return_type, iek_type);
      owned(type->routine.supplement, iek_routine_type_supplement);
      break;
    case tk_array: {
      auto& array = type->array;
      // At most one bound field is visited. If both sorts of flags are set,
      // af_dependent_constant_bound wins and `bound_constant` is taken; if neither is set, no
      // bound is offered at all.
      bool expression_bound = array.array_flags & (af_variable_length | af_dependent_expression_bound);
      if (expression_bound && !(array.array_flags & af_dependent_constant_bound)) {
        owned(array.bound_expression, iek_expr_node);
      } else if (array.array_flags & af_dependent_constant_bound) {
        owned(array.bound_constant, iek_constant);
      }
      owned(array.copied_from_array, iek_type);
      owned(array.vla_scope, iek_scope);
      owned(array.element_type, iek_type);
      break;
    }
    case tk_class:
    case tk_struct:
    case tk_union:
      list(type->class_type.fields, iek_field, il_next_of<field_entry>, ifr_class_fields);
      owned(type->class_type.supplement, iek_class_supplement);
      break;
    case tk_typeref:
      owned(type->typeref.referenced_type, iek_type);
      owned(type->typeref.supplement, iek_typedef_supplement);
      break;
    case tk_ptr_to_member:
      // The class is only named by the pointer-to-member type, while the member type belongs to
      // it.
      ref(type->ptr_to_member.member_class_type, iek_type);
      owned(type->ptr_to_member.member_type, iek_type);
      break;
    case tk_template_param: owned(type->template_param.supplement, iek_template_param_type_supplement); break;
    case tk_unknown: bad("unknown type in IL walk");
    default: bad("bad type kind");
  }
}

void table_walk::variable(variable_entry* variable) {
  header_entry(variable, iek_variable);
  owned(variable->type, iek_type);
  ref(variable->param, iek_param_type, ifr_parameter_record);
  // `init_kind` tells what the untyped `initializer` holds: 1 is a constant, 2 a dynamic
  // initialization, and 0, 3 and 4 leave nothing to walk. Local static initializations use the
  // same numbers.
  switch (variable->init_kind) {
    case 0:
    case 3:
    case 4: break;
    case 1: owned(variable->initializer, iek_constant); break;
    case 2: owned(variable->initializer, iek_dynamic_init); break;
    default: bad("bad init kind");
  }
  list(variable->entries, iek_entry_list_element, il_next_of<entry_list_element>);
  ref(variable->templ, iek_template);
  text(variable->text, iek_text_other);
  // These two are offered only when set. Most other fields go out as they are, so a visitor must
  // be ready for a slot that holds null.
  if (variable->routine) ref(variable->routine, iek_routine);
  if (variable->flagged_text) text(variable->flagged_text, iek_text_other);
  // Two variable fields with different standing: this one belongs to the entry, while `variable_b`
  // further down is only a reference.
  owned(variable->variable_a, iek_variable);
  text(variable->name_text, iek_text_identifier);
  ref(variable->variable_b, iek_variable);
  routine_variable_pairs(variable->routine_variable_pairs);
}

/* The related routines by role: three related ones, the origin routine, and one more. */
void table_walk::routine(routine_entry* routine) {
  header_entry(routine, iek_routine);
  owned(routine->type, iek_type);
  list(routine->template_args, iek_template_arg, il_next_of<template_arg_entry>);
  ref(routine->templ, iek_template);
  // The related routines are all references. The second has a role of its own, so a visitor can
  // pick it out from the rest.
  ref(routine->related[0], iek_routine);
  ref(routine->related[1], iek_routine, ifr_second_related_routine);
  ref(routine->related[2], iek_routine);
  list(routine->types, iek_type_list_element, il_next_of<type_list_element>, ifr_routine_type_list);
  ref(routine->related[3], iek_routine);
  ref(routine->related[4], iek_routine);
  text(routine->text_a, iek_text_other);
  // The only routine field here that is owned and not just referred to.
  owned(routine->routine_a, iek_routine);
  text(routine->text_b, iek_text_other);
  routine_variable_pairs(routine->routine_variable_pairs);
}

// One untyped word serves most construct kinds, and the kind alone says whether it points to a
// handler, a dynamic initialization, a routine or a try record. It is a reference in each of these
// cases, since the construct only points at something made for another part of the tree.
void table_walk::lowered_eh_construct(expr_node* node) {
  auto& eh = node->lowered_eh;
  switch (eh.construct_kind) {
    case lek_handler_exception:
    case lek_never_made: ref(eh.word, iek_handler); break;
    case lek_cleanup_state:
    case lek_cleanup_state_restored:
    case lek_cleanup_tracked: ref(eh.word, iek_dynamic_init); break;
    // The region start's counter word holds no IL entry.
    case lek_region_start: break;
    case lek_region_end: ref(eh.word, iek_routine); break;
    // Made inside the try block too (before a jump out of it): the try record is its statement's,
    // reached there, as a goto's label is.
    case lek_try_region_exit: ref(eh.word, iek_try_block, ifr_labelled_statement); break;
    // The only kind that owns parts; traverse_expr_children follows the same two operands.
    case lek_expression_with_cleanup:
      owned(eh.operands[0], iek_expr_node);
      owned(eh.operands[1], iek_expr_node);
      break;
    case lek_exception_value:
    case lek_handler_entered:
    case lek_rethrow_landing_calls: break;
    default: bad("bad lowered eh construct kind");
  }
}

void table_walk::expression(expr_node* node) {
  // The type is common to all node kinds and comes first, so the cases below add only what is
  // particular to each.
  owned(node->type, iek_type);
  switch (node->kind) {
    case enk_error:
    case enk_leaf:
    case enk_leaf_b:
    case enk_param_ref: break;
    case enk_operation: list(node->operation.operands, iek_expr_node, il_next_of<expr_node>); break;
    case enk_constant: owned(node->constant, iek_constant); break;
    case enk_variable: ref(node->variable, iek_variable); break;
    case enk_field: ref(node->field, iek_field); break;
    case enk_dynamic_init: owned(node->init, iek_dynamic_init); break;
    // New and delete, throw and condition nodes keep their parts in separate records. These are
    // entries with kinds of their own, and their fields are listed under iek_expr_supplement_1 to
    // 3 in `entry`.
    case enk_new_delete: owned(node->new_delete, iek_expr_supplement_1); break;
    case enk_entity_init:
      owned(node->entity_init.entity, iek_copied_expr_tree);
      owned(node->entity_init.init, iek_dynamic_init);
      break;
    case enk_throw: owned(node->throw_part, iek_expr_supplement_2); break;
    case enk_condition: owned(node->condition, iek_expr_supplement_3); break;
    case enk_object_lifetime:
      owned(node->lifetime.expression, iek_expr_node);
      // The node owns the expression it wraps, but the lifetime sits in the tree of lifetimes and
      // is only referred to.
      ref(node->lifetime.lifetime, iek_object_lifetime, ifr_lifetime);
      break;
    case enk_typeid:
      owned(node->typeid_part.type, iek_type);
      owned(node->typeid_part.operand, iek_expr_node);
      break;
    case enk_run_time_sizeof:
      // `form` tells whether the operand is a type or an expression; only the matching member is
      // offered.
      if (node->size_of.form) owned(node->size_of.type, iek_type);
      else owned(node->size_of.operand, iek_expr_node);
      break;
    case enk_unevaluated_sizeof:
      // Stops before `form` is read. An expression traversal passes over the same node without
      // visiting anything.
      if (node->size_of.second_form) not_built_yet("walk_entry_and_subtree: sizeof of a template");
      if (node->size_of.form) owned(node->size_of.type, iek_type);
      else owned(node->size_of.operand, iek_expr_node);
      break;
    case enk_statement: owned(node->statement, iek_statement); break;
    // Uses the same member as enk_dynamic_init but only as a reference, since the initialization
    // belongs to another node.
    case enk_copy_mapped_entity: ref(node->init, iek_dynamic_init); break;
    case enk_lowered_eh_construct: lowered_eh_construct(node); break;
    case enk_routine: ref(node->routine, iek_routine); break;
    case enk_entity: ref(node->entity, iek_variable); break;
    case enk_entity_construct: owned(node->entity_construct.entity, iek_type); break;
    case enk_builtin_query: list(node->builtin.operands, iek_expr_node, il_next_of<expr_node>); break;
    default: bad("bad expr node kind");
  }
}

void table_walk::statement(statement_entry* statement) {
  list(statement->attributes, iek_attribute, il_next_of<attribute_entry>);
  // Offered for every statement kind, so the cases leave it out: for a `while` the condition goes
  // out here and the switch adds only the body.
  owned(statement->expr, iek_expr_node);
  // References to the two words, so that the casts and slots below lead back into the statement
  // and not to copies.
  void*& a = statement->part_a;
  void*& b = statement->part_b;
  switch (statement->kind) {
    case stmk_expression:
    case stmk_computed_goto:
    case stmk_null: break;
    case stmk_if:
      owned(a, iek_statement);
      owned(b, iek_statement);
      break;
    case stmk_while:
    case stmk_do: owned(a, iek_statement); break;
    case stmk_goto:
      // A jump does not own its target. The label is a reference, and so is the lifetime that goes
      // with it.
      ref(a, iek_label);
      ref(b, iek_object_lifetime, ifr_lifetime);
      break;
    case stmk_label:
      ref(a, iek_label, ifr_labelled_statement);
      ref(b, iek_object_lifetime, ifr_lifetime);
      break;
    case stmk_return: owned(a, iek_dynamic_init); break;
    case stmk_block:
      // The block record goes out before the statements, so a visitor learns of the scope and
      // lifetime before it meets the code inside them.
      owned(b, iek_block);
      list(reinterpret_cast<statement_entry*&>(a), iek_statement, il_next_of<statement_entry>);
      break;
    case stmk_for:
      // The loop record with the init statement, step and scope is offered before the body. This
      // differs from traverse_statement, which visits the step after the body.
      owned(b, iek_for_loop);
      owned(a, iek_statement);
      break;
    case stmk_case:
      // This points back up to the enclosing switch. As an owned field it would lead the walk
      // round in a circle.
      ref(b, iek_statement, ifr_switch_statement);
      owned(a, iek_switch_case);
      break;
    case stmk_switch:
      owned(a, iek_statement);
      owned(b, iek_switch_record);
      break;
    // Only a reference, unlike the initialization of a return statement, which is owned: scopes
    // keep lists of dynamic initializations, and of the VLA dimensions used below.
    case stmk_lowered_init: ref(a, iek_dynamic_init, ifr_statement_reference); break;
    case stmk_asm: owned(a, iek_asm_entry); break;
    case stmk_try: owned(a, iek_try_block); break;
    case stmk_declaration:
      list(reinterpret_cast<entry_list_element*&>(a), iek_entry_list_element, il_next_of<entry_list_element>);
      break;
    case stmk_vla_dimension: ref(a, iek_vla_dimension, ifr_statement_reference); break;
    case stmk_type_or_variable_declaration:
      // One word for two kinds of entry: nonzero flags mean a type, zero means a variable.
      ref(a, statement->flags ? iek_type : iek_variable, ifr_statement_reference);
      break;
    default: bad("bad statement kind");
  }
}

// `assoc` is untyped and its kind follows from the scope kind: a class scope has its type, a block
// its handler, a condition its statement. A function body offers other fields here, and its
// `assoc`, a routine, goes out at the end of `scope`.
void table_walk::scope_association(il_scope* scope) {
  void*& assoc = scope->assoc;
  switch (scope->kind) {
    case sk_file:
    case sk_template_declaration: break;
    case sk_prototype:
    case sk_class:
    case sk_enumeration: ref(assoc, iek_type); break;
    case sk_block: ref(assoc, iek_handler); break;
    case sk_namespace: ref(assoc, iek_namespace); break;
    case sk_condition: ref(assoc, iek_statement); break;
    case sk_function_body:
      list(scope->parameters, iek_variable, il_next_of<variable_entry>);
      list(reinterpret_cast<ctor_init*&>(scope->ctor_inits), iek_constructor_init, il_next_of<ctor_init>);
      owned(scope->function_lifetime, iek_object_lifetime);
      owned(scope->variable, iek_variable);
      break;
    default: bad("bad scope kind");
  }
}

void table_walk::scope(il_scope* scope) {
  ref(scope->parent, iek_scope);
  scope_association(scope);
  owned(scope->lifetime, iek_object_lifetime);
  list(scope->constants, iek_constant, il_next_of<constant_entry>);
  // For a recorded scope the two heads are passed as single links, without a link function, so
  // their elements are not offered as lists from here.
  if (scope->recorded) {
    v.link(slot(scope->types), iek_type);
    v.link(slot(scope->variables), iek_variable);
  } else {
    list(scope->types, iek_type, il_next_of<type_entry>, ifr_scope_types);
    list(scope->variables, iek_variable, il_next_of<variable_entry>, ifr_scope_variables);
  }
  list(scope->routines, iek_routine, il_next_of<routine_entry>, ifr_scope_routines);
  list(scope->auto_variables, iek_variable, il_next_of<variable_entry>);
  list(scope->labels, iek_label, il_next_of<label_entry>);
  // These records keep their link in the first word, whatever the member is called. When adding a
  // list, check which of the two link functions fits its record.
  list(scope->nested_scopes, iek_scope, il_first_word);
  list(scope->namespaces, iek_namespace, il_next_of<namespace_entry>);
  list(scope->using_decls, iek_using_declaration, il_first_word);
  list(scope->asm_entries, iek_asm_entry, il_next_of<asm_entry>);
  list(scope->dynamic_inits, iek_dynamic_init, il_first_word);
  list(scope->local_static_inits, iek_local_static_init, il_first_word);
  list(scope->vla_dimensions, iek_vla_dimension, il_first_word);
  list(scope->type_expr_assocs, iek_type_expr_assoc, il_first_word);
  list(scope->local_scope_refs, iek_local_scope_ref, il_first_word);
  list(scope->pragmas, iek_pragma, il_first_word);
  require_unset(scope->templates, "walk_entry_and_subtree: template lists");
  // A body scope owns its top statement, and this is where the code of a routine is reached. For
  // other scopes the statement is already part of the enclosing tree, so owning it here too would
  // offer it twice.
  if (scope->kind == sk_function_body) {
    ref(scope->assoc, iek_routine);
    owned(scope->statement, iek_statement);
  } else {
    ref(scope->statement, iek_statement, ifr_statement_reference);
  }
}

void table_walk::dynamic_initialization(dynamic_init* init) {
  // These five fields say where the initialization stands: what it initializes, in which routine,
  // lifetimes and statement. They all point outward and are therefore references; the parts it
  // owns depend on the kind.
  ref(init->variable, iek_variable);
  ref(init->routine, iek_routine);
  ref(init->destructions_lifetime, iek_object_lifetime, ifr_lifetime);
  ref(init->lifetime, iek_object_lifetime, ifr_lifetime);
  ref(init->statement, iek_statement, ifr_statement_reference);
  switch (init->kind) {
    case dik_none:
    case dik_zero:
    case dik_bitwise_copy: break;
    case dik_constant:
    case dik_nonconstant_aggregate: owned(init->constant, iek_constant); break;
    case dik_expression:
    case dik_class_returning_call: owned(init->expression, iek_expr_node); break;
    case dik_constructor:
      // Offered only when set; the arguments go out either way.
      if (init->constructor.constructor) ref(init->constructor.constructor, iek_routine);
      list(init->constructor.arguments, iek_expr_node, il_next_of<expr_node>);
      break;
    default: bad("bad dynamic init kind");
  }
  ref(init->start_point_of, iek_object_lifetime);
  // This link chains the initializations whose objects one lifetime destroys. The chain is walked
  // as a list from the lifetime, through destruction_link_of, so here it is no more than a
  // reference.
  ref(init->destruction_link, iek_dynamic_init, ifr_dynamic_init_reference);
}

void table_walk::class_supplement_fields(class_supplement* supplement) {
  list(supplement->template_args, iek_template_arg, il_next_of<template_arg_entry>);
  // The base class list and the scope share a role that marks them as needed parts of the class,
  // so a visitor can tell them from the rest of the supplement.
  list(supplement->base_classes, iek_base_class, il_next_of<base_class_entry>, ifr_needed_class_part);
  owned(supplement->scope, iek_scope, ifr_needed_class_part);
  // Refers to a base class record and does not hold one of its own.
  ref(supplement->primary_base, iek_base_class);
  require_unset(supplement->related_types, "walk_entry_and_subtree: class supplement lists");
  require_unset(supplement->words_a, "walk_entry_and_subtree: class supplement lists");
}

/* The derivations of a base class record pass through records of the derived class's own list:
   they are only referred to. */
void table_walk::base_class_fields(base_class_entry* base) {
  // Both classes are references: the record connects two types and owns neither.
  ref(base->base_class_type, iek_type);
  ref(base->derived_class_type, iek_type);
  // Derivations and path steps have no entry kind, so they are followed right here and only the
  // base class records they point to are offered.
  for (derivation* way = base->derivations; way; way = way->next) {
    for (derivation_path_node* step = way->path; step; step = step->next)
      ref(step->base, iek_base_class, ifr_derivation_step);
  }
  // Override records are no entries either. Each gives two references, the function in the base
  // class and the one that overrides it.
  for (override_entry* entry = base->overrides; entry; entry = entry->next) {
    ref(entry->base_function, iek_routine);
    ref(entry->overrider, iek_routine);
  }
}

// Entries are not asked for their own kind, so `kind` has to be the true one: the casts below take
// it on trust, and a wrong value would have another record's fields read as pointers. The entry
// must not be null for a kind that has fields.
void table_walk::entry(void* entry, uint8_t kind) {
  switch (kind) {
    case iek_source_file: {
      auto file = static_cast<source_file_entry*>(entry);
      text(file->file_name, iek_text_other);
      text(file->full_name, iek_text_other);
      text(file->further_name, iek_text_other);
      // Included files are chained through `next_sibling`. The list reaches all children, the last
      // one too, so `last_child` is a reference.
      list(file->first_child, iek_source_file, next_sibling_of);
      ref(file->last_child, iek_source_file);
      v.own_next_link(slot(file->next_sibling), iek_source_file);
      break;
    }
    case iek_constant: constant(static_cast<constant_entry*>(entry)); break;
    case iek_param_type: {
      auto param = static_cast<param_type_entry*>(entry);
      owned(param->type, iek_type);
      owned(param->declared_type, iek_type);
      text(param->name, iek_text_identifier);
      // The role sets the default argument apart from the parts that make up the parameter's type.
      owned(param->default_arg, iek_expr_node, ifr_default_argument);
      list(param->entries, iek_entry_list_element, il_next_of<entry_list_element>);
      owned(param->decl_ranges, iek_decl_source_ranges);
      list(param->attributes, iek_attribute, il_next_of<attribute_entry>);
      break;
    }
    case iek_routine_type_supplement: {
      auto supplement = static_cast<routine_supplement*>(entry);
      list(supplement->param_types, iek_param_type, il_next_of<param_type_entry>);
      ref(supplement->member_class_type, iek_type);
      owned(supplement->prototype_scope, iek_scope);
      if (supplement->exception_spec) owned(supplement->exception_spec, iek_exception_specification);
      // Points from a type back to a routine, so it has its own role and is not owned.
      ref(supplement->body_routine, iek_routine, ifr_routine_of_routine_type);
      break;
    }
    case iek_derived_type_list: owned(static_cast<derived_type_entry*>(entry)->derived_type, iek_type); break;
    case iek_type: type(static_cast<type_entry*>(entry)); break;
    case iek_variable: variable(static_cast<variable_entry*>(entry)); break;
    case iek_field: {
      auto field = static_cast<field_entry*>(entry);
      header_entry(field, iek_field);
      owned(field->type, iek_type);
      owned(field->constant, iek_constant);
      break;
    }
    case iek_exception_specification:
      list(static_cast<exception_spec_entry*>(entry)->types, iek_exception_specification_type, il_first_word);
      break;
    case iek_exception_specification_type:
      owned(static_cast<exception_spec_type_entry*>(entry)->type, iek_type);
      break;
    case iek_routine: routine(static_cast<routine_entry*>(entry)); break;
    case iek_label: {
      auto label = static_cast<label_entry*>(entry);
      header_entry(label, iek_label);
      // The labelled statement is reached through the statement tree; the label only points into
      // it.
      ref(label->statement, iek_statement, ifr_labelled_statement);
      break;
    }
    case iek_expr_node: expression(static_cast<expr_node*>(entry)); break;
    case iek_for_loop: {
      auto loop = static_cast<for_loop_record*>(entry);
      owned(loop->init_statement, iek_statement);
      owned(loop->step, iek_expr_node);
      owned(loop->scope, iek_scope);
      break;
    }
    case iek_switch_case: {
      auto entry_case = static_cast<case_entry*>(entry);
      ref(entry_case->statement, iek_statement, ifr_statement_reference);
      owned(entry_case->value, iek_constant);
      owned(entry_case->upper_value, iek_constant);
      // The chain of cases is walked as a list from the switch record. This link is a plain
      // reference, so visiting one case does not lead into all the later ones.
      ref(entry_case->next, iek_switch_case);
      break;
    }
    case iek_switch_record: {
      auto record = static_cast<switch_record*>(entry);
      list(record->cases, iek_switch_case, il_next_of<case_entry>);
      // One of the cases, singled out and not owned a second time.
      ref(record->default_case, iek_switch_case);
      v.link(slot(record->further_case), iek_switch_case);
      break;
    }
    case iek_handler: {
      auto handler = static_cast<handler_entry*>(entry);
      owned(handler->statement, iek_statement);
      owned(handler->init, iek_dynamic_init);
      break;
    }
    case iek_try_block: {
      auto record = static_cast<try_record*>(entry);
      owned(record->statement, iek_statement);
      // Handlers are linked through their first word. The expression traversal follows the same
      // chain as `next`.
      list(record->handlers, iek_handler, il_first_word);
      ref(record->lifetime, iek_object_lifetime, ifr_lifetime);
      break;
    }
    case iek_block: {
      auto block = static_cast<block_record*>(entry);
      // Both are references: scopes hang from their parent's list of nested scopes and lifetimes
      // from their parent lifetime.
      ref(block->scope, iek_scope);
      ref(block->lifetime, iek_object_lifetime);
      break;
    }
    case iek_statement: statement(static_cast<statement_entry*>(entry)); break;
    case iek_object_lifetime: {
      auto lifetime = static_cast<object_lifetime*>(entry);
      // A zero `entity_kind` means there is no entity. Otherwise it is the entry kind of the
      // entity and is passed on as it stands.
      if (lifetime->entity_kind) ref(lifetime->entity, lifetime->entity_kind);
      list(lifetime->destructions, iek_dynamic_init, destruction_link_of);
      ref(lifetime->parent, iek_object_lifetime, ifr_lifetime);
      ref(lifetime->start_point, iek_dynamic_init, ifr_lifetime);
      // Lifetimes form a tree. It is walked downward by this list, so the parent above is only a
      // reference.
      list(lifetime->first_child, iek_object_lifetime, lifetime_sibling_of);
      break;
    }
    case iek_scope: scope(static_cast<il_scope*>(entry)); break;
    // Valid kinds whose records offer nothing to a visitor. They are listed so that they do not
    // end in the error at the bottom.
    case iek_complex_constant_value:
    case iek_unwalked:
    case iek_asm_clobber:
    case iek_decl_source_ranges:
    case iek_source_range_record: break;
    case iek_namespace: {
      auto record = static_cast<namespace_entry*>(entry);
      header_entry(record, iek_namespace);
      owned(record->scope, iek_scope, ifr_namespace_scope);
      break;
    }
    case iek_dynamic_init: dynamic_initialization(static_cast<dynamic_init*>(entry)); break;
    case iek_local_static_init: {
      auto init = static_cast<local_static_init_entry*>(entry);
      // The initialization only points at its variable, which is declared elsewhere.
      ref(init->variable, iek_variable, ifr_statement_reference);
      // The same numbers as for a variable's initializer. A break in here leaves only the inner
      // switch, so the lifetime after it is visited in each valid case.
      switch (init->init_kind) {
        case 1: owned(init->initializer, iek_constant); break;
        case 2: owned(init->initializer, iek_dynamic_init); break;
        case 0:
        case 3:
        case 4: break;
        default: bad("bad init kind");
      }
      ref(init->lifetime, iek_object_lifetime, ifr_lifetime);
      break;
    }
    case iek_vla_dimension: {
      auto dimension = static_cast<vla_dimension_entry*>(entry);
      owned(dimension->array_type, iek_type);
      // Just one of the two is offered: the size expression if there is one, otherwise the
      // dimension record that this one redirects to.
      if (dimension->size) owned(dimension->size, iek_expr_node);
      else ref(dimension->redirect, iek_vla_dimension);
      break;
    }
    case iek_class_supplement: class_supplement_fields(static_cast<class_supplement*>(entry)); break;
    case iek_template_param_type_supplement:
      // Passes only while all words of the supplement are null; the first one set stops the walk.
      require_unset(static_cast<template_param_supplement*>(entry)->words, "walk_entry_and_subtree: template parameter types");
      break;
    case iek_constructor_init: {
      auto init = static_cast<ctor_init*>(entry);
      // The kind tells what the untyped target is: a base class record for 0 and 1, a field for 2.
      // A base class target is owned, while a field belongs to its class and is only referred to.
      switch (init->kind) {
        case 0:
        case 1: owned(init->target, iek_base_class); break;
        case 2: ref(init->target, iek_field); break;
        default: bad("bad constructor init kind");
      }
      owned(init->init, iek_dynamic_init);
      owned(init->expression, iek_expr_node);
      break;
    }
    case iek_asm_entry: {
      auto record = static_cast<asm_entry*>(entry);
      header_entry(record, iek_asm_entry);
      owned(record->text, iek_constant);
      list(record->operands, iek_asm_operand, il_next_of<asm_operand_entry>);
      list(record->clobbers, iek_asm_clobber, il_next_of<asm_clobber_entry>);
      break;
    }
    case iek_asm_operand: {
      auto operand = static_cast<asm_operand_entry*>(entry);
      text(operand->constraint, iek_text_other);
      owned(operand->expression, iek_expr_node);
      break;
    }
    case iek_template_arg: {
      auto arg = static_cast<template_arg_entry*>(entry);
      // `value[0]` is read according to the argument kind, and a pack start has no value to visit.
      switch (arg->kind) {
        case tak_type: owned(arg->value[0], iek_type); break;
        case tak_nontype:
          // A raw integer value is no entry.
          if (!(arg->flags & taf_raw_integer)) owned(arg->value[0], iek_constant);
          break;
        case tak_template: owned(arg->value[0], iek_template); break;
        case tak_pack_start: break;
        default: bad("bad template arg kind");
      }
      break;
    }
    case iek_expr_supplement_1: {
      auto record = static_cast<new_delete_record*>(entry);
      owned(record->type, iek_type);
      list(record->arguments, iek_expr_node, il_next_of<expr_node>);
      owned(record->inits[0], iek_dynamic_init);
      owned(record->inits[1], iek_dynamic_init);
      break;
    }
    case iek_expr_supplement_2: {
      auto record = static_cast<throw_record*>(entry);
      // The type and the destructor are entries declared elsewhere. Only the initialization and
      // the expression belong to the throw, and these are what the expression traversal visits
      // too.
      ref(record->type, iek_type);
      owned(record->init, iek_dynamic_init);
      owned(record->expression, iek_expr_node);
      ref(record->destructor, iek_routine);
      break;
    }
    case iek_expr_supplement_3: {
      auto record = static_cast<condition_record*>(entry);
      owned(record->init, iek_dynamic_init);
      owned(record->expression, iek_expr_node);
      break;
    }
    case iek_routine_local_entities: {
      auto record = static_cast<routine_local_entities*>(entry);
      ref(record->routine, iek_routine);
      list(record->types, iek_type, il_next_of<type_entry>);
      list(record->variables, iek_variable, il_next_of<variable_entry>);
      list(record->namespaces, iek_namespace, il_next_of<namespace_entry>);
      break;
    }
    case iek_pragma: {
      auto pragma = static_cast<pragma_entry*>(entry);
      // `data` is read as a list of constants for kinds 74 to 83 only, both ends included. For 73
      // or 84 it is left untouched.
      if (pragma->kind >= 74 && pragma->kind <= 83)
        list(pragma->data.constants, iek_constant, il_next_of<constant_entry>);
      text(pragma->text, iek_text_other);
      // `entry_kind` has a meaning only together with an entry, so it is read after this test.
      if (pragma->entry) ref(pragma->entry, pragma->entry_kind);
      break;
    }
    case iek_macro: {
      auto macro = static_cast<macro_entry*>(entry);
      header_entry(macro, iek_macro);
      text(macro->text, iek_text_other);
      break;
    }
    case iek_template: {
      // The template's entity and its other declarations belong to the scopes that declare
      // them; a template template argument reaches the template only to name it.
      auto templ = static_cast<template_entry*>(entry);
      // Only the header is offered, without own_next_link, so the template's chain of siblings is
      // not touched from here.
      header(templ->header);
      // The template kind decides how the untyped entity is read: class templates give a type,
      // function templates a routine, static data members a variable.
      switch (templ->template_kind) {
        case itk_class_template:
        case itk_member_class: ref(templ->entity, iek_type); break;
        case itk_function_template:
        case itk_member_function: ref(templ->entity, iek_routine); break;
        case itk_static_data_member: ref(templ->entity, iek_variable); break;
        case itk_none:
        case itk_template_template_param: break;
        default: bad("bad template kind");
      }
      ref(templ->first_declaration, iek_template);
      ref(templ->definition, iek_template);
      ref(templ->template_member, iek_template);
      break;
    }
    case iek_template_param_list: {
      auto record = static_cast<template_param_list_entry*>(entry);
      // The following list is offered as an owned part and not as a chain, so a visitor that
      // descends goes one level deeper for each list.
      owned(record->next, iek_template_param_list);
      list(record->first, iek_template_parameter, il_next_of<template_parameter_entry>);
      break;
    }
    case iek_template_parameter: {
      auto parameter = static_cast<template_parameter_entry*>(entry);
      header_entry(parameter, iek_template_parameter);
      // The first byte is the parameter kind, with 3 as the highest valid value. Only kind 0 gets
      // through: 1 to 3 stop at the next line and 4 or more here.
      if (parameter->bytes[0] > 3) bad("unexpected template parameter kind");
      if (parameter->bytes[0] != 0) not_built_yet("walk_entry_and_subtree: template parameter defaults");
      break;
    }
    case iek_source_line_run: ref(static_cast<source_line_run*>(entry)->file, iek_source_file); break;
    case iek_type_expr_assoc: {
      auto assoc = static_cast<type_expr_assoc*>(entry);
      owned(assoc->expression, iek_expr_node);
      // The record carries the entry kind of its `type` field, so the target need not be a type
      // entry. It must be set correctly, since the target is cast by it.
      owned(assoc->type, assoc->entry_kind);
      break;
    }
    case iek_local_scope_ref: {
      auto record = static_cast<local_scope_ref*>(entry);
      ref(record->scope, iek_scope);
      // Here too the kind comes from the record itself. Both fields are references, as the scope
      // and the entity have their own places in the IL.
      ref(record->entity, record->entry_kind);
      break;
    }
    case iek_entry_list_element: {
      auto element = static_cast<entry_list_element*>(entry);
      // `word` holds the kind of the listed entry and is cut down to the eight bits that a kind
      // has.
      owned(element->entry, uint8_t(element->word));
      break;
    }
    case iek_copied_expr_tree: {
      auto record = static_cast<copied_expr_tree_entry*>(entry);
      // Entering an element of this list ends in not_built_yet at the bottom of the switch, so
      // only an empty list can be walked right through.
      list(record->pointers[0], iek_copied_class_decl, il_first_word);
      owned(record->pointers[1], iek_type);
      owned(record->pointers[2], iek_routine);
      break;
    }
    case iek_attribute:
      owned(static_cast<attribute_entry*>(entry)->arguments, iek_attribute_arg);
      break;
    case iek_attribute_arg: {
      auto arg = static_cast<attribute_arg_entry*>(entry);
      // Arguments are chained by ownership and not as a list, so descending goes one level deeper
      // for each argument. The link is offered before the value.
      owned(arg->next, iek_attribute_arg);
      // The kind selects the value: text for 1 and 2, a constant for 3, a type for 4. Constants
      // and types are only referred to.
      switch (arg->kind) {
        case 0: break;
        case 1:
        case 2: text(arg->text, iek_text_identifier); break;
        case 3: ref(arg->constant, iek_constant); break;
        case 4: ref(arg->type, iek_type); break;
        default: bad("bad attribute argument kind");
      }
      break;
    }
    case iek_typedef_supplement: {
      auto supplement = static_cast<typeref_supplement*>(entry);
      // A __typeof__ operand kept in file-scope memory lives here.
      owned(supplement->words[0], iek_expr_node);
      // Tested one by one, because the first word is in use and the array form of the test would
      // reject it.
      require_unset(supplement->words[1], "walk_entry_and_subtree: typedef supplements");
      require_unset(supplement->words[2], "walk_entry_and_subtree: typedef supplements");
      require_unset(supplement->word, "walk_entry_and_subtree: typedef supplements");
      break;
    }
    // Two kinds share one record layout and differ in ownership alone: this one holds the type,
    // the next one refers to it. The type list of a routine is of the second sort.
    case iek_type_list_element_b: owned(static_cast<type_list_element*>(entry)->type, iek_type); break;
    case iek_type_list_element: ref(static_cast<type_list_element*>(entry)->type, iek_type); break;
    // The list node's entry field is not declared as a routine; casting the reference keeps the
    // slot inside the node.
    case iek_routine_list_element: ref(reinterpret_cast<routine_entry*&>(static_cast<il_list_node*>(entry)->entry), iek_routine); break;
    case iek_using_declaration: {
      // A using-declaration refers to the entity it names (the entity's IL entry and kind); a
      // using-directive keeps the nominated namespace's symbol, which is no IL entry.
      auto record = static_cast<using_declaration_entry*>(entry);
      // `words[1]` is no pointer to follow: it carries the entry kind of `words[0]` as a number.
      // For a directive neither word may be read this way, hence the flag test.
      if (!(record->flags & using_directive_flag))
        ref(record->words[0], uint8_t(reinterpret_cast<intptr_t>(record->words[1])));
      list(record->attributes, iek_attribute, il_next_of<attribute_entry>);
      break;
    }
    case iek_base_class: base_class_fields(static_cast<base_class_entry*>(entry)); break;
    // Known kinds on which the walk stops. Name qualifiers are among them, and headers and member
    // pointer constants own such records, so a visitor that enters a qualifier ends here.
    case iek_class_list_1:
    case iek_class_list_2:
    case iek_class_list_3:
    case iek_class_list_4:
    case iek_expr_supplement_4:
    case iek_name_qualifier:
    case iek_name_qualifier_element:
    case iek_macro_table_node:
    case iek_copied_class_decl: not_built_yet("walk_entry_and_subtree: C++ class lists and name records");
    default: bad("bad entry kind");
  }
}

}  // namespace

// Offers the fields of one entry and returns; nothing is kept between calls. To cover a whole
// subtree the visitor calls this again for the entries it is handed, with the kind it was given
// for each. It also has to remember what it has seen, since many references lead back to entries
// already visited.
void visit_il_entry_fields(void* entry, uint8_t kind, il_field_visitor& visitor) {
  table_walk(visitor).entry(entry, kind);
}
