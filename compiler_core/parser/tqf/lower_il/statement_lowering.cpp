/* A C++ body whose constructs have C counterparts once spelled out (member calls with their
   object pointer, references as pointers, constructor and destructor calls, class copies) is
   lowered by the C pass's statement and expression rules after the destruction of its local
   objects is made explicit. Every construct only C++ has and not yet spelled out stops the
   compilation, named, where it is met; the body is checked whole before any of it is
   rewritten. */
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/class_copies.h"
#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/class_slices.h"
#include "compiler_core/parser/tqf/lower_il/condition_declarations.h"
#include "compiler_core/parser/tqf/lower_il/element_default_arguments.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/reference_lowering.h"
#include "compiler_core/parser/tqf/lower_il/statement_expression_values.h"
#include "compiler_core/parser/tqf/lower_il/try_lowering.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>
#include <vector>

namespace {

const char* construct_of_kind(uint8_t kind) {
  switch (kind) {
    case enk_dynamic_init:
    case enk_entity_init: return "constructions";
    case enk_condition: return "condition declarations";
    case enk_object_lifetime: return "temporaries to destroy";
    default: return nullptr;
  }
}

const char* construct_of_operator(uint8_t op) {
  switch (op) {
    case eok_reference_cast: return "reference casts";
    case eok_virtual_base_step: return "class conversions";
    case eok_dot_routine:
    case eok_arrow_routine:
    case eok_bound_routine_to_pointer: return "bound member functions";
    default: return nullptr;
  }
}

/* A temporary the C pass builds where it is used: one of a scalar or plain aggregate given a
   value (a reference to const bound to a value makes one) is what C's compound literal is; so
   is a class object built by its constructor, or given the value of a class that copies
   bitwise, while no destructor has to end it or its destruction is already spelled out. */
bool is_plain_temporary(const expr_node* node) {
  if (node->kind != enk_dynamic_init || !node->type) return false;
  if (!type_is_class(node->type)) return true;
  const dynamic_init* record = node->init;
  if (!record || record->lifetime) return false;
  // One that builds the object receiving a statement expression's value is ended as that object.
  bool destroyed_elsewhere = temporary_destruction_is_explicit(record) || call_has_destination(node);
  if (class_has_destructor(node->type) && !destroyed_elsewhere) return false;
  return record->kind == dik_constructor || record->kind == dik_zero || record->kind == dik_class_returning_call ||
         (record->kind == dik_expression && class_copies_bitwise(node->type));
}

bool is_call(const expr_node* node) {
  switch (node->operation.op) {
    case eok_call:
    case eok_dot_call:
    case eok_arrow_call: return true;
    default: return false;
  }
}

/* A call whose class value comes back as C's structures do: the routine type returns it
   without a hidden result pointer and copying the value needs no constructor or destructor
   (a structure the lowering made, a pointer to member function, has neither). */
bool returns_plain_structure(const expr_node* call) {
  type_entry* callee_type = f_skip_typerefs(first_operand(call)->type);
  if (callee_type->kind == tk_pointer) callee_type = f_skip_typerefs(callee_type->pointer.pointed_to_type);
  uint8_t flags = callee_type->routine.supplement->routine_flags;
  if (flags & (rf_hidden_result | rf_class_return_pending)) return false;
  return !class_needs_its_object(call->type);
}

/* The C++ construct an expression node is, when the C rules do not cover it. */
const char* cplusplus_construct(const expr_node* node) {
  if (is_plain_temporary(node)) return nullptr;
  if (const char* construct = construct_of_kind(node->kind)) return construct;
  type_entry* type = node->type;
  if (type && type_is_reference(type) && !reference_node_is_lowered(node)) return "references";
  if (node->kind != enk_operation) return nullptr;
  if (const char* construct = construct_of_operator(node->operation.op)) return construct;
  bool class_value = type && is_class_kind(f_skip_typerefs(type)->kind);
  if (!class_value || !is_call(node) || returns_plain_structure(node)) return nullptr;
  if (!returns_through_hidden_pointer(node)) return "calls returning class values";
  // Without an object to receive it the result goes to a temporary, which a destructor ends.
  if (!call_has_destination(node) && class_has_destructor(node->type)) return "temporaries to destroy";
  return nullptr;
}

const char* cplusplus_statement_construct(const statement_entry* statement) {
  switch (statement->kind) {
    case stmk_return:
      return statement->expr && type_is_void(statement->expr->type) ? "returns of void values" : nullptr;
    case stmk_lowered_init: {
      auto record = static_cast<const dynamic_init*>(statement->part_a);
      if (!record) return nullptr;
      switch (record->kind) {
        // An object only destroyed: its destruction is spelled out at the exits. The object a
        // routine returns by name is built where the hidden pointer points and destroyed by
        // the caller: without exceptions nothing here builds or destroys it.
        case dik_none: {
          const variable_entry* variable = record->variable;
          bool returned = variable && (variable->flags[3] & vf3_result_pointer);
          return record->routine || returned ? nullptr : "zero and bitwise-copy initializations";
        }
        case dik_constant:
        case dik_expression:
        case dik_nonconstant_aggregate: return nullptr;
        case dik_constructor:
        case dik_class_returning_call: return nullptr;
        default: return "zero and bitwise-copy initializations";
      }
    }
    default: return nullptr;
  }
}

void stop_at(const char* construct) { not_built_yet((std::string("lower_statement: ") + construct).c_str()); }

void check_expression(expr_node* node, traversal_block*) {
  // A temporary that receives a call's result is judged as the call that builds it.
  if (node->kind == enk_dynamic_init && node->init) build_call_result_in_place(node->init);
  if (const char* construct = cplusplus_construct(node)) stop_at(construct);
}

void check_statement(statement_entry* statement, traversal_block*) {
  if (const char* construct = cplusplus_statement_construct(statement)) stop_at(construct);
}

void check_initialization(dynamic_init* init, traversal_block*) {
  copy_from_base_subobjects(init);
  if (init->variable) elide_copy_of_temporary(init, init->variable->type);
  build_call_result_in_place(init);
  if (init->lifetime) stop_at("temporaries to destroy");
}

/* An element of an aggregate initializer is initialized as its own object of the element's
   type. */
void check_constant(constant_entry* constant, traversal_block*) {
  if (constant->kind == ck_dynamic_init && constant->init) elide_copy_of_temporary(constant->init, constant->type);
}

traversal_block* checking_walk(traversal_block* block) {
  clear_walk_callbacks(block);
  block->expr_pre = check_expression;
  block->statement_pre = check_statement;
  block->dynamic_init_pre = check_initialization;
  block->constant_pre = check_constant;
  block->walk_constant_values = true;  // the run-time elements of aggregate initializers
  return block;
}

}  // namespace

namespace {

/* The class rvalue an initialization copies: its expression, or the one argument of a
   constructor whose reference parameter is bound to that rvalue (the copy constructor). A
   temporary that nothing destroys is built for the reference itself: that one is named by the
   reference (an lvalue), which `*bound_directly` tells. */
expr_node* copied_temporary(const dynamic_init* init, bool* bound_directly) {
  *bound_directly = false;
  if (init->kind == dik_expression) {
    expr_node* source = init->expression;
    return source && source->kind == enk_object_lifetime ? source->lifetime.expression : source;
  }
  if (init->kind != dik_constructor) return nullptr;
  expr_node* argument = init->constructor.arguments;
  if (!argument || argument->next || !is_operation(argument, eok_reference_value)) return nullptr;
  argument = first_operand(argument);
  if (argument->kind != enk_dynamic_init || !is_lvalue(argument)) return nullptr;
  const dynamic_init* binding = argument->init;
  if (!binding || binding->routine) return nullptr;
  if (binding->kind == dik_constructor) {
    *bound_directly = true;
    return argument;
  }
  return binding->kind == dik_expression ? binding->expression : nullptr;
}

/* The one copy `elide_copy_of_temporary` elides: the object takes over the temporary's own
   initialization (its constructor, or the call that returns its value). */
bool elide_one_copy(dynamic_init* init, type_entry* object_type) {
  bool bound_directly = false;
  expr_node* source = copied_temporary(init, &bound_directly);
  object_lifetime* own = lifetime_of_dynamic_init(init);
  if (!source || source->kind != enk_dynamic_init || (is_lvalue(source) && !bound_directly) || !source->init)
    return false;
  dynamic_init* temporary = source->init;
  bool constructed = temporary->kind == dik_constructor;
  if ((!constructed && temporary->kind != dik_class_returning_call) || temporary->lifetime) return false;
  // The temporary's destruction must end the initializer (or the braced initializer it is an
  // element of), not some lifetime beyond it.
  object_lifetime* bound = temporary->destructions_lifetime;
  if (bound ? bound != own && (own || bound->kind != olk_expr_temporary) : temporary->routine != nullptr) return false;
  if (!object_type || !identical_types(unqualified_type(object_type), unqualified_type(source->type))) return false;
  if (!class_has_destructor(source->type) && class_copies_trivially(source->type)) return false;
  if (bound) remove_from_destruction_list(temporary);
  if (own && own == init->lifetime && !own->destructions && !own->first_child) init->lifetime = nullptr;
  set_dynamic_init_kind(init, temporary->kind);
  if (constructed) init->constructor = temporary->constructor;
  else init->expression = temporary->expression;
  init->payload_flags = temporary->payload_flags;
  return true;
}

}  // namespace

/* `T x = T(...);` or `T x = f();` (or such an element of a braced initializer) for a class
   that a copy or destruction makes work: the temporary the copy would read is built for the
   copy alone, so the object is built in its place (the copy, by its expression or by the copy
   constructor, is elided), and the temporary's destruction at the end of the initializer goes
   with it; so again when that temporary was itself a copy of one (a returned value copied from
   the temporary that builds it). A class copied trivially keeps the temporary C's compound
   literal is; a temporary whose destruction is bound elsewhere is left as it is. */
void elide_copy_of_temporary(dynamic_init* init, type_entry* object_type) {
  if (!cplusplus_mode()) return;
  while (elide_one_copy(init, object_type)) {
  }
}

/* A base or member initialized from a temporary of its own class is built in the temporary's
   place, as a declared object is. Not a base with virtual bases: a call builds its result as a
   complete object, virtual bases included, which the derived object places elsewhere. */
void elide_copy_into_subobject(ctor_init* initializer) {
  if (!initializer->init) return;
  if (initializer->kind == cik_member) {
    elide_copy_of_temporary(initializer->init, static_cast<field_entry*>(initializer->target)->type);
    return;
  }
  type_entry* base = static_cast<base_class_entry*>(initializer->target)->base_class_type;
  if (!class_has_virtual_bases(base)) elide_copy_of_temporary(initializer->init, base);
}

bool lifetime_destroys_objects(const object_lifetime* lifetime) {
  if (!lifetime) return false;
  if (lifetime->destructions) return true;
  for (const object_lifetime* child = lifetime->first_child; child; child = child->next_sibling)
    if (lifetime_destroys_objects(child)) return true;
  return false;
}

void check_initialization_uses_only_c(dynamic_init* init) {
  traversal_block block;
  traverse_dynamic_init(init, checking_walk(&block));
}

namespace {

/* The statement and the bodies of the statement expressions in it (those inside them too):
   the statements the rewrites before the destructions go through. */
std::vector<statement_entry*> statement_and_statement_expressions(statement_entry* statement) {
  std::vector<expr_node*> expressions = statement_expressions_met(walk_statement_root, statement);
  std::vector<statement_entry*> statements{statement};
  for (expr_node* expression : expressions)
    if (expression->statement) statements.push_back(expression->statement);
  return statements;
}

}  // namespace

void lower_statement(statement_entry* statement) {
  if (!statement) return;
  std::vector<statement_entry*> statements = statement_and_statement_expressions(statement);
  for (statement_entry* each : statements) move_declaring_for_initializations(each);
  for (statement_entry* each : statements) lower_condition_declarations(each);
  build_returned_class_values(statement);
  bind_base_temporaries(statement);
  build_call_results_in_place(statement);
  set_aside_element_default_arguments(walk_statement_root, statement);
  destroy_full_expression_temporaries(statement);
  traversal_block block;
  traverse_statement(statement, checking_walk(&block));
  insert_local_destructions(statement);
  lower_exception_constructs(statement);
  lower_c99_statement(statement);
}
