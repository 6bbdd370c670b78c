/* __segment_begin("NAME"), __segment_end("NAME") and __segment_size("NAME"): where the linker
   starts and ends a segment declared by #pragma segment (or section), and its size. The values
   are known at link time only, so each is an address constant of the operator's record (its
   kind and the segment's name): a pointer to the segment's type for the first two, an unsigned
   integer of that pointer's width for the size. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

/* The operator kinds of a segment constant's record. */
enum segment_operator_kind : uint8_t {
  sok_begin = 0,
  sok_end = 1,
  sok_size = 2,
};

segment_operator_kind segment_operator_of(uint16_t token) {
  switch (token) {
    case tok_kw_segment_begin: return sok_begin;
    case tok_kw_segment_end: return sok_end;
    case tok_kw_segment_size: return sok_size;
    default: diag_internal_error("scan_segment_operator: bad token");
  }
}

/* The segment's name, with its terminating 0, kept in the IL. */
const char* segment_name_of(const constant_entry* literal) {
  uint64_t length = literal->string.length;
  if (length == 0 || literal->string.bytes[length - 1] != '\0')
    assertion_failed("scan_segment_operator:", "segment name without its terminating 0");
  auto* name = static_cast<char*>(alloc_file_scope_il(length));
  std::memcpy(name, literal->string.bytes, length);
  return name;
}

/* The constant for the operator on segment `name`: typed by the segment's pointer type, or for
   the size by the size type of pointers to the segment's memory. */
void make_segment_constant(segment_operator_kind kind, const char* name, constant_entry* constant) {
  type_entry* pointer = pa_segment_type(name);
  reset_constant_record(constant, ck_address);
  constant->address.address_kind = ak_function_name;
  constant->address.entity = make_function_name_record(name, kind, nullptr);
  constant->type = kind == sok_size ? cached_integer_type(pa_size_int_kind_for_type(type_pointed_to(pointer))) : pointer;
}

}  // namespace

void scan_segment_operator(operand* result) {
  segment_operator_kind kind = segment_operator_of(curr_token.code);
  source_position start = curr_token.start;
  get_token();
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  constant_entry constant = {};
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_rparen];
  if (curr_token.code == tok_string_literal && curr_token.constant->kind == ck_error) {
    // The lexer has reported the unclosed literal; its text is no segment name.
    make_error_constant(&constant);
    get_token();
  } else if (curr_token.code == tok_string_literal) {
    make_segment_constant(kind, segment_name_of(curr_token.constant), &constant);
    get_token();
  } else {
    report_expr_error(ec_exp_string_literal, &curr_token.start);
    skip_to_current_stop_tokens();
    make_error_constant(&constant);
  }
  --stops.counts[tok_rparen];
  make_constant_operand(&constant, result);
  if (!type_is_error(constant.type)) pa_check_segment_operand(&result->value.constant);
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  set_operand_range(result, start, end);
}
