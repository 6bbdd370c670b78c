/* Conversion functions of a class operand: the class's own and those of its bases that it does
   not hide, ranked for a target type by the object they are called for and then by the
   standard conversion that takes their result to the target; the chosen one is called. */
#pragma once

#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <vector>

/* The conversion functions that reach an object of the class, in declaration order, the
   class's own before those of its bases; a conversion to the same type in a class hides the
   base's. */
std::vector<symbol_entry*> class_conversion_functions(type_entry* class_type);

/* Whether a conversion function of this routine type is ever called: not when it converts to its
   own class, a base of it (except in the cfront modes) or void. */
bool conversion_function_is_usable(type_entry* routine_type);

/* What the conversion must yield. */
enum conversion_function_request : uint8_t {
  /* The result binds a reference to the target: an lvalue of it (or of a class derived from it),
     with no qualifier the target lacks. */
  cfr_reference_binding = 0x01,
  /* An integral (or enumeration) result only, the distance operand of pointer arithmetic. */
  cfr_integral_result = 0x02,
};

struct conversion_function_choice {
  /* The best function, or null when none applies or several are best. */
  symbol_entry* function = nullptr;
  /* The functions tied for best (two or more), else empty. */
  std::vector<symbol_entry*> rivals;
  /* How the chosen function's result reaches the target, and how the source binds its
     implicit object. */
  argument_match second = {};
  argument_match object = {};
};

/* +1 when the conversion function `choice` chose takes the source better than the converting
   constructor whose parameter the source reaches as `constructor_argument`, -1 when the
   constructor does, 0 when neither (the conversion is ambiguous). */
int compare_function_with_constructor(const conversion_function_choice& choice,
                                      const argument_match& constructor_argument);

/* The conversion functions of the class of `source` that take it to `target`, ranked. */
conversion_function_choice choose_conversion_function(const operand* source, type_entry* target, uint8_t request = 0);

/* The match of a class argument converted to `target` by a conversion function of its class:
   level 3 with the function and its second conversion, or no match. With several equally good
   the match is level 3 with no function: the call that chooses it reports the ambiguity. */
argument_match conversion_function_argument_match(const operand* source, type_entry* target, uint8_t request = 0);

/* The class operand becomes the result of the conversion function that takes it to `target`
   (only the call: the result's standard conversion to the target is the caller's). False, the
   operand untouched, when none applies; true otherwise, the operand an error operand after 417
   when several apply equally well. */
bool apply_conversion_function(operand* value, type_entry* target, const source_position& position,
                               uint8_t request = 0);

/* A class operand of a class other than `class_type` becomes an object of `class_type` through
   the conversion function it selects (a result of a class derived from it as its base
   subobject); 348 when a converting constructor of `class_type` takes the operand too. False,
   the operand untouched, when no function applies; true otherwise (the operand an error operand
   after a reported error). */
bool convert_to_class_by_conversion_function(operand* value, type_entry* class_type, const source_position& position);

/* What a built-in operator takes as an operand: the results of conversion functions it can use. */
enum builtin_operand_kind : uint8_t {
  bok_scalar,
  bok_arithmetic,
  bok_integral,
  bok_enumeration,
  bok_pointer,
  bok_object_pointer,
  bok_member_pointer,
  /* A function a class object is called through: a pointer or reference to it. */
  bok_function,
};

/* For a built-in operator: the conversion function that takes the class operand to an operand
   of the kind, the best for the operand as its object; null when there is none, or when several
   are equally good (`several` set then). Enumerations count as arithmetic and integral. With
   `changed` (the operand an increment or a compound assignment changes) the result must be a
   reference to a non-const object. */
symbol_entry* builtin_operand_conversion_function(const operand* value, builtin_operand_kind kind, bool* several,
                                                  bool changed = false);
/* The same search, its answer as a list: the best function alone, or all of those equally good,
   or none. */
std::vector<symbol_entry*> best_builtin_operand_conversion_functions(const operand* value, builtin_operand_kind kind,
                                                                     bool changed = false);
/* 418 for a class operand whose conversion functions reach operands of the kind equally well,
   listing them; the operand becomes an error operand. */
void report_ambiguous_builtin_conversion(operand* value, builtin_operand_kind kind, bool changed = false);

/* A switch selector of class type becomes the result of its class's one conversion function to
   an integral or enumeration type (418 and an error operand when several are equally good);
   false, the operand untouched, when there is none. */
bool convert_selector_by_conversion_function(operand* value);

/* The operand becomes the result of calling the conversion function `function` for it. */
void call_conversion_function(operand* value, symbol_entry* function);

/* Installs the conversions that the operand checks ask for (conditions). */
void conversion_functions_one_time_init();
