/* Constants are lowered once each, on demand: the driver walks the constant lists and every
   initializer and expression asks for the constants it holds. */
#include "compiler_core/parser/tqf/lower_il/constant_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/literal_variables.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

// A repeat entry stands for several elements, so counting list entries alone would come out short:
// a single value followed by a repeat of 3 covers 4 elements.
uint64_t element_count(const constant_entry* element) {
  return element->kind == ck_init_repeat ? element->repeat.count : 1;
}

/* `count` zeros of the type: one element, or a repeat of it. */
void append_zeros(constant_entry* aggregate, type_entry* type, uint64_t count) {
  // This and make_zero_value call each other, which is how nested arrays and classes are filled.
  // The count must be at least 1, since a count of 0 would still append one zero; the callers
  // check for that or pass 1.
  constant_entry* zero = make_zero_value(type);
  if (count > 1) {
    constant_entry* repeat = alloc_constant(ck_init_repeat);
    // Taken from the zero and not from the parameter, because make_zero_value may return a
    // constant of another type, as it does for pointers to member functions.
    repeat->type = zero->type;
    repeat->repeat.element = zero;
    repeat->repeat.count = count;
    zero = repeat;
  }
  append_to_aggregate(aggregate, zero);
}

// Tells whether the array's element_count can be relied on as the number of elements to write.
bool has_fixed_bound(type_entry* array_type) {
  uint8_t run_time_bound = af_variable_length | af_dependent_constant_bound | af_dependent_expression_bound;
  return !type_is_array_without_bound(array_type) && !(array_type->array.array_flags & run_time_bound);
}

/* The address of a constant: an aggregate that must be an object becomes the address of its
   variable; a string literal stays the back end's to place. */
void lower_address_of_constant(constant_entry* constant) {
  auto addressed = static_cast<constant_entry*>(constant->address.entity);
  // Done before the entity may be replaced below, after which this constant no longer leads to the
  // addressed one.
  lower_constant(addressed);
  variable_entry* variable = nullptr;
  if (variable_for_literal(addressed, &variable)) {
    // Kind and entity change together, since the kind decides how the untyped entity is read. When
    // no variable is supplied, both stay as they were.
    constant->address.address_kind = ak_variable;
    constant->address.entity = variable;
  }
}

void lower_address_constant(constant_entry* constant) {
  switch (constant->address.address_kind) {
    case ak_routine:
    case ak_variable:
    case ak_function_name:
    case ak_label: return;
    case ak_constant: lower_address_of_constant(constant); return;
    case ak_uuidof: assertion_failed("lower_constant:", "abk_uuidof");
    case ak_typeid: not_built_yet("lower_constant: type identification addresses");
    default: assertion_failed("lower_constant:", "bad address constant kind");
  }
}

void complete_array_zeroes(constant_entry* aggregate, type_entry* array_type) {
  // Missing trailing elements are implicitly zero in C, so they are written out only when the
  // element type's null value has to be spelled.
  if (!type_needs_explicit_zero(array_type->array.element_type)) return;
  uint64_t elements = 0;
  for (constant_entry* element = aggregate->aggregate.first; element; element = element->next)
    elements += element_count(element);
  // The test also keeps the unsigned subtraction from wrapping when the list is already full. With
  // a bound of 10 and entries of one value and a repeat of 4, elements is 5 and a repeat of 5 is
  // appended.
  if (elements < array_type->array.element_count)
    append_zeros(aggregate, array_type->array.element_type, array_type->array.element_count - elements);
}

void complete_class_zeroes(constant_entry* aggregate, type_entry* class_type) {
  // Elements match initializable fields by position, so stepping both together leaves `field` at
  // the first one without a value, or null when all have one.
  field_entry* field = first_initializable_field(class_type->class_type.fields);
  for (constant_entry* element = aggregate->aggregate.first; element && field; element = element->next)
    field = first_initializable_field(field->next);
  // Elements are positional, so a field needing a written zero forces zeros for those before it
  // too. With b, c and d left and only c needing one, c is recorded here.
  field_entry* last_needing_zero = nullptr;
  for (field_entry* rest = field; rest; rest = first_initializable_field(rest->next))
    if (type_needs_explicit_zero(rest->type)) last_needing_zero = rest;
  if (!last_needing_zero) return;
  for (; field != last_needing_zero->next; field = first_initializable_field(field->next))
    append_zeros(aggregate, field->type, 1);
}

}  // namespace

void lower_constant(constant_entry* constant) {
  while (constant && !is_lowered(constant)) {
    // Marked before the work starts, so that a constant reached again while its own parts are
    // being lowered is not entered a second time.
    mark_lowered(constant);
    position_of position(constant->header.position);
    fix_backslash_names(&constant->header);
    lower_type(constant->type);
    switch (constant->kind) {
      case ck_integer:
      case ck_string:
      case ck_float:
      case ck_address_difference:
      case ck_encoded_aggregate:
      case ck_designator: return;
      case ck_complex: lower_complex_constant(constant); return;
      case ck_address: lower_address_constant(constant); return;
      case ck_ptr_to_member: lower_member_pointer_constant(constant); return;
      case ck_aggregate:
        for (constant_entry* element = constant->aggregate.first; element; element = element->next)
          lower_constant(element);
        // Follows the loop, so the added zeros are not themselves passed to lower_constant;
        // make_zero_value builds pointers to members directly in their lowered form.
        complete_aggregate_zeroes(constant);
        return;
      // The break leaves only the switch: the while loop goes on with the repeated element, and
      // stops if that is null or already lowered.
      case ck_init_repeat: constant = constant->repeat.element; break;
      default: assertion_failed("lower_constant:", "bad kind");
    }
  }
}

constant_entry* make_zero_value(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(member_pointer_form(type));
  switch (skipped->kind) {
    case tk_ptr_to_member: {
      if (type_is_routine(skipped->ptr_to_member.member_type)) {
        constant_entry* zero = alloc_constant(ck_aggregate);  // all zero: no elements
        zero->type = member_function_pointer_type();
        return zero;
      }
      constant_entry* zero = alloc_constant(ck_integer);
      // A null data member pointer has its own designated value, so it cannot share the scalar
      // case below.
      integer_constant_of_kind(zero, null_data_member_pointer, data_member_pointer_int_kind());
      return zero;
    }
    case tk_integer:
    case tk_float:
    case tk_imaginary:
    case tk_complex:
    case tk_pointer:
    case tk_nullptr: {
      constant_entry* zero = alloc_constant(ck_integer);
      set_zero_constant_of_type(type, zero, &curr_source_position);
      return zero;
    }
    case tk_array: {
      if (!has_fixed_bound(skipped)) assertion_failed("make_zero_value:", "array without a fixed bound");
      constant_entry* aggregate = alloc_constant(ck_aggregate);
      aggregate->type = type;
      // A count of 0 leaves the aggregate empty. For int[2][3] the result holds one repeat of 2,
      // whose element is an aggregate holding a repeat of 3.
      uint64_t count = skipped->array.element_count;
      if (count) append_zeros(aggregate, skipped->array.element_type, count);
      return aggregate;
    }
    case tk_class:
    case tk_struct:
    case tk_union: {
      prelower_class_type(skipped);
      constant_entry* aggregate = alloc_constant(ck_aggregate);
      aggregate->type = type;
      // A union gets a zero for its first initializable field only. Other classes get one for each
      // such field, whether or not its type needs an explicit zero.
      for (field_entry* field = first_initializable_field(skipped->class_type.fields); field;
           field = skipped->kind == tk_union ? nullptr : first_initializable_field(field->next))
        append_zeros(aggregate, field->type, 1);
      return aggregate;
    }
    default: assertion_failed("make_zero_value:", "bad type kind");
  }
}

void complete_aggregate_zeroes(constant_entry* aggregate) {
  // Typedefs are skipped to find the real kind. Union aggregates are left as they are, since one
  // member's value is all they hold.
  type_entry* type = f_skip_typerefs(aggregate->type);
  if (type->kind == tk_array) complete_array_zeroes(aggregate, type);
  else if (type->kind == tk_class || type->kind == tk_struct) complete_class_zeroes(aggregate, type);
}
