/* Questions answered from the scope stack and the translation units' file-scope blocks. */
#include "compiler_core/parser/tqf/scope_stk/scope_queries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* A source-correspondence mark that the class and declaration code set on entities whose
   enclosing scopes matter to the caller. */
constexpr uint8_t marked_entity = 0x08;

bool is_marked(const source_corresp* header) { return header && (header->flags_a & marked_entity); }

}  // namespace

// A file scope is compared with the current il_header.file_scope first and only then looked for
// among the units, starting at primary_translation_unit. A file scope that belongs to no unit ends
// in the internal error, not in a null result.
scope_pointers_block* get_pointers_block_for_scope(il_scope* scope) {
  switch (scope->kind) {
    case sk_file: {
      if (scope == il_header.file_scope) return &file_scope_pointers_block;
      for (translation_unit* unit = primary_translation_unit; unit; unit = unit->next)
        if (unit->file_scope == scope) return unit->scope_state;
      diag_internal_error("get_pointers_block_for_scope: file scope not found");
    }
    case sk_namespace: {
      auto* space = static_cast<namespace_entry*>(scope->assoc);
      return &space->header.symbol->word2.namespace_info->pointers;
    }
    default: {
      // pop_scope sets the depth to -1, so this test must come before the depth is used as an
      // index below.
      if (scope->depth == -1) return nullptr;
      // A depth only has meaning for the unit whose scopes are on the stack; for another unit's
      // scope it would pick an unrelated entry.
      if (trans_unit_of_entity_number(scope->entity_number) != curr_translation_unit)
        diag_internal_error("get_pointers_block_for_scope: wrong trans unit");
      return pointers_block_of(scope_stack[scope->depth]);
    }
  }
}

bool scope_chain_has_marked_entity() {
  // The walk follows parent_depth instead of counting down, so entries that are on the stack but
  // do not enclose the current point are skipped. An instantiation boundary has parent 0 and leads
  // straight to the file scope.
  for (int32_t depth = scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    switch (entry.kind) {
      case sk_file:
      case sk_namespace:
      case sk_namespace_extension: return false;
      case sk_class:
      case sk_class_reactivation:
      case sk_enumeration:
        if (entry.assoc_type && is_marked(&entry.assoc_type->header)) return true;
        break;
      case sk_function_body:
        if (entry.assoc_routine && is_marked(&entry.assoc_routine->header)) return true;
        break;
      default: break;
    }
    if (depth == 0) break;
  }
  return false;
}

bool symbol_is_local_to_open_block(const symbol_entry* symbol) {
  if (symbol->parent || (symbol->flags_a & sfa_class_member) || (symbol->flags_b & sfb_on_extern_chain)) return false;
  if (symbol->scope_number == curr_trans_unit_number || symbol->scope_number == -1) return false;
  for (int32_t depth = scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    // The first entry with the symbol's number decides. A symbol numbered 57 is local while block
    // 57 is open; if entry 57 is a class the answer is false, and once the block is popped no
    // entry matches.
    if (entry.number == symbol->scope_number) return entry.kind == sk_block || entry.kind == sk_function_body;
    if (depth == 0) break;
  }
  return false;
}

bool symbol_set_is_local_to_open_block(const symbol_entry* symbol) {
  if (!symbol_is_local_to_open_block(symbol)) return false;
  if (symbol->kind != sk_overloaded_function) return true;
  // An empty set, or one holding nothing but namespace projections, ends in false.
  for (const symbol_entry* member = symbol->value.first_overload; member; member = member->next)
    if (member->kind != sk_namespace_projection) return true;
  return false;
}

bool scope_class_is_closure(type_entry* scope_class) {
  return scope_class && is_closure_class(f_skip_typerefs(scope_class));
}
