/* The bodies of the copy assignment operators the compiler declares (or that "= default"
   defines): the bases and then the members are assigned in their order from the same parts of
   the source, each part of a class with a copy assignment operator of its own by a call of it,
   every other part as a whole; the operator returns the object assigned to. A class whose copy
   assignment is trivial is assigned as one object. */
#include "compiler_core/parser/tqf/func_def/copy_assignment_bodies.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/call_argument_state.h"
#include "compiler_core/parser/tqf/exprutil/call_nodes.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

constexpr int32_t note_const_member = 419;
constexpr int32_t note_reference_member = 420;

/* The statements of the body, in order. */
struct statement_list {
  statement_entry* first = nullptr;
  statement_entry** tail = &first;
  void add(statement_entry* statement) {
    *tail = statement;
    tail = &statement->next;
  }
};

/* What the body needs to build its statements. */
struct copy_context {
  routine_entry* routine;
  type_entry* class_type;
  variable_entry* self;
  variable_entry* source;
  uint8_t memory; /* of the object assigned to */
  statement_list body;
};

expr_node* assigned_object(const copy_context& context) {
  return indirection_of_pointer_expr(make_variable_node(context.self));
}

expr_node* source_object(const copy_context& context) {
  expr_node* node = make_variable_node(context.source);
  return is_reference_type(context.source->type) ? make_indirection_expr(node) : node;
}

uint8_t memory_of_this(routine_entry* routine) {
  return memory_of_qualifiers(f_skip_typerefs(routine->type)->routine.supplement->this_qualifiers);
}

void assign_as_whole(copy_context& context, expr_node* to, expr_node* from) {
  if (type_is_array(to->type)) {
    context.body.add(make_array_copy_statement(to, from));
    return;
  }
  context.body.add(make_assignment_statement(to, conv_lvalue_expr_to_rvalue(from, nullptr, nullptr, nullptr)));
}

/* `to.operator=(from)` of an operator taking its source by value: the argument is the copy any
   call makes, a temporary that the call's full expression ends. */
expr_node* call_taking_copy(routine_entry* assignment, expr_node* to, expr_node* from, const source_position& position) {
  own_full_expression full;
  operand source;
  make_operand_from_expr_by_lvalue(from, &source);
  call_argument_state arguments;
  start_call_argument_processing(assignment->type, assignment, position, &arguments);
  process_call_argument(&source, &arguments);
  to->next = finish_call_arguments(&arguments);
  return finish_expr_lifetime(
      make_call_node(assignment->type, make_routine_address_node(assignment), to, false, 0, position));
}

/* `to.operator=(from)` by the copy assignment operator of the part's class (372 or 373 at the
   class when it has none or several). */
void assign_by_operator(copy_context& context, type_entry* part_class, expr_node* to, expr_node* from) {
  const source_position* position = &context.class_type->header.position;
  bool ambiguous = false;
  bool by_value = false;
  symbol_entry* chosen = select_copy_assignment_operator(part_class, cumulative_type_qualifiers(from->type, false),
                                                         context.memory, &ambiguous, &by_value);
  if (!chosen || ambiguous) {
    diag_with_type_at(ds_error, ambiguous ? ec_ambiguous_assignment_operator : ec_no_suitable_assignment_operator,
                      position, part_class);
    return;
  }
  routine_entry* assignment = unwrapped_symbol(chosen)->value.routine;
  installed_hook(special_member_hooks.record_reference, "record_special_member_reference")(assignment, position, true);
  if (by_value) {
    context.body.add(make_expr_statement(call_taking_copy(assignment, to, from, *position)));
    return;
  }
  to->next = make_reference_value_expr(from);
  expr_node* call = make_call_node(assignment->type, make_routine_address_node(assignment), to, false, 0, *position);
  context.body.add(make_expr_statement(call));
}

expr_node* integer_node(uint64_t value, type_entry* type) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, f_skip_typerefs(type)->integer.int_kind);
  constant->type = type;
  return make_unshared_constant_node(constant);
}

/* `array[index]`, an array of arrays taken as one run of its innermost elements. */
expr_node* element_of(expr_node* array, variable_entry* index) {
  expr_node* pointer = array_to_pointer_node(array);
  while (type_is_array(type_pointed_to(pointer->type)))
    pointer = array_to_pointer_node(indirection_of_pointer_expr(pointer));
  pointer->next = make_variable_node(index);
  return make_lvalue_operator_node(eok_subscript, type_pointed_to(pointer->type), pointer);
}

/* The elements of an array member by their class's operator, in a loop over a counter of the
   target's size type: `i = 0; do to[i] = from[i]; while (++i < count);`. */
void assign_elements_by_operator(copy_context& context, type_entry* part_class, expr_node* to, expr_node* from) {
  if (f_skip_typerefs(to->type)->array.element_count == 0) return;
  uint64_t count = num_array_elements(to->type);
  if (count == 0) return;
  type_entry* index_type = cached_integer_type(pa_size_int_kind_for_type(context.class_type));
  variable_entry* index = make_temp_variable(index_type, false);
  context.body.add(make_assignment_statement(make_variable_lvalue_node(index), integer_node(0, index_type)));
  copy_context loop{context.routine, context.class_type, context.self, context.source, context.memory, {}};
  assign_by_operator(loop, part_class, element_of(to, index), element_of(from, index));
  statement_entry* statement = alloc_statement(stmk_do);
  statement->part_a = loop.body.first;
  expr_node* next = make_operator_node(eok_pre_increment, index_type, make_variable_lvalue_node(index));
  next->next = integer_node(count, index_type);
  statement->expr = make_operator_node(eok_lt, cached_integer_type(ik_int), next);
  context.body.add(statement);
}

/* One base or member: by its class's own assignment operator unless the class is assigned
   bit-wise. */
void assign_part(copy_context& context, type_entry* type, expr_node* to, expr_node* from) {
  type_entry* part_class = f_skip_typerefs(type_or_innermost_element_type(type));
  bool bitwise = !is_class_kind(part_class->kind) ||
                 (class_summary(class_info_of(part_class), 0) & css0_trivial_copy_assignment);
  if (bitwise) return assign_as_whole(context, to, from);
  if (type_is_array(type)) return assign_elements_by_operator(context, part_class, to, from);
  assign_by_operator(context, part_class, to, from);
}

void assign_bases(copy_context& context) {
  for (base_class_entry* base = context.class_type->class_type.supplement->base_classes; base; base = base->next) {
    if (!(base->base_flags & bcf_direct)) continue;
    // A virtual base is assigned with each base that shares it, as often as they assign it.
    if ((base->base_flags & bcf_virtual) && base_covered_by_other_base(base, context.class_type)) continue;
    type_entry* base_class = base->base_class_type;
    assign_part(context, base_class, make_base_class_conversion(assigned_object(context), base_class),
                make_base_class_conversion(source_object(context), base_class));
  }
}

void assign_members(copy_context& context) {
  // The fields an assignment copies are the declared ones: the table pointer is the object's own.
  for_each_declared_field(context.class_type, [&](field_entry* field) {
    assign_part(context, field->type, make_field_selection_expr(assigned_object(context), field),
                make_field_selection_expr(source_object(context), field));
  });
}

}  // namespace

bool check_copy_assignment_members(type_entry* class_type) {
  bool reported = false;
  for_each_declared_field(class_type, [&](field_entry* field) {
    if (!type_is_const_or_reference(field->type)) return;
    if (!reported)
      open_diag_group_at(ds_error, ec_bad_default_assignment, &class_type->header.position);
    reported = true;
    add_diag_group_note_with_symbol(type_is_reference(field->type) ? note_reference_member : note_const_member,
                                    field->header.symbol);
  });
  if (reported) close_diag_group();
  return !reported;
}

statement_entry* copy_assignment_statements(routine_entry* routine, variable_entry* self, variable_entry* source) {
  type_entry* class_type = f_skip_typerefs(type_pointed_to(self->type));
  copy_context context{routine, class_type, self, source, memory_of_this(routine), {}};
  if (class_summary(class_info_of(class_type), 0) & css0_trivial_copy_assignment) {
    assign_as_whole(context, assigned_object(context), source_object(context));
  } else {
    assign_bases(context);
    assign_members(context);
  }
  statement_entry* result = alloc_statement(stmk_return);
  result->expr = make_reference_value_expr(assigned_object(context));
  context.body.add(result);
  return context.body.first;
}
