/* The walk of a call's arguments along the called routine's parameters: each argument
   converted for its parameter (or promoted where none is declared), the counts checked at the
   end, and the checks made on the whole list: the format string of a printf- or scanf-like
   routine and the null pointer a GNU "sentinel" routine needs at the end. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>
#include <vector>

struct param_type_entry;
struct routine_entry;

/* An argument as processed: its node and what the list checks read of it. */
struct call_argument {
  expr_node* node;
  type_entry* type;
  source_position position;
  bool error;
  bool null_pointer_constant;
};

struct call_argument_state {
  routine_entry* routine;
  /* The routine type is prototyped or has parameters. */
  bool params_known;
  param_type_entry* current_param;
  bool prototyped;
  bool has_ellipsis;
  /* Set by a caller that makes its own end-of-list checks. */
  bool stop_checks;
  uint8_t format_kind; /* routine_format_kind */
  /* The format parameter's position (from 1; -1 for none); for an unprototyped routine the
     minimum argument count. */
  int32_t format_param_index;
  int32_t arg_count;
  int32_t param_count;
  int32_t terminator_position;
  /* The text of the call's format string literal, null when none was found. */
  const char* format_text;
  /* Where the messages about the call as a whole go. */
  source_position position;
  /* After message 140 the remaining arguments are taken as they are. */
  bool error_state;
  std::vector<call_argument> arguments;
  /* The copies of the default arguments of the parameters left out, linked in order. */
  expr_node* default_args;
};

/* `routine_type` may be null (a call that already failed): the arguments are then only taken. */
void start_call_argument_processing(type_entry* routine_type, routine_entry* routine, const source_position& position,
                                    call_argument_state* state);
void process_call_argument(operand* argument, call_argument_state* state);
/* The list checks, then the counts; the argument nodes chained in order. */
expr_node* finish_call_arguments(call_argument_state* state);
void check_terminator_argument(call_argument_state* state);

/* How well an argument agrees with a parameter of an old-style definition, as the severity of
   the message to give: a note (no message) when compatible, a remark for the same
   representation, else a warning. */
diag_severity argument_agreement_severity(type_entry* parameter, operand* argument);
