/* Pushing and popping scopes. A push saves the indexes of the innermost scope of each kind in
   the new entry and updates them, choosing the IL region and making the IL scope of the kind;
   a pop wraps the scope up, restores the indexes and, for a function body, closes or releases
   the function's region. */
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/deferred_completion.h"
#include "compiler_core/parser/tqf/scope_stk/local_numbering.h"
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"
#include "compiler_core/parser/tqf/scope_stk/scope_queries.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/scope_stk/string_literal_numbers.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

// Keeps the open scopes in one growable array indexed by depth, with global indexes naming the
// innermost entry of several kinds. push_scope_full saves the old indexes in a new entry, then
// works out its flags, IL scope and region, and only then moves the indexes; the other scope
// pushes go through it. pop_scope wraps the scope up, hands its nested IL scopes on, finishes or
// keeps the region and restores the indexes. The IL modules reach this state through the hooks
// that install_scope_stack_answers fills in.
scope_stack_entry* scope_stack = nullptr;
int32_t scope_stack_capacity = 0;
// The value -1 means that no scope is open. Otherwise this is the index of the top entry, so a
// depth of 3 means four entries are in use.
int32_t scope_depth = -1;
// Start of the parent_depth chain. A push sets it to the new depth, and a pop takes it back from
// saved_curr_scope_depth instead of counting down.
int32_t curr_scope_depth = -1;
int32_t decl_scope_depth = -1;
int32_t function_scope_depth = -1;
il_scope* curr_function_il_scope = nullptr;
int32_t namespace_scope_depth = -1;
int32_t template_decl_scope_depth = -1;
int32_t instantiation_scope_depth = -1;
int32_t access_scope_depth = -1;
int32_t deferred_access_scope_depth = -1;
int32_t in_local_context = 0;
int32_t class_scope_count = 0;
scope_pointers_block file_scope_pointers_block;
// Starts as a stub and not as null, so a call made before the real check is installed reaches
// hook_not_installed with the hook's name.
void (*finish_function_branch_checks)(il_scope* routine_scope) = [](il_scope*) {
  hook_not_installed("finish_function_branch_checks");
};

namespace {

// Holds the linkage bits that a linkage block replaced in the top entry. Popped nodes go to a free
// list and are used again by the next push_linkage.
struct linkage_node {
  linkage_node* next;
  uint8_t bits; /* language_linkage and in_linkage_block of the top entry */
};
linkage_node* linkage_stack = nullptr;
linkage_node* free_linkage_nodes = nullptr;

// The tail keeps the chain in the order of appending without a walk. The scope's parent is not set
// here; for scopes nested in a kept function body, set_nested_parents does that at the pop.
void append_nested_il_scope(scope_stack_entry& outer, il_scope* scope) {
  if (outer.nested_il_scopes_tail)
    outer.nested_il_scopes_tail->next = scope;
  else
    outer.nested_il_scopes_head = scope;
  outer.nested_il_scopes_tail = scope;
}

// The array may move, so a reference or pointer to an entry, or to a field inside one, must not be
// used after a push. Depths stay valid.
void grow_scope_stack() {
  int32_t capacity = scope_stack_capacity + scope_stack_increment;
  scope_stack = static_cast<scope_stack_entry*>(realloc_general(scope_stack,
                                                                size_t(scope_stack_capacity) * sizeof(scope_stack_entry),
                                                                size_t(capacity) * sizeof(scope_stack_entry)));
  scope_stack_capacity = capacity;
}

// Kinds that reopen a scope keep the number they are given, so the entry matches symbols declared
// there before. Prototypes and function bodies take a number unless it is -1. For the remaining
// kinds the argument is ignored: push_namespace_scope passes -1 for a new namespace and gets a
// fresh number, but passes the existing scope's number for an extension.
bool kind_takes_given_number(uint8_t kind, int32_t number) {
  switch (kind) {
    case sk_file:
    case sk_namespace_extension:
    case sk_namespace_reactivation:
    case sk_class_reactivation:
    case sk_template_instantiation: return true;
    case sk_prototype:
    case sk_function_body: return number != -1;
    default: return false;
  }
}

void make_file_scope_region_current() {
  if (curr_il_region != file_scope_region_number) set_current_il_region(file_scope_region_number);
}

bool is_closure_class_scope(const scope_stack_entry& entry) {
  return entry.kind == sk_class && scope_class_is_closure(entry.assoc_type);
}

/* Whether a push of the kind moves the innermost declarative scope to it. */
bool kind_is_declarative(uint8_t kind, const symbol_entry* symbol1, uint16_t options) {
  if (kind == sk_pragma_rescan) return false;
  // A C struct is not a scope for the tags and enumerators declared inside it, so a class entry
  // leaves the enclosing declarative scope in place.
  if (!cplusplus_mode()) return kind != sk_class;
  switch (kind) {
    case sk_namespace_reactivation:
    case sk_class_reactivation:
    case sk_instantiation_boundary: return false;
    case sk_template_instantiation: return symbol1 && symbol1->kind == sk_type && (options & po_template_context);
    default: return true;
  }
}

/* Whether a declaration in the scope pushed that hides a template parameter is an error rather
   than a warning: in the first declarative scope of a template instance's parse (its class,
   its routine's body), and in the instantiation scope of a class or of a static data member. */
bool template_param_hiding_is_error(const scope_stack_entry& entry, bool moves_decl_scope) {
  bool type_instance = entry.kind == sk_template_instantiation && entry.symbol1 && entry.symbol1->kind == sk_type;
  if (type_instance || (entry.kind == sk_template_instantiation && entry.symbol2 &&
                        entry.symbol2->kind == sk_static_data_member))
    return true;
  // The indexes still have their values from before this push. With an instantiation at depth 5
  // and the declarative scope at 2, a class pushed at 6 passes this test. After that
  // decl_scope_depth is 6, so a scope pushed at 7 does not.
  if (!moves_decl_scope || instantiation_scope_depth < 0 || decl_scope_depth >= instantiation_scope_depth)
    return false;
  const symbol_entry* second = scope_stack[instantiation_scope_depth].symbol2;
  return second && second->kind != sk_static_data_member;
}

// Runs before the global indexes are moved, so function_scope_depth still describes the
// surroundings of the new entry. The bits taken from the entry below depend on the kind, and below
// is null for the file scope.
void inherit_flags(scope_stack_entry& entry, const scope_stack_entry* below, uint16_t options) {
  uint8_t kind = entry.kind;
  auto inherit = [&](int byte, uint8_t bits) {
    if (below) entry.flags[byte] |= below->flags[byte] & bits;
  };
  entry.flags[1] |= in_local_context ? sf1_local_context : 0;
  if (cplusplus_mode() && (kind == sk_class || kind == sk_class_reactivation) && function_scope_depth != -1) {
    entry.flags[1] |= sf1_local_context;
    // The global is set as well, so that scopes pushed inside the local class are marked too,
    // although the class push sets function_scope_depth to -1 later on. The pop recomputes it from
    // the entry that is left on top.
    in_local_context = 1;
  }
  if (kind == sk_file) {
    if (options & po_skip_wrapup) entry.flags[1] |= sf1_using_directives_seen;
    entry.flags[4] |= uint8_t((cplusplus_mode() ? linkage_cplusplus : linkage_c) << 4);
  } else {
    inherit(1, sf1_using_directives_seen);
    if (cplusplus_mode()) {
      inherit(1, sf1_special_context);
      // A namespace starts without the template context around it, and an instantiation takes its
      // context from the options in the next statement, not from whatever was open where it was
      // pushed.
      if (kind != sk_namespace && kind != sk_namespace_extension && kind != sk_template_instantiation)
        inherit(2, sf2_template_context | sf2_context_flag);
      if (kind == sk_template_instantiation) entry.flags[2] |= uint8_t(options & po_template_context);
      inherit(2, sf2_in_flagged_class);
      if (kind == sk_prototype || kind == sk_class_reactivation) inherit(2, sf2_template_body_context);
      // An instantiation does not take over the linkage block that happens to be open where it is
      // pushed; its linkage bits stay clear at this point.
      if (kind != sk_template_instantiation) inherit(4, sf4_language_linkage | sf4_in_linkage_block);
    } else {
      entry.flags[4] |= uint8_t(linkage_c << 4);
    }
  }
  if (cplusplus_mode()) {
    // The range test depends on the order of the scope kinds: a kind inserted between
    // sk_template_declaration and sk_pragma_rescan would get this flag too.
    if ((kind >= sk_template_declaration && kind <= sk_pragma_rescan) || is_closure_class_scope(entry))
      entry.flags[1] |= sf1_special_context;
    if (kind == sk_template_declaration || (options & po_template_body))
      entry.flags[2] |= sf2_template_body_context | sf2_context_flag;
    // This must follow the inheritance above, because sf2_template_context may have come from the
    // entry below or from the options.
    entry.flags[2] |= (entry.flags[2] & sf2_template_context) ? sf2_records_entity_uses : 0;
  }
  if (kind == sk_block && below && (below->flags[3] & sf3_statement_expression_block))
    entry.flags[3] |= sf3_statement_expression_block;
  // The options are stored without a shift, so they must fit in the low byte and share their bits
  // with the flags[5] names; pop_scope tests sf5_skip_wrapup to find po_skip_wrapup.
  entry.flags[5] |= uint8_t(options & (po_keep_template_context | po_skip_wrapup));
}

// Makes the kind's region current and creates or finds its IL scope. Null means that the kind has
// none yet: blocks and prototypes get theirs from answer_ensure_il_scope. Conditions and function
// bodies return early because they record the region themselves.
il_scope* make_il_scope_of_push(scope_stack_entry& entry, const scope_stack_entry* below, uint16_t options) {
  il_scope* scope = nullptr;
  bool file_region = false;
  switch (entry.kind) {
    case sk_file:
      scope = il_header.file_scope;
      if (scope) scope->depth = scope_depth;
      make_file_scope_region_current();
      file_region = true;
      break;
    case sk_prototype:
    case sk_template_instantiation:
      make_file_scope_region_current();
      file_region = true;
      break;
    case sk_namespace:
      make_file_scope_region_current();
      file_region = true;
      scope = alloc_il_scope(sk_namespace, entry.number, nullptr);
      scope->assoc = entry.assoc_namespace;
      entry.assoc_namespace->scope = scope;
      break;
    case sk_namespace_extension:
      make_file_scope_region_current();
      file_region = true;
      // An extension goes on in the IL scope made by the first definition. The pop of that
      // definition left its depth at -1, and push_scope_full then sets it to the new depth.
      scope = entry.assoc_namespace->scope;
      break;
    case sk_class:
      make_file_scope_region_current();
      file_region = true;
      if (symbol_entry* class_symbol = f_skip_typerefs(entry.assoc_type)->header.symbol)
        class_symbol->word2.class_info->class_scope_number = entry.number;
      scope = alloc_il_scope(sk_class, entry.number, nullptr);
      scope->depth = scope_depth;
      break;
    case sk_template_declaration:
      if (type_language.keep_template_il && !(options & po_no_template_il_scope))
        scope = alloc_il_scope(sk_template_declaration, entry.number, nullptr);
      break;
    case sk_condition:
      // A condition belongs to code inside a function, so its scope is made in the region already
      // current, which must not be that of the file scope.
      if (curr_il_region == file_scope_region_number)
        assertion_failed("push_scope_full:", "bad region number for condition");
      scope = alloc_il_scope(sk_condition, entry.number, nullptr);
      if (below) append_nested_il_scope(scope_stack[scope_depth - 1], scope);
      entry.region = curr_il_region;
      return scope;
    case sk_enumeration:
      make_file_scope_region_current();
      file_region = true;
      scope = alloc_il_scope(sk_enumeration, entry.number, nullptr);
      scope->depth = scope_depth;
      break;
    case sk_function_body:
      // The region is read after new_il_region, so that the entry and the routine record the
      // body's own region. The outer one was already put in saved_region by push_scope_full.
      scope = new_il_region(function_body_scope_kind, entry.number, entry.assoc_routine);
      scope->depth = scope_depth;
      entry.region = curr_il_region;
      if (entry.assoc_routine) entry.assoc_routine->body_region = entry.region;
      return scope;
    default: break;
  }
  // A block inside a body of region 7 also gets region 7, while a class declared in that body gets
  // the file-scope region. region_is_shared compares these values at the pop to see who still
  // needs a region.
  entry.region = file_region || !below ? file_scope_region_number : below->region;
  return scope;
}

/* C mode: the IL scope of the innermost declarative entry; C++ mode by the new scope's kind. */
void set_parent_scope_on_push(scope_stack_entry& entry) {
  il_scope* scope = entry.il_scope_value;
  if (!cplusplus_mode()) {
    // The new entry is not yet the declarative scope here, so this finds the scope around it and
    // not the scope itself.
    il_scope* parent = decl_scope_depth >= 0 ? scope_stack[decl_scope_depth].il_scope_value : nullptr;
    if (!parent) diag_internal_error("set_parent_scope_on_push: no parent scope");
    scope->parent = parent;
    return;
  }
  if (scope->kind == sk_namespace || scope->kind == sk_class || scope->kind == sk_enumeration ||
      scope->kind == sk_function_body) {
    // The parent is the innermost namespace or file scope even for a class nested in another class
    // or in a function. A namespace being pushed has not moved namespace_scope_depth yet, so it
    // gets the namespace around it and not itself.
    il_scope* parent = namespace_scope_depth >= 0 ? scope_stack[namespace_scope_depth].il_scope_value : nullptr;
    scope->parent = parent ? parent : il_header.file_scope;
    return;
  }
  diag_internal_error("set_parent_scope_on_push: unexpected scope kind");
}

void set_kind_specific_state(scope_stack_entry& entry, il_scope* scope) {
  switch (entry.kind) {
    case sk_file: entry.namespace_scope_depth_here = namespace_scope_depth = scope_depth; break;
    case sk_function_body:
      entry.function_scope_depth_here = function_scope_depth = scope_depth;
      curr_function_il_scope = scope;
      // Bodies parsed inside a template declaration or template context are not marked for
      // lowering. Outside templates a routine is required, since the later steps work from it.
      if (cplusplus_mode() && template_decl_scope_depth == -1 && !(entry.flags[2] & sf2_template_context)) {
        if (!entry.assoc_routine) diag_internal_error("push_scope_full: function body without routine");
        // Every body whose IL is kept is lowered, at its pop or at the end of the unit.
        if (!skip_back_end) entry.flags[5] |= sf5_lower_when_popped;
      }
      break;
    case sk_template_instantiation:
      entry.function_scope_depth_here = function_scope_depth = -1;
      curr_function_il_scope = nullptr;
      instantiation_scope_depth = scope_depth;
      // The binding happens while this entry is the innermost instantiation; pop_scope unbinds
      // before it restores that index, so both ends see the same state.
      bind_template_parameters(scope_depth);
      [[fallthrough]];
    case sk_class:
    case sk_class_reactivation:
    case sk_namespace:
    case sk_namespace_extension:
      // In C++ these scopes hide the function around them: inside a local class no function counts
      // as open, although its body is still on the stack. In C, a struct in a function keeps the
      // function current.
      if (cplusplus_mode()) {
        entry.function_scope_depth_here = function_scope_depth = -1;
        curr_function_il_scope = nullptr;
      }
      break;
    default: break;
  }
}

void set_cplusplus_state(scope_stack_entry& entry, uint16_t options) {
  uint8_t kind = entry.kind;
  if (kind == sk_class || kind == sk_class_reactivation || kind == sk_routine_access || kind == sk_function_body ||
      (kind == sk_template_instantiation && !(options & po_no_access_scope)))
    access_scope_depth = scope_depth;
  // Kinds in neither list, such as a prototype, a class reactivation or a closure class, leave the
  // index as it was, so the surrounding scope goes on collecting deferred access checks. The kinds
  // in the second list switch it off until their pop.
  if (kind == sk_file || kind == sk_namespace || kind == sk_namespace_extension || kind == sk_pragma_rescan ||
      (kind == sk_class && !is_closure_class_scope(entry)) ||
      (kind == sk_template_instantiation && !(options & po_keep_template_context)))
    deferred_access_scope_depth = scope_depth;
  else if (kind == sk_block || kind == sk_instantiation_boundary || kind == sk_condition || kind == sk_enumeration ||
           kind == sk_function_body)
    deferred_access_scope_depth = -1;
  if (kind == sk_template_declaration) entry.template_decl_scope_depth_here = template_decl_scope_depth = scope_depth;
  if (kind == sk_namespace || kind == sk_namespace_extension || kind == sk_namespace_reactivation) {
    namespace_info* info = entry.assoc_namespace->header.symbol->word2.namespace_info;
    entry.pointers_block = &info->pointers;
    // A reactivation gets the namespace's pointers block but does not become the innermost
    // namespace, so the parents chosen for new IL scopes are unaffected.
    if (kind != sk_namespace_reactivation) entry.namespace_scope_depth_here = namespace_scope_depth = scope_depth;
    if (kind == sk_namespace_extension) {
      // Numbering goes on where the previous part of the namespace stopped: if that part was
      // popped with closure_counter at 3, this one starts at 3. pop_scope writes the counters
      // back.
      entry.unnamed_counter = info->saved_unnamed_counter;
      entry.closure_counter = info->saved_closure_counter;
    }
  }
  if (kind == sk_class || kind == sk_class_reactivation) class_scope_count += 1;
}

void set_pointers_block(scope_stack_entry& entry) {
  if (entry.kind == sk_file) {
    entry.pointers_block = &file_scope_pointers_block;
  } else if (entry.kind == sk_class || entry.kind == sk_class_reactivation) {
    symbol_entry* class_symbol = f_skip_typerefs(entry.assoc_type)->header.symbol;
    if (!class_symbol) return;
    scope_pointers_block* class_block = &class_symbol->word2.class_info->pointers;
    // A class definition works directly on the class's block. A reactivation uses the block inside
    // its own entry and shares just the lookup table, so names are found but the class's list
    // tails are not reached through it.
    if (entry.kind == sk_class)
      entry.pointers_block = class_block;
    else
      entry.own_pointers_block.name_lookup_table = class_block->name_lookup_table;
  }
}

// Tells whether the region must outlive the pop of this entry. With a body in region 7 at depth 4
// and a block in 7 at depth 5, popping the block finds 7 again at depth 4; popping the body finds
// it nowhere below, so the region is finished.
bool region_is_shared(int32_t depth) {
  int32_t region = scope_stack[depth].region;
  if (region == file_scope_region_number) return true;
  for (int32_t below = depth - 1; below >= 0; --below)
    if (scope_stack[below].region == region) return true;
  return false;
}

// Scopes collected by an entry without an IL scope of its own move to the entry below, at the end
// of its list, so a block that never needed a scope does not cut its inner scopes off from the
// function.
void hand_on_nested_il_scopes(scope_stack_entry& entry, int32_t depth) {
  if (!entry.nested_il_scopes_head) return;
  if (entry.il_scope_value) {
    entry.il_scope_value->nested_scopes = entry.nested_il_scopes_head;
    return;
  }
  if (depth == 0) return;
  scope_stack_entry& below = scope_stack[depth - 1];
  if (below.nested_il_scopes_tail)
    below.nested_il_scopes_tail->next = entry.nested_il_scopes_head;
  else
    below.nested_il_scopes_head = entry.nested_il_scopes_head;
  below.nested_il_scopes_tail = entry.nested_il_scopes_tail;
}

// Parents are set in one pass at the end of the body, because until then a nested scope may still
// be handed down through entries that have no IL scope.
void set_nested_parents(il_scope* scope) {
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) {
    nested->parent = scope;
    set_nested_parents(nested);
  }
}

/* A function body's region: released when the routine passes the release test, else
   trimmed and closed with its entries kept for completion and lowering. */
void finish_function_region(scope_stack_entry& entry) {
  routine_entry* routine = entry.assoc_routine;
  if (entry.kind != sk_function_body || !routine)
    diag_internal_error("pop_scope: unshared region that is not a function's");
  // The release can be asked for by the routine's own test or by a flag set on the entry while the
  // body was open.
  bool release = release_test(routine) || (entry.flags[5] & sf5_release_il_when_popped);
  // A deferred body skips function_completion here and only drops its constants table. With
  // skip_back_end set nothing is deferred, and completion runs at once.
  if (!release && !skip_back_end && deferral_test(routine))
    entry.local_constants_table = nullptr;
  else
    function_completion(entry.il_scope_value, release, false);
  if (!release) routine->flags[2] |= rf2_body_processed;
  // The depth is cleared while the scope still exists, ahead of the release of its region.
  if (entry.il_scope_value->depth == scope_depth) entry.il_scope_value->depth = -1;
  if (release) {
    release_function_il_region(entry.il_scope_value);
  } else {
    set_nested_parents(entry.il_scope_value);
    free_il_region(entry.region);
  }
}

// Fields ending in _here describe the state at their own entry, so they are read from the new top;
// the saved_ fields hold what was current before the push, so they come from the popped entry.
// Mixing the two would restore the state of the wrong scope.
void restore_state_after_pop(const scope_stack_entry& popped) {
  scope_depth -= 1;
  if (scope_depth < 0) {
    decl_scope_depth = -1;
    return;
  }
  // A class opened in a body of region 7 has 7 as saved_region and the file-scope region as its
  // own, so its pop makes 7 current again. A block there has 7 in both and needs no switch.
  if (popped.saved_region != popped.region) set_current_il_region(popped.saved_region);
  const scope_stack_entry& top = scope_stack[scope_depth];
  in_local_context = (top.flags[1] & sf1_local_context) ? 1 : 0;
  function_scope_depth = top.function_scope_depth_here;
  namespace_scope_depth = top.namespace_scope_depth_here;
  curr_function_il_scope = function_scope_depth >= 0 ? scope_stack[function_scope_depth].il_scope_value : nullptr;
  decl_scope_depth = popped.saved_decl_scope_depth;
  template_decl_scope_depth = top.template_decl_scope_depth_here;
  if (cplusplus_mode()) {
    if (popped.kind == sk_class || popped.kind == sk_class_reactivation) class_scope_count -= 1;
    instantiation_scope_depth = popped.saved_instantiation_scope_depth;
    access_scope_depth = popped.saved_access_scope_depth;
    deferred_access_scope_depth = popped.saved_deferred_access_scope_depth;
  }
}

/* C++: the object lifetime a pushed scope opens. Prototypes, instantiations and pragma rescans
   see only the file scope's lifetime, whatever was current where they were pushed. */
void push_scope_lifetime(scope_stack_entry& entry, object_lifetime* given) {
  entry.saved_object_lifetime = curr_object_lifetime;
  uint8_t kind = entry.kind;
  // A function body starts from the file scope's lifetime too, so the one pushed for it below does
  // not build on whatever the body interrupted.
  if (kind == sk_function_body || kind == sk_template_instantiation || kind == sk_pragma_rescan ||
      kind == sk_prototype)
    curr_object_lifetime = scope_stack[0].lifetime;
  if (given) {
    // The caller's lifetime is used as it is and none is pushed. For a block, pop_scope_lifetime
    // still pops it, so the scope takes over ending it.
    curr_object_lifetime = entry.lifetime = given;
    return;
  }
  switch (kind) {
    case sk_file: {
      il_scope* scope = entry.il_scope_value;
      // A file scope that already carries a lifetime goes on with it; a second one is not pushed.
      if (scope->lifetime)
        curr_object_lifetime = scope->lifetime;
      else
        push_object_lifetime(iek_scope, scope, olk_global_static);
      entry.lifetime = curr_object_lifetime;
      return;
    }
    case sk_function_body:
    case sk_block:
    case sk_condition:
      // A lifetime needs an IL scope as its owner, so a C++ block pushed without a given lifetime
      // gets its IL scope here at once. The entry's number and region must be set by now, since
      // the allocation uses them.
      entry.lifetime = push_object_lifetime(iek_scope, ensure_il_scope_at_depth(scope_depth), olk_block);
      return;
    default: return;
  }
}

void pop_scope_lifetime(scope_stack_entry& entry) {
  switch (entry.kind) {
    case sk_prototype:
    case sk_template_instantiation:
    case sk_pragma_rescan:
      // A different lifetime here means that one opened inside the scope was never popped, or that
      // one too many was.
      if (curr_object_lifetime != scope_stack[0].lifetime)
        assertion_failed("pop_scope: curr_object_lifetime is not that of", "file scope");
      curr_object_lifetime = entry.saved_object_lifetime;
      return;
    case sk_function_body:
    case sk_block:
    case sk_condition:
      if (curr_object_lifetime != entry.lifetime)
        assertion_failed("pop_scope: unexpected curr_object_lifetime", "for function or block scope");
      pop_object_lifetime();
      if (entry.kind != sk_function_body) return;
      if (!entry.il_scope_value) diag_internal_error("pop_scope: function body without IL scope");
      // The branch checks need the body's IL scope, so they run here, before pop_scope may release
      // the function's region.
      finish_function_branch_checks(entry.il_scope_value);
      // The push had switched to the file scope's lifetime first, so popping the body's own does
      // not lead back to the interrupted one; the saved pointer does.
      curr_object_lifetime = entry.saved_object_lifetime;
      return;
    default: return;
  }
}

/* The answers the IL modules ask of the scope stack. */
int32_t answer_scope_depth() { return scope_depth; }
int32_t answer_declaration_depth() { return decl_scope_depth; }
scope_list_tails* answer_file_scope_tails() { return &file_scope_pointers_block.tails; }
scope_list_tails* answer_tails_at_depth(int32_t depth) { return &pointers_block_of(scope_stack[depth])->tails; }
scope_list_tails* answer_namespace_tails(il_scope* scope) { return &get_pointers_block_for_scope(scope)->tails; }
il_scope* answer_function_scope() { return curr_function_il_scope; }

// The slot lies inside the stack entry, so the caller may use it only until the next push, which
// can move the array. A list value other than the two named ones selects the labels.
void** answer_entry_tail_slot(int32_t depth, uint8_t list) {
  scope_stack_entry& entry = scope_stack[depth];
  switch (list) {
    case etl_auto_variables: return &entry.auto_variables_tail;
    case etl_parameters: return &entry.parameters_tail;
    default: return &entry.labels_tail;
  }
}

constant_entry*** answer_constant_table_slot() {
  // Null means that no function counts as open, which is also the case inside a class local to a
  // function in C++.
  return function_scope_depth >= 0 ? &scope_stack[function_scope_depth].local_constants_table : nullptr;
}

/* Block and prototype scopes get their IL scope only when something is listed in them. */
il_scope* answer_ensure_il_scope(int32_t depth) {
  scope_stack_entry& entry = scope_stack[depth];
  if (entry.il_scope_value) return entry.il_scope_value;
  // The scope is allocated in the entry's region so that it lives as long as the entry's other IL.
  // If region 9 is current and the block belongs to 7, this switches to 7, allocates, and returns
  // to 9.
  int32_t saved = curr_il_region;
  if (curr_il_region != entry.region) set_current_il_region(entry.region);
  il_scope* scope = alloc_il_scope(entry.kind == sk_prototype ? sk_prototype : sk_block, entry.number, nullptr);
  if (saved != entry.region) set_current_il_region(saved);
  scope->depth = depth;
  if (entry.assoc_type) scope->assoc = entry.assoc_type;
  entry.il_scope_value = scope;
  // The scope joins the list of the entry below when it is first needed, not when its block was
  // pushed, and the early return above keeps it from being appended twice.
  if (depth > 0) append_nested_il_scope(scope_stack[depth - 1], scope);
  return scope;
}

}  // namespace

// Each step reads state that a later step changes, so the order matters: the indexes are saved
// before they are moved, and flags and IL parent are worked out from the surrounding scope before
// the new entry becomes the innermost. The IL scope is returned, or null for a kind that has none
// at this point.
il_scope* push_scope_full(int32_t number, uint8_t kind, type_entry* assoc_type, routine_entry* assoc_routine,
                          namespace_entry* assoc_namespace, symbol_entry* symbol1, symbol_entry* symbol2,
                          void* template_args, void* instantiation_info, object_lifetime* lifetime, uint16_t options) {
  // Growing comes before the references to entries are taken, because it can move the array.
  if (scope_depth + 1 == scope_stack_capacity) grow_scope_stack();
  scope_depth += 1;
  scope_stack_entry& entry = scope_stack[scope_depth];
  const scope_stack_entry* below = scope_depth > 0 ? &scope_stack[scope_depth - 1] : nullptr;
  // The slot may still hold a scope popped earlier, since a pop does not clear it. Zero is the
  // right start for lists, flags and counters.
  std::memset(static_cast<void*>(&entry), 0, sizeof entry);
  entry.kind = kind;
  entry.number = kind_takes_given_number(kind, number) ? number : new_entity_number();
  entry.saved_region = curr_il_region;
  entry.assoc_type = assoc_type;
  entry.assoc_routine = assoc_routine;
  entry.assoc_namespace = assoc_namespace;
  entry.symbol1 = symbol1;
  entry.symbol2 = symbol2;
  entry.template_args = template_args;
  entry.instantiation_info = instantiation_info;
  entry.lifetime = lifetime;
  const source_position* token_position = diag_token_position();
  entry.start_position = token_position ? *token_position : null_source_position;
  entry.saved_decl_scope_depth = decl_scope_depth;
  entry.template_decl_scope_depth_here = template_decl_scope_depth;
  entry.saved_instantiation_scope_depth = instantiation_scope_depth;
  entry.function_scope_depth_here = function_scope_depth;
  entry.namespace_scope_depth_here = namespace_scope_depth;
  entry.saved_access_scope_depth = access_scope_depth;
  entry.saved_deferred_access_scope_depth = deferred_access_scope_depth;
  entry.saved_curr_scope_depth = curr_scope_depth;
  // Zero is a valid depth, that of the file scope, so the depth fields need -1 to mean none.
  entry.parent_depth = entry.outer_instantiation_depth = entry.instantiation_value = -1;
  entry.orig_depth = entry.saved_access_scope_depth2 = -1;
  inherit_flags(entry, below, options);
  entry.il_scope_value = make_il_scope_of_push(entry, below, options);
  il_scope* scope = entry.il_scope_value;
  if (scope && (kind == sk_namespace || kind == sk_class || kind == sk_enumeration || kind == sk_function_body) &&
      !scope->parent)
    set_parent_scope_on_push(entry);
  if (scope && scope->depth == -1) scope->depth = scope_depth;
  // A boundary links straight to the file scope. With scopes open at 1 to 5 and a boundary at 6, a
  // walk along the parents from depth 7 visits 7, 6 and 0 and sees none of the scopes between.
  if (kind == sk_instantiation_boundary)
    entry.parent_depth = 0;
  else if (scope_depth != 0)
    entry.parent_depth = curr_scope_depth;
  curr_scope_depth = scope_depth;
  if (assoc_type && scope) scope->assoc = assoc_type;
  bool declarative = kind_is_declarative(kind, symbol1, options);
  // This comes before decl_scope_depth moves, because the test compares the old value with the
  // innermost instantiation.
  if (cplusplus_mode() && template_param_hiding_is_error(entry, declarative))
    entry.flags[1] |= sf1_template_param_hiding_is_error;
  if (declarative) decl_scope_depth = scope_depth;
  set_kind_specific_state(entry, scope);
  if (cplusplus_mode()) set_cplusplus_state(entry, options);
  set_pointers_block(entry);
  if (cplusplus_mode()) activate_directives_of_pushed_namespace(scope_depth);
  if (cplusplus_mode()) push_scope_lifetime(entry, lifetime);
  // These two kinds set the running pack expansions aside; pop_scope brings them back for the same
  // two.
  if (kind == sk_template_declaration || kind == sk_template_instantiation) save_pack_expansion_stack(entry);
  // A block yields null even in C++, where push_scope_lifetime may just have made its scope. A
  // caller that needs the scope asks ensure_il_scope_at_depth, as push_for_init_scope does.
  return scope;
}

il_scope* push_scope_of_kind(uint8_t kind, int32_t number, type_entry* assoc_type, routine_entry* assoc_routine) {
  return push_scope_full(number, kind, assoc_type, assoc_routine, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, 0);
}

il_scope* push_block_scope_with_lifetime(object_lifetime* lifetime) {
  return push_scope_full(-1, sk_block, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, lifetime, 0);
}

il_scope* push_for_init_scope() {
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  // The flag makes pop_scope call record_for_init_hidings, which passes what this scope declared
  // on to the scope around it.
  scope_stack[scope_depth].flags[3] |= sf3_for_init_scope;
  return ensure_il_scope_at_depth(scope_depth);
}

void push_file_scope(bool skip_wrapup) {
  push_scope_full(curr_trans_unit_number, sk_file, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, skip_wrapup ? po_skip_wrapup : 0);
}

il_scope* push_namespace_scope(uint8_t kind, namespace_entry* namespace_value) {
  bool has_scope = namespace_value && namespace_value->scope;
  // A first definition needs a namespace without an IL scope, and other kinds need one that has
  // it. For sk_namespace with a scope both sides are true, which is the error case.
  if (!namespace_value || (kind == sk_namespace) == has_scope)
    diag_internal_error("push_namespace_scope: bad assoc_namespace ptr");
  int32_t number = kind == sk_namespace ? -1 : namespace_value->scope->entity_number;
  return push_scope_full(number, kind, nullptr, nullptr, namespace_value, nullptr, nullptr, nullptr, nullptr, nullptr,
                         0);
}

void pop_namespace_scope() {
  uint8_t kind = scope_stack[scope_depth].kind;
  // Reactivated namespaces are not popped here; they have their own counterpart.
  if (kind != sk_namespace && kind != sk_namespace_extension)
    diag_internal_error("pop_namespace_scope: not a namespace scope");
  pop_scope();
}

void push_template_declaration_scope(void* instantiation_info, bool without_il_scope) {
  push_scope_full(-1, sk_template_declaration, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  instantiation_info, nullptr, without_il_scope ? po_no_template_il_scope : 0);
}

// Runs in roughly the reverse order of the push. The steps that need the entry's IL scope or the
// current indexes come first, then the region is finished, and the indexes are restored near the
// end.
void pop_scope() {
  int32_t depth = scope_depth;
  scope_stack_entry& entry = scope_stack[depth];
  if (entry.kind == sk_file && fe_adapter_hooks.check_identifier_prefix) fe_adapter_hooks.check_identifier_prefix(nullptr);
  scope_pointers_block* block = pointers_block_of(entry);
  if (entry.class_definition_state[2] || entry.class_definition_state[4])
    diag_internal_error("pop_scope: class definition state left");
  // Wrap-up is skipped only for a file scope pushed with po_skip_wrapup; the same bit on another
  // kind of entry has no effect here.
  if (!(entry.kind == sk_file && (entry.flags[5] & sf5_skip_wrapup)))
    wrapup_scope(entry.il_scope_value, entry.kind, block, false);
  if (entry.kind == sk_file) {
    retire_file_scope_symbols();
    report_inline_violations();
  }
  if (cplusplus_mode()) pop_scope_lifetime(entry);
  if (cplusplus_mode() && (entry.kind == sk_namespace || entry.kind == sk_namespace_extension)) {
    namespace_info* info = entry.assoc_namespace->header.symbol->word2.namespace_info;
    info->saved_unnamed_counter = entry.unnamed_counter;
    info->saved_closure_counter = entry.closure_counter;
  }
  if (entry.for_init_hidings && (cplusplus_mode() || extension_mode)) undo_for_init_hidings(entry.for_init_hidings);
  // Deferred access checks must be dealt with before the pop, since their list would be lost with
  // the entry.
  if ((entry.flags[2] & sf2_defers_access_checks) || entry.deferred_access_checks_head)
    assertion_failed("pop_scope:", "deferred access checks still on list");
  if (entry.kind == sk_file || entry.kind == sk_namespace) block->closed |= 1;
  // This comes before the region is finished, because set_nested_parents follows the nested_scopes
  // chain stored here.
  hand_on_nested_il_scopes(entry, depth);
  if (!region_is_shared(depth))
    finish_function_region(entry);
  else if (entry.il_scope_value && entry.il_scope_value->depth == scope_depth)
    entry.il_scope_value->depth = -1;
  if (entry.kind == sk_template_declaration || entry.kind == sk_template_instantiation)
    restore_pack_expansion_stack(entry);
  if (entry.kind == sk_template_instantiation) unbind_template_parameters(depth);
  release_using_directives_at_pop(depth);
  curr_scope_depth = entry.saved_curr_scope_depth;
  release_local_names(entry);
  release_string_literal_numbers(entry);
  // Only the indexes go down and the popped slot is not cleared, so entry can still be read in the
  // next statement, where scope_depth already means the enclosing scope.
  restore_state_after_pop(entry);
  if ((entry.flags[3] & sf3_for_init_scope) && scope_depth >= 0) record_for_init_hidings(entry, scope_depth);
}

void push_linkage(uint8_t linkage) {
  linkage_node* node = free_linkage_nodes;
  if (node)
    free_linkage_nodes = node->next;
  else
    node = static_cast<linkage_node*>(alloc_in_region(0, sizeof(linkage_node)));
  scope_stack_entry& top = scope_stack[scope_depth];
  node->bits = top.flags[4] & (sf4_language_linkage | sf4_in_linkage_block);
  node->next = linkage_stack;
  linkage_stack = node;
  // Only the linkage bits are replaced. Linkage value 2 becomes 0x20 here, joined by the block
  // flag, and scopes pushed afterwards inherit both unless they are instantiations.
  top.flags[4] = uint8_t((top.flags[4] & ~(sf4_language_linkage | sf4_in_linkage_block)) | ((linkage & 3) << 4) |
                         sf4_in_linkage_block);
}

// The node does not record a depth, so the same entry must be on top as at the matching
// push_linkage; otherwise the bits go to the wrong scope.
void pop_linkage() {
  linkage_node* node = linkage_stack;
  if (!node) diag_internal_error("pop_linkage: empty linkage stack");
  linkage_stack = node->next;
  scope_stack_entry& top = scope_stack[scope_depth];
  top.flags[4] = uint8_t((top.flags[4] & ~(sf4_language_linkage | sf4_in_linkage_block)) | node->bits);
  node->next = free_linkage_nodes;
  free_linkage_nodes = node;
}

// Returns the depth of the entry with the symbol's scope number, or -1 when there is none.
// in_local is only ever set to true, so the caller must start it at false.
int32_t find_declaring_scope(const symbol_entry* symbol, bool* in_local) {
  int32_t number = symbol->scope_number;
  // Names of the file scope are answered first and never count as local.
  if (scope_depth >= 0 && number == scope_stack[0].number) return 0;
  if (number == -1) return -1;
  if (decl_scope_depth >= 0 && scope_stack[decl_scope_depth].number == number) {
    if (function_scope_depth != -1 || in_local_context) *in_local = true;
    return decl_scope_depth;
  }
  // Counts down through the whole stack and not along parent_depth, so scopes beyond an
  // instantiation boundary are found too. Depth 0 was tested above.
  for (int32_t depth = scope_depth; depth > 0; --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    // Reactivation entries carry the number of the scope they reopen, so without this test they
    // could be taken for the scope that declared the symbol.
    if (entry.kind == sk_namespace_reactivation || entry.kind == sk_class_reactivation || entry.number != number)
      continue;
    if (entry.function_scope_depth_here != -1 || (entry.flags[1] & sf1_local_context)) *in_local = true;
    return depth;
  }
  return -1;
}

// Resets the indexes and the file scope's block but keeps the array, so its capacity can be used
// again. The linkage stack is left as it is.
void scope_stack_reset() {
  scope_depth = curr_scope_depth = decl_scope_depth = function_scope_depth = -1;
  namespace_scope_depth = template_decl_scope_depth = instantiation_scope_depth = -1;
  access_scope_depth = deferred_access_scope_depth = -1;
  curr_function_il_scope = nullptr;
  in_local_context = 0;
  class_scope_count = 0;
  std::memset(static_cast<void*>(&file_scope_pointers_block), 0, sizeof file_scope_pointers_block);
}

void install_scope_stack_answers() {
  fe_unit_hooks.current_scope_depth = answer_scope_depth;
  fe_unit_hooks.current_declaration_depth = answer_declaration_depth;
  fe_unit_hooks.file_scope_tails = answer_file_scope_tails;
  fe_unit_hooks.scope_tails_at_depth = answer_tails_at_depth;
  fe_unit_hooks.ensure_il_scope_at_depth = answer_ensure_il_scope;
  fe_unit_hooks.namespace_scope_tails = answer_namespace_tails;
  fe_unit_hooks.entry_tail_slot = answer_entry_tail_slot;
  fe_unit_hooks.current_function_scope = answer_function_scope;
  fe_unit_hooks.function_constant_table_slot = answer_constant_table_slot;
}

void release_scope_stack_array() {
  free_resizable(scope_stack, size_t(scope_stack_capacity) * sizeof(scope_stack_entry));
  // Pointer and capacity are cleared together, so the next push finds the array full at size zero
  // and allocates a new one.
  scope_stack = nullptr;
  scope_stack_capacity = 0;
}

void scope_stack_one_time_init() {
  install_scope_stack_answers();
  // The array pointer is only dropped here; release_scope_stack_array is what frees it.
  scope_stack = nullptr;
  scope_stack_capacity = 0;
  linkage_stack = free_linkage_nodes = nullptr;
  scope_wrapup_one_time_init();
  deferred_completion_one_time_init();
  using_directives_one_time_init();
  reactivation_one_time_init();
  pack_uses_one_time_init();
  local_numbering_one_time_init();
  string_literal_numbers_one_time_init();
  scope_stack_reset();
}
