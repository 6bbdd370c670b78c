/* The handlers of the pragmas this layer owns that bind to the construct after them: inline
   requests on routines, the preferred and important typedefs, the unroll count of a loop, and
   the target's object pragmas that carry constant expressions. */
#include "compiler_core/parser/tqf/pragma/pragma.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint8_t important_typedef_kind = 53;

/* "pragma %sq (%p) may not be used here" at the construct, naming the pragma and its place. */
void report_misplaced(const pending_pragma* pragma) {
  diag_warning_with_string_and_position_at(ec_zrn_pragma_may_not_be_used_here, diag_token_position(),
                                           pragma_kind_names[pragma->description->kind], &pragma->position);
}

routine_entry* routine_of(void* entity) {
  auto* symbol = static_cast<symbol_entry*>(entity);
  if (!symbol || (symbol->kind != sk_routine && symbol->kind != sk_member_function)) return nullptr;
  return symbol->value.routine;
}

/* The typedef type a type symbol declares, or null. */
type_entry* typedef_of(void* entity) {
  auto* symbol = static_cast<symbol_entry*>(entity);
  if (!symbol || symbol->kind != sk_type) return nullptr;
  type_entry* type = symbol->value.type;
  return type && type->kind == tk_typeref && type->header.name ? type : nullptr;
}

/* What "inline =" asks for; the bare pragma asks only that the routine be inline. Without
   "=" the pragma is malformed (already reported), after it an unknown word is unrecognized. */
enum class inline_choice { plain, forced, never, no_body, forced_no_body, unknown, malformed };

inline_choice read_inline_choice() {
  if (curr_token.code == tok_end_of_source) return inline_choice::plain;
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return inline_choice::malformed;
  inline_choice choice = inline_choice::unknown;
  if (curr_token_is_word("forced")) {
    choice = inline_choice::forced;
  } else if (curr_token_is_word("never")) {
    choice = inline_choice::never;
  } else if (curr_token_is_word("no_body")) {
    choice = inline_choice::no_body;
  } else if (curr_token_is_word("forced_no_body")) {
    choice = inline_choice::forced_no_body;
  }
  if (choice != inline_choice::unknown) get_token();
  return choice;
}

void apply_inline_choice(inline_choice choice, const symbol_entry* symbol, routine_entry* routine,
                         const pending_pragma* pragma) {
  switch (choice) {
    case inline_choice::plain: set_routine_inline_flag(routine, true); break;
    case inline_choice::forced:
      set_routine_inline_flag(routine, true);
      routine->inline_request |= rir_forced;
      break;
    case inline_choice::never:
      routine->flags[0] |= rf0_noinline;
      if ((routine->flags[0] & rf0_inline) && !(symbol->flags_a & sfa_class_member))
        diag_warning_at(ec_inline_gnu_noinline_conflict, &pragma->position);
      break;
    case inline_choice::no_body:
      set_routine_inline_flag(routine, true);
      routine->inline_request |= rir_no_body;
      break;
    case inline_choice::forced_no_body:
      set_routine_inline_flag(routine, true);
      routine->inline_request |= rir_forced | rir_no_body;
      break;
    case inline_choice::unknown: diag_warning_at(ec_zrn_unrecognized_syntax_in_pragma, &pragma->position); break;
    case inline_choice::malformed: break;
  }
  if (routine->flags[0] & rf0_inline) routine->inline_request |= rir_declared_inline;
}

bool is_loop(const statement_entry* statement) {
  return statement->kind == stmk_while || statement->kind == stmk_do || statement->kind == stmk_for;
}

/* A constant of the expression scanner, kept in file-scope memory with the pragma's entry. */
constant_entry* file_scope_copy(constant_entry* value) {
  int32_t saved = 0;
  switch_to_file_scope_region(&saved);
  constant_entry* copy = duplicate_constant(value);
  restore_il_region(saved);
  return copy;
}

/* "= expression" or, for a list, "= expression, expression ...": the constants in order, each
   with the position it starts at; an expression that is not a constant ends the list. Answers
   whether the text was read whole. */
bool read_constant_list(bool expression_list, constant_entry** first) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  constant_entry** tail = first;
  for (;;) {
    constant_entry value;
    source_position at = curr_token.start;
    pragma_handlers.scan_constant_expression(&value);
    if (value.kind == ck_error) return false;
    *tail = file_scope_copy(&value);
    (*tail)->header.position = at;
    tail = &(*tail)->next;
    if (!expression_list || curr_token.code == tok_end_of_source) return true;
    if (!expect_token_or_diag(tok_comma, ec_exp_comma)) return false;
  }
}

void require_expression_scanner() {
  if (!pragma_handlers.scan_constant_expression || !pragma_handlers.scan_integral_constant_expression)
    hook_not_installed("scan_constant_expression");
}

}  // namespace

void inline_pragma(pending_pragma* pragma, void* entity, statement_entry*) {
  routine_entry* routine = routine_of(entity);
  if (!routine) return report_misplaced(pragma);
  begin_rescan_of_pragma_tokens(pragma);
  inline_choice choice = read_inline_choice();
  apply_inline_choice(choice, static_cast<symbol_entry*>(entity), routine, pragma);
  end_rescan_of_pragma_tokens(choice == inline_choice::unknown || choice == inline_choice::malformed);
}

void typedef_preference_pragma(pending_pragma* pragma, void* entity, statement_entry*) {
  type_entry* typedef_type = typedef_of(entity);
  if (typedef_type && pragma->description->kind == important_typedef_kind) {
    typedef_type->typeref.typeref_flags |= trf_important_typedef;
    return;
  }
  type_entry* named = typedef_type ? f_skip_typerefs(typedef_type) : nullptr;
  auto* symbol = static_cast<symbol_entry*>(entity);
  if (named && is_class_kind(named->kind) && named->class_type.supplement) {
    named->class_type.supplement->preferred_typedef = symbol;
  } else if (named && type_is_enum(named) && named->integer.supplement) {
    named->integer.supplement->preferred_typedef = symbol;
  } else {
    report_misplaced(pragma);
  }
}

void unroll_pragma(pending_pragma* pragma, void*, statement_entry* statement) {
  if (!statement || !is_loop(statement)) return report_misplaced(pragma);
  require_expression_scanner();
  begin_rescan_of_pragma_tokens(pragma);
  bool read = false;
  if (expect_token_or_diag(tok_assign, ec_exp_assign)) {
    source_position at = curr_token.start;
    constant_entry count;
    pragma_handlers.scan_integral_constant_expression(&count);
    read = count.kind != ck_error;
    if (read) {
      bool negative = false;
      uint64_t value = unsigned_value_of_integer_constant(&count, &negative);
      if (negative || value > UINT32_MAX) {
        diag_error_at(ec_zrn_exp_uint_constant, &at);
      } else {
        statement->unroll_count = uint32_t(value);
      }
    }
  }
  end_rescan_of_pragma_tokens(!read);
}

void target_expression_pragma(pending_pragma* pragma, void* entity, statement_entry*) {
  require_expression_scanner();
  begin_rescan_of_pragma_tokens(pragma);
  constant_entry* constants = nullptr;
  bool read = read_constant_list(pragma->description->expression_list, &constants);
  create_il_entry_for_pragma(pragma, entity, nullptr);
  if (pragma->il_entry) pragma->il_entry->data.constants = constants;
  end_rescan_of_pragma_tokens(!read);
}
