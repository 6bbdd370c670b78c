/* Pure virtual functions and abstract classes. A class is abstract when it declares a pure
   function, or when the record of one of its bases lists no overrider for a pure function of
   that base; the base records already hold the final overriders, so no walk up the hierarchy
   is needed. */
#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"

#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

bool is_pure(const routine_entry* routine) { return routine->member_flags & rmf_pure; }

/* Only a literal "0" is a pure specifier (GNU C++ takes any zero). */
bool at_zero_literal() {
  if (curr_token.code != tok_int_constant) return false;
  if (type_language.gnu_cplusplus_mode || !curr_token.text_start) return is_zero_constant(curr_token.constant);
  return curr_token.text_length == 1 && curr_token.text_start[0] == '0';
}

void mark_abstract(type_entry* class_type) { class_type->class_type.class_flags[0] |= cf1_abstract; }

/* The pure functions of the base that the record lists no overrider for. */
template <class Visit>
void for_each_unoverridden_pure_function(const base_class_entry* record, Visit visit) {
  for (routine_entry* routine = member_routines(base_class_of(record)); routine; routine = routine->next)
    if (is_pure(routine) && !overrider_in(record, routine)) visit(routine);
}

}  // namespace

bool scan_pure_specifier(class_def_state* class_state, routine_entry* routine) {
  bool virtual_function = routine->member_flags & rmf_virtual;
  bool tolerated = !virtual_function && type_language.gnu_cplusplus_mode;
  if (!virtual_function && !tolerated) diag_at(ds_error, ec_pure_specifier_on_nonvirtual_function, &curr_token.start);
  get_token();
  if (!at_zero_literal()) {
    diag_error_then_recover(ec_bad_pure_specifier);
    return false;
  }
  if (virtual_function) {
    routine->member_flags |= rmf_pure;
    mark_abstract(class_state->class_type);
  }
  get_token();
  if (curr_token.code == tok_lbrace) {
    diag_at(ds_discretionary_error, ec_pure_virtual_definition, &curr_token.start);
    return true;
  }
  if (curr_token.code != tok_semicolon && curr_token.code != tok_comma) diag_error_then_recover(ec_exp_semicolon);
  return false;
}

void compute_inherited_abstractness(type_entry* class_type) {
  if (type_is_abstract_class(class_type) || (class_type->class_type.class_flags[1] & cf2_dependent)) return;
  for (base_class_entry* record = class_type->class_type.supplement->base_classes; record; record = record->next) {
    if (!type_is_abstract_class(base_class_of(record))) continue;
    bool found = false;
    for_each_unoverridden_pure_function(record, [&](routine_entry*) { found = true; });
    if (!found) continue;
    mark_abstract(class_type);
    return;
  }
}

void report_abstract_class_error(int32_t message, diag_severity severity, const source_position* position,
                                 type_entry* class_type) {
  type_entry* skipped = f_skip_typerefs(class_type);
  open_diag_group_with_type_at(severity, message, position, skipped);
  bool found = false;
  for (routine_entry* routine = member_routines(skipped); routine; routine = routine->next) {
    if (!is_pure(routine)) continue;
    add_diag_group_note_with_symbol(ec_pure_virtual_function, routine->header.symbol);
    found = true;
  }
  for (base_class_entry* record = skipped->class_type.supplement->base_classes; record; record = record->next) {
    for_each_unoverridden_pure_function(record, [&](routine_entry* routine) {
      add_diag_group_note_with_symbol(ec_no_overrider_for_pure_virtual_function, routine->header.symbol);
      found = true;
    });
  }
  if (!found) assertion_failed("report_abstract_class_error:", "no pure virtual function found");
  close_diag_group();
}
