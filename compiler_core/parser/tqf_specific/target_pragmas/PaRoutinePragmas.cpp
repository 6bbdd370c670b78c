// function_effects and call_graph_root, and the library requirement pragmas: the variant of a
// library routine that a routine provides or requires by default, and a variable's (or the
// module's) override of a requirement.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRoutinePragmas.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaEntityLists.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaModulePragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaPragmaTokens.h"

namespace {

enum PragmaKind : uint8_t {
  kLibraryProvides = 68,
  kRequirementOverride = 69,
  kDefaultRequirements = 70,
  kFunctionEffects = 71,
  kCallGraphRoot = 73,
};

// "(" n, n, ... ")": each parameter number n that has a bit sets `bit_of(n - 1)`.
bool parameter_bits(uint8_t* byte, uint8_t (*bit_of)(unsigned)) {
  get_token();
  if (!expect_token_or_diag(tok_lparen, ec_exp_lparen)) return false;
  for (;;) {
    uint64_t parameter = 0;
    if (!pa_pragma_integer(&parameter)) return false;
    if (parameter >= 1 && parameter <= pa_effect_parameters) *byte |= bit_of(unsigned(parameter - 1));
    if (curr_token.code != tok_comma) break;
    get_token();
  }
  return expect_token_or_diag(tok_rparen, ec_exp_rparen);
}

bool effect(uint8_t effects[2]) {
  if (pa_pragma_word_is("no_state") || pa_pragma_word_is("no_errno")) {
    effects[1] |= pa_pragma_word_is("no_state") ? pa_effect_no_state : pa_effect_no_errno;
    get_token();
    return true;
  }
  if (pa_pragma_word_is("no_read")) return parameter_bits(&effects[0], pa_effect_not_read);
  if (pa_pragma_word_is("no_write")) return parameter_bits(&effects[1], pa_effect_not_written);
  if (pa_pragma_word_is("returns")) {
    get_token();
    uint64_t parameter = 0;
    if (!pa_pragma_integer(&parameter)) return false;
    // The three-bit field is cleared first so that a later "returns" replaces an earlier one: 2
    // followed by 1 would otherwise combine to 3. A number above 7 does not fit and leaves the
    // field at zero.
    effects[1] &= uint8_t(~(7u << pa_effect_returns_shift));
    if (parameter <= 7) effects[1] |= uint8_t(parameter << pa_effect_returns_shift);
    return true;
  }
  return false;
}

bool function_effects(routine_entry* routine) {
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  for (;;) {
    // Works directly on the routine's bytes: if the second item is faulty, the first one's effect
    // remains.
    if (!effect(routine->effects)) return false;
    if (curr_token.code != tok_comma) return true;
    get_token();
  }
}

// The category is optional, but once "=" is written a string must follow; if it is missing, the
// routine's field keeps its former value.
bool call_graph_root(routine_entry* routine) {
  if (curr_token.code != tok_assign) {
    routine->call_graph_root = "";
    return true;
  }
  get_token();
  const char* category = pa_pragma_take_string();
  if (!category) return false;
  routine->call_graph_root = alloc_file_scope_string(category);
  return true;
}

// "name = item, item, ...": the library routine's name and the words of its variant.
bool library_annotation(PaLibraryAnnotation* annotation) {
  const char* name = pa_pragma_word();
  if (!name) return false;
  annotation->name = name;
  get_token();
  if (!expect_token_or_diag(tok_assign, ec_exp_assign)) return false;
  for (;;) {
    const char* item = pa_pragma_word();
    if (!item) return false;
    annotation->words.Insert(item);
    get_token();
    if (curr_token.code != tok_comma) return true;
    get_token();
  }
}

bool routine_annotation(routine_entry* routine, bool default_requirements) {
  PaLibraryAnnotation annotation;
  if (!library_annotation(&annotation)) return false;
  FunctionSymbolFor(routine)->SetLibraryAnnotation(std::move(annotation));
  // The mark shares byte 0 with the no_read bits, hence the OR. It is what tells default
  // requirements from a provided variant, since both store their annotation the same way.
  if (default_requirements) routine->effects[0] |= pa_default_requirements_mark;
  return true;
}

// Bound to a variable the override is the variable's; without a declaration, the module's.
void requirement_override(pending_pragma* pragma, void* entity) {
  auto* symbol = static_cast<symbol_entry*>(entity);
  bool variable = symbol && (symbol->kind == sk_variable || symbol->kind == sk_static_data_member);
  // Checked before the rescan begins, so this early return leaves no rescan open.
  if (symbol && !variable) {
    diag_warning_at(ec_pragma_must_precede_statement, &pragma->position);
    return;
  }
  begin_rescan_of_pragma_tokens(pragma);
  PaLibraryAnnotation annotation;
  bool done = library_annotation(&annotation);
  if (done && variable) VariableSymbolFor(symbol->value.variable)->SetRequirementOverride(std::move(annotation));
  else if (done) pa_add_module_requirement_override(std::move(annotation));
  end_rescan_of_pragma_tokens(!done);
}

// Gives null for a missing entity as well as for a symbol of another kind, so the caller handles
// both with one test.
routine_entry* routine_of(void* entity) {
  auto* symbol = static_cast<symbol_entry*>(entity);
  bool routine = symbol && (symbol->kind == sk_routine || symbol->kind == sk_member_function);
  return routine ? symbol->value.routine : nullptr;
}

}  // namespace

void PaLibraryPragma(pending_pragma* pragma, void* entity, statement_entry*) {
  uint8_t kind = pragma->description->kind;
  // Must come before the routine check, because an override is bound to a variable or to nothing
  // and would be refused there.
  if (kind == kRequirementOverride) return requirement_override(pragma, entity);
  routine_entry* routine = routine_of(entity);
  if (!routine) {
    diag_warning_with_string_and_position_at(ec_zrn_pragma_may_not_be_used_here, &pragma->position,
                                             pragma_kind_names[kind], &pragma->position);
    return;
  }
  begin_rescan_of_pragma_tokens(pragma);
  bool done = false;
  switch (kind) {
    case kFunctionEffects: done = function_effects(routine); break;
    case kCallGraphRoot: done = call_graph_root(routine); break;
    case kLibraryProvides:
    case kDefaultRequirements: done = routine_annotation(routine, kind == kDefaultRequirements); break;
    default: diag_internal_error("PaLibraryPragma: not a library pragma");
  }
  end_rescan_of_pragma_tokens(!done);
}

void PaCallsPragma(pending_pragma* pragma, void*, statement_entry* statement) {
  // The pragma machinery has reported a calls pragma that precedes no statement.
  if (!statement) return;
  begin_rescan_of_pragma_tokens(pragma);
  // Routines named before a faulty item are still appended to the statement's list; the result
  // only decides whether the remaining tokens are dropped.
  bool done = pa_parse_calls_list(&statement->called_routines);
  end_rescan_of_pragma_tokens(!done);
}
