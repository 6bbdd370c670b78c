/* Constructor and destructor bodies. The initializations of a constructor's bases and members
   run in their order before its written body; they are written through `this`, so a const
   member is initialized like any other. A dynamic class's table pointer is set to the class's
   own table once the bases are built (which set it to theirs) and before the members are, so
   that virtual calls made while members are built reach this class's functions; a destructor
   sets it back to its class's table before its body runs, and destroys the members and then
   the bases after the body (every return of the body jumps there). A class with virtual bases
   builds and destroys them only in its complete-object variants: its own routines are the
   base-object variants, which take a pointer into a VTT after `this` and set the table
   pointers from it, so that while the object is part of another the tables fit that object. */
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_bodies.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/part_statement_expressions.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/subobject_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <vector>

namespace {

variable_entry* this_parameter_of(il_scope* body_scope) {
  variable_entry* self = body_scope->parameters;
  if (!self) assertion_failed("lower_constructor_or_destructor_body:", "no this parameter");
  return self;
}

statement_entry* body_block_of(il_scope* body_scope) {
  statement_entry* body = body_scope->statement;
  if (!body || body->kind != stmk_block) assertion_failed("lower_constructor_or_destructor_body:", "body is not a block");
  return body;
}

void check_constructor_initializers(ctor_init* initializers) {
  for (ctor_init* initializer = initializers; initializer; initializer = initializer->next)
    if (initializer->init && initializer->kind != cik_virtual_base)
      check_initialization_uses_only_c(initializer->init);
}

/* One member's initialization, written through `this`; a base with virtual bases is built
   with its part of the VTT. */
void lower_ctor_init(ctor_init* initializer, variable_entry* self, variable_entry* vtt, insert_location* location) {
  if (!initializer->init) return;
  position_of position(initializer->range.start);
  construction_vtt_scope vtt_scope(initializer->kind == cik_member ? nullptr : vtt,
                                   f_skip_typerefs(type_pointed_to(self->type)));
  init_target target;
  init_target_through_variable(&target, self);
  modify_ctor_init_pos_descr(alloc_pos_descr(), &target, initializer);
  copy_source_descr source = {initializer, nullptr, false};
  initializer_temporaries temporaries = take_initializer_temporaries(initializer->init);
  insert_lowered_statements(temporaries.clears, location);
  lower_dynamic_init(initializer->init, &target, &source, nullptr, ldi_declaration, false, location, nullptr, nullptr);
  insert_lowered_statements(temporaries.after, location);
  free_pos_descr_path(target.path);
  note_subobject_built(initializer, location);
}

type_entry* class_of_structor(routine_entry* routine) {
  return f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
}

/* What a table pointer of the class's group is set to: with a VTT, its entry for the pointer
   (the first for the class's own), else the table in the class's group. */
expr_node* table_pointer_value(type_entry* class_type, const subobject_vtable& table, variable_entry* vtt) {
  int32_t index = !vtt ? 0 : table.path.empty() ? 1 : vtt_index_of_table(class_type, table);
  if (!index) return vtable_address_node(vtable_group(class_type), table);
  return make_cast_if_needed(rvalue_of(indirection_of_pointer_expr(vtt_entry_address(vtt, index))),
                             vtable_pointer_type());
}

/* `this->vptr = &table[address point]` for a dynamic class, and the same for each base
   subobject with a table of its own in the class's group (the class's own first: a virtual
   base is found through it). */
/* The compiler's own store of a subobject's table pointer. */
void store_table_pointer(expr_node* object, type_entry* class_type, const subobject_vtable& table, variable_entry* vtt,
                         insert_location* location) {
  expr_node* store =
      build_assignment_node(make_vptr_field_lvalue(object), eok_assign, table_pointer_value(class_type, table, vtt));
  store->operation.flags_a |= eofa_compiler_generated;
  insert_expr_statement(store, location);
}

void set_vptr(variable_entry* self, type_entry* class_type, variable_entry* vtt, insert_location* location) {
  if (!is_dynamic_class(class_type)) return;
  for (const subobject_vtable& table : vtable_group(class_type).tables) {
    expr_node* object = indirection_of_pointer_expr(make_variable_node(self));
    for (base_class_entry* base : table.path) object = make_base_class_lvalue(object, base);
    store_table_pointer(object, class_type, table, vtt, location);
  }
}

/* The VTT parameter a base-object variant of a class with virtual bases takes after `this`:
   the routine type has it (set_ctor_dtor_variant_kind), the body gets its variable. */
variable_entry* add_vtt_parameter(il_scope* body_scope, routine_entry* routine) {
  if (!class_has_virtual_bases(class_of_structor(routine))) return nullptr;
  variable_entry* self = this_parameter_of(body_scope);
  if (is_vtt_parameter(self->next)) return self->next;
  variable_entry* vtt = make_lowered_parameter(vtt_parameter_type());
  vtt->header.name = "vtt";
  vtt->routine = routine;
  vtt->header.parent_scope = body_scope;
  vtt->next = self->next;
  self->next = vtt;
  return vtt;
}

/* The parameters of the routine after the hidden ones. */
variable_entry* declared_parameter_variables(il_scope* body_scope) {
  variable_entry* parameter = this_parameter_of(body_scope)->next;
  if (is_vtt_parameter(parameter)) parameter = parameter->next;
  return parameter;
}

struct parameter_map {
  variable_entry* from;
  variable_entry* to;
};

/* A copied initialization refers to the variant's parameters in place of the routine's. */
void use_variant_parameters(expr_node* node, traversal_block* block) {
  if (node->kind != enk_variable) return;
  auto map = reinterpret_cast<parameter_map*>(block->caller_word);
  variable_entry* to = map->to;
  for (variable_entry* from = map->from; from && to; from = from->next, to = to->next)
    if (node->variable == from) {
      node->variable = to;
      return;
    }
}

void lower_constructor_body(il_scope* body_scope, routine_entry* constructor) {
  set_ctor_dtor_variant_kind(constructor);
  variable_entry* vtt = add_vtt_parameter(body_scope, constructor);
  // The complete-object variant takes the virtual bases' initializations as the parse made them.
  if (vtt) get_ctor_dtor_variant(constructor, rvk_complete_object, true);
  auto initializers = static_cast<ctor_init*>(body_scope->ctor_inits);
  prepare_initializer_statement_expressions(initializers);
  set_aside_constructor_initializer_temporaries(initializers);
  check_constructor_initializers(initializers);
  statement_entry* body = body_block_of(body_scope);
  hold_reference_member_temporaries(body);
  // The written body first: the initializations then go in front of everything it became.
  lower_structor_statements(body_scope, body);
  insert_location location;
  set_block_start_insert_location(protected_body_block(body), &location);
  variable_entry* self = this_parameter_of(body_scope);
  ctor_init* initializer = initializers;
  while (initializer && initializer->kind == cik_virtual_base) initializer = initializer->next;
  for (; initializer && initializer->kind == cik_direct_base; initializer = initializer->next)
    lower_ctor_init(initializer, self, vtt, &location);
  set_vptr(self, class_of_structor(constructor), vtt, &location);
  for (; initializer; initializer = initializer->next) lower_ctor_init(initializer, self, nullptr, &location);
  body_scope->ctor_inits = nullptr;
}

/* Every `return` of the destructor's body jumps to the epilogue instead. */
void return_to_epilogue(statement_entry* statement, traversal_block* block) {
  if (statement->kind != stmk_return) return;
  if (statement->expr) assertion_failed("add_epilogue_label:", "destructor returns a value");
  statement->kind = stmk_goto;
  statement->part_a = reinterpret_cast<label_entry*>(block->caller_word);
}

/* A member's destruction after the body: its class's complete-object destructor on it; a
   base's, its base-object destructor on the base subobject (with its part of the VTT when the
   base has virtual bases). A virtual base is destroyed only by the complete-object variant,
   which knows where it lies. */
void lower_dtor_init(ctor_init* initializer, variable_entry* self, variable_entry* vtt, insert_location* location) {
  dynamic_init* record = initializer->init;
  if (!record || record->kind != dik_none || !record->routine)
    assertion_failed("lower_dtor_init:", "subobject without its destructor");
  insert_positioned_expr_statement(make_subobject_destructor_call(initializer, self, vtt), location);
}

/* The members, then the bases (last first, as the list has them), are destroyed once the
   written body is done, however it ends; the routine returns after them. */
void insert_destructor_epilogue(il_scope* body_scope, statement_entry* body, variable_entry* self,
                                variable_entry* vtt) {
  auto destructions = static_cast<ctor_init*>(body_scope->ctor_inits);
  if (!destructions) return;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.statement_pre = return_to_epilogue;
  label_entry* label = make_generated_label(body_scope, curr_source_position);
  block.caller_word = reinterpret_cast<intptr_t>(label);
  traverse_statement(body, &block);
  insert_location location;
  statement_entry* last = last_statement_in_block(body);
  if (last) set_insert_location(last, &location);
  else set_block_start_insert_location(body, &location);
  insert_label_statement(label, &location);
  for (ctor_init* initializer = destructions; initializer; initializer = initializer->next) {
    if (initializer->kind == cik_virtual_base) continue;
    note_subobject_destruction(initializer, &location);
    lower_dtor_init(initializer, self, vtt, &location);
  }
  insert_statement_full(alloc_statement(stmk_return), &location, true);
  body_scope->ctor_inits = nullptr;
}

void lower_destructor_body(il_scope* body_scope, routine_entry* destructor) {
  set_ctor_dtor_variant_kind(destructor);
  variable_entry* vtt = add_vtt_parameter(body_scope, destructor);
  // The complete-object variant takes the virtual bases' destructions from the list.
  if (vtt) get_ctor_dtor_variant(destructor, rvk_complete_object, true);
  statement_entry* body = body_block_of(body_scope);
  lower_structor_statements(body_scope, body);
  variable_entry* self = this_parameter_of(body_scope);
  // A function try block's handlers are entered with the parts destroyed; their returns return.
  insert_destructor_epilogue(body_scope, protected_body_block(body), self, vtt);
  insert_location location;
  set_block_start_insert_location(body, &location);
  set_vptr(self, class_of_structor(destructor), vtt, &location);
}

}  // namespace

expr_node* make_base_destructor_call(variable_entry* self, base_class_entry* base, routine_entry* destructor,
                                     variable_entry* vtt, bool complete_object) {
  expr_node* object = indirection_of_pointer_expr(make_variable_node(self));
  expr_node* subobject =
      complete_object ? make_vbase_class_lvalue(object, base, true) : make_base_class_lvalue(object, base);
  expr_node* call =
      make_destructor_call(address_of_lvalue_expr(subobject), subobject->type, destructor, rvk_base_object);
  type_entry* class_type = f_skip_typerefs(type_pointed_to(self->type));
  if (int32_t index = vtt ? vtt_index_of_base(class_type, base) : 0) {
    expr_node* this_argument = first_operand(call)->next;
    expr_node* part = vtt_entry_address(vtt, index);
    part->next = this_argument->next;
    this_argument->next = part;
  }
  return call;
}

void construct_virtual_bases(il_scope* variant_scope, routine_entry* constructor, variable_entry* vtt,
                             insert_location* location) {
  il_scope* own_scope = routine_body_scope(constructor);
  if (!own_scope) assertion_failed("construct_virtual_bases:", "constructor without a body");
  variable_entry* self = this_parameter_of(variant_scope);
  // The primary table pointer first: the virtual bases are found through it.
  type_entry* class_type = class_of_structor(constructor);
  store_table_pointer(indirection_of_pointer_expr(make_variable_node(self)), class_type,
                      vtable_group(class_type).tables.front(), vtt, location);
  parameter_map map{declared_parameter_variables(own_scope), self->next};
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = use_variant_parameters;
  block.caller_word = reinterpret_cast<intptr_t>(&map);
  // An exception from a later construction, or from the base-object constructor, destroys the
  // virtual bases built so far, the last built first.
  dynamic_init* built = nullptr;
  for (auto* initializer = static_cast<ctor_init*>(own_scope->ctor_inits);
       initializer && initializer->kind == cik_virtual_base; initializer = initializer->next) {
    ctor_init copy = *initializer;
    copy.next = nullptr;
    copy.init = initializer->init ? copy_dynamic_init(initializer->init, 0) : nullptr;
    if (copy.init) traverse_dynamic_init(copy.init, &block);
    bool destroyed = type_language.exceptions_enabled && copy.init && copy.init->routine;
    if (destroyed)
      make_destruction_handler_list(copy.init, make_expr_statement(make_subobject_destructor_call(&copy, self, vtt)),
                                    built, false);
    set_aside_constructor_initializer_temporaries(&copy, true);
    // An exception from one of its temporaries destroys them, then the virtual bases built before.
    if (copy.init && type_language.exceptions_enabled)
      link_initializer_temporaries(copy.init, built, false, destroyed ? copy.init : built);
    lower_ctor_init(&copy, self, vtt, location);
    if (destroyed) built = copy.init;
  }
}

std::vector<ctor_init> protect_virtual_bases(il_scope* variant_scope, routine_entry* destructor, variable_entry* vtt,
                                             insert_location* location) {
  il_scope* own_scope = routine_body_scope(destructor);
  if (!own_scope) assertion_failed("lower_dtor_initializers:", "destructor without a body");
  // Copies: the base-object destructor's own cleanups must not see these entries.
  std::vector<ctor_init> destructions;
  for (auto* initializer = static_cast<ctor_init*>(own_scope->ctor_inits); initializer; initializer = initializer->next)
    if (initializer->kind == cik_virtual_base) {
      destructions.push_back(*initializer);
      destructions.back().init = initializer->init ? copy_dynamic_init(initializer->init, 0) : nullptr;
    }
  if (!type_language.exceptions_enabled || destructions.empty()) return destructions;
  variable_entry* self = this_parameter_of(variant_scope);
  // Each goes on to the one destroyed after it.
  dynamic_init* after = nullptr;
  for (auto destruction = destructions.rbegin(); destruction != destructions.rend(); ++destruction) {
    statement_entry* cleanup = make_expr_statement(make_subobject_destructor_call(&*destruction, self, vtt));
    make_destruction_handler_list(destruction->init, cleanup, after, false);
    after = destruction->init;
  }
  insert_statement_full(cleanup_state_statement(after), location, false);
  return destructions;
}

void destroy_virtual_bases(il_scope* variant_scope, std::vector<ctor_init>& destructions, variable_entry* vtt,
                           insert_location* location) {
  variable_entry* self = this_parameter_of(variant_scope);
  for (size_t index = 0; index < destructions.size(); ++index)
    destructions[index].next = index + 1 < destructions.size() ? &destructions[index + 1] : nullptr;
  for (ctor_init& destruction : destructions) {
    note_subobject_destruction(&destruction, location);
    lower_dtor_init(&destruction, self, vtt, location);
  }
}

void lower_constructor_or_destructor_body(il_scope* body_scope) {
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  if (routine->special_kind == rsk_constructor) lower_constructor_body(body_scope, routine);
  else if (routine->special_kind == rsk_destructor) lower_destructor_body(body_scope, routine);
  else assertion_failed("lower_constructor_or_destructor_body:", "not a constructor or destructor");
}
