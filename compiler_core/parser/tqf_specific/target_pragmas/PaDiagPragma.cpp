// The message-level pragmas change a tag's level in the console for the messages that end after
// the pragma, so a message reported late (an unused variable at the end of its scope) still
// gets the level in force where it points.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDiagPragma.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"

#include <string>

namespace {

enum DiagPragmaKind : uint8_t {
  kDiagSuppress = 30,
  kDiagRemark = 31,
  kDiagWarning = 32,
  kDiagError = 33,
  kDiagDefault = 34,
};

// The level a kind sets; diag_default has none (it ends the pragma-set level instead).
MsConsole::Level level_of_kind(uint8_t kind) {
  switch (kind) {
    case kDiagSuppress: return MsConsole::kSuppressed;
    case kDiagRemark: return MsConsole::kRemark;
    case kDiagWarning: return MsConsole::kWarning;
    case kDiagError: return MsConsole::kDiscretionaryError;
    case kDiagDefault: return MsConsole::kFatalError;
    default: diag_internal_error("Unknown pragma diag kind");
  }
}

// The end of the pragma's text: the line's end, or the ")" of a _Pragma operator.
bool at_end_of_pragma(const pending_pragma& pragma) {
  uint16_t code = curr_token.code;
  return code == tok_newline || code == tok_end_of_source || ((pragma.flags & ppf_from_operator) && code == tok_rparen);
}

void apply_tag(uint8_t kind, const DiSourcePosition& from) {
  MsConsole& console = MsConsole::Instance();
  MsgId id;
  if (!console.ParseTag(std::string(curr_token.text_start, curr_token.text_length), id)) {
    diag_at(ds_warning, ec_zrn_DiagTagNotFound, &curr_token.start);
    return;
  }
  if (kind == kDiagDefault) {
    console.RestoreTagLevelAt(id, from);
  } else if (!console.SetTagLevelInRange(id, level_of_kind(kind), from)) {
    diag_at(ds_warning, ec_zrn_DiagTagNotChangeable, &curr_token.start);
  }
}

}  // namespace

void pa_pragma_diag(pending_pragma* pragma, void*, statement_entry*) {
  const uint8_t kind = pragma->description->kind;
  level_of_kind(kind);
  // The pragma is read while its directive is still in the line buffer; whatever follows a
  // fault is skipped with the rest of the directive.
  if (curr_token.code != tok_assign) {
    diag_at(ds_error, ec_exp_assign, &curr_token.start);
    return;
  }
  get_token();
  const DiSourcePosition from = pa_source_position(&pragma->position);
  for (;;) {
    if (!is_name_token(curr_token.code)) {
      diag_at(ds_warning, ec_zrn_unrecognized_syntax_in_pragma, &curr_token.start);
      return;
    }
    apply_tag(kind, from);
    get_token();
    if (at_end_of_pragma(*pragma)) return;
    if (curr_token.code != tok_comma) {
      diag_at(ds_warning, ec_zrn_unrecognized_syntax_in_pragma, &curr_token.start);
      return;
    }
    get_token();
  }
}
