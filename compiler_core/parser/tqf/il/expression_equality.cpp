/* Whether two expression trees compute the same thing: the comparison behind equal dynamic
   initializations and constants that keep their expression, and behind `__typeof__` types
   compared by their operands. Entities are the same records, or correspond across units while
   the units' correspondence is active. */
#include "compiler_core/parser/tqf/il/constant_sharing.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/type_identity.h"

namespace {

/* Node flags that must agree: the lvalue bit and bit 5. */
constexpr uint8_t compared_node_flags = 0x21;
/* The five operation flags that must agree. */
constexpr uint8_t compared_operation_flags = eofa_lvalue_result | eofa_compiler_generated | eofa_reference_result |
                                             eofa_rvalue_reference | eofa_intermediate_base_step;
/* Bits 0-2 of a new or delete record. */
constexpr uint8_t compared_new_delete_flags = 0x07;

bool same_or_corresponding_entities(const void* a, const void* b) {
  if (a == b) return true;
  if (!a || !b || !cross_unit_correspondence_active) return false;
  auto header_a = static_cast<const source_corresp*>(a);
  auto header_b = static_cast<const source_corresp*>(b);
  return header_a->correspondence && header_a->correspondence == header_b->correspondence;
}

bool same_or_identical_types(type_entry* a, type_entry* b) { return a == b || (a && b && identical_types(a, b)); }

bool lists_equal(expr_node* a, expr_node* b, uint32_t flags) {
  for (; a && b; a = a->next, b = b->next)
    if (!compare_expressions(a, b, flags)) return false;
  return !a && !b;
}

bool parts_equal(expr_node* a, expr_node* b, uint32_t flags) {
  switch (a->kind) {
    case enk_error: return false;
    case enk_operation:
      if (!a->operation.operands || !b->operation.operands)
        diag_internal_error("compare_expressions: operation without operands");
      return a->operation.op == b->operation.op &&
             ((a->operation.flags_a ^ b->operation.flags_a) & compared_operation_flags) == 0 &&
             lists_equal(a->operation.operands, b->operation.operands, flags);
    case enk_constant: return compare_constants(a->constant, b->constant, flags);
    case enk_variable:
    case enk_field:
    case enk_routine: return same_or_corresponding_entities(a->entity, b->entity);
    case enk_dynamic_init:
    case enk_copy_mapped_entity: return compare_dynamic_inits(a->init, b->init, flags);
    case enk_new_delete: {
      const new_delete_record* ra = a->new_delete;
      const new_delete_record* rb = b->new_delete;
      return ((ra->flags ^ rb->flags) & compared_new_delete_flags) == 0 && same_or_identical_types(ra->type, rb->type) &&
             same_or_corresponding_entities(ra->word, rb->word) && lists_equal(ra->arguments, rb->arguments, flags) &&
             compare_dynamic_inits(ra->inits[0], rb->inits[0], flags) &&
             compare_dynamic_inits(ra->inits[1], rb->inits[1], flags);
    }
    case enk_entity_init:
      return a->entity_init.entity == b->entity_init.entity && a->entity_init.init == b->entity_init.init;
    case enk_param_ref:
      return a->param_ref.number == b->param_ref.number && a->param_ref.levels == b->param_ref.levels;
    case enk_throw: {
      const throw_record* ra = a->throw_part;
      const throw_record* rb = b->throw_part;
      if (!ra || !rb) return !ra && !rb;
      return same_or_identical_types(ra->type, rb->type) &&
             compare_dynamic_inits(ra->init, rb->init, flags);
    }
    case enk_object_lifetime: return compare_expressions(a->lifetime.expression, b->lifetime.expression, flags);
    case enk_typeid:
      return same_or_identical_types(a->typeid_part.type, b->typeid_part.type) &&
             compare_expressions(a->typeid_part.operand, b->typeid_part.operand, flags);
    case enk_run_time_sizeof:
      if (a->size_of.form != b->size_of.form) return false;
      if (a->size_of.form) return same_or_identical_types(a->size_of.type, b->size_of.type);
      return compare_expressions(a->size_of.operand, b->size_of.operand, flags);
    case enk_unevaluated_sizeof:
      if (a->size_of.form != b->size_of.form || a->size_of.second_form != b->size_of.second_form) return false;
      // An operand that is never walked is compared as the record it is.
      if (a->size_of.second_form) return a->size_of.operand == b->size_of.operand;
      if (a->size_of.form) return same_or_identical_types(a->size_of.type, b->size_of.type);
      return compare_expressions(a->size_of.operand, b->size_of.operand, flags);
    case enk_leaf: return true;
    case enk_statement: return a->statement == b->statement;
    case enk_entity_construct:
      return same_or_identical_types(static_cast<type_entry*>(a->entity_construct.entity),
                                     static_cast<type_entry*>(b->entity_construct.entity));
    case enk_builtin_query: return a->builtin.code == b->builtin.code && lists_equal(a->builtin.operands, b->builtin.operands, flags);
    default: diag_internal_error("compare_expressions: bad expr kind");
  }
}

}  // namespace

bool compare_expressions(expr_node* a, expr_node* b, uint32_t flags) {
  if (!a || !b) return !a && !b;
  if (a->kind != b->kind || ((a->flags ^ b->flags) & compared_node_flags)) return false;
  if (!parts_equal(a, b, flags)) return false;
  // A variable is its own type; every other node confirms the match by its result type.
  if (a->kind == enk_variable || a->type == b->type) return true;
  if (!a->type || !b->type) return false;
  uint32_t options = 0;
  if (flags & ccf_template_params_by_record) options |= itf_template_params_by_record;
  if (flags & ccf_typeof_expressions) options |= itf_compare_typeof_expressions;
  return f_identical_types(a->type, b->type, options) != 0;
}
