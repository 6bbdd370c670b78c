/* The standard C pragmas (#pragma STDC FP_CONTRACT, FENV_ACCESS, CX_LIMITED_RANGE): their
   states, taken up where the language allows them (between file-scope declarations and at the
   start of a block), and refused anywhere else. */
#include "compiler_core/parser/tqf/pragma/pragma.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <cstring>

stdc_pragma_state_record stdc_pragma_states;

namespace {

constexpr uint8_t stdc_pragma_kind = 16;

bool is_identifier(const char* spelling) {
  return curr_token.code == tok_identifier && std::strcmp(curr_token.locator.identifier->spelling, spelling) == 0;
}

/* The selector (1 FP_CONTRACT, 2 FENV_ACCESS, 3 CX_LIMITED_RANGE) named by the current token, or 0. */
uint8_t stdc_selector() {
  static const char* const names[] = {"FP_CONTRACT", "FENV_ACCESS", "CX_LIMITED_RANGE"};
  for (uint8_t index = 0; index < 3; ++index)
    if (is_identifier(names[index])) return uint8_t(index + 1);
  return 0;
}

/* The value (1 OFF, 2 ON, 3 DEFAULT) named by the current token, or 0. */
uint8_t stdc_value() {
  if (is_identifier("OFF")) return stdc_off;
  if (is_identifier("ON")) return stdc_on;
  if (is_identifier("DEFAULT")) return stdc_default;
  return 0;
}

uint8_t& state_of(uint8_t selector) {
  switch (selector) {
    case 1: return stdc_pragma_states.fp_contract;
    case 2: return stdc_pragma_states.fenv_access;
    default: return stdc_pragma_states.cx_limited_range;
  }
}

/* Reached when a STDC pragma was not taken up at a declaration or block start. */
void misplaced_stdc_pragma(pending_pragma* pragma, void*, statement_entry*) {
  diag_at(strict_severity_or(ds_warning), ec_stdc_pragma_not_allowed_here, &pragma->position);
}

}  // namespace

void stdc_pragma(pending_pragma* pragma) {
  begin_rescan_of_pragma_tokens(pragma);
  uint8_t selector = c99_mode ? stdc_selector() : 0;
  uint8_t value = 0;
  if (!selector) {
    diag_at(strict_severity_or(ds_warning), ec_unrecognized_stdc_pragma, &curr_token.start);
  } else {
    get_token();
    value = stdc_value();
    if (value) {
      get_token();
    } else {
      diag_at(strict_severity_or(ds_warning), ec_bad_stdc_pragma_arg, &curr_token.start);
    }
  }
  end_rescan_of_pragma_tokens(!value);
  if (!value) return;
  // This target has no floating-point environment to watch and never contracts expressions,
  // so it cannot honour these two settings.
  if ((selector == 1 && value == stdc_off) || (selector == 2 && value == stdc_on)) {
    diag_at(ds_discretionary_error, ec_zrn_unsupported_stdc_pragma_arg, &pragma->position);
    return;
  }
  create_il_entry_for_pragma(pragma, nullptr, nullptr);
  if (pragma->il_entry) {
    pragma->il_entry->bytes[1] = selector;
    pragma->il_entry->data.byte = value;
  }
  state_of(selector) = value;
}

void process_pending_stdc_pragmas() {
  pending_pragma** link = &curr_token_pragmas;
  while (pending_pragma* pragma = *link) {
    if (pragma->description && pragma->description->kind == stdc_pragma_kind) {
      *link = pragma->next;
      pragma->next = nullptr;
      stdc_pragma(pragma);
      free_pending_pragma(pragma);
    } else {
      link = &pragma->next;
    }
  }
}

void stdc_pragmas_init_for_compilation() {
  stdc_pragma_states = {stdc_default, stdc_default, stdc_default};
  pragma_handlers.stdc = misplaced_stdc_pragma;
}
