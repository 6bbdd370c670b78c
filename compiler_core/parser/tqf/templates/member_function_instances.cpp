#include "compiler_core/parser/tqf/templates/member_function_instances.h"

#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/decls/entity_declarators.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"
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

/* A member function or static data member of a class template defined outside the class. */
struct kept_member_definition {
  template_param_list* params; /* the definition's own */
  source_position position;    /* of the definition's declarator */
  token_cache declaration;     /* from after the headers (through a static member's ";") to an end of source */
  token_cache body;            /* from "{" (or a constructor's ":") to an end of source; empty for a static member */
};

/* A member function of an instance whose definition comes from a kept body, or from a kept
   definition outside the class; or a static data member of an instance, defined outside. */
struct member_instance {
  routine_entry* routine; /* null for a static data member */
  routine_fixup* fixup;  /* with a body: the member's class, the member and its declarator's parameters */
  type_entry* instance;  /* that class, or the instance it is nested in */
  kept_member_body* body; /* null: defined outside the class, if at all */
  uint32_t marker_tsn;    /* of the token after the member's declarator in the kept class definition */
  bool needed;
  variable_entry* variable; /* the static data member, or null */
};

/* The unit's members tied to bodies, in the order they were declared, the ones needed in the
   order they became needed, and the record of each routine. */
std::vector<member_instance*> declared_members;
std::vector<member_instance*> needed_members;
std::unordered_map<const routine_entry*, member_instance*> member_of_routine;
std::unordered_map<const variable_entry*, member_instance*> member_of_variable;
/* The first needed member not defined yet; past the limit of a runaway instantiation none is. */
size_t next_needed_member = 0;
bool members_runaway = false;
/* Set once the unit's members are defined: a member first needed after that stays undefined. */
bool members_defined = false;
/* The token after each declarator of a member of a template's own class (an instance's member
   declared from the same tokens finds the same one), and the definitions outside the class
   kept at those tokens. */
std::unordered_map<const symbol_entry*, uint32_t> marker_of_own_member;
std::unordered_map<uint32_t, kept_member_definition*> definition_at_marker;

/* The member's definition outside its class template, read again under the definition's own
   parameters: the declarator names the parameters the body uses. */
void parse_member_definition(member_instance* member, kept_member_definition* definition) {
  routine_fixup* fixup = new_routine_fixup(member->instance);
  fixup->member = member->routine->header.symbol;
  decl_parse_state state;
  id_locator locator;
  decl_positions positions;
  rescan_template_entity_declarator(&definition->declaration, &state, &locator, &fixup->info, &positions);
  // The class may name the parameters otherwise, or leave some unnamed.
  if (type_is_routine(state.declared_type)) rename_parameters_as_defined(member->routine->type, state.declared_type);
  while (curr_token.code != tok_end_of_source) get_token();
  get_token();
  fixup->info.flags |= fif_definition;
  fixup->info.pack_alignment = curr_pack_alignment();
  parse_member_body(fixup, &definition->body);
  free_routine_fixup(fixup);
}

/* The static data member's definition outside its class template, read again as a definition
   of the instance's member; its initializer is the instance's. Every unit that uses the member
   defines it again. */
void parse_static_member_definition(member_instance* member, kept_member_definition* definition) {
  decl_parse_state state;
  id_locator locator;
  func_info info;
  decl_positions positions;
  rescan_template_entity_declarator(&definition->declaration, &state, &locator, &info, &positions);
  symbol_entry* found = (locator.state_flags & lsf_erroneous) || !locator.qualifier
                            ? nullptr
                            : generalized_identifier_lookup.lookup_name(&locator, locator.qualifier, true);
  if (!found || found->value.variable != member->variable)
    diag_internal_error("parse_static_member_definition: the definition names another member");
  entity_declarators::process_object_declarator(&state, &locator, &positions);
  // Each unit that uses the member runs a dynamic initializer on the one object the link keeps:
  // the static-initialization routine guards it with a guard the units share.
  member->variable->origin_marks |= uint8_t(vom_defined_where_used) | im_template_instance | im_implicit_instance |
                                    im_instance_defined;
  while (curr_token.code != tok_end_of_source) get_token();
  get_token();
}

void define_member_instance(member_instance* member) {
  kept_member_definition* definition = nullptr;
  if (!member->body) {
    auto found = definition_at_marker.find(member->marker_tsn);
    // Declared and used, but defined nowhere in the unit: the linker reports it.
    if (found == definition_at_marker.end()) return;
    definition = found->second;
  }
  type_entry* class_type = member->instance;
  symbol_entry* instance = class_type->header.symbol;
  symbol_entry* templ = template_defining_instance(instance);
  const template_symbol_supplement* def = definition_supplement(templ->value.template_info);
  routine_entry* routine = member->routine;
  // A routine completed before the end of the unit (several units in one run) has lowered the
  // member's type already: its hidden parameters would be read as declared ones.
  const param_type_entry* first = routine ? f_skip_typerefs(routine->type)->routine.supplement->param_types : nullptr;
  if (first && (first->flags_a & ptf_hidden))
    not_built_yet("define_used_member_instances: members of instances used by routines completed before them");
  bool switched = switch_to_symbol_trans_unit(templ);
  std::vector<instantiation_record*> enclosing = push_enclosing_instance_scopes(templ);
  instantiation_record* record = class_param_record(definition ? definition->params : def->param_list);
  push_template_instantiation_scope(record, class_type, routine, instance, templ,
                                    template_args_of_class_type(class_type), true, 0);
  if (member->variable) {
    parse_static_member_definition(member, definition);
  } else if (definition) {
    routine_use_marks(routine) |= rum_defined;
    // Defined outside its class the member is not inline, but as an instance it is defined
    // again by every unit that uses it.
    routine->symbol_marks |= im_template_instance | im_implicit_instance | im_instance_defined;
    parse_member_definition(member, definition);
  } else {
    routine_use_marks(routine) |= rum_defined;
    parse_member_body(member->fixup, &member->body->tokens);
  }
  pop_template_instantiation_scope();
  free_instantiation_record(record);
  pop_enclosing_instance_scopes(enclosing);
  if (switched) restore_previous_trans_unit();
}

void add_member_instance(member_instance* member) {
  declared_members.push_back(member);
  member_of_routine[member->routine] = member;
  // The class's virtual function table names its virtual members, used or not.
  if (member->routine->member_flags & rmf_virtual) note_member_instance_used(member->routine);
}

}  // namespace

void keep_member_body(template_symbol_supplement* templ, symbol_entry* member, uint32_t marker_tsn,
                      cached_token* first) {
  auto body = static_cast<kept_member_body*>(alloc_in_region(0, sizeof(kept_member_body)));
  *body = {nullptr, marker_tsn, member, {first, nullptr, true}};
  cached_token* last = first;
  while (last->next) last = last->next;
  body->tokens.last = last;
  end_with_end_of_source(&body->tokens);
  kept_member_body** link = &templ->member_bodies;
  while (*link) link = &(*link)->next;
  *link = body;
}

bool keep_member_definition(const symbol_entry* member, template_param_list* params, token_cache* declaration,
                            token_cache* body, const source_position& position) {
  auto marker = marker_of_own_member.find(member);
  if (marker == marker_of_own_member.end()) diag_internal_error("keep_member_definition: a member without a marker");
  if (auto earlier = definition_at_marker.find(marker->second); earlier != definition_at_marker.end()) {
    diag_with_symbol_and_position_at(ds_error, ec_already_defined, &position, member, &earlier->second->position);
    return false;
  }
  auto definition = new kept_member_definition{params, position, *declaration, body ? *body : token_cache{}};
  *declaration = {};
  if (body) *body = {};
  definition->declaration.reusable = definition->body.reusable = true;
  end_with_end_of_source(&definition->declaration);
  if (body) end_with_end_of_source(&definition->body);
  definition_at_marker[marker->second] = definition;
  return true;
}

void tie_instance_member_to_body(type_entry* class_type, routine_entry* routine, routine_fixup* fixup) {
  if (is_template_own_class(class_type)) {
    marker_of_own_member[routine->header.symbol] = curr_token.tsn;
    return;
  }
  type_entry* instance = instance_of_class(class_type);
  if (!instance) return;
  symbol_entry* templ = template_defining_instance(instance->header.symbol);
  // Only a ";" stands where a body was cut out.
  kept_member_body* body =
      curr_token.code == tok_semicolon ? definition_supplement(templ->value.template_info)->member_bodies : nullptr;
  while (body && body->marker_tsn != curr_token.tsn) body = body->next;
  if (!body || !fixup) {
    // Members of classes nested in an instance are defined outside only through the nest.
    if (instance != class_type) return;
    add_member_instance(new member_instance{routine, nullptr, instance, nullptr, curr_token.tsn, false, nullptr});
    return;
  }
  // A constructor or destructor is named after its class, a conversion function after its
  // type: either may differ from the prototype's.
  const routine_entry* prototype = body->prototype_member->value.routine;
  bool same_name = routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor ||
                   routine->special_kind == rsk_conversion ||
                   body->prototype_member->identifier == routine->header.symbol->identifier;
  if (prototype->special_kind != routine->special_kind || !same_name)
    diag_internal_error("tie_instance_member_to_body: the marker of another member");
  // Written in its class, the body makes the member inline in every instance.
  set_routine_inline_flag(routine, true);
  fixup->member = routine->header.symbol;
  fixup->info.flags |= fif_definition | fif_inline;
  fixup->info.pack_alignment = curr_pack_alignment();
  fixup->taken = true;
  add_member_instance(new member_instance{routine, fixup, instance, body, curr_token.tsn, false, nullptr});
}

void tie_instance_static_member(type_entry* class_type, symbol_entry* member) {
  if (is_template_own_class(class_type)) {
    marker_of_own_member[member] = curr_token.tsn;
    return;
  }
  // A static member of a class nested in an instance is defined outside only through the nest.
  if (!class_type->header.symbol || instance_of_class(class_type) != class_type) return;
  auto tied = new member_instance{nullptr, nullptr, class_type, nullptr, curr_token.tsn, false, member->value.variable};
  declared_members.push_back(tied);
  member_of_variable[tied->variable] = tied;
}

void note_static_member_instance_used(variable_entry* variable) {
  auto found = member_of_variable.find(variable);
  if (found == member_of_variable.end() || found->second->needed) return;
  if (members_defined) {
    if (!definition_at_marker.count(found->second->marker_tsn)) return;
    not_built_yet("note_static_member_instance_used: members of instances first used after the unit's parse");
  }
  found->second->needed = true;
  needed_members.push_back(found->second);
}

void note_member_instance_used(routine_entry* routine) {
  auto found = member_of_routine.find(routine);
  if (found == member_of_routine.end() || found->second->needed) return;
  if (members_defined) {
    // A member the unit defines nowhere is left to the linker, as in any class.
    if (!found->second->body && !definition_at_marker.count(found->second->marker_tsn)) return;
    not_built_yet("note_member_instance_used: members of instances first used after the unit's parse");
  }
  found->second->needed = true;
  needed_members.push_back(found->second);
}

bool define_used_member_instances() {
  // A definition may need further members (and instances): they join the end of the list.
  size_t first = next_needed_member;
  for (; !members_runaway && next_needed_member < needed_members.size(); ++next_needed_member) {
    member_instance* member = needed_members[next_needed_member];
    if (next_needed_member == size_t(member_instance_limit)) {
      diag_with_symbol_at(ds_error, ec_runaway_recursive_instantiation, &curr_token.start,
                          member->routine ? member->routine->header.symbol : member->variable->header.symbol);
      members_runaway = true;
      break;
    }
    define_member_instance(member);
  }
  return next_needed_member != first;
}

void end_member_instance_definitions() {
  // The ties stay until the next unit, so that a use the lowering or the wrap-up makes is caught.
  members_defined = true;
}

void member_function_instances_init_for_translation_unit() {
  for (member_instance* member : declared_members) {
    if (member->fixup) free_routine_fixup(member->fixup);
    delete member;
  }
  for (auto& entry : definition_at_marker) {
    release_token_cache(&entry.second->declaration);
    release_token_cache(&entry.second->body);
    delete entry.second;
  }
  definition_at_marker.clear();
  marker_of_own_member.clear();
  declared_members.clear();
  needed_members.clear();
  member_of_routine.clear();
  member_of_variable.clear();
  next_needed_member = 0;
  members_runaway = false;
  members_defined = false;
}
