/* C++ operator functions: the number and kinds of parameters an operator takes, the parameter
   of class or enumeration type a nonmember operator needs, the int of a postfix ++ or --, and
   what allocation and deallocation functions take and give in the memory their name says. */
#include "compiler_core/parser/tqf/decls/operator_functions.h"

#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* Operator kinds with rules of their own. */
enum operator_rule_kind : int32_t {
  // These values are compared with the kind taken from the locator, next to the opk_ constants, so
  // they must follow the same numbering.
  ork_unary_plus = 5,
  ork_unary_minus = 6,
  ork_indirection = 7,
  ork_address_of = 11,
  ork_complement = 13,
  ork_not = 14,
  ork_increment = 36,
  ork_decrement = 37,
  ork_arrow = 40,
};

/* Enumerations may take part in overloaded operators (the front end's default). */
constexpr bool enums_overload_operators = true;

// True means that one operand is enough, not that two are wrong: all of these operators also
// accept a second one. Operators that take one operand only are handled in check_parameter_count.
bool may_be_unary(int32_t kind) {
  return kind == ork_unary_plus || kind == ork_unary_minus || kind == ork_indirection || kind == ork_address_of ||
         kind == ork_increment || kind == ork_decrement;
}

/* What a parameter's type lets a nonmember operator overload. */
void note_parameter_type(type_entry* type, bool* class_parameter, bool* template_parameter) {
  // The flags are only ever set, never cleared, so the caller can gather them over the whole
  // parameter list. It must set both to false first.
  type_entry* target = f_skip_typerefs(type);
  // A reference is looked through but a pointer is not: `const C&` counts as a class parameter,
  // `C*` does not.
  if (type_is_reference(target)) target = f_skip_typerefs(target->pointer.pointed_to_type);
  // An enumeration is an integer type with if_enum set, so the flag is what separates it from a
  // plain int.
  bool enumeration = target->kind == tk_integer && (target->integer.int_flags & if_enum);
  if (is_class_kind(target->kind) || (enums_overload_operators && enumeration)) *class_parameter = true;
  else if (target->kind == tk_template_param) *template_parameter = true;
}

/* The extra parameter of a postfix ++ or --: an int. */
bool postfix_parameter_ok(param_type_entry* parameter) {
  type_entry* type = f_skip_typerefs(parameter->type);
  // An error type was reported before, and a template parameter is not known yet; both pass.
  // Otherwise only int itself will do, also through a typedef: `long`, `unsigned` and `int&` fail.
  if (type->kind == tk_error || type->kind == tk_template_param) return true;
  return type->kind == tk_integer && !(type->integer.int_flags & if_enum) && type->integer.int_kind == ik_int;
}

bool is_allocation(int32_t kind) { return kind == opk_new || kind == opk_array_new; }

// 255 counts as the default memory without asking the target; any other number is compared with
// the one the hook gives.
bool is_default_memory(uint8_t memory) {
  return memory == 255 ||
         memory == installed_hook(generalized_identifier_lookup.default_data_memory, "default_data_memory")();
}

bool is_plain_integer(type_entry* type) {
  return type->kind == tk_integer && !(type->integer.int_flags & if_enum);
}

/* An allocation function's first parameter: the size type of its memory (351, 2168). */
bool check_allocation_size(param_type_entry* first, uint8_t memory, const id_locator& locator) {
  type_entry* type = f_skip_typerefs(first->type);
  if (type->kind == tk_error) return true;
  // In the default memory it is enough that the integer kind is that of the target's size_t. In
  // another memory the parameter must be the very type the target names as that memory's size
  // type, or identical to it.
  if (is_default_memory(memory)) {
    if (is_plain_integer(type) && type->integer.int_kind == target_config.size_t_int_kind) return true;
    diag_at(ds_error, ec_bad_arg_type_for_operator_new, &locator.position);
  } else {
    type_entry* index = f_skip_typerefs(
        installed_hook(special_member_hooks.size_type_of_memory, "size_type_of_memory")(memory));
    if (is_plain_integer(type) && (type == index || f_identical_types(type, index, 0))) return true;
    diag_at(ds_error, ec_zrn_bad_arg_type_for_operator_new, &locator.position);
  }
  // Both failures end here: the parameter gets the error type, so that later uses of it are not
  // reported again.
  first->type = cached_error_type();
  return false;
}

/* A deallocation function's first parameter: a pointer to void in any memory (354, a warning
   that makes it void * in cfront 2.1 mode); without exceptions a placement form is remarked. */
bool check_deallocation_pointer(param_type_entry* first, uint8_t memory, const id_locator& locator) {
  type_entry* type = f_skip_typerefs(first->type);
  bool ok = type->kind == tk_error || (type->kind == tk_pointer && type_is_void(type->pointer.pointed_to_type));
  // In cfront 2.1 mode the wrong type only draws a warning and is rewritten to `void *`, after
  // which the function goes on as if it had been declared that way. Otherwise the error type is
  // set and the check fails.
  if (!ok && lexical_settings.cfront_2_1) {
    diag_at(ds_warning, ec_bad_first_arg_type_for_operator_delete, &locator.position);
    first->type = make_pointer_type(cached_void_type(), false, false);
  } else if (!ok) {
    diag_at(ds_error, ec_bad_first_arg_type_for_operator_delete, &locator.position);
    first->type = cached_error_type();
    return false;
  }
  param_type_entry* second = first->next;
  // A placement delete is called when a constructor throws during the matching placement new. With
  // exceptions enabled it has a use, so there is nothing to remark.
  if (type_language.exceptions_enabled || !second) return true;
  type_entry* size = f_skip_typerefs(second->type);
  bool size_form = memory != 255 && is_plain_integer(size) &&
                   f_identical_types(size, f_skip_typerefs(installed_hook(special_member_hooks.size_type_of_memory,
                                                                          "size_type_of_memory")(memory)), 0);
  // The usual form with a size as second parameter is excused when the memory is named, as are
  // error and template-dependent types. The remark never makes the check fail.
  if (size->kind != tk_error && !size_form && !type_is_template_dependent(size))
    diag_at(ds_remark, ec_useless_placement_delete, &locator.position);
  return true;
}

/* The result: a pointer to void in the operator's memory for an allocation function (352, or
   2169 when the target has several memories), void for a deallocation function (353). */
bool check_allocation_result(type_entry* routine_type, int32_t kind, uint8_t memory, const id_locator& locator) {
  type_entry* result = f_skip_typerefs(routine_type)->routine.return_type;
  // Qualifiers on the result itself are refused for both groups, so `void *const` fails for new
  // just as `const void` does for delete.
  bool unqualified = no_qualifiers(cumulative_type_qualifiers(result, false));
  if (!is_allocation(kind)) {
    if (type_is_void(result) && unqualified) return true;
    diag_at(ds_error, ec_bad_return_type_for_op_delete, &locator.position);
    return false;
  }
  type_entry* pointer = f_skip_typerefs(result);
  bool ok = unqualified && pointer->kind == tk_pointer && type_is_void(pointer->pointer.pointed_to_type);
  if (ok) {
    // The qualifiers of the pointed-to void are judged in two parts: const or volatile is refused,
    // while its memory must be the operator's own. Two default memories match even if one is given
    // as 255 and the other by its number.
    qualifier_set pointed = cumulative_type_qualifiers(pointer->pointer.pointed_to_type, false);
    uint8_t pointed_memory = uint8_t(memory_attribute_of(pointed));
    ok = !(pointed.qualifiers & tq_cv);
    ok = ok && (pointed_memory == memory || (is_default_memory(memory) && is_default_memory(pointed_memory)));
  }
  if (ok) return true;
  // The list ends with 255, so two entries before it mean that the target has several memories.
  // This only selects the message; the second entry is read only if the first exists.
  const uint8_t* memories = installed_hook(special_member_hooks.memory_attributes, "memory_attributes")();
  bool several = memories[0] != 255 && memories[1] != 255;
  diag_at(ds_error, several ? ec_zrn_bad_return_type_for_op_new : ec_bad_return_type_for_op_new, &locator.position);
  return false;
}

/* new, new[], delete and delete[]; false after an error. */
bool check_allocation_function(type_entry* routine_type, int32_t kind, const id_locator& locator) {
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  param_type_entry* first = supplement->param_types;
  // `operator new(...)` is reported for its ellipsis and `operator new()` for too few parameters.
  // An ellipsis after a first parameter is not refused here.
  if (!first) {
    bool ellipsis = supplement->routine_flags & rf_ellipsis;
    diag_at(ds_error, ellipsis ? ec_ellipsis_on_operator_function : ec_too_few_args_for_operator, &locator.position);
    return false;
  }
  uint8_t memory = locator.memory_attribute;
  // The result is checked only when the first parameter passed, so one function does not get both
  // errors. Every kind that is not new or new[] is treated as a deallocation, so the caller must
  // pass only allocation operator kinds.
  bool ok = is_allocation(kind) ? check_allocation_size(first, memory, locator)
                                : check_deallocation_pointer(first, memory, locator);
  return ok && check_allocation_result(routine_type, kind, memory, locator);
}

/* The checks of steps by the operator's kind; false after an error. */
bool check_parameter_count(routine_supplement* supplement, int32_t kind, int32_t count,
                           param_type_entry* second_written, const id_locator& locator) {
  bool ellipsis = supplement->routine_flags & rf_ellipsis;
  // A function call operator takes any parameters, "..." too, but at least one operand.
  if (kind == opk_call && count > 0) return true;
  if (ellipsis) {
    diag_at(ds_error, ec_ellipsis_on_operator_function, &locator.position);
    return false;
  }
  bool exactly_one = kind == ork_complement || kind == ork_not || kind == ork_arrow;
  // A member `operator-()` has count 1 and passes, as minus may be unary; a member `operator/()`
  // also has count 1 but lacks an operand.
  if (count == 0 || (count == 1 && !exactly_one && !may_be_unary(kind))) {
    diag_at(ds_error, ec_too_few_args_for_operator, &locator.position);
    return false;
  }
  // A member `operator!(int)` has count 2 and is refused, since `!` takes exactly one operand. No
  // operator that gets this far takes three.
  if (count > 2 || (count == 2 && exactly_one)) {
    diag_at(ds_error, ec_too_many_args_for_operator, &locator.position);
    return false;
  }
  if (count == 2 && (kind == ork_increment || kind == ork_decrement) && !postfix_parameter_ok(second_written)) {
    diag_with_string_at(ds_error, ec_bad_extra_arg_for_postfix_operator, &locator.position,
                        kind == ork_increment ? "++" : "--");
    second_written->type = cached_error_type();
    return false;
  }
  return true;
}

}  // namespace

// Any failure turns the locator into the error locator, which is how callers learn of it. A
// locator that is erroneous on entry returns at once, so nothing is reported twice.
void check_operator_function_params(type_entry* routine_type, id_locator* locator) {
  if (locator->state_flags & lsf_erroneous) return;
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  if (locator->name_flags & lnf_conversion_function) {
    // A conversion takes nothing but its object.
    if (supplement->param_types || (supplement->routine_flags & rf_ellipsis)) {
      diag_at(ds_error, ec_too_many_args_for_conversion, &locator->position);
      set_error_locator(locator, curr_token.start);
    }
    return;
  }
  if (!(locator->name_flags & lnf_operator_function)) return;
  auto kind = int32_t(locator->operator_or_conversion);
  if (kind == opk_none) diag_internal_error("check_operator_function_params: no operator kind");
  bool member = supplement->member_class_type != nullptr;
  if (is_allocation_operator_kind(kind)) {
    // new and delete declared in a class are static even without the keyword, so their routine
    // type must not name a member class. If it does, the caller has built the type wrongly.
    if (member) diag_internal_error("check_operator_function_params: new or delete is nonstatic member function");
    if (!check_allocation_function(routine_type, kind, *locator)) set_error_locator(locator, curr_token.start);
    return;
  }
  // The implied object of a nonstatic member is the first operand. Both `operator++(int)` as a
  // member and `operator++(C&, int)` as a nonmember therefore reach count 2 at the int, which
  // becomes second_written.
  int32_t count = member ? 1 : 0;
  bool class_parameter = false;
  bool template_parameter = false;
  // The parameter that makes `x++` postfix: the second one the operator takes.
  param_type_entry* second_written = nullptr;
  for (param_type_entry* parameter = supplement->param_types; parameter; parameter = parameter->next) {
    ++count;
    if (count == 2) second_written = parameter;
    note_parameter_type(parameter->type, &class_parameter, &template_parameter);
  }
  bool ok = check_parameter_count(supplement, kind, count, second_written, *locator);
  // A member needs no such parameter because its object is already of class type. The test waits
  // for a correct count, so `operator+(int)` outside a class is reported only for its missing
  // operand.
  if (ok && !member && !class_parameter && !template_parameter) {
    diag_at(ds_error, enums_overload_operators ? ec_no_params_with_class_or_enum_type : ec_no_params_with_class_type,
            &locator->position);
    ok = false;
  }
  if (!ok) set_error_locator(locator, curr_token.start);
}

int32_t check_allocation_function_scope(uint8_t storage_class, id_locator* locator, bool global_qualified) {
  // An ordinary name or an erroneous locator gives opk_none. Other operators get their kind back
  // unchecked, because the rules on scope concern only new and delete.
  if (!(locator->name_flags & lnf_operator_function) || (locator->state_flags & lsf_erroneous)) return opk_none;
  auto kind = int32_t(locator->operator_or_conversion);
  if (!is_allocation_operator_kind(kind)) return kind;
  if (namespace_scope_depth != 0 && !global_qualified) {
    // In GNU C++ mode before 40000 the namespace error is only a warning and the locator stays
    // usable, so the declaration goes on as written.
    bool warning = type_language.gnu_cplusplus_mode && type_language.gnu_version < 40000;
    int32_t message = is_allocation(kind) ? ec_allocation_operator_in_namespace : ec_deallocation_operator_in_namespace;
    diag_at(warning ? ds_warning : ds_error, message, &curr_token.start);
    if (!warning) set_error_locator(locator, curr_token.start);
  } else if (storage_class == dsc_static) {
    diag_at(warning_or_strict_severity(), ec_no_internal_linkage_for_new_or_delete,
            &curr_token.start);
  }
  // The kind is returned even after an error, so a caller must look at the locator to learn
  // whether the declaration was refused.
  return kind;
}
