/* Pending symbol references: their kinds as an operand's use becomes known, the check on
   taking a variable's address, and recording them when the expression ends. */
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

pending_symbol_ref* pending_symbol_refs;
pending_ref_hook_table pending_ref_hooks;

namespace {

pending_symbol_ref* free_refs;

/* A reference made while the kind was not yet known: recorded only if the use needs it. */
constexpr uint32_t deferred_reference = prk_modified;
/* The storage class of a register variable. */
constexpr uint8_t register_storage = 5;

/* Inside an unevaluated operand a use is no read or write: only the naming counts. */
uint32_t kind_as_recorded_here(uint32_t kind) {
  if (!expr_stack || expr_stack->evaluated || !(kind & prk_use_bits)) return kind;
  return (kind & ~uint32_t(prk_use_bits)) | prk_plain;
}

void record_reference(pending_symbol_ref* ref, uint32_t kind) {
  if (!pending_ref_hooks.record_symbol_reference_full) hook_not_installed("record_symbol_reference_full");
  kind = kind_as_recorded_here(kind);
  pending_ref_hooks.record_symbol_reference_full(kind, ref->entity_kind, ref->entity, ref->extra, &ref->position);
  ref->recorded = 1;
}

void drop_reference(pending_symbol_ref* ref) {
  ref->kind = (ref->kind & ~uint32_t(prk_use_bits)) | prk_dropped;
  ref->recorded = 0;
}

/* Taking a variable's address: not of a register variable (an error in strict C, else a
   warning); the variable is used in every case. */
void check_address_taken(pending_symbol_ref* ref) {
  if (ref->entity_kind != iek_variable) return;
  auto* variable = static_cast<variable_entry*>(ref->entity);
  if (!cplusplus_mode() && variable->storage_kind == register_storage) {
    if (strict_mode && fold_settings.strict_mode_severity == ds_error) {
      report_expr_error(ec_address_of_register_variable, &ref->position);
      drop_reference(ref);
    } else {
      report_expr_diag(ec_address_of_register_variable, &ref->position);
    }
  }
  mark_variable_used(variable);
}

}  // namespace

void reset_pending_ref_free_list() { free_refs = nullptr; }

void register_pending_ref_variables() {
  f_register_trans_unit_variable(&pending_symbol_refs, sizeof pending_symbol_refs, 0);
  f_register_trans_unit_variable(&free_refs, sizeof free_refs, 0);
}

pending_symbol_ref* add_pending_symbol_ref(operand* value, uint32_t kind, uint8_t entity_kind, void* entity,
                                           uint32_t extra, const source_position& position) {
  pending_symbol_ref* ref = free_refs;
  if (ref) free_refs = ref->next_global;
  else ref = static_cast<pending_symbol_ref*>(alloc_in_region(0, sizeof(pending_symbol_ref)));
  *ref = {kind, 0, entity, entity_kind, extra, position, nullptr, pending_symbol_refs};
  pending_symbol_refs = ref;
  if (value->pending_refs_tail) value->pending_refs_tail->next_in_operand = ref;
  else value->pending_refs = ref;
  value->pending_refs_tail = ref;
  return ref;
}

void set_pending_refs_kind(pending_symbol_ref* list, uint32_t kind) {
  for (pending_symbol_ref* ref = list; ref; ref = ref->next_in_operand) {
    if (ref->kind & prk_dropped) continue;
    if ((ref->kind & deferred_reference) && (kind & (prk_read | prk_address_taken)) && !ref->recorded)
      record_reference(ref, ref->kind);
    // A read made while the operand was computed stays a read when the operand is then
    // modified: in `*p++ = v` the store goes through the value `p++` read from p.
    uint32_t read_before = (kind & prk_modified) ? ref->kind & prk_read : 0;
    ref->kind = (ref->kind & ~uint32_t(prk_use_bits)) | kind | read_before;
    ref->recorded = 0;
    if (kind & prk_address_taken) check_address_taken(ref);
  }
}

void replace_unset_pending_refs_kind(pending_symbol_ref* list, uint32_t filter, uint32_t kind) {
  for (pending_symbol_ref* ref = list; ref; ref = ref->next_in_operand) {
    uint32_t use = ref->kind & prk_use_bits;
    bool selected = filter == prk_plain ? use == 0 : (use & filter) != 0;
    if (selected) ref->kind = (ref->kind & ~uint32_t(prk_use_bits)) | kind;
  }
}

void free_operand_pending_refs(operand* value) {
  for (pending_symbol_ref* ref = value->pending_refs; ref; ref = ref->next_in_operand) drop_reference(ref);
  value->pending_refs = nullptr;
  value->pending_refs_tail = nullptr;
}

void release_unevaluated_operand_refs(operand* value) {
  for (pending_symbol_ref* ref = value->pending_refs; ref; ref = ref->next_in_operand)
    if (!(ref->kind & prk_dropped)) ref->kind = (ref->kind & ~uint32_t(prk_use_bits)) | prk_plain;
  value->pending_refs = nullptr;
  value->pending_refs_tail = nullptr;
}

pending_symbol_ref* concat_pending_refs(pending_symbol_ref* a, pending_symbol_ref* b) {
  if (!a) return b;
  pending_symbol_ref* last = a;
  while (last->next_in_operand) last = last->next_in_operand;
  last->next_in_operand = b;
  return a;
}

namespace {

bool held_by(const pending_symbol_ref* list, const pending_symbol_ref* ref) {
  for (; list; list = list->next_in_operand)
    if (list == ref) return true;
  return false;
}

}  // namespace

pending_symbol_ref* flush_pending_symbol_refs_except(pending_symbol_ref* kept, pending_symbol_ref* also_kept) {
  pending_symbol_ref* remaining = nullptr;
  pending_symbol_ref* next;
  for (pending_symbol_ref* ref = pending_symbol_refs; ref; ref = next) {
    next = ref->next_global;
    if (held_by(kept, ref) || held_by(also_kept, ref)) {
      ref->next_global = remaining;
      remaining = ref;
      continue;
    }
    if (!ref->recorded && !(ref->kind & prk_dropped)) record_reference(ref, ref->kind);
    ref->next_global = free_refs;
    free_refs = ref;
  }
  pending_symbol_refs = remaining;
  return remaining;
}

void flush_pending_symbol_refs() { flush_pending_symbol_refs_except(nullptr, nullptr); }
