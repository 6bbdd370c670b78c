/* The conversion a cast notation performs once its type and operand are scanned: a cast to
   void, the casts that leave an lvalue (to the operand's own type in GNU C, the lvalue casts
   of K&R and SVR4 C), and otherwise the value conversion that the cast check allows, with
   MISRA C's rules on pointer casts and the warning for an address cut down to a smaller
   integer. */
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/expr/class_casts.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/reference_initialization.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/expr/union_casts.h"
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/references.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr int32_t rule_pointer_cast = 35;
constexpr int32_t rule_non_constant_function_pointer = 85;
constexpr int32_t rule_non_identical_function_pointer = 86;
/* Types compared with f_identical_types ignoring what only the spelling of a type differs in. */
constexpr int identical_up_to_spelling = 0x20;
constexpr uint32_t gnu_version_rvalue_casts = 40000;

bool points_to_object_or_void(type_entry* type) {
  return is_pointer_type(type) && !type_is_routine(type_pointed_to(type));
}

bool points_to_routine(type_entry* type) { return is_pointer_type(type) && type_is_routine(type_pointed_to(type)); }

/* Whether the compiler could convert the value implicitly; `summary` says how. */
bool implicitly_convertible(const operand* value, type_entry* target, conversion_info* summary) {
  clear_conversion_info(summary);
  expr_node* node = value->kind == opk_expression ? value->value.expr : nullptr;
  return standard_conversion_is_possible(value->type, node != nullptr, false, node, target, false, true, ec_bad_cast,
                                         summary);
}

/* The conversion the compiler could make implicitly without changing the pointer. */
bool implicit_without_pointer_change(operand* value, type_entry* target) {
  conversion_info summary;
  return implicitly_convertible(value, target, &summary) && !summary.pointer_conversion;
}

/* Answers whether one of the rules fired, which replaces the cast check's own message. */
bool check_misra_pointer_casts(operand* value, type_entry* target, const source_position* position) {
  type_entry* source = value->type;
  bool fired = false;
  if (rule_is_active(rule_pointer_cast) &&
      (points_to_object_or_void(target) || (!is_pointer_type(target) && points_to_object_or_void(source))) &&
      !implicit_without_pointer_change(value, target))
    fired |= diag_at_if_enabled(ds_discretionary_error, ec_misra_pointer_cast, rule_pointer_cast, position) != 0;
  if (value->kind != opk_constant && points_to_routine(target) && !points_to_routine(source))
    fired |= diag_at_if_enabled(ds_discretionary_error, ec_misra_non_constant_function_pointer,
                                rule_non_constant_function_pointer, position) != 0;
  if (points_to_routine(target) && points_to_routine(source)) {
    type_entry* from = f_skip_typerefs(source);
    type_entry* to = f_skip_typerefs(target);
    if (from != to && !f_identical_types(from, to, 0))
      fired |= diag_at_if_enabled(ds_discretionary_error, ec_misra_non_identical_function_pointer,
                                  rule_non_identical_function_pointer, position) != 0;
  }
  return fired;
}

/* Whether the written operand is an address of an object whose bits a narrowing cast cuts. */
bool cast_truncates_address(operand* value, type_entry* target) {
  if (!type_is_integral_non_enum(target) || type_is_bool(target) || value->kind != opk_expression) return false;
  uint64_t smallest = UINT64_MAX;
  expr_node* node = value->value.expr;
  while (node->kind == enk_operation && node->operation.op == eok_cast &&
         (type_is_integral(node->type) || is_pointer_type(node->type))) {
    smallest = std::min<uint64_t>(smallest, f_skip_typerefs(node->type)->size);
    node = first_operand(node);
  }
  if (!is_pointer_type(node->type)) return false;
  uint64_t pointer_size = f_skip_typerefs(node->type)->size;
  expr_node* address = node;
  while (address->kind == enk_operation && address->operation.op == eok_cast && is_pointer_type(address->type))
    address = first_operand(address);
  bool of_object = address->kind == enk_operation && address->operation.op == eok_address_of &&
                   first_operand(address)->kind == enk_variable;
  return of_object && pointer_size <= smallest && f_skip_typerefs(target)->size < pointer_size;
}

/* The cast check and its messages; false when the cast is refused (reported). */
bool check_value_cast(operand* value, type_entry* target, const source_position* position,
                      const source_position* type_position) {
  expr_node* node = value->kind == opk_expression ? value->value.expr : nullptr;
  bool reinterpret = false;
  cast_message message = {0, false, -1};
  // "(int S::*)0": the null member pointer, which no conversion of the integer type alone gives.
  if (null_pointer_constant_to_pointer(value, target)) return true;
  if (!cast_conversion_possible(value->type, node != nullptr, node, target, &reinterpret, &message)) {
    if (type_is_class(target)) {
      if (expr_errors_not_suppressed(ds_error, ec_cast_to_bad_type, type_position))
        diag_with_type_at(ds_error, ec_cast_to_bad_type, type_position, target);
    } else {
      report_expr_error(ec_bad_cast, position);
    }
    return false;
  }
  if (check_misra_pointer_casts(value, target, position)) message.number = 0;
  if (message.number) {
    if (message.rule_index == -1) report_expr_diag_with_severity(message.is_warning ? ds_warning : ds_error, message.number, position);
    else diag_at_if_enabled(ds_discretionary_error, message.number, message.rule_index, position);
  }
  if (message.number != ec_pointer_conversion_loses_bits && cast_truncates_address(value, target))
    report_expr_diag(ec_integer_truncated, position);
  return true;
}

/* GNU C casts a value to a union that has a member of its type (not a union value, which the
   ordinary cast takes). */
field_entry* gnu_union_cast_member(operand* value, type_entry* target) {
  if (!type_language.gnu_c_mode || !type_is_union(target) || type_is_class(value->type)) return nullptr;
  return find_union_member_for_cast(value, target);
}

/* "(unsigned)&((S *)0)->m": a pointer that folds to a plain number is cast as that constant.
   The address of an entity stays an expression: its value is the linker's, and converted as a
   constant to a narrower integer it would add a truncation warning to the cast check's own. */
void fold_numeric_pointer_operand(operand* value) {
  operand folded = *value;
  if (fold_pointer_operand_to_constant(&folded) && folded.value.constant.kind != ck_address) *value = folded;
}

bool gnu_cast_to_own_type(operand* value, type_entry* target) {
  if (!type_language.gnu_c_mode) return false;
  if (!type_is_class(target) && !(type_language.gnu_version < gnu_version_rvalue_casts && value->value_class == vc_lvalue))
    return false;
  return value->type == target || f_identical_types(value->type, target, identical_up_to_spelling);
}

bool old_c_lvalue_cast_applies(operand* value, type_entry* target) {
  bool lvalue_casts_allowed = language_dialect == ld_old_c || front_end_settings.svr4;
  return value->value_class == vc_lvalue && lvalue_casts_allowed && value->kind == opk_expression &&
         !selected_bit_field(value->value.expr) && types_compatible_for_lvalue_cast(target, value->type);
}

/* A conversion function of the object's class yields an lvalue of the referred type, or a value
   a reference to const holds: the cast binds as an initialization would. */
bool reference_binds_through_conversion_function(const operand* value, type_entry* referred) {
  if (!class_declares_conversion_functions(value->type)) return false;
  conversion_function_choice by_lvalue = choose_conversion_function(value, referred, cfr_reference_binding);
  if (by_lvalue.function || !by_lvalue.rivals.empty()) return true;
  if (cv_qualifiers_of(referred) != tq_const) return false;
  conversion_function_choice by_value = choose_conversion_function(value, unqualified_type(referred));
  return by_value.function || !by_value.rivals.empty();
}

/* A reference to const the cast cannot bind to the operand itself holds what its declaration
   would: an rvalue of its type (of a derived class too), the value a constructor of its class
   makes, or a scalar converted to its type. Reading the operand's bytes as the referred type
   instead would read past an operand narrower than it, or a wider one's first bytes only. */
bool reference_binds_as_declaration(const operand* value, type_entry* referred, bool related) {
  if (cv_qualifiers_of(referred) != tq_const) return false;
  if (related) return value->value_class != vc_lvalue;
  if (type_is_class(referred)) {
    bool ambiguous = false;
    return find_converting_constructor(value, referred, &ambiguous, true) || ambiguous;
  }
  conversion_info summary;
  return !type_is_class(value->type) && implicitly_convertible(value, referred, &summary);
}

/* "(T &)x": an lvalue of T itself (or of a less qualified T) is bound as it is; any other
   lvalue is taken as an object of T through the cast of its address ("*(T *)&x"), a base
   class object as the derived object it is part of. */
void cast_to_lvalue_reference(operand* value, type_entry* target, const source_position& start) {
  type_entry* referred = type_pointed_to(target);
  prepare_operand_value(value, pov_keep_lvalue | pov_keep_function_designator);
  if (value->kind == opk_error) return;
  if (type_is_void(value->type)) {
    report_expr_error(ec_bad_cast, &start);
    operand_to_error(value);
    return;
  }
  // An object of a derived class is taken as its base subobject, its qualifiers cast away if
  // need be.
  bool to_base = class_derives_from(value->type, referred);
  bool related = to_base || same_unqualified_type(referred, value->type);
  bool binds_itself =
      related && value->value_class == vc_lvalue && !(cv_qualifiers_of(value->type) & ~cv_qualifiers_of(referred));
  if (binds_itself || (!related && reference_binds_through_conversion_function(value, referred)) ||
      reference_binds_as_declaration(value, referred, related)) {
    initialize_reference(value, target, ec_bad_cast);
    if (value->kind != opk_error) add_reference_indirection(value);
    return;
  }
  if (value->value_class != vc_lvalue) {
    report_operand_error(ec_expr_not_an_lvalue, value);
    return;
  }
  type_entry* value_type = value->type;
  take_address_of_lvalue(value, &start);
  if (to_base) convert_operand_to_base_class(value, f_skip_typerefs(referred));
  if (value->kind == opk_error) return;
  type_entry* pointer = make_pointer_type(referred, false, false);
  if (!check_value_cast(value, pointer, &start, &start)) {
    operand_to_error(value);
    return;
  }
  indirect_through_address_cast(value, referred, !class_derives_from(referred, value_type), start);
}

}  // namespace

void convert_for_rvalue_reference(operand* value, type_entry* target) {
  if (value->kind == opk_error || !type_is_rvalue_reference(target)) return;
  prepare_operand_value(value, pov_keep_lvalue | pov_keep_function_designator);
  type_entry* referred = type_pointed_to(target);
  if (value->kind == opk_error || type_is_class(referred) || type_is_class(value->type) ||
      type_is_routine(value->type) || same_unqualified_type(referred, value->type))
    return;
  conversion_info summary;
  if (!implicitly_convertible(value, referred, &summary)) return;
  prepare_operand_value(value, 0);
  convert_value_for_assignment(value, unqualified_type(referred), ec_bad_cast, &value->start_position);
}

namespace {

/* "(T &&)x" casts as "(T &)x" does, an rvalue first made an lvalue; the result is an rvalue. */
void cast_to_reference(operand* value, type_entry* target, const source_position& start) {
  if (!type_is_rvalue_reference(target)) {
    cast_to_lvalue_reference(value, target, start);
    return;
  }
  prepare_operand_value(value, pov_keep_lvalue | pov_keep_function_designator);
  type_entry* as_lvalue = lvalue_reference_for_rvalue_cast(value, target);
  if (value->kind == opk_error) return;
  cast_to_lvalue_reference(value, as_lvalue, start);
  make_rvalue_reference_result(value);
}

/* A virtual function of the object the function was selected from, fetched as a plain pointer
   to a function: the object goes as a pointer. */
void fetch_virtual_function(operand* function, operand* object, bool object_is_pointer) {
  if (!object_is_pointer) take_address_of_lvalue(object, nullptr);
  expr_node* routine = make_expr_node_from_operand(function);
  routine->next = make_expr_node_from_operand(object);
  operand fetched = *function;
  make_operand_from_expr(make_operator_node(eok_bound_routine_to_pointer, function->type, routine), function);
  copy_operand_context(function, &fetched);
}

}  // namespace

void cast_bound_function(operand* value, type_entry* target, const source_position& position) {
  if (!(value->state_flags & sf_bound_function)) assertion_failed("cast_bound_function:", "no bound function");
  bool designator = value->kind == opk_expression && value->value_class == vc_function;
  if (!front_end_settings.anachronisms || !designator || !points_to_routine(target)) {
    resolve_or_report_bound_function(value);
    return;
  }
  operand* object = &value->bound_object->value;
  uint8_t selection = value->state_flags;
  convert_routine_to_pointer(value, false, nullptr);
  report_expr_diag_with_severity(ds_warning, ec_bound_function_cast_anachronism, &position);
  if (selection & sf_virtual_call) fetch_virtual_function(value, object, selection & sf_object_pointer);
  else free_operand_pending_refs(object);
  value->state_flags &= uint8_t(~(sf_bound_function | sf_object_pointer | sf_virtual_call));
  value->bound_object = nullptr;
}

void indirect_through_address_cast(operand* address, type_entry* referred, bool reinterpret,
                                   const source_position& start) {
  cast_operand(make_pointer_type(referred, false, false), address, &start, true, false, true, reinterpret);
  operand kept = *address;
  expr_node* node = make_lvalue_operator_node(eok_indirect, referred, extract_node_from_operand(address));
  make_lvalue_operand_from_expr(node, address);
  copy_operand_context_and_refs(address, &kept);
}

void apply_explicit_cast(operand* value, type_entry* target, bool type_had_errors, const source_position* type_position,
                         const source_position& start, const source_position& end) {
  if (value->state_flags & sf_bound_function) cast_bound_function(value, target, start);
  bool reference = cplusplus_mode() && is_reference_type(target);
  bool usable = !type_had_errors && !type_is_error(target);
  // The casts to and from classes are initializations, made before any value cast.
  bool class_cast = usable && cplusplus_mode() && !reference && value->kind != opk_error &&
                    make_class_cast(value, target, start);
  uint8_t nonconstant = 0;
  if (!usable) {
    operand_to_error(value);
  } else if (class_cast) {
    /* made */
  } else if (reference) {
    convert_for_rvalue_reference(value, target);
    cast_to_reference(value, target, start);
    nonconstant |= nc_not_constant;
  } else {
    bool to_void = type_is_void(target);
    if (cplusplus_mode()) resolve_overload_set_for_type(value, target);
    prepare_operand_value(value, to_void ? uint32_t(pov_keep_function_designator | pov_keep_array | pov_keep_lvalue |
                                                    pov_keep_overload_set)
                                         : uint32_t(pov_keep_lvalue | pov_keep_overload_set));
    uint8_t constant_flags = 0;
    if (!check_cast_in_constant_expression(value, target, type_position, &constant_flags)) {
      operand_to_error(value);
    } else if (value->kind != opk_error) {
      if (constant_flags & ccf_not_integral_constant) nonconstant |= nc_not_integral_constant;
      if (to_void) {
        cast_operand_to_void(value, target);
      } else if (gnu_cast_to_own_type(value, target)) {
        /* stays the lvalue it was */
      } else if (old_c_lvalue_cast_applies(value, target)) {
        lvalue_cast(value, target, false);
      } else {
        conv_lvalue_to_rvalue(value);
        field_entry* member = gnu_union_cast_member(value, target);
        if (member) {
          make_union_cast_value(target, member, value);
        } else if (check_value_cast(value, target, &start, type_position)) {
          if (!is_pointer_type(target)) fold_numeric_pointer_operand(value);
          cast_operand(target, value, &start, true, false, true, false);
        } else {
          operand_to_error(value);
        }
      }
    }
  }
  value->start_position = start;
  value->end_position = end;
  value->state_flags &= uint8_t(~sf_plain_name);
  set_node_range_from_operand(expr_of_operand(value), value);
  set_operand_flags(nonconstant, value);
}
