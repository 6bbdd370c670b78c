/* Constructor and destructor bodies. The initializations of a constructor's bases and members
   run in their order before its written body; they are written through `this`, so a const
   member is initialized like any other. A dynamic class's table pointer is set to the class's
   own table once the bases are built (which set it to theirs) and before the members are, so
   that virtual calls made while members are built reach this class's functions; a destructor
   sets it back to its class's table before its body runs, and destroys the members and then
   the bases after the body (every return of the body jumps there). Virtual bases stop until
   they are lowered. */
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_bodies.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/subobject_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

namespace {

constexpr uint8_t virtual_base_initializer = 0;
constexpr uint8_t base_initializer = 1;
constexpr uint8_t member_initializer = 2;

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
  for (ctor_init* initializer = initializers; initializer; initializer = initializer->next) {
    if (initializer->kind == virtual_base_initializer) not_built_yet("lower_ctor_initializers: virtual base classes");
    if (initializer->init) check_initialization_uses_only_c(initializer->init);
  }
}

/* One member's initialization, written through `this`. */
void lower_ctor_init(ctor_init* initializer, variable_entry* self, insert_location* location) {
  if (!initializer->init) return;
  position_of position(initializer->range.start);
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

/* `this->vptr = &table[address point]` for a dynamic class, and the same for each base
   subobject with a table of its own in the class's group. */
void set_vptr(variable_entry* self, type_entry* class_type, insert_location* location) {
  if (!type_is_polymorphic_class(class_type)) return;
  for (const subobject_vtable& table : vtable_group(class_type)) {
    expr_node* object = indirection_of_pointer_expr(make_variable_node(self));
    for (base_class_entry* base : table.path) object = make_base_class_lvalue(object, base);
    expr_node* store =
        build_assignment_node(make_vptr_field_lvalue(object), eok_assign, vtable_address_node(class_type, table));
    store->operation.flags_a |= eofa_compiler_generated;
    insert_expr_statement(store, location);
  }
}

void lower_constructor_body(il_scope* body_scope, routine_entry* constructor) {
  set_ctor_dtor_variant_kind(constructor);
  auto initializers = static_cast<ctor_init*>(body_scope->ctor_inits);
  set_aside_constructor_initializer_temporaries(initializers);
  check_constructor_initializers(initializers);
  statement_entry* body = body_block_of(body_scope);
  // The written body first: the initializations then go in front of everything it became.
  lower_structor_statements(body_scope, body);
  insert_location location;
  set_block_start_insert_location(protected_body_block(body), &location);
  c_rules_cover cover;
  variable_entry* self = this_parameter_of(body_scope);
  ctor_init* initializer = initializers;
  for (; initializer && initializer->kind == base_initializer; initializer = initializer->next)
    lower_ctor_init(initializer, self, &location);
  set_vptr(self, class_of_structor(constructor), &location);
  for (; initializer; initializer = initializer->next) lower_ctor_init(initializer, self, &location);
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
   base's, its base-object destructor on the base subobject. */
void lower_dtor_init(ctor_init* initializer, variable_entry* self, insert_location* location) {
  dynamic_init* record = initializer->init;
  if (initializer->kind == virtual_base_initializer) not_built_yet("lower_dtor_initializers: virtual base classes");
  if (initializer->kind != member_initializer && initializer->kind != base_initializer)
    assertion_failed("lower_dtor_initializers:", "bad initializer kind");
  if (!record || record->kind != dik_none || !record->routine)
    assertion_failed("lower_dtor_init:", "subobject without its destructor");
  expr_node* object = indirection_of_pointer_expr(make_variable_node(self));
  expr_node* subobject;
  routine_variant_kind variant = rvk_complete_object;
  if (initializer->kind == base_initializer) {
    subobject = make_base_class_lvalue(object, static_cast<base_class_entry*>(initializer->target));
    variant = rvk_base_object;
  } else {
    subobject = select_field(object, static_cast<field_entry*>(initializer->target));
  }
  expr_node* call = make_destructor_call(address_of_lvalue_expr(subobject), subobject->type, record->routine, variant);
  insert_positioned_expr_statement(call, location);
}

/* The members, then the bases (last first, as the list has them), are destroyed once the
   written body is done, however it ends; the routine returns after them. */
void insert_destructor_epilogue(il_scope* body_scope, statement_entry* body, variable_entry* self) {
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
    note_subobject_destruction(initializer, &location);
    lower_dtor_init(initializer, self, &location);
  }
  insert_statement_full(alloc_statement(stmk_return), &location, true);
  body_scope->ctor_inits = nullptr;
}

void lower_destructor_body(il_scope* body_scope, routine_entry* destructor) {
  set_ctor_dtor_variant_kind(destructor);
  statement_entry* body = body_block_of(body_scope);
  lower_structor_statements(body_scope, body);
  variable_entry* self = this_parameter_of(body_scope);
  // A function try block's handlers are entered with the parts destroyed; their returns return.
  insert_destructor_epilogue(body_scope, protected_body_block(body), self);
  insert_location location;
  set_block_start_insert_location(body, &location);
  set_vptr(self, class_of_structor(destructor), &location);
}

}  // namespace

void lower_constructor_or_destructor_body(il_scope* body_scope) {
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  if (routine->special_kind == rsk_constructor) lower_constructor_body(body_scope, routine);
  else if (routine->special_kind == rsk_destructor) lower_destructor_body(body_scope, routine);
  else assertion_failed("lower_constructor_or_destructor_body:", "not a constructor or destructor");
}
