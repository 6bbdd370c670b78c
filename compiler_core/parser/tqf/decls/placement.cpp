/* The "@" placement: a segment name as a string, a register the target knows, or a constant
   address that must fit an unsigned 64-bit value. The address ends before "=": what follows
   it is the declaration's initializer. */
#include "compiler_core/parser/tqf/decls/placement.h"

#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

// Tries the operand of "@" as a string literal, then as a register name, then as a constant
// expression, and compares two placements when a declaration meets an earlier one. The readers
// look at the current token and report errors at the operand's start. As a static object this
// table starts out zeroed, so a hook that no one installed is null, and register_name is tested
// for that before it is called.
placement_hook_table placement_hooks;

namespace {

/* A string literal of plain characters with at least one character before its NUL. */
const char* segment_name() {
  if (curr_token.code != tok_string_literal) return nullptr;
  const constant_entry* constant = curr_token.constant;
  if (constant->kind != ck_string || (constant->flags_a & cfa_char_kind_mask) != clk_plain) return nullptr;
  // The length counts the closing NUL: "ab" has length 3 and is a name, while "" has length 1 and
  // falls through to the address path.
  return constant->string.length > 1 ? constant->string.bytes : nullptr;
}

const char* register_name() {
  if (curr_token.code != tok_identifier || !placement_hooks.register_name) return nullptr;
  return placement_hooks.register_name(curr_token.locator.identifier);
}

bool constant_address(location_record* out) {
  // Taken before the expression is scanned, since scanning moves the current token.
  source_position position = curr_token.start;
  constant_entry constant;
  std::memset(static_cast<void*>(&constant), 0, sizeof constant);
  scan_constant_expression(&constant);
  if (constant.kind != ck_integer) {
    bool registers = placement_hooks.register_name != nullptr;
    diag_at(ds_error, registers ? ec_zrn_exp_address_segment_or_register : ec_zrn_exp_address_or_segment, &position);
    return false;
  }
  // The type decides the sign, not the top bit alone: -1 of a signed type is refused, while the
  // same 64 bits in an unsigned type are a valid address.
  bool negative = type_is_signed_integral(constant.type) && int64_t(constant.integer.value) < 0;
  if (negative) {
    diag_at(ds_error, ec_zrn_exp_uint_constant, &position);
    return false;
  }
  out->kind = lk_absolute;
  out->address = constant.integer.value;
  return true;
}

}  // namespace

bool parse_location(location_record* out) {
  *out = location_record{};
  out->position = curr_token.start;
  if (const char* name = segment_name()) {
    out->kind = lk_segment;
    out->name = name;
    get_token();
    return true;
  }
  if (const char* name = register_name()) {
    out->kind = lk_register;
    out->name = name;
    get_token();
    return true;
  }
  return constant_address(out);
}

bool merge_location(const location_record& from, location_record* into) {
  if (from.kind != lk_none && into->kind != lk_none) {
    if (from.kind != into->kind) return true;
    if (from.kind == lk_absolute) return from.address != into->address;
    // Names are compared by content, because equal names may lie at different addresses.
    return std::strcmp(from.name, into->name) != 0;
  }
  if (into->kind == lk_none) *into = from;
  return false;
}
