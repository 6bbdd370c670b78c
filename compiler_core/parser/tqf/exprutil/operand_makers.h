/* Operand makers: every primary expression (a literal, a name, a member named without an
   object, an undeclared name, an address constant) becomes an operand through one of these,
   which fix its kind, type, value class and range and carry the checks that belong to naming
   an entity (the use of main, MISRA C rules on library functions and errno). */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

struct id_locator;

/* What the makers ask of the target adapter: placing a string literal (it may change the
   constant's type to an identical one) and entering a literal as a constant symbol. A
   question asked before the adapter installs its answers stops the compilation. */
struct operand_adapter_hook_table {
  void (*check_static_object)(constant_entry* constant, int kind);
  /* The same for an operand's copy of a constant: the target's view of it is not kept. */
  void (*check_temporary_constant)(constant_entry* constant);
  void (*enter_string_literal)(constant_entry* constant);
  /* The type of the difference of two pointers: the wider of their index types. */
  type_entry* (*pointer_difference_type)(type_entry* left_pointer, type_entry* right_pointer);
};
extern operand_adapter_hook_table operand_adapter_hooks;

/* The target's prefix of run-time library names: two underscores, the target's name and one
   underscore, or empty (then "__taabi_" is used). */
extern const char* runtime_prefix;

void make_constant_operand(constant_entry* constant, operand* result);
void make_string_literal_operand(constant_entry* constant, operand* result);
void make_integer_constant_operand(operand* result, uint64_t value);
void make_nan_operand(operand* result);
void make_infinity_operand(operand* result);
void make_imaginary_unit_operand(operand* result);
void make_enumerator_operand(symbol_entry* symbol, operand* result);

void make_operand_from_expr(expr_node* node, operand* result);
void make_lvalue_operand_from_expr(expr_node* node, operand* result);
/* Either of the two, by the node's lvalue bit. */
void make_operand_from_expr_by_lvalue(expr_node* node, operand* result);
void set_value_class_from_type(operand* result);
/* In a template: an expression whose value waits for the template arguments stands as a
   constant of the template-parameter kind holding the expression, so that a constant context
   takes it (each instance scans it again with its own arguments). */
void make_operand_dependent_constant(operand* value);
/* Reports at the error position (or notes) and makes the operand an error. */
void report_error_operand(int32_t msg, operand* result);

/* The template arguments written after the name `locator` holds, if any, kept in the overload
   set operand `result` for the call. */
void attach_written_template_args(const id_locator& locator, operand* result);
void make_overload_set_operand(symbol_entry* symbol, id_locator* locator, operand* result);
void make_unresolved_name_operand(symbol_entry* symbol, pending_symbol_ref* refs, const source_position& position,
                                  operand* result);
void make_member_operand(symbol_entry* symbol, bool qualified, pending_symbol_ref* refs, operand* result);
void make_variable_operand(variable_entry* variable, const source_position& start, const source_position& end,
                           operand* result, pending_symbol_ref* refs);
void make_function_designator_operand(symbol_entry* symbol, bool qualified, const source_position& start,
                                      const source_position& end, pending_symbol_ref* refs, operand* result);

/* Whether `name` is a run-time library name whose part after the prefix begins with
   `suffix`. */
bool has_runtime_prefix(const char* name, const char* suffix);

/* The three constants built once per translation unit; cleared when a unit starts. */
void register_operand_maker_variables();
