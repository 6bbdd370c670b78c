/* Derived-to-base conversions of operands: the base steps are built by the IL builders; this
   adds the checks that the base is unique and accessible from where the conversion is made. */
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

// Turns a class object or class pointer operand into its base subobject, and casts class pointers
// up or down a derivation. The operand functions find the class, look up its base record, test
// ambiguity and then access, and rewrite the operand in place, or leave it unconverted with an
// error reported. Member access goes through the two functions that take a member class; they
// settle access first and then convert with the check turned off. The node functions at the end
// serve pointer casts and work on expression nodes, where an inaccessible path is reported but
// does not stop the conversion.
type_entry* operand_class(const operand* value, bool through_pointer) {
  type_entry* type = value->type;
  if (through_pointer) {
    if (!is_pointer_type(type)) return nullptr;
    type = type_pointed_to(type);
  }
  type_entry* skipped = f_skip_typerefs(type);
  return is_class_kind(skipped->kind) ? skipped : nullptr;
}

// Callers must pass a class operand and a related class: anything else ends in an assertion, not a
// message. Error operands and operands already of the base class return unchanged, so calling this
// again after a conversion is harmless.
void convert_operand_to_base_class(operand* value, type_entry* base_class, bool check_access) {
  if (value->kind == opk_error || type_is_error(value->type)) return;
  bool through_pointer = is_pointer_type(value->type);
  type_entry* derived = operand_class(value, through_pointer);
  type_entry* base = f_skip_typerefs(base_class);
  if (!derived) assertion_failed("convert_operand_to_base_class:", "no class operand");
  if (derived == base || f_identical_types(derived, base, 0)) return;
  base_class_entry* record = find_base_class(derived, base);
  if (!record) assertion_failed("convert_operand_to_base_class:", "not a base class");
  // Ambiguity is tested before access and returns at once, so a base that is both ambiguous and
  // inaccessible gets one message.
  if (record->base_flags & bcf_ambiguous) {
    report_operand_error_with_types(ec_ambiguous_base_class, base, nullptr, value);
    return;
  }
  if (check_access && access_checks_wanted() && !base_class_path_is_accessible(record)) {
    report_operand_error_with_types(ec_inaccessible_base_class, base, nullptr, value);
    return;
  }
  // A pointer is prepared with no flags, while an object keeps its lvalue form so that the result
  // can still designate the subobject.
  prepare_operand_value(value, through_pointer ? 0 : uint32_t(pov_keep_lvalue));
  if (value->kind == opk_error) return;
  // The operand is overwritten by the new node below; this copy preserves its context and
  // references so they can be put back afterwards.
  operand copy = *value;
  expr_node* node = make_base_class_conversion(extract_node_from_operand(value), base);
  make_operand_from_expr_by_lvalue(node, value);
  copy_operand_context_and_refs(value, &copy);
}

// False also covers a null class, access checks that are not wanted, and a class that is no base.
// A true answer therefore means a base record exists and its path is barred.
bool base_is_inaccessible_from(type_entry* derived, type_entry* base_class) {
  if (!derived || !access_checks_wanted()) return false;
  type_entry* base = f_skip_typerefs(base_class);
  if (derived == base || f_identical_types(derived, base, 0)) return false;
  base_class_entry* record = find_base_class(derived, base);
  return record && !base_class_path_is_accessible(record);
}

bool base_of_operand_is_inaccessible(const operand* value, type_entry* member_class) {
  if (value->kind == opk_error || type_is_error(value->type)) return false;
  return base_is_inaccessible_from(operand_class(value, is_pointer_type(value->type)), member_class);
}

void convert_operand_to_member_class(operand* value, symbol_entry* member, type_entry* member_class,
                                     const source_position& name_start) {
  // This must run before the conversion: afterwards the operand already has the member's class,
  // and the question would be answered false.
  if (base_of_operand_is_inaccessible(value, member_class))
    record_or_report_access_error(member, nullptr, nullptr, &name_start, nullptr, ds_note, 0, nullptr);
  convert_operand_to_base_class(value, member_class, false);
}

void convert_operand_through_naming_class(operand* value, type_entry* naming_class, type_entry* member_class) {
  if (value->kind == opk_error || type_is_error(value->type)) return;
  // An object already taken to the member's class (`this` inside the class) goes on as it is.
  type_entry* object_class = operand_class(value, is_pointer_type(value->type));
  type_entry* naming = f_skip_typerefs(naming_class);
  // With D privately derived from B, E publicly derived from D, and D naming B's member in a
  // using-declaration, an E object first goes to D with the access check. An object unrelated to
  // the naming class skips this step.
  if (object_class && (object_class == naming || f_identical_types(object_class, naming, 0) ||
                       find_base_class(object_class, naming)))
    convert_operand_to_base_class(value, naming);
  // The second step, D to B in that example, ignores access because the using-declaration makes
  // the member available through D. It is skipped if the first step left an error operand.
  if (value->kind != opk_error) convert_operand_to_base_class(value, member_class, false);
}

namespace {

/* 269 as a discretionary error: the user may lower it, and the conversion is made anyway. */
void check_path_access(const base_class_entry* record, type_entry* base, bool check_access,
                       const source_position* position) {
  // Unlike the operand conversions above, nothing is returned to the caller, which goes on to
  // build the conversion.
  if (!check_access || !access_checks_wanted() || base_class_path_is_accessible(record)) return;
  if (expr_errors_not_suppressed(ds_discretionary_error, ec_inaccessible_base_class, position))
    diag_with_type_at(ds_discretionary_error, ec_inaccessible_base_class, position, base);
}

// The result is false even when the message is suppressed. Callers discard it with a comma
// expression and return a null node.
bool report_at(int32_t message, type_entry* type, const source_position* position, type_entry* second = nullptr) {
  if (expr_errors_not_suppressed(ds_error, message, position))
    diag_with_types_at(ds_error, message, position, type, second);
  return false;
}

/* The conversion node of the pointer, or null after an error. */
expr_node* class_pointer_conversion(expr_node* pointer, type_entry* target, bool check_access,
                                    const source_position* position) {
  type_entry* from = f_skip_typerefs(type_pointed_to(pointer->type));
  type_entry* to = f_skip_typerefs(type_pointed_to(target));
  // The direction comes from the lookup, not from the caller. For D derived from B, a cast from D*
  // to B* finds B among the bases of D here; a cast from B* to D* finds nothing and falls through
  // to the reversed lookup.
  if (base_class_entry* record = find_base_class(from, to)) {
    if (record->base_flags & bcf_ambiguous) return report_at(ec_ambiguous_base_class, to, position), nullptr;
    check_path_access(record, to, check_access, position);
    return make_base_pointer_conversion(pointer, principal_path_of(record));
  }
  // The roles are swapped: the record now describes the source class as a base within the target
  // class, so its path is the one to undo.
  base_class_entry* record = find_base_class(to, from);
  if (!record) assertion_failed("convert_class_pointer_node:", "classes not related");
  if (record->base_flags & bcf_ambiguous) return report_at(ec_ambiguous_derived_class, to, position, from), nullptr;
  // A virtual base has no fixed offset within the derived class, so the steps cannot be reversed
  // statically.
  if (path_has_virtual_step(record)) return report_at(ec_derived_class_from_virtual_base, to, position, from), nullptr;
  check_path_access(record, from, check_access, position);
  return make_derived_pointer_conversion(pointer, principal_path_of(record));
}

}  // namespace

// The slot is filled on either outcome, so the caller need not handle a null node.
void convert_class_pointer_node(expr_node** slot, type_entry* target, bool check_access,
                                const source_position* position) {
  expr_node* converted = class_pointer_conversion(*slot, target, check_access, position);
  if (!converted) {
    *slot = make_error_node();
    // An error node has no pointer type to adjust, so the cast below is skipped.
    return;
  }
  // The steps keep the operand's qualifiers; the target may add some.
  if (converted->type != target && !f_identical_types(converted->type, target, 0))
    converted = make_operator_node(eok_cast, target, converted);
  *slot = converted;
}
