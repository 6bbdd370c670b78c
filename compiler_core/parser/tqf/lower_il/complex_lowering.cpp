/* Complex and imaginary arithmetic as calls of run-time routines, and complex constants as
   static structures. */
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/expression_rules.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

namespace {

// Bounds every table indexed by a floating-point kind, so kind_names needs exactly this many
// entries and float_kind_of rejects any kind from 3 upwards.
constexpr int float_kinds = 3;
constexpr int operations = 7;
// The enumerators index operation_names and the first dimension of operation_routines. An
// operation added here needs its name at the same position and a larger `operations`.
enum complex_operation { co_negate, co_add, co_subtract, co_multiply, co_divide, co_eq, co_ne };
constexpr const char* operation_names[operations] = {"negate", "add", "subtract", "multiply", "divide", "eq", "ne"};
// These spellings go into the run-time routines' names as well as the structure and typedef names,
// so changing one changes which routine the lowered code calls.
constexpr const char* kind_names[float_kinds] = {"float", "double", "long_double"};

/* Conversion routines by their source form and kind: real to complex, imaginary to complex,
   complex to another complex kind, complex to real, complex to imaginary. */
enum conversion_form { cf_real_to_complex, cf_imaginary_to_complex, cf_complex_to_complex, cf_complex_to_real,
                       cf_complex_to_imaginary };
// Counts the enumerators above. The prefix table in conversion_call has one row for each, in the
// same order.
constexpr int conversion_forms = 5;

/* What a unit declares on first use: the routines and the lowered structures. */
struct complex_unit_state {
  routine_entry* operation_routines[operations][float_kinds];
  // Indexed by form, source kind and target kind. Only complex-to-complex conversions use entries
  // whose two kinds differ; the other forms convert within one kind and leave the change of kind
  // to a cast.
  routine_entry* conversion_routines[conversion_forms][float_kinds][float_kinds];
  type_entry* structures[float_kinds];
};
complex_unit_state unit_state;

// Reads the kind from a real, complex or imaginary floating type, looking through typedefs. The
// caller must know that the type is one of these; only the range is checked, because the result is
// used as a table index.
uint8_t float_kind_of(type_entry* type) {
  uint8_t kind = f_skip_typerefs(type)->floating.float_kind;
  if (kind >= float_kinds) assertion_failed("lower_c99_conversion:", "invalid floating-point kind");
  return kind;
}

type_entry* real_type(uint8_t kind) { return cached_float_type(kind); }

/* The routine, declared on first use, called with the arguments; the call is the compiler's. */
expr_node* runtime_call(const std::string& name, routine_entry** slot, type_entry* return_type, type_entry* first,
                        type_entry* second, expr_node* arguments) {
  // The name and the slot must describe the same routine, since the slot is what later calls with
  // the same operation or conversion will find.
  routine_entry* routine = make_runtime_routine_with_params(name.c_str(), slot, return_type, first, second);
  expr_node* call = make_routine_call(routine, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  return call;
}

/* The operands of the node, detached from it and from one another's successors. */
expr_node* detached_operands(expr_node* node) {
  expr_node* first = first_operand(node);
  // The operands stay linked through `next`, so the first one also heads a list that can be passed
  // directly as a call's arguments.
  node->operation.operands = nullptr;
  return first;
}

// Turns the node in place into a call of the routine for its operation and kind: a multiplication
// of two double complex values becomes `__zrn_c99_complex_double_multiply(a, b)`. Both operands
// must already have the common complex type, as no conversion is made here.
void replace_by_operation_call(expr_node* node, complex_operation operation) {
  bool comparison = operation == co_eq || operation == co_ne;
  // A comparison's own type is that of its truth value, so the complex type comes from its first
  // operand. This has to be read before the operands are detached below.
  type_entry* complex = f_skip_typerefs(comparison ? first_operand(node)->type : node->type);
  if (complex->kind != tk_complex) assertion_failed("lower_complex_operation:", "operand is not complex");
  uint8_t kind = float_kind_of(complex);
  std::string name = std::string("__zrn_c99_complex_") + kind_names[kind] + "_" + operation_names[operation];
  type_entry* result = comparison ? node->type : complex;
  // A null second parameter type declares the routine with one parameter, which is what negation
  // needs.
  type_entry* second = operation == co_negate ? nullptr : complex;
  expr_node* arguments = detached_operands(node);
  copy_expr_node(node,
                 runtime_call(name, &unit_state.operation_routines[operation][kind], result, complex, second, arguments));
}

// A zero prefix stands for a real type and adds nothing: (0, double) gives "double", ('c', float)
// gives "cfloat".
std::string form_name(char prefix, uint8_t kind) { return (prefix ? std::string(1, prefix) : std::string()) + kind_names[kind]; }

// Builds the call for one conversion, taking an operand that already has the source type. Complex
// float to complex double calls `__zrn_c99_cfloat_to_cdouble`; real double to complex double calls
// `__zrn_c99_double_to_cdouble`.
expr_node* conversion_call(conversion_form form, uint8_t from, uint8_t to, expr_node* operand) {
  static constexpr char prefixes[conversion_forms][2] = {{0, 'c'}, {'i', 'c'}, {'c', 'c'}, {'c', 0}, {'c', 'i'}};
  std::string name = "__zrn_c99_" + form_name(prefixes[form][0], from) + "_to_" + form_name(prefixes[form][1], to);
  type_entry* operand_type = form == cf_real_to_complex        ? real_type(from)
                             : form == cf_imaginary_to_complex ? cached_imaginary_type(from)
                                                               : cached_complex_type(from);
  type_entry* result = form == cf_complex_to_real        ? real_type(to)
                       : form == cf_complex_to_imaginary ? cached_imaginary_type(to)
                                                         : cached_complex_type(to);
  // The operand becomes the whole argument list, so a sibling still linked to it would be passed
  // as a second argument.
  operand->next = nullptr;
  return runtime_call(name, &unit_state.conversion_routines[form][from][to], result, operand_type, nullptr, operand);
}

/* The operand kept for its side effects, then a zero of the type. */
expr_node* zero_result(expr_node* operand, type_entry* zero_type, type_entry* result_type) {
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(zero_type, zero, &curr_source_position);
  operand->next = nullptr;
  expr_node* comma = make_comma_operation_node(operand, make_unshared_constant_node(zero));
  // The constant may have another type than the result: for an imaginary result the zero is a real
  // one, and only the comma carries the imaginary type.
  comma->type = result_type;
  return comma;
}

expr_node* cast_unless_identical(expr_node* operand, type_entry* type) {
  operand->next = nullptr;
  return identical_types(operand->type, type) ? operand : make_generated_cast(operand, type);
}

/* The real or imaginary part of a complex lvalue held in temporary t: t._Val[0] or t._Val[1]. */
expr_node* part_of(variable_entry* temporary, int index) {
  // The temporary is declared with the complex type, which has no fields. Only this reference to
  // it is given the structure type, so that `_Val` can be selected; the variable keeps its own
  // type.
  type_entry* structure = lowered_complex_type(float_kind_of(temporary->type));
  expr_node* object = make_variable_lvalue_node(temporary);
  object->type = structure;
  expr_node* array = select_field(object, structure->class_type.fields);
  expr_node* pointer = array_to_pointer(array);
  // The array's pointer already designates element 0, so no subscript is built for the real part.
  // Any other index is taken as 1.
  if (index == 0) return indirection_of_pointer_expr(pointer);
  constant_entry* one = alloc_constant(ck_integer);
  integer_constant_of_kind(one, 1, ik_int);
  pointer->next = make_unshared_constant_node(one);
  type_entry* element = array_element_type(array->type);
  return make_lvalue_operator_node(eok_subscript, element, pointer);
}

variable_entry* complex_constant_variable(const constant_entry* constant) {
  // The word holds a variable only when the flag is set, so it must not be read without this test.
  if (!(constant->flags_c & cfc_has_complex_variable)) return nullptr;
  return static_cast<variable_entry*>(constant->word_after_expr);
}

void set_complex_constant_variable(constant_entry* constant, variable_entry* variable) {
  constant->flags_c |= cfc_has_complex_variable;
  constant->word_after_expr = variable;
}

/* A cached complex or imaginary type becomes a typedef of what stands for it; its contents move
   to a new record that the typedef keeps as the type it replaced. Every use of the type now
   reaches the typedef. */
void become_typedef(type_entry* type, const std::string& name, type_entry* stand_in) {
  // The contents are copied out before the record changes kind. The record itself stays at its
  // address, which is how existing pointers to the type come to see the typedef.
  type_entry* replaced = alloc_type(type->kind);
  *replaced = *type;
  set_type_kind(type, tk_typeref);
  type->typeref.referenced_type = stand_in;
  type->typeref.attached_type = replaced;
  type->header.name = alloc_il_string(file_scope_region_number, name.c_str());
  type->size = stand_in->size;
  type->alignment = stand_in->alignment;
  add_type_to_current_scope(type);
}

}  // namespace

// Gives the structure that represents a complex kind, `struct { real _Val[2]; }`, made once per
// unit. Element 0 is the real part and element 1 the imaginary part; part_of and
// lower_complex_constant rely on that order.
type_entry* lowered_complex_type(uint8_t float_kind) {
  if (float_kind >= float_kinds) assertion_failed("lowered_complex_type:", "invalid float kind");
  // A reference to the table's slot, so the assignment below also records the structure for later
  // calls.
  type_entry*& structure = unit_state.structures[float_kind];
  if (structure) return structure;
  field_entry* field = alloc_field();
  field->header.name = "_Val";
  field->type = bounded_array_type(real_type(float_kind), 2);
  structure = make_type_in_current_scope(tk_struct);
  const std::string name = std::string("_Complex_") + kind_names[float_kind];
  structure->header.name = alloc_il_string(file_scope_region_number, name.c_str());
  structure->class_type.fields = field;
  field->header.parent_scope = nullptr;
  layout_class_type(structure);
  return structure;
}

void lower_complex_negate(expr_node* node) { replace_by_operation_call(node, co_negate); }
void lower_complex_add(expr_node* node) { replace_by_operation_call(node, co_add); }
void lower_complex_subtract(expr_node* node) { replace_by_operation_call(node, co_subtract); }
void lower_complex_multiply(expr_node* node) { replace_by_operation_call(node, co_multiply); }
void lower_complex_divide(expr_node* node) { replace_by_operation_call(node, co_divide); }
void lower_complex_eq(expr_node* node) { replace_by_operation_call(node, co_eq); }
void lower_complex_ne(expr_node* node) { replace_by_operation_call(node, co_ne); }

// Uses i * i = -1 and 1 / i = -i to do the work in real arithmetic and then negate: 2i * 3i
// becomes -(2 * 3) = -6, and 6 / 2i becomes -(6 / 2) = -3, taken as imaginary.
void lower_sign_changing_operation(expr_node* node) {
  uint8_t op = node->operation.op;
  if (op != eok_imaginary_multiply && op != eok_real_by_imaginary_divide)
    assertion_failed("lower_sign_changing_operation:", "bad operator");
  expr_node* inner = make_operator_node(op == eok_imaginary_multiply ? eok_multiply : eok_divide, node->type,
                                        detached_operands(node));
  // The inner operation is lowered before it becomes the operand of the negation, and the negation
  // is then lowered in its turn.
  lower_c99_operation(inner);
  reinit_as_operation(node, eok_negate, node->type, false, inner);
  lower_c99_operation(node);
}

// Joins a real and an imaginary operand without a run-time call, by storing each in its half of a
// temporary. 3 + 4i stores 3 in `_Val[0]` and 4 in `_Val[1]`; 4i - 3 stores 4 in `_Val[1]` and -3
// in `_Val[0]`.
void lower_real_imag_add_subtract(expr_node* node) {
  uint8_t op = node->operation.op;
  // The range test needs the four operators to stay adjacent in their enumeration, with these two
  // at the ends.
  if (op < eok_real_plus_imaginary || op > eok_imaginary_minus_real)
    assertion_failed("lower_real_imag_add_subtract:", "bad operator");
  variable_entry* temporary = get_temp(node->type);
  expr_node* a = detached_operands(node);
  expr_node* b = a->next;
  a->next = nullptr;
  bool real_first = op == eok_real_plus_imaginary || op == eok_real_minus_imaginary;
  bool negate_second = op == eok_real_minus_imaginary || op == eok_imaginary_minus_real;
  if (negate_second) b = make_operator_node(eok_negate, b->type, b);
  expr_node* first = build_assignment_node(part_of(temporary, real_first ? 0 : 1), eok_assign, a);
  expr_node* second = build_assignment_node(part_of(temporary, real_first ? 1 : 0), eok_assign, b);
  // The commas fix the order: first operand stored, second operand stored, then the temporary read
  // as the value.
  expr_node* result = make_comma_operation_node(make_comma_operation_node(first, second), make_variable_node(temporary));
  result->type = node->type;
  copy_expr_node(node, result);
}

void lower_c99_cast(expr_node* node) {
  if (is_operation(node, eok_bool_cast)) {
    lower_bool_conversion_node(node);
    return;
  }
  if (!is_operation(node, eok_cast)) assertion_failed("lower_c99_cast:", "bad operator");
  type_entry* target = node->type;
  // Done whatever the cast converts between, because the target's array bounds have to be computed
  // even where no complex type is involved.
  if (type_language.vla_enabled && type_is_variably_modified(target)) prefix_vla_dimensions(node);
  if (type_is_imaginary_or_complex(target) || type_is_imaginary_or_complex(first_operand(node)->type))
    lower_c99_conversion(node);
}

// Rewrites a conversion in place, for any pair of types with a complex or imaginary side. A change
// of kind is split: int to double complex casts to double and then calls the routine, while double
// complex to float calls the routine for double and then casts its result.
void lower_c99_conversion(expr_node* node) {
  expr_node* operand = first_operand(node);
  type_entry* from = f_skip_typerefs(operand->type);
  type_entry* to = f_skip_typerefs(node->type);
  type_entry* result_type = node->type;
  // The cast stays as it is; there is no value to convert.
  if (to->kind == tk_void) return;
  if (identical_types(from, to)) {
    // The conversion disappears and its operand takes the node's place, except between imaginary
    // types, where the cast is kept.
    if (from->kind != tk_imaginary) copy_expr_node(node, operand);
    return;
  }
  expr_node* result = nullptr;
  switch (to->kind) {
    case tk_complex: {
      uint8_t kind = float_kind_of(to);
      if (from->kind == tk_complex) {
        result = conversion_call(cf_complex_to_complex, float_kind_of(from), kind, operand);
      } else if (from->kind == tk_imaginary) {
        result = conversion_call(cf_imaginary_to_complex, kind, kind,
                                 cast_unless_identical(operand, cached_imaginary_type(kind)));
      } else if (type_is_arithmetic(from)) {
        result = conversion_call(cf_real_to_complex, kind, kind, cast_unless_identical(operand, real_type(kind)));
      } else {
        assertion_failed("lower_c99_conversion:", "bad conversion to complex");
      }
      break;
    }
    case tk_imaginary:
      if (from->kind == tk_complex) {
        uint8_t kind = float_kind_of(from);
        result = cast_unless_identical(conversion_call(cf_complex_to_imaginary, kind, kind, operand), result_type);
      } else if (from->kind == tk_float || from->kind == tk_integer) {
        // A real value has no imaginary part, so the result is zero, but the operand is still
        // evaluated for its side effects.
        result = zero_result(operand, real_type(float_kind_of(to)), result_type);
      } else if (from->kind == tk_imaginary) {
        // Only the kind differs. The plain cast is enough, as each imaginary type ends up as a
        // typedef of the real type of its kind.
        return;
      } else {
        assertion_failed("lower_c99_conversion:", "bad conversion to imaginary");
      }
      break;
    default:
      if (!type_is_arithmetic(to)) assertion_failed("lower_c99_conversion:", "bad target type");
      if (from->kind == tk_complex) {
        uint8_t kind = float_kind_of(from);
        result = cast_unless_identical(conversion_call(cf_complex_to_real, kind, kind, operand), result_type);
      } else if (from->kind == tk_imaginary) {
        // The opposite case: an imaginary value has a real part of zero, here made directly in the
        // target type, which may be an integer type.
        result = zero_result(operand, result_type, result_type);
      } else {
        assertion_failed("lower_c99_conversion:", "bad conversion to a real type");
      }
      break;
  }
  copy_expr_node(node, result);
}

// The caller must use the returned node, which may be a new one, and must fetch the expression's
// successor beforehand, since the link is cleared even when no conversion is needed.
expr_node* convert_complex_operand(expr_node* expression, type_entry* type) {
  expression->next = nullptr;
  if (identical_types(expression->type, type)) return expression;
  expr_node* cast = make_generated_cast(expression, type);
  lower_c99_conversion(cast);
  return cast;
}

// Lowers the second operand and, for complex operands, the comparison itself; the first operand is
// taken as it stands. Kinds up to tk_integer need nothing, a test that depends on the order of the
// type kinds.
void lower_c99_ne_operand(expr_node* node) {
  if (!is_operation(node, eok_ne)) assertion_failed("lower_c99_ne_operand:", "bad operator");
  uint8_t kind = node->operation.type_kind;
  if (kind <= tk_integer) return;
  expr_node* second = second_operand(node);
  if (kind == tk_float || kind == tk_imaginary) {
    if (type_is_imaginary(second->type)) lower_c99_expr(second, nullptr);
    return;
  }
  // The second operand is lowered while it can still be reached through the node, which the next
  // call turns into a routine call.
  lower_c99_expr(second, nullptr);
  lower_complex_ne(node);
}

// Changes the constant in place into the initializer of the lowered structure: 3 + 4i becomes `{ {
// 3.0, 4.0 } }`, the outer aggregate for the structure and the inner one for its array.
void lower_complex_constant(constant_entry* constant) {
  if (constant->kind != ck_complex) assertion_failed("lower_complex_constant:", "not a complex constant");
  uint8_t kind = float_kind_of(constant->type);
  type_entry* structure = lowered_complex_type(kind);
  type_entry* array = structure->class_type.fields->type;
  if (f_skip_typerefs(array)->kind != tk_array) assertion_failed("lower_complex_constant:", "field is not an array");
  int32_t saved;
  switch_to_file_scope_region(&saved);
  constant_entry* real = alloc_constant(ck_float);
  real->type = real_type(kind);
  real->floating = constant->complex->real;
  constant_entry* imaginary = alloc_constant(ck_float);
  imaginary->type = real_type(kind);
  imaginary->floating = constant->complex->imaginary;
  real->next = imaginary;
  constant_entry* parts = alloc_constant(ck_aggregate);
  parts->type = array;
  parts->aggregate.first = real;
  parts->aggregate.last = imaginary;
  restore_il_region(saved);
  // Both parts have been read from the constant by now; from here on it no longer describes a
  // complex value.
  set_constant_kind(constant, ck_aggregate);
  constant->type = structure;
  constant->aggregate.first = constant->aggregate.last = parts;
}

// Replaces a complex constant by a static variable initialized with it. The variable is recorded
// on the constant, so further expressions that share the constant use the same variable; an
// imaginary constant is lowered where it is.
void lower_c99_constant_expression(expr_node* node) {
  constant_entry* constant = node->constant;
  variable_entry* variable = complex_constant_variable(constant);
  // The recorded variable is looked at before the kind, because a constant that was lowered in
  // place is an aggregate by its second use.
  if (!variable && constant->kind == ck_imaginary) {
    lower_c99_constant(constant);
    return;
  }
  if (!variable && constant->kind != ck_complex) return;
  if (!variable) {
    // Made before the constant is lowered, while its type is still the complex one;
    // is_lowered_complex_constant later gets the type back from this variable.
    variable = make_static_temp(constant->type);
    constant_entry* initializer = constant;
    // A static variable's initializer has to live in file-scope memory, so a constant from
    // elsewhere is duplicated there and only the duplicate is lowered.
    if (!in_file_scope_memory(constant)) {
      int32_t saved;
      switch_to_file_scope_region(&saved);
      initializer = duplicate_constant(constant);
      restore_il_region(saved);
    }
    variable->init_kind = vik_constant;
    variable->initializer = initializer;
    lower_c99_constant(initializer);
    // Recorded on the constant the expression refers to, not on a duplicate, since that is the one
    // other expressions may share.
    set_complex_constant_variable(constant, variable);
  }
  bool lvalue = is_lvalue(node);
  copy_expr_node(node, lvalue ? make_variable_lvalue_node(variable) : make_variable_node(variable));
}

// Recognizes a constant that was lowered in place and gives its former complex type, which the
// constant itself no longer has. `complex_type` is written only when the answer is true.
bool is_lowered_complex_constant(constant_entry* constant, type_entry** complex_type) {
  variable_entry* variable = complex_constant_variable(constant);
  if (constant->kind != ck_aggregate || !variable) return false;
  *complex_type = variable->type;
  return true;
}

void declare_c99_arithmetic_typedefs() {
  for (uint8_t kind = 0; kind < float_kinds; ++kind) {
    if (type_entry* imaginary = imaginary_type_if_made(kind))
      become_typedef(imaginary, std::string("_Imaginary_") + kind_names[kind], real_type(kind));
    if (type_entry* complex = complex_type_if_made(kind)) {
      // Read before the type's record is rewritten; the need is then passed on to the structure,
      // which the typedef now refers to.
      bool needed = is_needed(&complex->header);
      type_entry* structure = lowered_complex_type(kind);
      // The typedef and the structure have the same name, which C allows because tags have a name
      // space of their own.
      become_typedef(complex, std::string("_Complex_") + kind_names[kind], structure);
      if (needed) {
        mark_as_needed(structure, iek_type);
        walk_type_once(structure);
      }
    }
  }
}

void complex_lowering_register_unit_variables() {
  f_register_trans_unit_variable(&unit_state, sizeof unit_state, 0);
}

// Empties the slots, so that the next unit declares its own routines and structures instead of
// finding those of the last one.
void complex_lowering_reset_unit() { unit_state = {}; }
