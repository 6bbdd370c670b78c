/* Throw lists of function declarators. The list is kept only where it means something: with exceptions
   on and on a declarator that may carry one; each type it keeps needs its run-time type
   information. */
#include "compiler_core/parser/tqf/declarator/throw_lists.h"

#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* Raises the stop counts of ")", "," and ";" while the list is read. */
class list_stops {
public:
  list_stops() {
    for (uint16_t token : tokens_) ++curr_stop_tokens().counts[token];
  }
  ~list_stops() {
    for (uint16_t token : tokens_) --curr_stop_tokens().counts[token];
  }
  list_stops(const list_stops&) = delete;
  list_stops& operator=(const list_stops&) = delete;

private:
  static constexpr uint16_t tokens_[] = {tok_rparen, tok_comma, tok_semicolon};
};

/* 70 for an incomplete type, 833 for a pointer or reference to an incomplete class: errors in
   strict mode (discretionary), and `throw(void)` always. */
void check_exception_spec_type(type_entry* type, const source_position& position) {
  type_entry* skipped = f_skip_typerefs(type);
  if (type_is_void(skipped)) {
    diag_at(ds_error, 70, &position);
    return;
  }
  if (!strict_mode) return;
  if (type_is_incomplete(skipped)) {
    diag_at(ds_discretionary_error, 70, &position);
    return;
  }
  if (!type_is_pointer_or_reference(skipped)) return;
  type_entry* target = f_skip_typerefs(skipped->pointer.pointed_to_type);
  if (type_is_class(target) && type_is_incomplete(target))
    diag_at(ds_discretionary_error, ec_ptr_or_ref_to_incomplete_type, &position);
}

/* Appends the type unless an earlier one is the same (535). */
void add_type(exception_spec_entry* spec, type_entry* type, const source_position& position) {
  exception_spec_type_entry** link = &spec->types;
  for (; *link; link = &(*link)->next) {
    if (!identical_types_strict((*link)->type, type)) continue;
    diag_remark_at(ec_redundant_exception_specification_type, &position);
    return;
  }
  exception_spec_type_entry* entry = alloc_exception_specification_type();
  entry->type = type;
  entry->position = position;
  *link = entry;
  f_skip_typerefs(type)->type_flags |= tf_rtti_needed;
}

}  // namespace

void scan_exception_specification(type_entry* routine, bool allowed) {
  bool exceptions = type_language.exceptions_enabled;
  source_position start = curr_token.start;
  if (!allowed)
    diag_at(exceptions ? ds_discretionary_error : ds_warning, ec_exception_specification_not_allowed, &start);
  else if (exceptions && front_end_settings.embedded_cplusplus)
    diag_at(ds_discretionary_error, ec_exceptions_in_embedded_cplusplus, &start);
  get_token();
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return;
  bool keep = exceptions && allowed;
  exception_spec_entry* spec = keep ? alloc_list_with_range() : nullptr;
  {
    list_stops stops;
    while (curr_token.code != tok_rparen && curr_token.code != tok_lbrace && curr_token.code != tok_semicolon &&
           curr_token.code != tok_end_of_source) {
      source_position position = curr_token.start;
      type_entry* type = scan_type_name();
      if (keep && !type_is_error(type)) {
        check_exception_spec_type(type, position);
        add_type(spec, type, position);
      }
      if (curr_token.code != tok_comma) break;
      get_token();
    }
  }
  if (spec) {
    spec->range.start = start;
    spec->range.end = curr_token.end;
    f_skip_typerefs(routine)->routine.supplement->exception_spec = spec;
  }
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
}
