/* Checks on one declarator after it is read: implicit int, meaningless qualifiers, parameter
   types, MISRA name reuse and declarations that a prototype scope hides. */
#include "compiler_core/parser/tqf/decls/declarator_checks.h"

#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA check indexes of the rules enforced here. */
constexpr int32_t misra_distinct_name_spaces = 8;
constexpr int32_t misra_no_hiding = 16;
constexpr int32_t misra_explicit_function_type = 60;
constexpr int32_t misra_explicit_type = 115;

bool cfront_mode() { return scope_language.cfront_mode || lexical_settings.cfront_2_1; }
bool auto_is_type_specifier() { return front_end_settings.auto_type != 0; }

// Serves C without C99, and GNU C whatever its C99 setting. A MISRA message stands in for the
// ordinary one: once diag_at_if_enabled answers true, nothing else is reported for the
// declaration.
void implicit_int_in_c89(const source_position* position, bool is_routine, bool is_definition, bool is_main,
                         bool has_declarator) {
  if (!is_routine) {
    if (!has_declarator) {
      diag_at(type_language.gnu_c_mode ? ds_warning : ds_discretionary_error, 77, position);
    } else if (!diag_at_if_enabled(ds_discretionary_error, 2304, misra_explicit_type, position)) {
      diag_at(ds_warning, 260, position);
    }
    return;
  }
  // In these modes a main without a type gets no message, not even under the MISRA rules tried
  // below.
  if (is_main) return;
  // The function rule is tried before the general one, so with both enabled the message carries
  // the function rule's index.
  if (diag_at_if_enabled(ds_discretionary_error, 2304, misra_explicit_function_type, position)) return;
  if (diag_at_if_enabled(ds_discretionary_error, 2304, misra_explicit_type, position)) return;
  // A definition counts as declared even when has_declarator is false; only a routine with neither
  // gets 77, at a severity that depends on strict mode.
  bool declared = has_declarator || is_definition;
  diag_at(declared ? ds_warning : strict_discretionary_severity(), declared ? 260 : 77, position);
}

}  // namespace

void report_implicit_int(const source_position* position, type_entry* type, bool is_routine, bool is_definition,
                         bool is_main, bool has_declarator) {
  // The test is on the type the declarator was built on, so an error type beneath pointers or a
  // function type still silences the check.
  type_entry* base = innermost_declarator_base_type(type);
  if (type_is_error(base) || f_skip_typerefs(base)->kind == tk_unknown) return;
  int32_t message = is_main ? 938 : has_declarator ? 260 : 77;
  // Old C accepts a routine without a type in silence; anything else gets a warning, not an error.
  if (language_dialect == ld_old_c) {
    if (!is_routine) diag_at(ds_warning, message, position);
    return;
  }
  // With auto as a type specifier the cfront leniency is off, and such C++ code falls through to
  // the general rules at the end.
  if (cplusplus_mode() && cfront_mode() && !auto_is_type_specifier()) {
    if (is_main) diag_at(ds_remark, 938, position);
    else if (is_routine) diag_at(ds_remark, 837, position);
    else if (has_declarator) diag_at(ds_warning, 837, position);
    else diag_at(ds_discretionary_error, 77, position);
    return;
  }
  if (!cplusplus_mode() && (!c99_mode || type_language.gnu_c_mode)) {
    implicit_int_in_c89(position, is_routine, is_definition, is_main, has_declarator);
    return;
  }
  if (is_main) {
    // A remark is enough unless strict mode or the auto type specifier is on. With auto on and
    // strict off, the severity is a warning.
    diag_at(strict_mode || auto_is_type_specifier() ? strict_discretionary_severity() : ds_remark, 938, position);
    return;
  }
  // Main has returned by now, so message is 260 or 77, and 77 is left only for a non-routine
  // without a declarator.
  diag_at(ds_discretionary_error, is_routine ? 260 : message, position);
}

void warn_meaningless_qualifiers(type_entry** type_holder, const source_position* position) {
  type_entry* type = *type_holder;
  if (type->kind != tk_typeref && type->kind != tk_array) return;
  // Only this local set is stripped; the type behind type_holder stays as it was.
  qualifier_set qualifiers = remove_qualifiers(cumulative_type_qualifiers(type, false), tq_memory | tq_extended);
  if (qualifiers_intersect(qualifiers, tq_cvr)) diag_at(ds_warning, 21, position);
}

void adjust_parameter_type(type_entry** type_holder) {
  type_entry* type = f_skip_typerefs(*type_holder);
  // Only the outermost array level is converted: `int a[2][3]` becomes a pointer to `int[3]`.
  // Qualifiers kept on the array go to the pointer itself, not to the element, so `int a[const 5]`
  // gives `int* const`.
  if (type->kind == tk_array) {
    type_entry* pointer = make_pointer_type(type->array.element_type, true, true);
    qualifier_set qualifiers = type->array.array_qualifiers;
    if (!no_qualifiers(qualifiers)) pointer = qualified_type_of(pointer, qualifiers.qualifiers, qualifiers.extended);
    *type_holder = pointer;
  } else if (type->kind == tk_routine) {
    *type_holder = make_pointer_type(*type_holder, true, true);
  }
}

// Applies only to a function type named through a typedef; one written out in place answers false.
// The caller has to replace the type after a true answer.
bool reject_member_function_typedef(type_entry* type, const source_position* position) {
  if (type->kind != tk_typeref) return false;
  type_entry* routine = f_skip_typerefs(type);
  if (routine->kind != tk_routine || !routine->routine.supplement || !routine->routine.supplement->member_class_type)
    return false;
  diag_with_symbol_at(ds_error, 473, position, type->header.symbol);
  return true;
}

void check_parameter_type(type_entry** type_holder, const source_position* position) {
  type_entry* written = *type_holder;
  if (cfront_mode() && reject_member_function_typedef(written, position)) {
    *type_holder = cached_error_type();
    return;
  }
  type_entry* skipped = f_skip_typerefs(written);
  // Looks at the type as written, because the adjustment that follows turns a function type into a
  // pointer. Example: `typedef void F() const; void g(F);`.
  if (written->kind == tk_typeref && skipped->kind == tk_routine && skipped->routine.supplement &&
      !no_qualifiers(skipped->routine.supplement->this_qualifiers))
    diag_at(ds_error, 989, position);
  adjust_parameter_type(type_holder);
  // Void is an error whenever it gets here, also through a typedef, so an empty `(void)` list must
  // not be passed in. The error type replaces it.
  if (skipped->kind == tk_void) {
    diag_at(ds_error, 526, position);
    *type_holder = cached_error_type();
    return;
  }
  if (!cplusplus_mode()) return;
  // Arrays of unknown bound behind a pointer or reference: the switches that allow them are
  // not offered by this front end, so both stay off.
  bool through_reference = false;
  // The walk starts from the adjusted type, so `int a[]` is already a pointer to int and passes.
  // `int (*a)[]` reaches the incomplete array through a pointer and gets 615, `int (&a)[]` gets
  // 616.
  for (type_entry* t = f_skip_typerefs(*type_holder);;) {
    if (t->kind == tk_pointer) {
      // Overwritten at each pointer or reference, so the one nearest the array decides: `int
      // (*&a)[]` gets 615.
      through_reference = t->pointer.pointer_flags & pf_reference;
      t = f_skip_typerefs(t->pointer.pointed_to_type);
    } else if (t->kind == tk_routine) {
      // Only the return type is followed; the parameters of a nested function type are not looked
      // at here.
      t = f_skip_typerefs(t->routine.return_type);
    } else if (t->kind == tk_array) {
      if (t->type_flags & tf_incomplete) {
        diag_at(ds_error, through_reference ? 616 : 615, position);
        return;
      }
      t = f_skip_typerefs(t->array.element_type);
    } else {
      return;
    }
  }
}

bool check_qualified_member_declarator() {
  if (!cplusplus_mode()) return false;
  const scope_stack_entry& scope = scope_stack[decl_scope_depth];
  id_locator& name = curr_token.locator;
  // Both types are compared with typedefs skipped, so a typedef name of the class matches as well.
  // Another class's qualifier fails the test and the name stays qualified.
  bool own_class = scope.kind == sk_class && (name.name_flags & gnf_qualified) &&
                   (name.state_flags & lsf_class_qualified) && !(name.state_flags & lsf_erroneous) && name.qualifier &&
                   f_skip_typerefs(static_cast<type_entry*>(name.qualifier)) == f_skip_typerefs(scope.assoc_type);
  if (!own_class) return false;
  clear_locator_flags(&name);
  name.state_flags &= ~lsf_class_qualified;
  // The answer is true even when cfront mode keeps the message back, since the qualifier has been
  // dropped either way.
  if (!cfront_mode()) diag_at(strict_severity_or(ds_warning), ec_qualifier_in_member_declaration, &curr_token.start);
  return true;
}

void check_misra_name_reuse(symbol_entry* symbol) {
  identifier_entry* identifier = symbol->identifier;
  if (!identifier || !identifier->active) return;
  uint8_t own_space = name_space_of_kind[symbol->kind];
  // Finds the first other active symbol of this spelling whose scope number is not above the
  // symbol's own, either in the same name space or in a different one.
  auto first_other = [&](bool same_space) -> symbol_entry* {
    for (symbol_entry* other = identifier->active; other; other = other->next)
      if (other != symbol && other->scope_number <= symbol->scope_number &&
          (name_space_of_kind[other->kind] == own_space) == same_space)
        return other;
    return nullptr;
  };
  if (symbol->kind != sk_field) {
    symbol_entry* hidden = first_other(true);
    // An equal scope number means both names are in one scope, which is not hiding.
    if (hidden && !(hidden->flags_b & sfb_ambiguous) && hidden->scope_number != symbol->scope_number)
      diag_with_symbol_at_if_enabled(ds_discretionary_error, 2251, misra_no_hiding, &symbol->position, hidden);
  }
  symbol_entry* other = first_other(false);
  if (!other || (symbol->kind == sk_field && other->kind == sk_field)) return;
  // Lets `typedef struct S { int x; } S;` pass when the typedef is the symbol being checked: both
  // names denote the same type. An enum tag gets no such exemption.
  bool typedef_of_tag = symbol->kind == sk_type && (other->kind == sk_class_or_struct || other->kind == sk_union) &&
                        f_skip_typerefs(symbol->value.type) == f_skip_typerefs(other->value.type);
  if (!typedef_of_tag)
    diag_with_symbol_at_if_enabled(ds_discretionary_error, 2244, misra_distinct_name_spaces, &symbol->position, other);
}

symbol_entry* warn_declaration_in_prototype_scope(uint8_t kind, id_locator* locator, int32_t scope_depth,
                                                  bool redeclaration_error) {
  // Parameters are variables and skip the check. In `void f(enum E { A } x)` the tag E is warned
  // about, while the constant A passes quietly.
  if (!cplusplus_mode() && scope_stack[scope_depth].kind == sk_prototype && kind != sk_variable) {
    switch (kind) {
    case sk_type: case sk_class_or_struct: case sk_union: case sk_enum:
      if (!(locator->state_flags & lsf_erroneous)) diag_at(ds_warning, 231, &locator->position);
      break;
    case sk_constant:
      break;
    default:
      assertion_failed("warn_declaration_in_prototype_scope:", "bad symbol kind");
    }
  }
  // The symbol is declared in every language mode, whether or not a warning was given.
  return declare_symbol_from_locator(kind, locator, scope_depth, redeclaration_error);
}
