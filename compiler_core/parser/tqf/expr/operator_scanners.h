/* The scanners of individual expression forms that scan_expr_full dispatches to. Each writes
   its result into the caller's operand; a binary scanner receives the left operand already
   scanned, with the operator token current. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* A name: the operand its symbol stands for, or an unresolved name that a call may declare.
   `options` and `minimum_precedence` are the operand scan's: they tell whether the name is the
   whole operand of unary "&". */
void scan_identifier(operand* result, uint32_t options = 0, int32_t minimum_precedence = 0);
/* The pending reference through which a use of the symbol (read, modified, address taken)
   reaches the cross-reference data once the expression ends; null for symbols of no entity. */
pending_symbol_ref* symbol_reference_entry(symbol_entry* symbol, const source_position& start);
/* An identifier of a #if expression that names no macro: MISRA C's message, else remark 193. */
void report_undefined_name_in_directive(const char* spelling, const source_position& position);

/* "(" expression ")": the "(" is current unless `paren_consumed`. */
void scan_parenthesized_expression(operand* result, operand* bound_function_selector, uint32_t options,
                                   bool paren_consumed);
/* "+", "-", "~" and "!"; `options` are those of the enclosing scan (a cast back to a small
   unsigned type). */
void scan_arith_prefix_operator(operand* result, uint32_t options);

/* The operand of a cast to `target`, with MISRA C's rules on explicit conversions; `failed`
   when a constant operand the context needs was not one. */
void scan_cast_operand_with_checks(int32_t precedence, type_entry* target, operand* result, bool* failed);
/* The address of an lvalue, already checked as a cast to a pointer to `referred`, cast to one
   and followed: the lvalue of `referred` a reference cast "(T &)x" takes x as; one that
   `reinterpret`s it keeps the address as it is, even between related classes. */
void indirect_through_address_cast(operand* address, type_entry* referred, bool reinterpret,
                                   const source_position& start);
/* An operand of a non-class type other than the one an rvalue reference `target` refers to,
   which the compiler could convert implicitly, converted to that type: the reference binds a
   temporary of the converted value, as its declaration would, where taking the operand's own
   bytes as the referred type would read past a narrower operand or a wider one's first bytes
   only. Any other operand is left as it is. */
void convert_for_rvalue_reference(operand* value, type_entry* target);
/* A member function bound to its object, about to be cast to `target`: 300 (an error operand),
   unless anachronisms let it pass as a plain pointer to a function (379). */
void cast_bound_function(operand* value, type_entry* target, const source_position& position);
/* Converts the scanned operand of a cast notation to `target`; the result spans start to end. */
void apply_explicit_cast(operand* value, type_entry* target, bool type_had_errors, const source_position* type_position,
                         const source_position& start, const source_position& end);

/* "++" and "--": the prefix form scans its operand, the postfix form receives it. */
void scan_prefix_incr_decr(operand* result);
void scan_postfix_incr_decr(operand* value, operand* result);
/* Unary "&" and "*", each scanning its operand. */
void scan_address_of_operator(operand* result);
void scan_indirection_operator(operand* result);
/* The GNU address of a label, "&&" name. */
void scan_label_address_operator(operand* result);
/* "[" index "]" and "(" arguments ")" after the left operand already scanned. In
   `offsetof_mode` (a step of an offsetof designator) a subscript is allowed in the integral
   constant expression the designator is read in. */
void scan_subscript_operator(operand* left, operand* result, bool offsetof_mode = false);
void scan_call_operator(operand* callee, operand* result);
/* "." or "->" and the member name after the object already scanned; in `offsetof_mode` the
   member must be a field other than a bit-field. */
void scan_field_selection_operator(operand* object, operand* result, bool offsetof_mode = false);
/* ".*" or "->*" at the current token after `left`: the selected data member, or the member
   function bound to the object for the call that must follow (380, 521, 131, 153). */
void scan_pointer_to_member_operator(operand* left, operand* result);
/* `member`, a field promoted out of an anonymous union declared outside structures, selected
   from `object`, the union's unnamed variable. */
void select_anonymous_union_member(operand* object, symbol_entry* member, operand* result);
/* The field `member` selected through a pointer to its class ("this->m" for a member named
   alone). */
void select_member_through_pointer(operand* pointer, symbol_entry* member, operand* result);
/* A C++ class member named through an object of `object_class` (through `this` when
   `through_this`) must be accessible where it is named, a protected one only through an object
   of the class naming it or of one derived from it (265, 410). Answers whether it is. */
bool check_member_access(symbol_entry* member, type_entry* object_class, bool through_this,
                         const source_position& position);
/* As check_member_access, for `member` named as `as_named` names it (an instance of a template
   that a using-declaration brought in, named through that declaration's projection). */
bool check_member_access_as_named(symbol_entry* member, symbol_entry* as_named, type_entry* object_class,
                                  bool through_this, const source_position& position);
/* A member accessible in its own class and named through `naming_class` (the class of the object,
   the class a qualifier names, or the class whose scope found the name; null: none), unless a
   using-declaration names it, is inaccessible as named when the way from that class to the
   member's own is not accessible here (265). Answers whether it is accessible. */
bool check_member_named_through(symbol_entry* as_named, type_entry* naming_class, const source_position& position);
/* The overloaded member functions of a name, bound to the object (or the pointer to it) for
   the call that must follow, which chooses among them. */
void bind_overloaded_member_functions(operand* object, bool through_pointer, symbol_entry* overload_set,
                                      const source_position& start, const source_position& end, operand* result);
/* Overloaded static member functions bound to an object that no call follows: without side
   effects the object is only named (its references recorded), and the set stands alone for the
   target type to choose from, as the qualified name would. False, nothing done, for a set with
   a nonstatic member or a function template, or an object with side effects. */
bool unbind_static_member_set(operand* result);
/* The nonstatic member function designated through the object (or the pointer to it), bound to
   it for the call that must follow. `projection`: the using-declaration's projection through
   which the member's template was named, if it was. */
void bind_member_function(operand* object, bool through_pointer, symbol_entry* member, bool qualified,
                          const source_position& start, const source_position& end, operand* result,
                          const symbol_entry* projection = nullptr);
/* Messages 58 and 60 for an operator that #if and integral constant expressions refuse;
   answers whether it was refused. */
bool refused_in_pp_or_integral_constant(const source_position& position);
/* va_start, va_arg, va_end and va_copy, each from its keyword to ")". */
void scan_va_start_operator(operand* result);
void scan_va_arg_operator(operand* result);
void scan_va_end_operator(operand* result);
void scan_va_copy_operator(operand* result);
/* __builtin_constant_p, __builtin_classify_type and __builtin_choose_expr, evaluated as they
   are read; "(" is current. */
void scan_compile_time_builtin_call(operand* callee, operand* result);
/* The type class __builtin_classify_type gives a type. */
int32_t gnu_type_class(type_entry* type);
/* A value converted to `target` as an assigned value is, with message `message` when the
   types are incompatible and the message of a questionable conversion. */
void convert_value_for_assignment(operand* value, type_entry* target, int32_t message, const source_position* position);
/* The arguments up to ")" (not consumed) converted for the routine type's parameters and
   checked as a list (counts, format string, sentinel), as a chain of nodes; `routine_type`
   null for a callee already in error, `routine` null when the callee names none. The messages
   about the call as a whole go to `call_position`. */
expr_node* scan_call_arguments(type_entry* routine_type, routine_entry* routine, const source_position& call_position);
/* The arguments up to ")" scanned as they would be for the routine type's parameters, not yet
   converted for them. */
operand_list scan_call_argument_list(type_entry* routine_type, routine_entry* routine,
                                     const source_position& call_position);
/* The same as scan_call_arguments for arguments already scanned (the list is emptied). */
expr_node* process_scanned_call_arguments(operand_list* arguments, type_entry* routine_type, routine_entry* routine,
                                          const source_position& call_position);
/* The call of a routine chosen by overload resolution with arguments already scanned (the list
   is emptied): a member function is called for `object`, another routine when `object` is
   null. */
void make_call_of_chosen_routine(symbol_entry* chosen, operand* object, operand_list* arguments,
                                 const source_position& start, const source_position& end, operand* result);
/* "T(...)" after the type name T (the current token the "("). */
void scan_functional_notation_conversion(type_entry* type, const source_position& start, operand* result);
/* "static_cast", "const_cast" and "reinterpret_cast" with their type and operand. */
/* new and delete expressions, at "new", "delete" or the "::" before them. */
void scan_new_operator(operand* result);
void scan_delete_operator(operand* result);
void scan_static_cast_operator(operand* result);
void scan_dynamic_cast_operator(operand* result);
/* "throw" with an assignment-expression operand, or alone (a rethrow): a void operand. */
void scan_throw_operator(operand* result);
void scan_const_cast_operator(operand* result);
void scan_reinterpret_cast_operator(operand* result);
/* A call of a GNU built-in replaced by its constant where it folds; whether it did. */
bool fold_builtin_call(operand* call);
/* The range of a finished operation, recorded on its node as well. */
void set_operand_range(operand* value, const source_position& start, const source_position& end);

void scan_multiplicative_operator(operand* left, operand* result);
void scan_additive_operator(operand* left, operand* result);
/* `options`: the enclosing scan's, as for the prefix operators. */
void scan_shift_operator(operand* left, uint32_t options, operand* result);
void scan_bitwise_operator(operand* left, operand* result);
void scan_min_max_operator(operand* left, operand* result);
void scan_relational_operator(operand* left, operand* result);
void scan_equality_operator(operand* left, operand* result);
void scan_logical_operator(operand* left, operand* result);
void scan_conditional_operator(operand* condition, operand* result);
void scan_assignment_operator(operand* left, operand* result);
void scan_compound_assignment_operator(operand* left, operand* result);
void scan_comma_operator(operand* left, operand* result);

/* Warning 2233 (MISRA C 2310) for a function name used without a call. */
void check_function_designator_comparison(operand* value);
void check_function_designator_operands(operand* left, operand* right);
/* In C, a conditional choosing between values of one enumeration keeps its link. */
void keep_enum_in_result_type(type_entry* third_type, type_entry** result_type, type_entry* second_type);
/* Whether a pointer to either type converts to a pointer to the other. */
bool pointer_types_convert(type_entry* a, type_entry* b);
/* The two operands' types are one type or compatible for a conditional. */
bool same_or_compatible_types(const operand* a, const operand* b);
