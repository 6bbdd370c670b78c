#include "compiler_core/parser/tqf/templates/member_function_instances.h"

#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/templates/partial_specializations.h"
#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <unordered_map>
#include <vector>

namespace {

/* A member function of an instance whose definition comes from a kept body. */
struct member_instance {
  routine_fixup* fixup;  /* the member's class, the member and its declarator's parameters */
  type_entry* instance;  /* that class, or the instance it is nested in */
  kept_member_body* body;
  bool needed;
};

/* The unit's members tied to bodies, in the order they were declared, the ones needed in the
   order they became needed, and the record of each routine. */
std::vector<member_instance*> declared_members;
std::vector<member_instance*> needed_members;
std::unordered_map<const routine_entry*, member_instance*> member_of_routine;
/* Set once the unit's members are defined: a member first needed after that stays undefined. */
bool members_defined = false;

/* The class template instance that `class_type` is or is nested in; null for none. */
type_entry* instance_of_class(type_entry* class_type) {
  for (type_entry* scope_class = class_type; scope_class;
       scope_class = class_of_scope(scope_class->header.parent_scope)) {
    const symbol_entry* symbol = scope_class->header.symbol;
    if (symbol && symbol->word2.class_info && symbol->word2.class_info->template_class) return scope_class;
  }
  return nullptr;
}

void define_member_instance(member_instance* member) {
  routine_fixup* fixup = member->fixup;
  type_entry* class_type = member->instance;
  symbol_entry* instance = class_type->header.symbol;
  symbol_entry* templ = template_defining_instance(instance);
  const template_symbol_supplement* def = definition_supplement(templ->value.template_info);
  routine_entry* routine = fixup->member->value.routine;
  // A routine completed before the end of the unit (several units in one run) has lowered the
  // member's type already: its hidden parameters would be read as declared ones.
  const param_type_entry* first = f_skip_typerefs(routine->type)->routine.supplement->param_types;
  if (first && (first->flags_a & ptf_hidden))
    not_built_yet("define_used_member_instances: members of instances used by routines completed before them");
  bool switched = switch_to_symbol_trans_unit(templ);
  instantiation_record* record = class_param_record(def->param_list);
  push_template_instantiation_scope(record, class_type, routine, instance, templ,
                                    template_args_of_class_type(class_type), true, 0);
  routine_use_marks(routine) |= rum_defined;
  parse_member_body(fixup, &member->body->tokens);
  pop_template_instantiation_scope();
  free_instantiation_record(record);
  if (switched) restore_previous_trans_unit();
}

}  // namespace

void keep_member_body(template_symbol_supplement* templ, symbol_entry* member, uint32_t marker_tsn,
                      cached_token* first) {
  auto body = static_cast<kept_member_body*>(alloc_in_region(0, sizeof(kept_member_body)));
  *body = {nullptr, marker_tsn, member, {first, nullptr, true}};
  cached_token* last = first;
  while (last->next) last = last->next;
  body->tokens.last = last;
  cached_token* end = alloc_cached_token(ctk_plain);
  end->code = tok_end_of_source;
  end->start = end->end = last->end;
  append_to_token_cache(&body->tokens, end);
  kept_member_body** link = &templ->member_bodies;
  while (*link) link = &(*link)->next;
  *link = body;
}

void tie_instance_member_to_body(type_entry* class_type, routine_entry* routine, routine_fixup* fixup) {
  if (curr_token.code != tok_semicolon || !fixup) return;
  type_entry* instance = instance_of_class(class_type);
  if (!instance) return;
  symbol_entry* templ = template_defining_instance(instance->header.symbol);
  kept_member_body* body = definition_supplement(templ->value.template_info)->member_bodies;
  while (body && body->marker_tsn != curr_token.tsn) body = body->next;
  if (!body) return;
  // A constructor or destructor is named after its class, which differs from the prototype's.
  const routine_entry* prototype = body->prototype_member->value.routine;
  bool same_name = routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor ||
                   body->prototype_member->identifier == routine->header.symbol->identifier;
  if (prototype->special_kind != routine->special_kind || !same_name)
    diag_internal_error("tie_instance_member_to_body: the marker of another member");
  // Written in its class, the body makes the member inline in every instance.
  set_routine_inline_flag(routine, true);
  fixup->member = routine->header.symbol;
  fixup->info.flags |= fif_definition | fif_inline;
  fixup->info.pack_alignment = curr_pack_alignment();
  fixup->taken = true;
  auto member = new member_instance{fixup, instance, body, false};
  declared_members.push_back(member);
  member_of_routine[routine] = member;
  // The class's virtual function table names its virtual members, used or not.
  if (routine->member_flags & rmf_virtual) note_member_instance_used(routine);
}

void note_member_instance_used(routine_entry* routine) {
  auto found = member_of_routine.find(routine);
  if (found == member_of_routine.end() || found->second->needed) return;
  if (members_defined)
    not_built_yet("note_member_instance_used: members of instances first used after the unit's parse");
  found->second->needed = true;
  needed_members.push_back(found->second);
}

void define_used_member_instances() {
  // A definition may need further members (and instances): they join the end of the list.
  for (size_t index = 0; index < needed_members.size(); ++index) {
    member_instance* member = needed_members[index];
    if (index == size_t(member_instance_limit)) {
      diag_with_symbol_at(ds_error, ec_runaway_recursive_instantiation, &curr_token.start, member->fixup->member);
      break;
    }
    define_member_instance(member);
  }
  // The ties stay until the next unit, so that a use the lowering or the wrap-up makes is caught.
  members_defined = true;
}

void member_function_instances_init_for_translation_unit() {
  for (member_instance* member : declared_members) {
    free_routine_fixup(member->fixup);
    delete member;
  }
  declared_members.clear();
  needed_members.clear();
  member_of_routine.clear();
  members_defined = false;
}
