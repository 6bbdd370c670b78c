/* The target's type and memory attributes on declarations: whether a qualifier set's
   attributes suit routine types or object types (2104 naming the first that does not), and
   the attributes written before a declaration's type, which belong to the declared entity and
   are applied to its declared type by the target. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

/* Each answers false after reporting 2104 (a discretionary error) for every attribute of the
   set that does not suit the kind of type. */
bool check_function_type_attributes(qualifier_set qualifiers, const source_position* position);
bool check_data_type_attributes(qualifier_set qualifiers, const source_position* position);

/* The declaration qualifier set of `attributes` applied to the declared type in `type` after
   the checks above; `storage_category` (0 static duration, 1 automatic, 2 typedef, 4 other)
   tells the target what kind of object is declared. */
void apply_declared_type_attributes(type_entry*& type, entity_attribute_record* attributes,
                                    const source_position* position, int storage_category);
