/* asm statements: the asm declaration read inside a function body (the keyword, GNU
   qualifiers, the template string and the extended operand lists) and the statement that
   holds the asm entry made of it. */
#include "compiler_core/parser/tqf/statements/asm_statement.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/statements/extended_asm.h"
#include "compiler_core/parser/tqf/statements/statement_parts.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

// Reads one asm declaration, from its keyword to its semicolon, into an asm entry. The text comes
// either whole from a block token or as a string literal in parentheses, which operand lists may
// follow. Both forms then share the same tail: flags, operands, register clobbers and the scan of
// the template. An asm statement allocates its statement first and hangs the entry on it, while an
// asm outside a function body goes on the list of asm entries instead. The switch below gates both
// the qualifiers and the operand lists.
bool gnu_asm_syntax_enabled = true;

namespace {

/* The text of an "__asm" block as a plain string constant with its terminating zero. */
constant_entry* block_text_constant(const char* text) {
  // Null text counts as empty. The stored length includes the terminator, so "nop" gives 4 bytes
  // and an array type of 4, and empty text gives 1.
  size_t length = text ? std::strlen(text) : 0;
  constant_entry* constant = alloc_constant(ck_string);
  char* bytes = static_cast<char*>(alloc_local_il(length + 1));
  if (length) std::memcpy(bytes, text, length);
  bytes[length] = 0;
  constant->string.bytes = bytes;
  constant->string.length = length + 1;
  constant->type = string_literal_array_type(0, uint32_t(length + 1), 0);
  return constant;
}

/* An asm without operands clobbers memory. */
asm_operand_entry* memory_clobber() {
  asm_operand_entry* clobber = alloc_asm_operand();
  clobber->constraint = "memory";
  clobber->byte = aof_read;
  return clobber;
}

/* GNU asm qualifiers: volatile marks the asm, const is ignored, the others are errors. */
bool read_gnu_qualifiers() {
  bool is_volatile = false;
  // Qualifiers may repeat and come in any order. The break statements leave only the switch, so
  // each qualifier reaches get_token below; the first other token ends the loop unread.
  for (;;) {
    switch (curr_token.code) {
      case tok_kw_volatile: is_volatile = true; break;
      case tok_kw_const: diag_at(ds_warning, ec_const_ignored, &curr_token.start); break;
      case tok_kw_restrict:
      case tok_kw_gnu_restrict: diag_at(ds_error, ec_invalid_asm_qualifiers, &curr_token.start); break;
      default: return is_volatile;
    }
    get_token();
  }
}

}  // namespace

asm_entry* asm_declaration(bool allowed, bool in_statement, source_position* end_position) {
  if (curr_token.code != tok_kw_asm && curr_token.code != tok_asm_string)
    assertion_failed("asm_declaration:", "not at an asm keyword");
  if (allowed)
    reject_pending_pragmas();
  else
    diag_at(ds_error, ec_asm_decl_not_allowed, &curr_token.start);
  // Taken before any token is consumed, so the entry is positioned at the keyword.
  source_position position = curr_token.start;
  constant_entry* text = nullptr;
  asm_operand_entry* operands = nullptr;
  bool is_volatile = true;
  if (curr_token.code == tok_asm_string) {
    text = block_text_constant(curr_token.asm_text);
    get_token();
  } else {
    get_token();
    if (gnu_asm_syntax_enabled) read_gnu_qualifiers();
    expect_token_or_diag(tok_lparen, ec_exp_lparen);
    // Makes ")" a stop token, so that the skip after a missing string halts there. Both paths
    // below reach the matching decrement, which must stay paired with this.
    ++curr_stop_tokens().counts[tok_rparen];
    if (curr_token.code == tok_string_literal) {
      text = duplicate_constant(curr_token.constant);
      get_token();
    } else {
      diag_at(ds_error, ec_exp_asm_string, &curr_token.start);
      skip_to_current_stop_tokens();
      // Stands in for the missing string, so the entry gets a text even after the error.
      text = alloc_error_constant();
    }
    // The lexer may deliver two adjacent colons as one token, so an empty output list, as in
    // asm("nop" :: "r"(x)), has to be recognized by either spelling.
    if (in_statement && gnu_asm_syntax_enabled && (curr_token.code == tok_colon || curr_token.code == tok_colon_colon))
      operands = parse_extasm();
    --curr_stop_tokens().counts[tok_rparen];
    expect_token_or_diag(tok_rparen, ec_exp_rparen);
  }
  if (!operands) is_volatile = true;
  // Must precede the next call, which moves past the semicolon; in well-formed input the current
  // token is still that semicolon.
  if (end_position) *end_position = curr_token.end;
  expect_token_or_diag(tok_semicolon, ec_exp_semicolon);
  // The tokens up to the semicolon have been consumed by now, so parsing resumes after the
  // declaration, and no entry has been allocated.
  if (!allowed) return nullptr;
  asm_entry* entry = alloc_asm_entry();
  entry->header.position = position;
  entry->text = text;
  entry->flags = uint8_t((operands ? asm_has_operands : 0) | (is_volatile ? asm_volatile : 0));
  if (operands) {
    entry->operands = operands;
  } else {
    entry->operands = memory_clobber();
  }
  // Turns named registers among the operands into clobber records. An operand with an expression
  // is a real input or output and is passed over; a register number of 0 means that the name is no
  // register.
  for (asm_operand_entry* operand = entry->operands; operand; operand = operand->next) {
    if (operand->expression || !operand->byte) continue;
    if (int32_t reg = named_register_number(operand->constraint)) {
      asm_clobber_entry* clobber = alloc_asm_clobber();
      clobber->reg = reg;
      // Prepending reverses the order: clobbers written A, B are linked as B, A.
      clobber->next = entry->clobbers;
      entry->clobbers = clobber;
    }
  }
  scan_asm_template_names(entry);
  if (!in_statement) add_to_asm_entries_list(entry);
  return entry;
}

void asm_statement() {
  check_statement_reachable();
  // The statement is added before the asm is parsed, so its start is taken while the asm keyword
  // is still current.
  statement_entry* statement = add_statement_of_kind(stmk_asm, take_statement_start());
  statement->part_a = asm_declaration(true, true, &statement->end_position);
  statement->third_position = statement->end_position;
}
