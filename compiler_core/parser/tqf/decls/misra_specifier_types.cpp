/*
 * Reports plain char and directly named arithmetic types in declarations, letting types named
 * through a typedef pass. Both entry points share the plain char check; the one for ordinary
 * declarations adds the basic type check.
 */
#include "compiler_core/parser/tqf/decls/misra_specifier_types.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The checks of the two rule sets that refuse basic types, and the one that refuses plain char. */
constexpr int32_t misra_basic_types_1998 = 9;
constexpr int32_t misra_basic_types_2004 = 112;
constexpr int32_t misra_plain_char = 10;

// A typeref without a name is not a typedef name, so it gains no exemption.
bool named_by_typedef(const type_entry* type) { return type->kind == tk_typeref && type->header.name; }

void check_plain_char(type_entry* type, const source_position* position) {
  type_entry* skipped = f_skip_typerefs(type);
  // An enumeration represented as char is not plain char.
  if (skipped->kind != tk_integer || skipped->integer.int_kind != ik_char || (skipped->integer.int_flags & if_enum))
    return;
  diag_at_if_enabled(ds_discretionary_error, ec_misra_no_plain_char, misra_plain_char, position);
}

}  // namespace

void misra_check_typedef_specifier_type(type_entry* type, const source_position* position) {
  if (!named_by_typedef(type)) check_plain_char(type, position);
}

void misra_check_specifier_type(type_entry* type, const source_position* position) {
  if (named_by_typedef(type)) return;
  check_plain_char(type, position);
  // Plain char is arithmetic too, so it can draw both messages.
  if (!type_is_arithmetic(type) || type_is_enum(type) || type_is_bool(type)) return;
  // The 1998 rule is preferred when active; otherwise the diagnostic is tied to the 2004 one.
  int32_t rule = rule_is_active(misra_basic_types_1998) ? misra_basic_types_1998 : misra_basic_types_2004;
  diag_at_if_enabled(ds_discretionary_error, ec_misra_no_basic_types, rule, position);
}
