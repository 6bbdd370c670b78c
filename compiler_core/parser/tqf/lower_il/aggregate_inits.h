/* Aggregate constants whose elements need code: the elements that cannot be computed at compile
   time are lowered into code that stores them in place, a zero placeholder stays where they were
   and the rest remains the static initializer. Designated aggregates become plain positional
   ones, the form the back end reads. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

#include <cstdint>

struct insert_location;

void lower_dynamic_init_aggregate_constant(constant_entry* aggregate, init_target* target, copy_source_descr* source,
                                           bool more_follow, insert_location* location, constant_entry** out_constant,
                                           bool* has_constant_part, uint32_t flags);
void lower_dynamic_element(insert_location* location, init_target* target, constant_entry* element,
                           copy_source_descr* source, bool more_follow, bool* has_constant_part, uint32_t flags);
dynamic_init* elem_dynamic_init(dynamic_init* record);

/* Rewrites a designated aggregate in place into positional elements; a variable left partly
   to zero fill learns whether the new form still leaves elements out. */
void normalize_aggregate_for_variable(constant_entry* aggregate, variable_entry* variable);
/* The same for the constant of a constant or non-constant-aggregate record. */
void normalize_dynamic_init_constant(dynamic_init* record);
/* Whether the constant leaves elements of the type uninitialized. */
bool aggregate_is_incomplete(constant_entry* constant, type_entry* type);

constant_entry* make_zero_constant(type_entry* type);
/* `count` zeros: the single zero for 1, else an init repeat. */
constant_entry* make_zero_run(type_entry* type, uint64_t count);
