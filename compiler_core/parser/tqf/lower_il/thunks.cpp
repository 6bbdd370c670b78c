/* Thunks. A thunk has the overrider's parameters and result and its linkage; its body is
   `return target((T*)((char*)this + adjustment), arguments...)`, and one reached through a
   virtual base then adds the offset the virtual base's table holds for the function:
   `this = (char*)this + adjustment; this = (char*)this + ((V*)this)->vptr[slot]`. It follows
   the target's variants in the routine list, which must stay together for the variants to be
   found. */
#include "compiler_core/parser/tqf/lower_il/thunks.h"

#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/* What a thunk adds to `this`: a fixed number of bytes, then (for `virtual_base`) the entry at
   `slot` of the table of the virtual base `this` then points at; and for a covariant result,
   the function whose result class the overrider's result converts to. Thunks are told apart as
   their external names tell them apart: every virtual base keeps its table pointer first, so
   two virtual bases that hold the same slot for the overrider share the thunk. */
struct this_adjustment {
  int64_t fixed;
  type_entry* virtual_base;
  int32_t slot;
  routine_entry* overridden;
  bool operator<(const this_adjustment& other) const {
    return std::make_tuple(fixed, virtual_base != nullptr, slot, overridden) <
           std::make_tuple(other.fixed, other.virtual_base != nullptr, other.slot, other.overridden);
  }
};

type_entry* pointed_class(type_entry* pointer) {
  return f_skip_typerefs(f_skip_typerefs(pointer)->pointer.pointed_to_type);
}

type_entry* result_type_of(routine_entry* routine) { return f_skip_typerefs(routine->type)->routine.return_type; }

/* The base record of the overridden function's result class in the overrider's. */
base_class_entry* result_base(routine_entry* target, routine_entry* overridden) {
  base_class_entry* base =
      find_base_class(pointed_class(result_type_of(target)), pointed_class(result_type_of(overridden)));
  if (!base) assertion_failed("build_thunk_body:", "covariant result without a base path");
  return base;
}

/* How the overrider's result moves to the overridden function's result class: by the offset its
   table holds for the last virtual base on the way there, if any, then by the fixed bytes from
   that virtual base (or from the result's class) to the result class. */
thunk_offset result_move(routine_entry* target, routine_entry* overridden) {
  base_class_entry* base = result_base(target, overridden);
  if (!path_has_virtual_step(base)) return {int64_t(base->offset), false, 0};
  derivation_path_node* last_virtual = nullptr;
  for (derivation_path_node* step = principal_path_of(base); step; step = step->next)
    if (step->base->base_flags & bcf_virtual) last_virtual = step;
  uint64_t fixed = 0;
  for (derivation_path_node* step = last_virtual->next; step; step = step->next) fixed += step->base->offset;
  int32_t slot = virtual_base_slot(pointed_class(result_type_of(target)), base_class_of(last_virtual->base));
  return {int64_t(fixed), true, int64_t(slot) * int64_t(vtable_entry_size())};
}

std::map<std::pair<const routine_entry*, this_adjustment>, routine_entry*> thunks;

/* The routine the target's variants follow, and the last of those variants: a thunk goes after
   it, so the variants stay right after their routine. */
routine_entry* last_of_variant_run(routine_entry* target) {
  routine_entry* underlying = target->related[3] ? target->related[3] : target;
  routine_entry* last = underlying;
  while (last->next && last->next->related[3] == underlying) last = last->next;
  return last;
}

std::string description_name(routine_entry* target, const this_adjustment& adjustment) {
  std::string name = target->header.name ? target->header.name : "";
  name += " for this/" + std::to_string(adjustment.fixed);
  if (adjustment.virtual_base) name += "v" + std::to_string(adjustment.slot);
  if (adjustment.overridden) name += "/covariant";
  return name + "/";
}

/* `this` moved as the adjustment says. */
expr_node* adjusted_this(expr_node* self, const this_adjustment& adjustment) {
  type_entry* this_type = self->type;
  expr_node* moved = adjustment.fixed < 0 ? add_byte_offset_down(self, -adjustment.fixed)
                                          : add_byte_offset_up(self, uint64_t(adjustment.fixed));
  if (adjustment.virtual_base)
    moved = add_table_offset(make_generated_cast(moved, pointer_like(this_type, adjustment.virtual_base)),
                             adjustment.slot);
  return make_generated_cast(moved, this_type);
}

/* The overrider's result converted to the overridden function's result class, a null pointer
   kept null. */
expr_node* converted_result(expr_node* result, base_class_entry* base) {
  derivation* way = principal_derivation(base);
  expr_node* converted = make_base_pointer_conversion(result, way ? way->path : nullptr);
  std::vector<expr_node*> steps;
  for (expr_node* step = converted; step != result; step = first_operand(step)) steps.push_back(step);
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) lower_base_pointer_step(*step);
  return converted;
}

void build_thunk_body(routine_entry* thunk, routine_entry* target, const this_adjustment& adjustment) {
  int32_t region;
  il_scope* scope = begin_generated_routine_body(thunk, false, &region);
  generated_routine_frame frame;
  enter_generated_routine(region, &frame, scope);
  expr_node* arguments = make_forwarded_parameters(thunk, scope);
  // A hidden result pointer in front of `this` is passed on as it came.
  expr_node** this_link = hidden_result_comes_first(f_skip_typerefs(thunk->type)) ? &arguments->next : &arguments;
  expr_node* this_argument = *this_link;
  expr_node* rest = this_argument->next;
  this_argument->next = nullptr;
  expr_node* self = adjusted_this(this_argument, adjustment);
  self->next = rest;
  *this_link = self;
  insert_location location;
  set_block_start_insert_location(scope->statement, &location);
  expr_node* call = make_routine_call(target, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  // The target builds the result where the thunk was told to.
  if (f_skip_typerefs(thunk->type)->routine.supplement->routine_flags & rf_hidden_result)
    call->type = cached_void_type();
  if (adjustment.overridden) call = converted_result(call, result_base(target, adjustment.overridden));
  statement_entry* return_statement = alloc_statement(stmk_return);
  if (type_is_void(call->type)) insert_expr_statement(call, &location);
  else return_statement->expr = call;
  insert_statement_full(return_statement, &location, true);
  add_to_return_memo_list(return_statement);
  finish_generated_routine(&frame, scope);
}

routine_entry* make_thunk(routine_entry* target, const this_adjustment& adjustment) {
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  routine_entry* model = adjustment.overridden ? adjustment.overridden : target;
  routine_entry* thunk = generated_routine_like(target, lowered_return_type(f_skip_typerefs(model->type)));
  take_hidden_result_of(thunk->type, target->type);
  thunk->header.name = alloc_il_string(file_scope_region_number, description_name(target, adjustment).c_str());
  pa_check_routine_declaration(thunk);
  int64_t entry_size = int64_t(vtable_entry_size());
  int64_t entry_offset = adjustment.virtual_base ? adjustment.slot * entry_size : 0;
  if (adjustment.overridden)
    assign_covariant_thunk_external_name(thunk, target, {adjustment.fixed, adjustment.virtual_base != nullptr, entry_offset},
                                         result_move(target, adjustment.overridden));
  else if (adjustment.virtual_base)
    assign_virtual_thunk_external_name(thunk, target, adjustment.fixed, entry_offset);
  else
    assign_thunk_external_name(thunk, target, adjustment.fixed);
  routine_entry* after = last_of_variant_run(target);
  thunk->next = after->next;
  after->next = thunk;
  restore_il_region(saved_region);
  return thunk;
}

routine_entry* thunk_for(routine_entry* target, const this_adjustment& adjustment) {
  routine_entry*& thunk = thunks[{target, adjustment}];
  if (!thunk) thunk = make_thunk(target, adjustment);
  if (target->body_region && !thunk->body_region) build_thunk_body(thunk, target, adjustment);
  return thunk;
}

}  // namespace

routine_entry* this_adjusting_thunk(routine_entry* target, int64_t adjustment) {
  if (adjustment == 0) assertion_failed("make_thunk:", "thunk without an adjustment");
  return thunk_for(target, this_adjustment{adjustment, nullptr, 0, nullptr});
}

routine_entry* virtual_adjusting_thunk(routine_entry* target, int64_t adjustment, type_entry* virtual_base,
                                       int32_t slot) {
  return thunk_for(target, this_adjustment{adjustment, f_skip_typerefs(virtual_base), slot, nullptr});
}

routine_entry* result_adjusting_thunk(routine_entry* target, routine_entry* overridden, int64_t adjustment,
                                      type_entry* virtual_base, int32_t slot) {
  return thunk_for(target, this_adjustment{adjustment, virtual_base ? f_skip_typerefs(virtual_base) : nullptr, slot,
                                           overridden});
}

void thunks_reset_unit() { thunks.clear(); }
