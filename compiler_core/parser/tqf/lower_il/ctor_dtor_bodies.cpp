/* Constructor and destructor bodies. The initializations of a constructor's bases and members
   run in their order before its written body; they are written through `this`, so a const
   member is initialized like any other. Virtual bases, virtual-table pointers and the
   destruction of members and bases stop until they are lowered. */
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_bodies.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

constexpr uint8_t virtual_base_initializer = 0;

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
  lower_dynamic_init(initializer->init, &target, &source, nullptr, ldi_declaration, false, location, nullptr, nullptr);
  free_pos_descr_path(target.path);
}

void lower_constructor_body(il_scope* body_scope, routine_entry* constructor) {
  set_ctor_dtor_variant_kind(constructor);
  auto initializers = static_cast<ctor_init*>(body_scope->ctor_inits);
  check_constructor_initializers(initializers);
  statement_entry* body = body_block_of(body_scope);
  // The written body first: the initializations then go in front of everything it became.
  lower_statement(body);
  insert_location location;
  set_block_start_insert_location(body, &location);
  c_rules_cover cover;
  variable_entry* self = this_parameter_of(body_scope);
  for (ctor_init* initializer = initializers; initializer; initializer = initializer->next)
    lower_ctor_init(initializer, self, &location);
  body_scope->ctor_inits = nullptr;
}

void lower_destructor_body(il_scope* body_scope, routine_entry* destructor) {
  set_ctor_dtor_variant_kind(destructor);
  if (body_scope->ctor_inits) not_built_yet("lower_destructor_body: destruction of members and bases");
  lower_statement(body_block_of(body_scope));
}

}  // namespace

void lower_constructor_or_destructor_body(il_scope* body_scope) {
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  type_entry* member_class = f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
  if (member_class && type_is_polymorphic_class(member_class))
    not_built_yet("lower_constructor_or_destructor_body: classes with virtual functions");
  if (routine->special_kind == rsk_constructor) lower_constructor_body(body_scope, routine);
  else if (routine->special_kind == rsk_destructor) lower_destructor_body(body_scope, routine);
  else assertion_failed("lower_constructor_or_destructor_body:", "not a constructor or destructor");
}
