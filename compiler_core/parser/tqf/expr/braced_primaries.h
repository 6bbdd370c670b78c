/* The primary expressions with a braced part that the parenthesized-expression scanner hands
   over after "(": the GNU statement expression "({ ... })" and the compound literal
   "(type){ ... }"; and the marking of an operand written after __extension__. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

struct dynamic_init;
struct statement_entry;

/* What these scanners call in modules built above the expression scanner: the block of a
   statement expression (the statements module) and the braced list of a compound literal (the
   initializer module). Installed by the front end's initialization; a call before then stops. */
struct braced_primary_service_table {
  statement_entry* (*compound_statement)(bool is_function_body, bool explicit_return_type, bool handler_block,
                                         bool statement_expression);
  /* The current token is "{"; an incomplete array type gets its bound. Null for an error. */
  dynamic_init* (*scan_compound_literal_initializer)(type_entry** in_out_type, bool static_storage);
};
extern braced_primary_service_table braced_primary_services;

/* The current token is the "{" after "("; `start` is the position of "(". */
void scan_statement_expression(operand* result, const source_position& start);

/* Flags of scan_compound_literal. */
enum compound_literal_flag : uint32_t {
  /* A static literal with a constant value becomes an anonymous variable in every mode. */
  clf_constant_as_variable = 0x04,
};
/* The type in `*type` has been scanned and the current token is "{"; `start` is the position
   of "(". The type may be completed (an array of unknown bound). */
void scan_compound_literal(const source_position& start, type_entry** type, operand* result, uint32_t flags);

/* The expression-node flag of an operand written after __extension__. */
inline constexpr uint8_t enf_extension = 0x10;
/* An operand written after __extension__: its node carries the extension flag. */
void mark_extension_operand(operand* value);
