/* Temporaries of class types: the record that initializes one, the destructor that ends it
   with its full expression, and the check that no object of an abstract class is made. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>

/* The node of the class temporary `record` initializes (lvalue or not, value-initialized or
   not), its destructor looked up. An object of an abstract class is an error (322, only noted
   while errors are suppressed) unless `skip_abstract_check`; the temporary is made all the
   same. */
expr_node* make_class_temporary_node(type_entry* type, dynamic_init* record, bool lvalue, bool value_initialization,
                                     bool skip_abstract_check, const source_position& position);
/* The same with a new record of `kind` for it, handed back in `record`. */
expr_node* make_class_temporary(type_entry* type, bool lvalue, bool value_initialization, bool skip_abstract_check,
                                uint8_t kind, const source_position& position, dynamic_init** record);
