/* An extern declared in a closed block is declared again at file scope, through the ordinary
   declaration route with the entity's own type and `extern` storage: the linkage search finds
   the closed block's declaration of the external entity, so the new file-scope symbol names
   the same variable or routine, and that entity's symbol moves out of the closed block. */
#include "compiler_core/parser/tqf/decls/out_of_scope_externs.h"

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

namespace {

/* The entity's type as its declarations wrote it: a memory the target gave is given again by
   the new declaration, and must not read as written by it. */
type_entry* entity_type(symbol_entry* extern_symbol) {
  void* entity = extern_symbol->value.extern_info->entity;
  if (extern_symbol->kind == sk_extern_routine)
    return pa_type_as_written(entity, true, static_cast<routine_entry*>(entity)->type);
  if (extern_symbol->kind == sk_extern_variable)
    return pa_type_as_written(entity, false, static_cast<variable_entry*>(entity)->type);
  assertion_failed("redeclare_out_of_scope_extern:", "not an external entity");
}

}  // namespace

symbol_entry* redeclare_out_of_scope_extern(symbol_entry* extern_symbol, id_locator* locator) {
  type_entry* type = entity_type(extern_symbol);
  id_locator file_locator = locator_template;
  file_locator.identifier = locator->identifier;
  file_locator.position = locator->position;
  decl_parse_state state;
  init_decl_parse_state(&state, locator->position);
  state.specified_storage_class = state.effective_storage_class = dsc_extern;
  state.declared_type = state.specifier_type = type;

  int32_t saved_region = 0;
  switch_to_file_scope_region(&saved_region);
  int32_t saved_depth = decl_scope_depth;
  decl_scope_depth = 0;
  if (extern_symbol->kind == sk_extern_routine) {
    func_info info;
    init_func_info(&info);
    decl_routine(&file_locator, &state, &info, srk_declaration, nullptr, nullptr, nullptr, nullptr);
  } else {
    decl_variable(&file_locator, &state, srk_declaration, nullptr, nullptr, nullptr, false);
  }
  decl_scope_depth = saved_depth;
  restore_il_region(saved_region);
  return file_locator.specific_symbol;
}
