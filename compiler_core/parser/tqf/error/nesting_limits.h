/* How deeply the parser lets constructs nest: far more than the standard asks (63 levels of
   parentheses, 127 of blocks, 12 declarator levels, 63 nested structures), and few enough that
   no build of the compiler, sanitized builds included, runs out of stack on the way through the
   front end and the back end. Passing a limit is a fatal error at the construct that passes it,
   never a crash. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

enum nesting_kind : uint8_t {
  nk_expression,       /* parentheses, calls, operators, casts, conditionals, assignments */
  nk_statement,        /* blocks and the statements of if, else, loops and labels */
  nk_declarator,       /* pointer, array and function levels of a declarator */
  nk_class_definition, /* structure, union and class bodies inside one another */
  nk_count
};

/* The deepest nesting of each kind that is accepted. */
int32_t nesting_limit(nesting_kind kind);

/* One level of a kind, for as long as the object lives; the level past the limit stops the
   compilation with the fatal error, at `position`. */
class nesting_level {
public:
  nesting_level(nesting_kind kind, const source_position& position);
  ~nesting_level();
  nesting_level(const nesting_level&) = delete;
  nesting_level& operator=(const nesting_level&) = delete;

private:
  nesting_kind kind_;
};

/* Counts `levels` further levels of a kind that a loop makes without recursing (the pointer
   operators of one declarator, which still nest the type they make), at `position`. */
void check_nesting_levels(nesting_kind kind, int32_t levels, const source_position& position);

/* No levels open: a new compilation, or one that a fatal error left. The limits are those the
   stack allows as it is now. */
void reset_nesting_levels();

/* Lets the main thread's stack grow further, where the system allows it: called once, before
   the compilation, on the thread that runs it. */
void raise_stack_limit();
