/* Whether a declaration begins at the current token where C++ also allows an expression. */
#pragma once

#include <cstdint>

/* The options of the callers: what kind of declaration may follow and what must come after. */
enum begins_declaration_option : uint32_t {
  bdo_type_id = 0x01,
  bdo_statement = 0x02,
  bdo_single = 0x04,
  bdo_condition = 0x08,
  bdo_for_condition = 0x10,
  bdo_cast_check = 0x20,
  bdo_template_tokens = 0x40,
  bdo_template_argument = 0x80,
};

/* Tokens are not consumed. In C the declaration-start test answers; in C++ a start that the test
   accepts is a declaration unless only a tentative parse can tell (a type name followed by "("):
   then the tokens are read ahead as a declaration and put back. */
bool begins_declaration(uint32_t options);
