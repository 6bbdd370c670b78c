/* The operators written as keywords whose value comes from types or from the routine being
   compiled: sizeof, typeid, __ALIGNOF__, __builtin_offsetof, the type-generic selections, the constant
   operations and segment operators, and the function-name identifiers. The primary-expression
   dispatch hands each its keyword as the current token; each consumes the whole form. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

void scan_sizeof_operator(operand* result);
/* typeid ( type-name ) or typeid ( expression ): an lvalue of const std::type_info. */
void scan_typeid_operator(operand* result);
void scan_alignof_operator(operand* result);
void scan_offsetof_operator(operand* result);
/* __segment_begin, __segment_end, __segment_size ("name"): link-time constants of a segment. */
void scan_segment_operator(operand* result);

/* The operand of a type query (`__typeof__`, `decltype`), read while this lives: in the IL
   region of an expression here, on an expression stack of its own that is never evaluated
   and inherits from the one around. */
class type_query_operand_scope {
public:
  type_query_operand_scope();
  ~type_query_operand_scope();
  type_query_operand_scope(const type_query_operand_scope&) = delete;
  type_query_operand_scope& operator=(const type_query_operand_scope&) = delete;
  expr_stack_entry entry;

private:
  int32_t saved_region_;
  expr_stack_entry* outer_;
  int exceptions_at_start_;
};

/* The GNU __typeof__ specifier at the current token: a type standing for its operand's type;
   `closing_position`, when given, gets the position of its last token. */
type_entry* scan_typeof_specifier(source_position* closing_position);
/* `decltype (expression)` at the current token: the declared type of an unparenthesized name
   or member access, a call's return type, else the operand's type (a reference to it for an
   lvalue); `closing_position`, when given, gets the position of the ")". */
type_entry* scan_decltype_specifier(source_position* closing_position);
/* That choice for an operand already scanned; `declared_type` tells that the type is the one a
   name or member was declared with. */
type_entry* decltype_type_of_operand(operand* value, bool* declared_type);
/* The IL region an operand outside any expression is made in: the function's, else the
   nearest enclosing scope's. */
int32_t il_region_for_expression();

/* __func__, __FUNCTION__ and __PRETTY_FUNCTION__: a string literal, or the routine's static
   array holding its name. */
void scan_function_name_token(operand* result);
const char* spelling_for_function_name_token(uint16_t token);
/* Whether the token reads as a string literal (the older GNU C forms of __FUNCTION__ and
   __PRETTY_FUNCTION__), joining the literals around it. */
bool function_name_token_is_string_literal(uint16_t token);
/* Makes the current function-name token a string literal holding the name; with `join`, the
   string literals that follow join it. */
void make_function_name_literal(bool join);
/* While string literals are joined: makes the current token a literal when it is a function
   name that reads as one; whether it did (the lexer's `function_name_string_literal`). */
bool function_name_as_joined_literal();
/* Joins the current string literal with the literal text that follows; whether anything was
   joined. */
bool concatenate_string_literal_tokens();
/* K&R C: an operator followed by "=" is read as the compound assignment. */
void join_compound_assignment_token();

/* __generic: the candidate for the floating type common to the arguments. */
void scan_type_generic_operator(operand* result);
/* One argument's floating type (double for an integral one); the error type, with 32 for a
   type that is not arithmetic. */
type_entry* generic_argument_float_type();
/* The next argument, unless omitted, merged into the common floating type. */
void merge_generic_argument_type(type_entry** common, bool* failed);
/* The six candidates; only the one at `selected` (4 to 9, or -1 after a failure) is
   evaluated and becomes the result. */
void scan_generic_candidates(int selected, type_entry* common, const source_position& keyword, operand* result,
                             bool* failed);

/* __zrn_generic(expression, intrinsic): a designator of the target's variant of the intrinsic
   for the expression's type. */
void scan_zrn_generic_operator(operand* result);

/* __builtin_types_compatible_p(type, type): 1 or 0, of type int. */
void scan_types_compatible_operator(operand* result);
/* A type trait keyword (current): a bool constant. */
void scan_type_trait_operator(operand* result);
/* __has_constructor, __has_destructor, __assignment_by_bitwise_copy_allowed and
   __construction_by_bitwise_copy_allowed (current) of a type name or an expression: 1 or 0, of
   type int. */
void scan_class_property_operator(operand* result);
/* __INTADDR__(constant): an integer constant, an address as an unsigned integer of its width. */
void scan_intaddr_operator(operand* result);
