/* Dynamic initializations of variables: the record attached to the variable and placed in the
   file scope's list or, inside a function body, into the current block as an initialization
   statement. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

/* `dynamic_init::flags[2]`: what the initializer parts note on a record. */
enum dynamic_init_flag_2 : uint8_t {
  dif2_destructor_bound = 0x01,
  /* Made only because the target cannot place an address constant statically. */
  dif2_address_fixup_only = 0x02,
  dif2_compound_literal = 0x04,
  dif2_compound_literal_missing_elements = 0x08,
  dif2_in_condition = 0x10,
  /* A dik_constructor whose first argument the caller supplies (a copy construction). */
  dif2_first_argument_supplied = 0x20,
  /* A constructor's initialization of a base or member that no mem-initializer asked for. */
  dif2_implicit = 0x40,
};

/* A record of `kind` holding `constant` (for dik_constant and dik_nonconstant_aggregate). */
/* Storage kinds 2 (automatic) and 5 (register) live in the frame; 0, 1 and 3 are static. */
bool has_static_storage(const variable_entry* variable);
dynamic_init* make_constant_dynamic_init(uint8_t kind, constant_entry* constant);

/* Records the dynamic initialization of `variable`; `ranges` (may be null) is the
   declaration's range record; `out_statement` (may be null) receives the initialization
   statement made inside a function body. */
void gen_dynamic_initialization(dynamic_init* record, const source_position& position, const source_range* ranges,
                                statement_entry** out_statement, variable_entry* variable);

/* A `dik_constructor` calling `constructor`, with copies of the default arguments of the
   parameters no argument is written for (from the second on when the caller supplies the first:
   a copy construction). */
dynamic_init* make_constructor_dynamic_init(routine_entry* constructor, bool first_argument_supplied);
void attach_default_arguments(dynamic_init* record);

/* Makes `holder` (a dik_nonconstant_aggregate) initialize the array by `count` repeats of the
   element's `element_init`. */
void make_repeated_dynamic_init_constant(dynamic_init* element_init, type_entry* element_type, type_entry* array_type,
                                         dynamic_init* holder, uint64_t count);

/* A `ck_dynamic_init` that is not only an address fix-up, or an aggregate holding one. */
bool constant_has_dynamic_part(constant_entry* constant);
