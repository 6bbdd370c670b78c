/* Derived-to-base conversions of operands: the base steps are built by the IL builders; this
   adds the checks that the base is unique and accessible from where the conversion is made. */
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

type_entry* operand_class(const operand* value, bool through_pointer) {
  type_entry* type = value->type;
  if (through_pointer) {
    if (!is_pointer_type(type)) return nullptr;
    type = type_pointed_to(type);
  }
  type_entry* skipped = f_skip_typerefs(type);
  return is_class_kind(skipped->kind) ? skipped : nullptr;
}

void convert_operand_to_base_class(operand* value, type_entry* base_class) {
  if (value->kind == opk_error || type_is_error(value->type)) return;
  bool through_pointer = is_pointer_type(value->type);
  type_entry* derived = operand_class(value, through_pointer);
  type_entry* base = f_skip_typerefs(base_class);
  if (!derived) assertion_failed("convert_operand_to_base_class:", "no class operand");
  if (derived == base || f_identical_types(derived, base, 0)) return;
  base_class_entry* record = find_base_class(derived, base);
  if (!record) assertion_failed("convert_operand_to_base_class:", "not a base class");
  if (record->base_flags & bcf_ambiguous) {
    report_operand_error_with_types(ec_ambiguous_base_class, base, nullptr, value);
    return;
  }
  if (access_checks_wanted() && !base_class_path_is_accessible(record)) {
    report_operand_error_with_types(ec_inaccessible_base_class, base, nullptr, value);
    return;
  }
  prepare_operand_value(value, through_pointer ? 0 : uint32_t(pov_keep_lvalue));
  if (value->kind == opk_error) return;
  operand copy = *value;
  expr_node* node = make_base_class_conversion(extract_node_from_operand(value), base);
  make_operand_from_expr_by_lvalue(node, value);
  copy_operand_context_and_refs(value, &copy);
}
