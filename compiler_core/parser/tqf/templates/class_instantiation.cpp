/*
 * Turns a class template instance that is needed but not yet defined into a complete class by
 * parsing the template's kept tokens again. The entry point filters out types that need no work,
 * settles on the primary template or a partial specialization, checks the nesting limits and marks
 * the instance as in progress. The parse then runs under instantiation scopes, outermost first,
 * that bind parameters to arguments. The scope stack and the token stream are shared state, so
 * each push is matched by a pop in reverse order, and the leftover tokens are consumed before
 * parsing resumes elsewhere.
 */
#include "compiler_core/parser/tqf/templates/class_instantiation.h"

#include "compiler_core/parser/tqf/class_decl/class_definition.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/templates/partial_specializations.h"
#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"

#include <string>

namespace {

/* Instantiations of one template in progress at once; one more is taken as runaway recursion. */
constexpr int32_t instantiation_depth_limit = 64;
/* Instantiations of all templates in progress at once: a chain through many templates, each
   below its own limit, would otherwise nest without bound. 256 levels fit in 768 KB of stack
   through members (not in 512 KB), in 2 MB through sizeof in bounds (not in 1 MB); the cap
   equals the class-definition nesting limit, so a chain needed at file scope meets this cap,
   not that limit. */
constexpr int32_t instances_in_progress_cap = 256;
int32_t instances_in_progress = 0;

void parse_instance_definition(type_entry* class_type, symbol_entry* templ, const template_symbol_supplement* def) {
  symbol_entry* instance = class_type->header.symbol;
  std::vector<instantiation_record*> enclosing = push_enclosing_instance_scopes(templ);
  // The list is the one stored with the definition, because the kept tokens use its parameter
  // names. After `template<class T> struct S;` and `template<class U> struct S { U m; };` the
  // record must hold U, not T.
  instantiation_record* record = class_param_record(def->param_list);
  push_template_instantiation_scope(record, class_type, nullptr, instance, templ,
                                    template_args_of_class_type(class_type), true, 0);
  parse_kept_class_definition(class_type, instance, def, "f_instantiate_template_class");
  pop_template_instantiation_scope();
  read_past_kept_definition();
  free_instantiation_record(record);
  pop_enclosing_instance_scopes(enclosing);
}

}  // namespace

// Walks outward starting with the class itself, so an instance answers itself, and a plain class B
// inside A<int> answers A<int>. The innermost instance wins.
type_entry* instance_of_class(type_entry* class_type) {
  for (type_entry* scope_class = class_type; scope_class;
       scope_class = class_of_scope(scope_class->header.parent_scope)) {
    const symbol_entry* symbol = scope_class->header.symbol;
    if (symbol && symbol->word2.class_info && symbol->word2.class_info->template_class) return scope_class;
  }
  return nullptr;
}

std::vector<instantiation_record*> push_enclosing_instance_scopes(const symbol_entry* templ) {
  std::vector<type_entry*> instances;
  for (const symbol_entry* member = templ; member->flags_a & sfa_class_member;) {
    type_entry* instance = instance_of_class(static_cast<type_entry*>(member->parent));
    if (!instance) break;
    instances.push_back(instance);
    // The walk goes on from the template the instance was made from, since that template may
    // itself be a member. For a template inside Inner<char>, where Inner is a member template of
    // Outer<int>, `instances` becomes Inner<char>, Outer<int>; the loop below reverses it and
    // pushes Outer<int> first.
    member = instance->header.symbol->word2.class_info->template_class;
  }
  std::vector<instantiation_record*> records;
  for (auto outer = instances.rbegin(); outer != instances.rend(); ++outer) {
    type_entry* instance = *outer;
    symbol_entry* symbol = instance->header.symbol;
    symbol_entry* instance_template = template_defining_instance(symbol);
    instantiation_record* record =
        class_param_record(definition_supplement(instance_template->value.template_info)->param_list);
    push_template_instantiation_scope(record, instance, nullptr, symbol, instance_template,
                                      template_args_of_class_type(instance), false, 0);
    records.push_back(record);
  }
  return records;
}

void pop_enclosing_instance_scopes(const std::vector<instantiation_record*>& records) {
  // Innermost first, undoing the pushes. A record is freed only once the scope that was pushed
  // with it is gone.
  for (auto inner = records.rbegin(); inner != records.rend(); ++inner) {
    pop_template_instantiation_scope();
    free_instantiation_record(*inner);
  }
}

instantiation_record* class_param_record(const template_param_list* list) {
  instantiation_record* record = alloc_instantiation_record();
  // `link` is the place where the next entry goes, so the entries keep the order of the parameter
  // list.
  instantiation_param** link = &record->params;
  for (const template_param_entry* param = list->first; param; param = param->next) {
    auto entry = static_cast<instantiation_param*>(alloc_in_region(0, sizeof(instantiation_param)));
    *entry = {nullptr, param->symbol, nullptr};
    *link = entry;
    link = &entry->next;
  }
  // An empty list has no first symbol to read the scope number from.
  if (list->first) record->template_scope_number = list->first->symbol->scope_number;
  return record;
}

void parse_kept_class_definition(type_entry* class_type, symbol_entry* symbol,
                                 const template_symbol_supplement* supplement, const char* routine) {
  if (supplement->pragmas) reactivate_curr_construct_pragmas(static_cast<const pending_pragma*>(supplement->pragmas));
  // The first kept token becomes the current one, which the check below relies on: a kept
  // definition starts at its base clause or its opening brace.
  rescan_saved_tokens(supplement->definition_tokens);
  if (curr_token.code != tok_lbrace && curr_token.code != tok_colon)
    diag_internal_error((std::string(routine) + ": bad 1st token in cache").c_str());
  if (supplement->attributes) not_built_yet((std::string(routine) + ": attributes of class templates").c_str());
  scan_class_definition(class_type, false, nullptr);
  process_bound_pragmas(symbol, nullptr);
}

// The end marker closes the kept tokens. The loop drops whatever the parse left before it, and the
// last call steps over the marker itself; otherwise the code that asked for the instance would go
// on reading from the kept tokens.
void read_past_kept_definition() {
  while (curr_token.code != tok_end_of_source) get_token();
  get_token();
}

void f_instantiate_template_class(type_entry* type) {
  if (!type_is_uninstantiated_class_instance(type)) return;
  type_entry* class_type = f_skip_typerefs(type);
  symbol_entry* instance = class_type->header.symbol;
  // A dependent instance still has template parameters among its arguments, so there are no final
  // values to bind yet.
  if (!instance || (class_type->class_type.class_flags[1] & cf2_dependent)) return;
  class_symbol_supplement* info = instance->word2.class_info;
  symbol_entry* templ = info->template_class;
  if (!templ || info->being_instantiated) return;
  template_symbol_supplement* supplement = templ->value.template_info;
  // The depth is counted on the primary template whichever definition is used.
  symbol_entry* definer = templ;
  // The choice is stored in the instance, so a later call reuses it instead of selecting again.
  if (supplement->specializations && !info->partial_specialization) {
    info->partial_specialization = select_partial_specialization(class_type, templ, instance);
  }
  if (info->partial_specialization) definer = info->partial_specialization;
  const template_symbol_supplement* def = definition_supplement(definer->value.template_info);
  // With no definition to parse, the instance quietly stays undefined, and a later call can still
  // define it.
  if (!def->definition_tokens || !(definer->value.template_info->class_flags & tscf_definition_provided)) return;
  // A call's template tried with its deduced arguments may need an instance: the instance is
  // made once for the program, so its errors are not the trial's.
  diag_trial_state trial = suspend_diag_trial();
  // Tested before any counter or flag changes, so this exit has only the trial to resume. If each
  // S<N> needs S<N+1>, S<0> to S<63> are in progress when S<64> finds a depth of 64 and is
  // refused.
  if (supplement->instantiation_depth >= instantiation_depth_limit || instances_in_progress >= instances_in_progress_cap) {
    diag_with_symbol_at(ds_error, ec_runaway_recursive_instantiation, &curr_token.start, instance);
    resume_diag_trial(trial);
    return;
  }
  bool switched = switch_to_symbol_trans_unit(templ);
  // Set for the whole parse: a body that needs its own class returns early above instead of
  // recursing.
  info->being_instantiated = true;
  ++supplement->instantiation_depth;
  ++instances_in_progress;
  // A partial specialization may be a struct where the primary template is a class, so the kind
  // comes from the chosen definition, before its body is parsed.
  class_type->kind = definer->value.template_info->class_kind;
  parse_instance_definition(class_type, definer, def);
  --instances_in_progress;
  --supplement->instantiation_depth;
  info->being_instantiated = false;
  if (switched) restore_previous_trans_unit();
  resume_diag_trial(trial);
}
