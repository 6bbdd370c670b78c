/* Copies and destructions of class objects: read from the marks the class definition left on
   the class type and its symbol. */
#include "compiler_core/parser/tqf/lower_il/class_copies.h"

#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

bool class_copies_trivially(type_entry* class_type) {
  return class_copies_bitwise(class_type) && !class_has_destructor(class_type);
}
