/*
 * Keeps a first-in, first-out list of body regions: deferral_test appends at the tail as a body's
 * scope is popped, and complete_deferred_functions drains from the head, then closes the queue. A
 * node holds a region number, and the scope behind it is looked up only when the node is drained.
 * Once closed, the queue accepts nothing until deferred_completion_one_time_init opens it again.
 */
#include "compiler_core/parser/tqf/scope_stk/deferred_completion.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

namespace {

struct deferred_body {
  deferred_body* next;
  int32_t body_region;
};

deferred_body* queue_head = nullptr;
deferred_body* queue_tail = nullptr;
bool completing = false;
/* Bodies that end after the unit's parse (instances made at its end) are completed at once. */
bool queue_closed = false;

bool single_translation_unit() {
  return further_source_file_count == 0 && primary_translation_unit && !primary_translation_unit->next;
}

// A region that has no scope, whose scope is no function body, or that is already complete is
// passed over, so no body is completed twice.
void complete_function_by_region(int32_t region) {
  il_scope* scope = il_header.region_scope[region];
  if (!scope || scope->kind != sk_function_body || scope->complete) return;
  function_completion(scope, false, true);
}

}  // namespace

bool deferral_test(routine_entry* routine) {
  if (queue_closed || !cplusplus_mode() || !single_translation_unit()) return false;
  if (scope_stack[scope_depth].flags[2] & sf2_template_definition_context) return false;
  auto* node = static_cast<deferred_body*>(alloc_in_region(0, sizeof(deferred_body)));
  node->next = nullptr;
  node->body_region = routine->body_region;
  if (queue_tail)
    queue_tail->next = node;
  else
    queue_head = node;
  queue_tail = node;
  return true;
}

void complete_deferred_functions() {
  if (completing) diag_internal_error("complete_deferred_functions: called while completing");
  completing = true;
  while (deferred_body* node = queue_head) {
    // The node is unlinked before its body is completed, so a body queued during that completion
    // is appended to a consistent list and reached by this same loop.
    queue_head = node->next;
    if (!queue_head) queue_tail = nullptr;
    complete_function_by_region(node->body_region);
  }
  completing = false;
  queue_closed = true;
}

void deferred_completion_one_time_init() {
  queue_head = queue_tail = nullptr;
  completing = queue_closed = false;
}
