/* Operator precedence of the expression scanner: the level and associativity of every
   operator token, and the test that decides where an operand ends. */
#pragma once

#include <cstdint>

/* Options of scan_expr_full. */
enum scan_expr_option : uint32_t {
  sef_comma_ends = 0x0001,
  sef_float_cast_operand = 0x0002,
  sef_paren_consumed = 0x0008,
  sef_bound_function_ok = 0x0010,
  sef_keep_extension_keyword = 0x0040,
  sef_address_operand = 0x0080,
  sef_assignment_ends = 0x0200,
  sef_no_comma_rule_33 = 0x0400,
  sef_to_unsigned_char = 0x0800,
  sef_to_unsigned_short = 0x1000,
};

/* Levels 1 (",") to 18 (the postfix operators); 17 is what prefix operators and casts scan
   their operand with; 0 scans a full expression. */
inline constexpr int32_t prefix_operand_precedence = 17;
inline constexpr int32_t postfix_precedence = 18;

/* The level of an operator token, 0 for a token that is no operator. */
int32_t token_precedence(uint16_t token);
bool token_is_right_associative(uint16_t token);

/* Whether the token ends an operand scanned at `precedence`. */
bool token_precedence_stops(uint16_t token, uint32_t options, int32_t precedence);
/* Whether the token ends an assignment expression: anything but a binary, postfix or
   conditional operator, the comma included. */
bool token_ends_assignment_expression(uint16_t token);
