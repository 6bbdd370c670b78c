/* What folding asks of a constant (whether its value is known at translation time, whether it
   is false, whether it is a null pointer constant) and the constructors and type changers
   that every folding and conversion step uses. */
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/il/unit_services.h"

namespace {

/* The operator kinds of a segment constant's record. */
constexpr int32_t segment_size_operator = 2;

bool is_label_address(constant_entry* constant) {
  return constant->kind == ck_address && constant->address.address_kind == ak_label;
}

// The address kind must be routine or variable, because anything that is not a routine is cast to
// a variable. A weak entity may be absent at link time, so its address cannot be taken as
// non-null.
bool entity_address_is_known(constant_entry* address) {
  void* entity = address->address.entity;
  if (address->address.address_kind == ak_routine) {
    auto routine = static_cast<routine_entry*>(entity);
    return routine->storage_kind != 0 && !fold_entity_is_weak(routine, true);
  }
  auto variable = static_cast<variable_entry*>(entity);
  return variable->storage_kind != 0 && !fold_entity_is_weak(variable, false);
}

// Two nulls count as equal and a single null as different, so identical_types is called only with
// two real types.
bool types_differ(type_entry* a, type_entry* b) { return a != b && !(a && b && identical_types(a, b)); }

void wrap_expression_in_conversion(constant_entry* constant, type_entry* type, bool implicit) {
  constant->expr = make_conversion_node(constant->expr, type, implicit);
}

}  // namespace

bool is_segment_address_constant(constant_entry* constant) {
  return constant->kind == ck_address && constant->address.address_kind == ak_function_name;
}

// A segment constant without a record is not a size constant.
bool is_segment_size_constant(constant_entry* constant) {
  if (!is_segment_address_constant(constant)) return false;
  auto record = static_cast<function_name_record*>(constant->address.entity);
  return record && record->value == segment_size_operator;
}

// Callers that need a truth value ask this first, as do_lnot and do_land_lor do. Kinds not listed
// count as known.
bool constant_value_is_known(constant_entry* constant) {
  switch (constant->kind) {
    case ck_address:
      switch (constant->address.address_kind) {
        case ak_routine:
        case ak_variable: return entity_address_is_known(constant);
        case ak_function_name: return false;
        default: return true;
      }
    case ck_address_difference: {
      constant_entry* minuend = constant->difference.minuend;
      constant_entry* subtrahend = constant->difference.subtrahend;
      // A label difference is known only when both labels are the same one, which makes it 0.
      return is_label_address(minuend) && is_label_address(subtrahend) &&
             minuend->address.entity == subtrahend->address.entity;
    }
    case ck_template_param: return false;
    default: return true;
  }
}

// The constant must have passed constant_value_is_known; a link-time value stops with an internal
// error.
bool is_false_constant(constant_entry* constant) {
  if (!constant_value_is_known(constant)) diag_internal_error("is_false_constant: link-time constant");
  if (is_zero_constant(constant)) return true;
  // A converted integer is judged by its value here even if is_zero_constant did not accept it.
  if (constant->kind == ck_integer) return (constant->flags_a & cfa_is_converted) && constant->integer.value == 0;
  if (constant->kind == ck_ptr_to_member) return constant->ptr_to_member.member == nullptr;
  return false;
}

// A nullptr_t constant is accepted before its value is looked at; others must be 0. Enum types
// count only when the settings treat them as integral.
bool is_null_pointer_integer_constant(constant_entry* constant) {
  if (constant->kind != ck_integer) return false;
  type_entry* type = f_skip_typerefs(constant->type);
  if (type->kind == tk_nullptr) return true;
  // A zero derived from a conversion is refused, except in GNU modes with a version setting below
  // 40500. There integral types pass, and in GNU C a pointer to void does too.
  if (constant->flags_b & cfb_derived_from_conversion) {
    bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
    if (!gnu || type_language.gnu_version >= 40500) return false;
    bool integral = type->kind == tk_integer && (type_language.enum_types_are_integral || !type_is_enum(type));
    bool generic_pointer = type_language.gnu_c_mode && type->kind == tk_pointer &&
                           f_skip_typerefs(type->pointer.pointed_to_type)->kind == tk_void;
    if (!integral && !generic_pointer) return false;
  }
  if (constant->integer.value != 0) return false;
  return type_language.enum_types_are_integral || !type_is_enum(type);
}

// For template constants this answers whether the value could be a null pointer constant, as it is
// not yet known.
bool is_null_pointer_constant(constant_entry* constant) {
  if (constant->kind != ck_template_param) return is_null_pointer_integer_constant(constant);
  uint8_t type_kind = f_skip_typerefs(constant->type)->kind;
  if (type_kind != tk_integer && type_kind != tk_template_param) return false;
  // Walks inward through the conversions built by make_conversion_constant, which keep their
  // operand in w1. Reaching an ordinary constant answers true without looking at its value.
  while (constant->kind == ck_template_param && constant->template_param.kind == tpc_conversion)
    constant = static_cast<constant_entry*>(constant->template_param.w1);
  if (constant->kind != ck_template_param) return true;
  return constant->template_param.kind != tpc_sizeof && constant->template_param.kind != tpc_alignof;
}

void make_template_param_constant(expr_node* expr, type_entry* expr_type, constant_entry* result) {
  reset_constant_record(result, ck_template_param);
  set_template_param_constant_kind(result, tpc_expression);
  result->template_param.w1 = expr;
  result->type = expr_type;
}

// The operand is stored away before the result is reset; the other order would lose it if both
// arguments were the same record.
void make_conversion_constant(constant_entry* constant, constant_entry* result, type_entry* type, bool explicit_cast) {
  constant_entry* copy = alloc_shareable_constant(constant);
  reset_constant_record(result, ck_template_param);
  set_template_param_constant_kind(result, tpc_conversion);
  result->template_param.w1 = copy;
  result->type = type;
  if (explicit_cast) result->flags_a |= cfa_explicit_conversion;
}

// Refits the value to the new type without any message: 300 changed to an unsigned 8-bit type
// becomes 44. An integer constant moved to a type that is neither integer nor pointer keeps its
// word.
void change_constant_type(bool implicit, constant_entry* constant, type_entry* type) {
  if (constant->kind == ck_integer) {
    type_entry* target = f_skip_typerefs(type);
    if (target->kind == tk_integer) {
      constant->integer.value =
          cut_to_width(constant->integer.value, integer_type_width(target), type_is_signed_integral(target));
    } else if (target->kind == tk_pointer) {
      constant->integer.value = convert_constant_to_pointer_type(constant, type);
    }
  }
  // This must run before the type is overwritten, since it compares the old type with the new one.
  // An explicit cast is recorded in the expression even when the types are the same.
  if (constant->expr && (!implicit || types_differ(constant->type, type)))
    wrap_expression_in_conversion(constant, type, implicit);
  constant->flags_a |= cfa_is_converted;
  constant->type = type;
  if (!implicit) constant->flags_a |= cfa_explicit_conversion;
  clear_constant_links(constant);
}

void set_constant_type(constant_entry* constant, type_entry* type) { change_constant_type(true, constant, type); }

// Copies the whole record, then puts back the result's own type, expression and header. Unary plus
// and minimum or maximum rely on this to keep the result type.
void copy_constant_value(constant_entry* source, constant_entry* result) {
  type_entry* type = result->type;
  expr_node* expr = result->expr;
  source_corresp header = result->header;
  copy_constant_record(source, result);
  result->type = type;
  result->expr = expr;
  result->header = header;
}

// An implicit conversion is marked as compiler generated, which tells it apart from a written
// cast.
expr_node* make_conversion_node(expr_node* expr, type_entry* type, bool implicit) {
  expr_node* node = make_operator_node(eok_cast, type, expr);
  if (implicit) node->operation.flags_a |= eofa_compiler_generated;
  return node;
}
