/* Member selection "s.m" and "p->m" in C: the object (or the pointer to it) must have a complete
   struct or union type that has a field of that name; the selection is an lvalue when made
   through a pointer or from an lvalue, typed with the object's qualifiers, and it lies
   misaligned when the struct was packed below the field's alignment. #if and integral constant
   expressions refuse it; the member name is consumed in every case. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* A reference to a name that names no field, made where the name stands. */
constexpr uint32_t missing_field_reference_kind = srk_reference | srk_other_use;

/* The struct or union the selection looks into, or null after a reported error. */
type_entry* selected_struct(operand* object, bool arrow) {
  type_entry* type = object->type;
  if (arrow) {
    if (language_dialect == ld_old_c && type_is_integral(type)) not_built_yet("find_pcc_field_by_name");
    if (!check_operand_pointer(object, ec_expr_not_pointer)) return nullptr;
    type = type_pointed_to(type);
  }
  type_entry* skipped = f_skip_typerefs(type);
  if (!is_class_kind(skipped->kind)) {
    report_operand_error(arrow ? ec_expr_not_ptr_to_struct_or_union : ec_expr_not_struct_or_union, object);
    return nullptr;
  }
  if (type_is_incomplete(skipped)) {
    report_operand_error(arrow ? ec_ptr_to_incomplete_class_type_not_allowed : ec_incomplete_type_not_allowed, object);
    return nullptr;
  }
  return skipped;
}

/* The field the name designates in the struct; null after message 136. */
field_entry* field_named(id_locator* locator, type_entry* struct_type, const source_position& position) {
  symbol_entry* member = lookup_in_class(locator, struct_type, 0);
  if (member && member->kind != sk_field) not_built_yet("scan_field_selection_operator: members other than fields");
  if (member) return static_cast<field_entry*>(member->value.field);
  if (!(locator->state_flags & lsf_erroneous) && note_expr_error())
    diag_with_string_and_symbol_at(ds_error, ec_not_a_field, &position, locator->identifier->spelling,
                                   struct_type->header.symbol);
  record_symbol_reference(missing_field_reference_kind, undefined_symbol_for_name(locator), position, true);
  return nullptr;
}

bool misaligned(const operand& object, type_entry* struct_type, type_entry* member_type) {
  if (object.source_flags & src_unaligned_member) return true;
  class_supplement* layout = struct_type->class_type.supplement;
  if ((layout->layout_flags & clf_packed) || layout->packing_alignment == 0) return false;
  return layout->packing_alignment < f_skip_typerefs(member_type)->alignment;
}

void select_field(operand* object, type_entry* struct_type, field_entry* field, bool arrow, operand* result) {
  bool lvalue = arrow || object->value_class == vc_lvalue;
  pending_symbol_ref* refs = object->pending_refs;
  pending_symbol_ref* refs_tail = object->pending_refs_tail;
  expr_node* object_node = extract_node_from_operand(object);
  expr_node* node = lvalue ? make_field_selection_expr(object_node, field) : make_field_selection_rvalue(object_node, field);
  node->operation.flags_a &= uint8_t(~eofa_compiler_generated);
  if (lvalue) make_lvalue_operand_from_expr(node, result);
  else make_operand_from_expr(node, result);
  result->pending_refs = refs;
  result->pending_refs_tail = refs_tail;
  if (misaligned(*object, struct_type, field->type)) result->source_flags |= src_unaligned_member;
}

/* An offsetof designator names neither a reference nor a bit-field. */
bool offsetof_member_acceptable(field_entry* field, const source_position& position) {
  int32_t message = 0;
  if (type_is_reference(field->type)) message = ec_offsetof_ref_field;
  else if (field->flags & ff_bit_field) message = ec_offsetof_bit_field;
  if (message) report_expr_error(message, &position);
  return message == 0;
}

}  // namespace

void scan_field_selection_operator(operand* object, operand* result, bool offsetof_mode) {
  if (cplusplus_mode()) not_built_yet("scan_field_selection_operator: C++ members");
  bool arrow = curr_token.code == tok_arrow;
  source_position start = object->start_position;
  bool refused = !offsetof_mode && refused_in_pp_or_integral_constant(curr_token.start);
  type_entry* struct_type = nullptr;
  if (!refused && object->kind != opk_error) {
    prepare_operand_value(object, arrow ? 0 : uint32_t(pov_keep_lvalue));
    if (object->kind != opk_error) struct_type = selected_struct(object, arrow);
  }
  get_token();
  if (curr_token.code != tok_identifier) {
    report_expr_error(ec_exp_field_name, &curr_token.start);
    free_operand_pending_refs(object);
    make_error_operand(result);
    set_operand_range(result, start, object->end_position);
    return;
  }
  id_locator locator = curr_token.locator;
  source_position name_start = curr_token.start;
  source_position name_end = curr_token.end;
  get_token();
  field_entry* field = struct_type ? field_named(&locator, struct_type, name_start) : nullptr;
  if (field && offsetof_mode && !offsetof_member_acceptable(field, name_start)) field = nullptr;
  if (field) {
    select_field(object, struct_type, field, arrow, result);
  } else {
    free_operand_pending_refs(object);
    make_error_operand(result);
  }
  last_expr_end_position = name_end;
  set_operand_range(result, start, name_end);
}
