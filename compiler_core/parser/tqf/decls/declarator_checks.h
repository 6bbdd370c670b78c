/* The checks every declarator goes through: an omitted type specifier (implicit int) by
   language mode and MISRA rules, qualifiers that mean nothing, the adjustment and checks of
   parameter types, names that hide or share a spelling under the MISRA rules, and tags
   declared inside a parameter list. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

struct type_entry;

void report_implicit_int(const source_position* position, type_entry* type, bool is_routine, bool is_definition,
                         bool is_main, bool has_declarator);
void warn_meaningless_qualifiers(type_entry** type_holder, const source_position* position);
/* Array and routine parameter types become pointers. */
void adjust_parameter_type(type_entry** type_holder);
void check_parameter_type(type_entry** type_holder, const source_position* position);
bool reject_member_function_typedef(type_entry* type, const source_position* position);
/* A member declarator-id qualified by the class being defined (`struct C { void C::f(); };`):
   the qualifier is dropped from the current token's name, with 427. Answers whether it was. */
bool check_qualified_member_declarator();
void check_misra_name_reuse(symbol_entry* symbol);
symbol_entry* warn_declaration_in_prototype_scope(uint8_t kind, id_locator* locator, int32_t scope_depth,
                                                  bool redeclaration_error);
