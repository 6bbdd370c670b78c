/* The expression utilities' one-time set-up: the variables each translation unit keeps for
   itself (the expression stack, the pending references, the operand and reference free lists
   and the cached constants) are registered before the first unit exists, the conversion checks
   learn what a null pointer constant is, and the side-effect test which dependent lvalues fold
   to address constants. The references an expression leaves pending are recorded against the
   symbols of their entities. */
#include "compiler_core/parser/tqf/exprutil/exprutil_init.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"

namespace {

bool node_is_null_pointer_constant(expr_node* node) {
  return node && node->kind == enk_constant && is_null_pointer_constant(node->constant);
}

void record_pending_reference(uint32_t kind, uint8_t entity_kind, void* entity, uint32_t, const source_position* position) {
  source_corresp* header = entry_if_source_entry(entity, entity_kind);
  if (header && header->symbol) record_symbol_reference_full(kind, header->symbol, *position, true, header);
}

}  // namespace

void exprutil_one_time_init() {
  register_expr_stack_variables();
  register_pending_ref_variables();
  register_operand_list_variables();
  register_operand_maker_variables();
  conversion_hooks.is_null_pointer_constant = node_is_null_pointer_constant;
  pending_ref_hooks.record_symbol_reference_full = record_pending_reference;
  fold_dependent_lvalue_address = fold_lvalue_address;
}

void exprutil_init_for_translation_unit() {
  reset_operand_free_list();
  reset_pending_ref_free_list();
}
