/* The bases and members an exception passing through a constructor or destructor destroys. The
   handler lists are made before the body's statements are walked, so that the objects the body
   builds go on to them; the cleanup-state marks of a constructor follow each construction, a
   destructor's precede each destruction of its epilogue (and its body starts with all of them
   in effect). */
#include "compiler_core/parser/tqf/lower_il/subobject_cleanups.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_bodies.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <vector>

namespace {

/* The destruction of a base or a member of `*self`; a base with virtual bases takes its part of
   the routine's VTT (the parameter after `this`). */
statement_entry* subobject_destruction(ctor_init* initializer, variable_entry* self) {
  variable_entry* vtt = is_vtt_parameter(self->next) ? self->next : nullptr;
  return make_expr_statement(make_subobject_destructor_call(initializer, self, vtt));
}

/* The bases and members with destructors, and the reference members that keep a temporary, in
   the order of construction (a destructor's list has the order of destruction). */
std::vector<ctor_init*> destroyed_parts(il_scope* body_scope, bool destructor) {
  std::vector<ctor_init*> parts;
  for (auto* initializer = static_cast<ctor_init*>(body_scope->ctor_inits); initializer; initializer = initializer->next)
    if (initializer->kind != cik_virtual_base &&
        ((initializer->init && initializer->init->routine) || (!destructor && temporary_held_by(initializer))))
      parts.push_back(initializer);
  if (destructor) std::reverse(parts.begin(), parts.end());
  return parts;
}

bool is_function_try_body(statement_entry* body) {
  auto first = static_cast<statement_entry*>(body->part_a);
  return first && first->kind == stmk_try && static_cast<try_record*>(first->part_a)->flags == trk_function_try_block;
}

/* The temporaries of a constructor's initializers, destroyed after each initialization, go on
   to the part built before it (none: the function try block's handlers, or the routine level);
   the objects of statement expressions in them die at their ends. */
void walk_initializers_of(il_scope* body_scope, bool function_try) {
  std::vector<dynamic_init*> built;
  for (auto* initializer = static_cast<ctor_init*>(body_scope->ctor_inits); initializer; initializer = initializer->next) {
    dynamic_init* record = initializer->init;
    // A virtual base's are the complete-object variant's, which builds it.
    if (!record || initializer->kind == cik_virtual_base) continue;
    walk_part_initializer(record, built, function_try);
    // The part is built before its initializer's temporaries are destroyed.
    if (record->exception_record) built.push_back(record);
  }
}

/* A part as the handlers see it: the record that destroys it (or a reference member's kept
   temporary), and the destruction a body's copy of the entry makes (none for a temporary). */
struct destroyed_part {
  dynamic_init* record;
  statement_entry* destruction;
  dynamic_init* held;
};

/* The body's exits destroy a held temporary before the parts are done, so it is a local object
   of the body to them; but an exception from the body destroys it among the parts, at the place
   it was built, as it destroys the later parts before it. Its entry in the body, which the body's
   objects go on to, destroys nothing itself and leads to the parts as they stand while it lives:
   the newer held temporaries, destroyed at the exits before it, are skipped. */
void destroy_held_temporaries_among_parts(const std::vector<destroyed_part>& parts) {
  for (std::size_t index = 0; index < parts.size(); ++index) {
    dynamic_init* held = parts[index].held;
    if (!held || !held->exception_record) continue;
    // The parts up to the next held temporary go on to it as they are.
    dynamic_init* live = parts[index].record;
    bool skipped = false;
    for (std::size_t later = index + 1; later < parts.size(); ++later) {
      const destroyed_part& part = parts[later];
      skipped = skipped || part.held;
      if (!part.held) live = skipped ? destroying_then(part.destruction, live) : part.record;
    }
    held->exception_record->cleanup = alloc_statement(stmk_block);
    held->exception_record->next = live->exception_record;
  }
}

}  // namespace

expr_node* make_subobject_destructor_call(ctor_init* initializer, variable_entry* self, variable_entry* vtt) {
  if (initializer->kind != cik_member && initializer->kind != cik_direct_base && initializer->kind != cik_virtual_base)
    assertion_failed("make_subobject_destructor_call:", "bad initializer kind");
  routine_entry* destructor = initializer->init->routine;
  if (initializer->kind == cik_member) {
    expr_node* object = indirection_of_pointer_expr(make_variable_node(self));
    expr_node* member = select_field(object, static_cast<field_entry*>(initializer->target));
    return make_destructor_call(address_of_lvalue_expr(member), member->type, destructor, rvk_complete_object);
  }
  auto base = static_cast<base_class_entry*>(initializer->target);
  return make_base_destructor_call(self, base, destructor, vtt, initializer->kind == cik_virtual_base);
}

statement_entry* protected_body_block(statement_entry* body) {
  if (!is_function_try_body(body)) return body;
  return static_cast<try_record*>(static_cast<statement_entry*>(body->part_a)->part_a)->statement;
}

void lower_structor_statements(il_scope* body_scope, statement_entry* body) {
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  bool destructor = routine->special_kind == rsk_destructor;
  if (!type_language.exceptions_enabled) {
    if (!destructor) walk_initializers_of(body_scope, false);
    lower_statement(body);
    return;
  }
  variable_entry* self = body_scope->parameters;
  if (!self) assertion_failed("lower_structor_statements:", "no this parameter");
  bool function_try = is_function_try_body(body);
  // `built` as the initializers see the parts, `body_parts` as the body does. A temporary a
  // reference member is bound to lives until the constructor ends, but is built among the
  // parts: an exception from a later initializer destroys it at its place among them (the
  // reference member's record stands for it). To the body it is a local object of its own.
  std::vector<dynamic_init*> built;
  std::vector<dynamic_init*> body_parts;
  std::vector<destroyed_part> parts_in_order;
  bool held_before = false;
  bool parts_after_held = false;
  for (ctor_init* part : destroyed_parts(body_scope, destructor)) {
    dynamic_init* older = built.empty() ? nullptr : built.back();
    dynamic_init* record = part->init;
    if (dynamic_init* held = destructor ? nullptr : temporary_held_by(part)) {
      make_destruction_handler_list(record, local_object_destruction(held), older, !older && function_try);
      built.push_back(record);
      parts_in_order.push_back({record, nullptr, held});
      held_before = true;
      continue;
    }
    statement_entry* destruction = subobject_destruction(part, self);
    dynamic_init* body_older = body_parts.empty() ? nullptr : body_parts.back();
    parts_after_held = parts_after_held || held_before;
    body_parts.push_back(!parts_after_held ? record
                                           : destroying_then(destruction, body_older, !body_older && function_try));
    make_destruction_handler_list(record, destruction, older, !older && function_try);
    built.push_back(record);
    parts_in_order.push_back({record, destruction, nullptr});
  }
  if (!destructor) walk_initializers_of(body_scope, function_try);
  // A destructor's body runs with every part still to destroy.
  if (destructor && !built.empty()) {
    statement_entry* block = protected_body_block(body);
    statement_entry* state = cleanup_state_statement(built.back());
    state->next = first_in_block(block);
    first_in_block(block) = state;
  }
  subobjects_built_before parts(body_parts);
  lower_statement(body);
  // Held ones built after every part are in their place already.
  if (parts_after_held) destroy_held_temporaries_among_parts(parts_in_order);
}

void note_subobject_built(ctor_init* initializer, insert_location* location) {
  dynamic_init* record = initializer->init;
  if (!type_language.exceptions_enabled || !record || !record->exception_record) return;
  insert_statement_full(cleanup_state_statement(record), location, false);
}

void note_subobject_destruction(ctor_init* initializer, insert_location* location) {
  if (!type_language.exceptions_enabled || !initializer->init->exception_record) return;
  ctor_init* before = initializer->next;
  while (before && !(before->init && before->init->exception_record)) before = before->next;
  insert_statement_full(cleanup_state_statement(before ? before->init : nullptr), location, false);
}
