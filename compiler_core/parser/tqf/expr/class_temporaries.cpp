/* Class temporaries: their records, destructors and the abstract-class check. */
#include "compiler_core/parser/tqf/expr/class_temporaries.h"

#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

// Builds the expression node of a class temporary: the destructor is looked up for the
// initialization record first, the node is made from that record, and the abstract-class check
// comes last. Callers without a record get one allocated and then take the same path, so both
// entries share the check.
expr_node* make_class_temporary_node(type_entry* type, dynamic_init* record, bool lvalue, bool value_initialization,
                                     bool skip_abstract_check, const source_position& position) {
  lookup_temporary_destructor(record, type, position);
  expr_node* node = make_temporary_reference_node(type, record, lvalue, value_initialization);
  if (skip_abstract_check || !type_is_abstract_class(type)) return node;
  // With errors suppressed the failure is only marked, so nothing is printed.
  if (expr_errors_suppressed()) mark_expr_error_suppressed();
  else report_abstract_class_error(ec_abstract_class_object_not_allowed, ds_error, &position, type);
  return node;
}

expr_node* make_class_temporary(type_entry* type, bool lvalue, bool value_initialization, bool skip_abstract_check,
                                uint8_t kind, const source_position& position, dynamic_init** record) {
  *record = alloc_temp_dynamic_init(kind);
  return make_class_temporary_node(type, *record, lvalue, value_initialization, skip_abstract_check, position);
}
