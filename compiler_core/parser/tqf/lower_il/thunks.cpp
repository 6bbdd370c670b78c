/* Thunks. A thunk has the overrider's parameters and result and its linkage; its body is
   `return target((T*)((char*)this + adjustment), arguments...)`. It follows the target's
   variants in the routine list, which must stay together for the variants to be found. */
#include "compiler_core/parser/tqf/lower_il/thunks.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <map>
#include <string>
#include <utility>

namespace {

std::map<std::pair<const routine_entry*, int64_t>, routine_entry*> thunks;

/* The routine the target's variants follow, and the last of those variants: a thunk goes after
   it, so the variants stay right after their routine. */
routine_entry* last_of_variant_run(routine_entry* target) {
  routine_entry* underlying = target->related[3] ? target->related[3] : target;
  routine_entry* last = underlying;
  while (last->next && last->next->related[3] == underlying) last = last->next;
  return last;
}

std::string description_name(routine_entry* target, int64_t adjustment) {
  std::string name = target->header.name ? target->header.name : "";
  return name + " for this/" + std::to_string(adjustment) + "/";
}

void build_thunk_body(routine_entry* thunk, routine_entry* target, int64_t adjustment) {
  int32_t region;
  il_scope* scope = begin_generated_routine_body(thunk, false, &region);
  generated_routine_frame frame;
  enter_generated_routine(region, &frame, scope);
  expr_node* arguments = make_forwarded_parameters(thunk, scope);
  expr_node* rest = arguments->next;
  arguments->next = nullptr;
  expr_node* self = adjustment < 0 ? add_byte_offset_down(arguments, -adjustment)
                                   : add_byte_offset_up(arguments, uint64_t(adjustment));
  self = make_generated_cast(self, arguments->type);
  self->next = rest;
  insert_location location;
  set_block_start_insert_location(scope->statement, &location);
  expr_node* call = make_routine_call(target, self, false, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  statement_entry* return_statement = alloc_statement(stmk_return);
  if (type_is_void(call->type)) insert_expr_statement(call, &location);
  else return_statement->expr = call;
  insert_statement_full(return_statement, &location, true);
  add_to_return_memo_list(return_statement);
  finish_generated_routine(&frame, scope);
}

routine_entry* make_thunk(routine_entry* target, int64_t adjustment) {
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  routine_entry* thunk = generated_routine_like(target, lowered_return_type(f_skip_typerefs(target->type)));
  thunk->header.name = alloc_il_string(file_scope_region_number, description_name(target, adjustment).c_str());
  pa_check_routine_declaration(thunk);
  assign_thunk_external_name(thunk, target, adjustment);
  routine_entry* after = last_of_variant_run(target);
  thunk->next = after->next;
  after->next = thunk;
  restore_il_region(saved_region);
  return thunk;
}

}  // namespace

routine_entry* this_adjusting_thunk(routine_entry* target, int64_t adjustment) {
  if (adjustment == 0) assertion_failed("make_thunk:", "thunk without an adjustment");
  // The thunk would have to take the result pointer too and pass it on.
  type_entry* target_type = f_skip_typerefs(target->type);
  settle_routine_type(target_type);
  if (target_type->routine.supplement->routine_flags & rf_hidden_result)
    not_built_yet("make_thunk: routines returning a class through a hidden pointer");
  routine_entry*& thunk = thunks[{target, adjustment}];
  if (!thunk) thunk = make_thunk(target, adjustment);
  if (target->body_region && !thunk->body_region) build_thunk_body(thunk, target, adjustment);
  return thunk;
}

void thunks_reset_unit() { thunks.clear(); }
