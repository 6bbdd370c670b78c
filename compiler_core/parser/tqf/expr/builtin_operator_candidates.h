/* The built-in operators as candidates of overload resolution beside the operator functions of
   class and enumeration operands. Each operator
   has a pattern of one-letter type codes, one per operand, with alternatives separated by ";";
   an alternative opened by "=" stands for the candidates on a common type the operands propose
   themselves, and a leading "L" asks for an lvalue first operand. The codes:
     A arithmetic          a arithmetic, enumerations excluded   B b bool (arithmetic, pointer
     C class               D integral distance                   or pointer to member)
     E enumeration         F pointer to routine                  I i integral
     M pointer to member   O pointer to object                   P pointer */
#pragma once

#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <string>
#include <vector>

/* Whether the operator has built-in candidates at all: the assignment, the comma, "->" and the
   call take their operands as they are. */
bool operator_has_operand_pattern(uint8_t opname, bool unary);
/* The pattern of the operator with this opname kind (`unary` for the prefix forms; a postfix
   increment is binary, its second operand the dummy int). An operator without built-in
   candidates is an internal error. */
const char* operand_type_pattern_for_operator(uint8_t opname, bool unary);

/* The results of conversion functions a class operand may use for the code. */
builtin_operand_kind builtin_operand_kind_for_code(char code);

/* Whether the type (an operand's type after its standard adjustments) is one the code accepts. */
bool type_matches_type_code(char code, type_entry* type);

/* How well an operand of a built-in type matches the code: exact, promotion or conversion. */
argument_match builtin_operand_match(uint8_t opname, char code, const operand* value);

/* The built-in candidates of the operator for the operands (`second` null for a unary
   operator), added to `candidates`, which holds the operator functions found for the operands
   already: the candidate on two enumerations gives way to an operator function (neither a
   template nor a member) taking two enumerations. An operator without built-in candidates adds
   none. A class operand matches through its conversion functions: the match names the function,
   or none when several are equally good for one type; equally good ones for different types
   make one candidate each. */
void add_builtin_operator_candidates(uint8_t opname, const operand* first, const operand* second,
                                     std::vector<call_candidate>* candidates);

/* A built-in candidate as the candidate lists of messages name it, from the type codes of its
   alternative: "arithmetic < arithmetic", "pointer-to-object[integer]", "- arithmetic". */
std::string builtin_candidate_text(uint8_t opname, const char* codes);
