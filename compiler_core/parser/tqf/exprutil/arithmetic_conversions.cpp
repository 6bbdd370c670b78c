/* The usual arithmetic conversions by integer kind, the target's sizes deciding where a
   signed kind can hold an unsigned one; the C99 rules for imaginary operands; and the
   composite type of pointer operands. */
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

operator_settings_record operator_settings;

namespace {

constexpr uint8_t no_float_kind = 3;
constexpr uint8_t non_integral_kind = 23;

uint8_t float_kind_of(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  bool floating = skipped->kind == tk_float || skipped->kind == tk_imaginary || skipped->kind == tk_complex;
  return floating ? skipped->floating.float_kind : no_float_kind;
}

uint8_t promoted_int_kind(operand* value, type_entry* type) {
  type_entry* promoted = f_skip_typerefs(value ? operand_promoted_type(value) : type_after_integral_promotion(type));
  return promoted->kind == tk_integer ? promoted->integer.int_kind : non_integral_kind;
}

/* The integer kind both promoted kinds convert to. */
uint8_t common_int_kind(uint8_t a, uint8_t b) {
  auto either = [&](uint8_t kind) { return a == kind || b == kind; };
  uint64_t int_size = target_types.int_type.size;
  uint64_t long_size = target_types.long_type.size;
  uint64_t long_long_size = target_types.long_long_type.size;
  if (either(ik_unsigned_long_long)) return ik_unsigned_long_long;
  if (either(ik_long_long)) {
    bool unsigned_fits = (long_long_size == long_size && either(ik_unsigned_long)) ||
                         (long_long_size == int_size && either(ik_unsigned_int));
    return unsigned_fits ? ik_unsigned_long_long : ik_long_long;
  }
  for (uint8_t kind : {ik_unsigned_extended_6, ik_extended_6, ik_unsigned_extended_5, ik_extended_5, ik_unsigned_long})
    if (either(kind)) return kind;
  if (either(ik_long)) {
    bool stays_long = operator_settings.long_preserving_rules || long_size != int_size || !either(ik_unsigned_int);
    return stays_long ? ik_long : ik_unsigned_long;
  }
  for (uint8_t kind : {ik_unsigned_extended_4, ik_extended_4, ik_unsigned_extended_3, ik_extended_3, ik_unsigned_int})
    if (either(kind)) return kind;
  return ik_int;
}

bool is_imaginary_or_complex(type_entry* type) {
  uint8_t kind = f_skip_typerefs(type)->kind;
  return kind == tk_imaginary || kind == tk_complex;
}

}  // namespace

uint8_t float_kind_of_pair(uint8_t kind1, uint8_t kind2) {
  if (kind1 == fk_long_double || kind2 == fk_long_double) return fk_long_double;
  if (kind1 == fk_double || kind2 == fk_double) return fk_double;
  if (kind1 != fk_float && kind2 != fk_float) return no_float_kind;
  return language_dialect == ld_old_c ? uint8_t(fk_double) : uint8_t(fk_float);
}

type_entry* usual_arithmetic_conversion_type(operand* operand1, type_entry* type1, operand* operand2,
                                             type_entry* type2) {
  if (operand1) type1 = operand1->type;
  if (operand2) type2 = operand2->type;
  if (type_is_error(type1) || type_is_error(type2)) return cached_error_type();
  uint8_t float_kind = float_kind_of_pair(float_kind_of(type1), float_kind_of(type2));
  if (float_kind == no_float_kind)
    return cached_integer_type(common_int_kind(promoted_int_kind(operand1, type1), promoted_int_kind(operand2, type2)));
  bool special1 = is_imaginary_or_complex(type1), special2 = is_imaginary_or_complex(type2);
  if (!special1 && !special2) return cached_float_type(float_kind);
  if (type_is_imaginary(type1) && type_is_imaginary(type2)) return cached_imaginary_type(float_kind);
  return cached_complex_type(float_kind);
}

namespace {

/* An imaginary operand stays imaginary; a real one takes the real type of the kind. */
void cast_operand_to_float_kind(operand* value, uint8_t float_kind) {
  type_entry* type = f_skip_typerefs(value->type);
  if (type->kind == tk_complex) assertion_failed("cast_operand_to_float_kind:", "complex operand");
  if ((type->kind == tk_imaginary || type->kind == tk_float) && type->floating.float_kind == float_kind) return;
  type_entry* target = type->kind == tk_imaginary ? cached_imaginary_type(float_kind) : cached_float_type(float_kind);
  cast_operand_simple(target, value, true);
}

/* The product of two imaginary values is real, and a real value stored in an imaginary
   object is zero: the right operand is still evaluated, then stands for a zero. */
void replace_by_comma_with_zero(operand* value, const source_position* position) {
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(value->type, zero, position);
  operand zero_operand;
  make_constant_operand(zero, &zero_operand);
  operand copy = *value;
  make_binary_node(&copy, &zero_operand, eok_comma, copy.type, false, value);
  copy_operand_context_and_refs(value, &copy);
}

}  // namespace

bool complex_arithmetic_conversion(uint16_t token, operand* left, operand* right, const source_position* position,
                                   type_entry** type, uint8_t* op) {
  *op = eok_none;
  bool left_imaginary = type_is_imaginary(left->type), right_imaginary = type_is_imaginary(right->type);
  if (!left_imaginary && !right_imaginary) return false;
  if (type_is_complex(left->type) || type_is_complex(right->type)) return false;
  uint8_t float_kind = float_kind_of_pair(float_kind_of(left->type), float_kind_of(right->type));
  if (float_kind == no_float_kind) return false;
  bool both = left_imaginary && right_imaginary;
  switch (token) {
    case tok_star:
    case tok_slash:
    case tok_star_assign:
    case tok_slash_assign: {
      if (!both && !type_is_arithmetic(left_imaginary ? right->type : left->type)) return false;
      bool multiply = token == tok_star || token == tok_star_assign;
      bool compound = token == tok_star_assign || token == tok_slash_assign;
      *type = both ? cached_float_type(float_kind) : cached_imaginary_type(float_kind);
      if (compound) *op = multiply ? eok_multiply_assign : eok_divide_assign;
      else if (multiply) *op = both ? eok_imaginary_multiply : eok_multiply;
      else *op = !left_imaginary ? eok_real_by_imaginary_divide : eok_divide;
      if (token == tok_star_assign && both) {
        diag_at(ds_warning, ec_imaginary_times_assign, position);
        replace_by_comma_with_zero(right, position);
      }
      break;
    }
    case tok_plus:
    case tok_minus:
    case tok_plus_assign:
    case tok_minus_assign: {
      bool plus = token == tok_plus || token == tok_plus_assign;
      bool compound = token == tok_plus_assign || token == tok_minus_assign;
      if (both) {
        *type = cached_imaginary_type(float_kind);
        *op = compound ? (plus ? eok_add_assign : eok_subtract_assign) : (plus ? eok_add : eok_subtract);
        break;
      }
      operand* real = left_imaginary ? right : left;
      if (!type_is_real_floating(real->type) || compound) return false;
      *type = cached_complex_type(float_kind);
      if (plus) *op = left_imaginary ? eok_imaginary_plus_real : eok_real_plus_imaginary;
      else *op = left_imaginary ? eok_imaginary_minus_real : eok_real_minus_imaginary;
      break;
    }
    default:
      return false;
  }
  // The left operand of a compound assignment is the object stored to: it keeps its type.
  bool compound = token == tok_star_assign || token == tok_slash_assign || token == tok_plus_assign ||
                  token == tok_minus_assign;
  if (!compound) cast_operand_to_float_kind(left, float_kind);
  cast_operand_to_float_kind(right, float_kind);
  return true;
}

namespace {

bool is_null_pointer_integer(operand* value) {
  return value->kind == opk_constant && type_is_integral(value->type) &&
         is_null_pointer_integer_constant(&value->value.constant);
}

/* C's null pointer constant of pointer form, "(void *)0": it takes the type of the other
   operand as an integer zero does, rather than turning it into a pointer to void. */
bool is_null_void_pointer_constant(operand* value) {
  if (cplusplus_mode() || !operand_is_null_pointer_value(value)) return false;
  type_entry* pointed = type_pointed_to(value->type);
  return type_is_void(pointed) && !(cumulative_type_qualifiers(pointed, false).qualifiers & tq_cvr);
}

/* The base's pointed-to type with the qualifiers of both, in the base's memory: the memory
   and type attributes are the base's, the one both operands convert to. A pointer to void
   and a pointer to an object meet in void whichever of them is the base (in C either converts
   to the other, so the base can be the object pointer). */
type_entry* composite_pointed_to_type(type_entry* base_pointed, type_entry* other_pointed) {
  qualifier_set other = restrict_qualifiers(cumulative_type_qualifiers(other_pointed, false), tq_cvr);
  qualifier_set qualifiers = combine_qualifier_sets(cumulative_type_qualifiers(base_pointed, false), other);
  type_entry* bare = unqualified_type(f_skip_typerefs(type_is_void(other_pointed) ? other_pointed : base_pointed));
  type_entry* pointed = bare;
  if (!no_qualifiers(qualifiers)) pointed = qualified_type_of(bare, qualifiers.qualifiers, qualifiers.extended);
  return f_identical_types(pointed, base_pointed, 0) ? base_pointed : pointed;
}

}  // namespace

bool pointer_converts_implicitly(type_entry* from, type_entry* to) {
  conversion_info summary;
  return impl_pointer_conversion(from, false, false, nullptr, to, false, false, 0, &summary);
}

bool address_converts(type_entry* object, type_entry* to) {
  return type_is_routine(object) || pointer_converts_implicitly(pointer_type_to(object), pointer_type_to(to));
}

type_entry* composite_of_pointer_types(type_entry* left_type, type_entry* right_type) {
  type_entry* left_pointed = type_pointed_to(left_type);
  type_entry* right_pointed = type_pointed_to(right_type);
  /* The cv-qualifiers of the pointed-to types do not keep two pointers apart: the composite
     carries both. Their memories do: no address is cut to a memory it does not convert to. */
  type_entry* left_bare = pointer_type_to(type_without_cv(left_pointed));
  type_entry* right_bare = pointer_type_to(type_without_cv(right_pointed));
  /* The pointer the other converts to as it is, memory attribute included (a near pointer
     meets a far one as far, never the far one cut to near); failing that, the pointed-to types
     without their cv-qualifiers decide. */
  type_entry* base = nullptr;
  if (pointer_converts_implicitly(left_type, right_type)) base = right_type;
  else if (pointer_converts_implicitly(right_type, left_type)) base = left_type;
  else if (pointer_converts_implicitly(left_bare, right_bare)) base = right_type;
  else if (pointer_converts_implicitly(right_bare, left_bare)) base = left_type;
  if (!base) return nullptr;
  type_entry* base_pointed = base == left_type ? left_pointed : right_pointed;
  type_entry* other_pointed = base == left_type ? right_pointed : left_pointed;
  if (type_is_routine(base_pointed)) return base;
  type_entry* pointed = composite_pointed_to_type(base_pointed, other_pointed);
  return pointed == base_pointed ? base : pointer_type_to(pointed);
}

type_entry* composite_pointer_type(operand* left, operand* right, const source_position* position, bool diagnose) {
  type_entry* left_type = left->type;
  type_entry* right_type = right->type;
  if (type_is_error(left_type) || type_is_error(right_type)) return cached_error_type();
  bool left_pointer = is_pointer_type(left_type), right_pointer = is_pointer_type(right_type);
  if (left_pointer && !right_pointer && is_null_pointer_integer(right)) return left_type;
  if (right_pointer && !left_pointer && is_null_pointer_integer(left)) return right_type;
  if (left_pointer && right_pointer) {
    bool left_null = is_null_void_pointer_constant(left), right_null = is_null_void_pointer_constant(right);
    if (right_null && !left_null) return left_type;
    if (left_null && !right_null) return right_type;
  }
  if (!left_pointer || !right_pointer) {
    // A std::nullptr_t value converts to any pointer; a pointer to member meets no pointer.
    if (right_pointer && type_is_nullptr_t(left_type)) return right_type;
    if (left_pointer && type_is_nullptr_t(right_type)) return left_type;
    if (diagnose && expr_errors_not_suppressed(ds_error, ec_incompatible_operands, position))
      diag_with_types_at(ds_error, ec_incompatible_operands, position, left_type, right_type);
    return cached_error_type();
  }
  type_entry* left_pointed = type_pointed_to(left_type);
  type_entry* right_pointed = type_pointed_to(right_type);
  type_entry* composite = composite_of_pointer_types(left_type, right_type);
  /* C++ pointers to pointers that differ only in qualifiers meet in the type that has both
     operands' qualifiers at every level. */
  if (!composite && cplusplus_mode()) composite = common_pointer_type(left_type, right_type);
  if (!composite) {
    if (diagnose && expr_errors_not_suppressed(ds_error, ec_incompatible_operands, position))
      diag_with_types_at(ds_error, ec_incompatible_operands, position, left_type, right_type);
    return cached_error_type();
  }
  if (!cplusplus_mode() && operator_settings.void_and_function_pointers_differ && diagnose) {
    bool mixed = (type_is_void(left_pointed) && type_is_routine(right_pointed)) ||
                 (type_is_routine(left_pointed) && type_is_void(right_pointed));
    if (mixed && strict_mode) {
      diag_severity severity = fold_settings.strict_mode_severity;
      if (expr_errors_not_suppressed(severity, ec_incompatible_operands, position))
        diag_with_types_at(severity, ec_incompatible_operands, position, left_type, right_type);
    }
  }
  return composite;
}

namespace {

/* A null pointer constant, or a pointer to member that converts implicitly to `target`. */
bool converts_to_member_pointer(operand* value, type_entry* target) {
  if (value->kind == opk_constant && is_null_pointer_constant(&value->value.constant)) return true;
  if (!type_is_ptr_to_member(value->type)) return false;
  conversion_info summary;
  return compare_types_for_conversion(value->type, false, nullptr, target, false, &summary);
}

}  // namespace

type_entry* common_member_pointer_type(operand* left, operand* right, const source_position* position) {
  if (type_is_ptr_to_member(left->type) && converts_to_member_pointer(right, left->type)) return left->type;
  if (type_is_ptr_to_member(right->type) && converts_to_member_pointer(left, right->type)) return right->type;
  if (expr_errors_not_suppressed(ds_error, ec_incompatible_operands, position))
    diag_with_types_at(ds_error, ec_incompatible_operands, position, left->type, right->type);
  return cached_error_type();
}

type_entry* nullptr_operands_result_type(operand* left, operand* right, const source_position* position) {
  for (operand* value : {left, right})
    if (is_pointer_type(value->type) || type_is_ptr_to_member(value->type))
      diag_internal_error("nullptr_operands_result_type: pointer operand");
  if (left->kind == opk_error || right->kind == opk_error || type_is_error(left->type) || type_is_error(right->type))
    return cached_error_type();
  bool left_null = type_is_nullptr_t(left->type), right_null = type_is_nullptr_t(right->type);
  // A null pointer constant of integer type meets std::nullptr_t in std::nullptr_t.
  if ((left_null && (right_null || is_null_pointer_integer(right))) || (right_null && is_null_pointer_integer(left)))
    return cached_type_kind15();
  if (expr_errors_not_suppressed(ds_error, ec_incompatible_operands, position))
    diag_with_types_at(ds_error, ec_incompatible_operands, position, left->type, right->type);
  return cached_error_type();
}
