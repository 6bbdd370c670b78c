/* Variable-length arrays in a C function body: the statements that evaluate their dimensions
   and declare them, and the statements that release their storage on every way out of the
   blocks that hold them (the block's end, return, goto, break and continue). */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct control_flow_descr;
struct statement_entry;
struct type_entry;
struct variable_entry;

/* The flag of a variable-length declaration statement that declares a typedef (part_a the
   typedef type) rather than a variable. */
inline constexpr uint8_t stmf_vla_typedef = 0x01;

/* In C the parser releases the storage of variable-length arrays itself; C++ leaves it to the
   lowering's cleanups. */
bool vlas_released_explicitly();

/* The releases of the arrays that a jump to the label ends, inserted before the goto statement
   (a forward jump's label comes after it). */
void release_vlas_for_goto(control_flow_descr* goto_descr, const control_flow_descr* label_descr, bool forward);
/* The releases of the arrays of the innermost block, appended at its reachable end. */
void release_vlas_at_block_end();
/* The releases of every array of the function, as a chain of statements (null for none). */
statement_entry* release_vlas_at_return();

/* At the start of a function body, a dimension statement for each bound of the parameters'
   variable-length arrays: the bounds are evaluated on entry, in the order written. */
void add_parameter_dimension_statements(const source_position& position);

/* The statements the declarations add in a function body: a dimension statement evaluates a
   bound where the declarator met it; a declaration statement gives a defined variable-length
   array its storage at run time; a typedef of a variably modified type is a statement too. */
void add_vla_dimension_statement(type_entry* array_type, const source_position& position);
void add_vla_declaration_statement(variable_entry* variable, bool is_definition, const source_position& position);
void add_vla_typedef_statement(type_entry* typedef_type, const source_position& position);
