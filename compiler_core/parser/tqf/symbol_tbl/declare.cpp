/* Entering and linking symbols. An identifier's active chain is ordered by scope, innermost
   first, with the symbols of one scope together, so that the first symbol of a chain is the
   visible declaration; a symbol whose declaration is rejected is marked not-entered and left
   out of every list, so no lookup finds it. */
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/hash_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/template_param_hiding.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

// Ends of the list of symbols entered at depth -1 with neither a class nor a namespace to hold
// them. It is linked through scope_next and scope_prev like a scope's own list, and its symbols
// carry scope number -1.
symbol_entry* unscoped_symbols_first = nullptr;
symbol_entry* unscoped_symbols_last = nullptr;

namespace {

// Compared with a strict less-than: in GNU C++ mode a version of 30399 still lets a local
// declaration hide a parameter, and 30400 does not.
constexpr int32_t gnu_version_hiding_parameters = 30400;

/* The name-lookup table of each scope kind that has one, and its initial size. */
struct lookup_table_size {
  bool has_table;
  uint32_t size;
};

// The switch must know each scope kind in which a symbol is entered: an unlisted kind ends in an
// internal error that names the calling routine. A new scope kind therefore needs a case here
// first.
lookup_table_size lookup_table_of_kind(uint8_t kind, const char* routine) {
  switch (kind) {
    case sk_file:
    case sk_namespace:
    case sk_namespace_extension: return {true, 100};
    case sk_class: return {true, 30};
    case sk_class_reactivation: return {true, 5};
    case sk_prototype:
    case sk_block:
    case sk_template_declaration:
    case sk_template_instantiation: return {false, 10};
    case sk_pragma_rescan:
    case sk_enumeration: return {false, 5};
    case sk_condition: return {false, 2};
    case sk_function_body: return {false, 20};
    default: diag_internal_error(routine);
  }
}

bool is_scope_kind_with_lookup_table(uint8_t kind) {
  return lookup_table_of_kind(kind, "is_scope_kind_with_lookup_table").has_table;
}

/* One name of a scope's lookup table: its symbols in the scope, newest first. */
struct name_lookup_entry {
  // Compared by address in same_identifier, so two identifier entries count as different names
  // even if they are spelled alike.
  const identifier_entry* identifier;
  symbol_entry* symbols;
};

// The table is searched with an identifier as key but stores name_lookup_entry values, which is
// why same_identifier casts only its first argument. The hash kept in the identifier is reused
// instead of being computed again.
uint32_t identifier_key_hash(const void* key) { return static_cast<const identifier_entry*>(key)->full_hash; }

bool same_identifier(const void* value, const void* key) {
  return static_cast<const name_lookup_entry*>(value)->identifier == key;
}

generic_hash_table* create_name_lookup_table(uint8_t kind) {
  // The table and the entries added to it come from the same region, so an entry found through the
  // table lives as long as the table does.
  return make_hash_table(file_scope_region_number, lookup_table_of_kind(kind, "create_name_lookup_table").size,
                         identifier_key_hash, same_identifier);
}

// Searches without inserting. The result is null when the scope has no table yet or the name was
// never entered in it.
name_lookup_entry* lookup_entry(const scope_pointers_block* block, const identifier_entry* identifier) {
  if (!block->name_lookup_table) return nullptr;
  void** slot = hash_table_find_or_insert(block->name_lookup_table, identifier, false);
  return slot ? static_cast<name_lookup_entry*>(*slot) : nullptr;
}

void add_to_lookup_table(scope_pointers_block* block, uint8_t kind, symbol_entry* symbol) {
  // The table is made when the first symbol arrives, so a scope that declares nothing costs no
  // table.
  if (!block->name_lookup_table) block->name_lookup_table = create_name_lookup_table(kind);
  void** slot = hash_table_find_or_insert(block->name_lookup_table, symbol->identifier, true);
  if (!*slot) {
    auto* entry = static_cast<name_lookup_entry*>(alloc_in_region(file_scope_region_number, sizeof(name_lookup_entry)));
    *entry = {symbol->identifier, nullptr};
    *slot = entry;
  }
  auto* entry = static_cast<name_lookup_entry*>(*slot);
  // The new symbol goes in front: after entering A and then B under one name, the entry leads to B
  // and B's lookup_next to A.
  symbol->lookup_next = entry->symbols;
  entry->symbols = symbol;
}

// The entry itself stays in the table when its last symbol goes. A later search then finds an
// entry whose symbol list is null, which callers must treat like a missing name.
void remove_from_lookup_table(scope_pointers_block* block, symbol_entry* symbol) {
  name_lookup_entry* entry = lookup_entry(block, symbol->identifier);
  if (!entry) diag_internal_error("remove_from_lookup_table: name not in table");
  symbol_entry** link = &entry->symbols;
  while (*link && *link != symbol) link = &(*link)->lookup_next;
  if (!*link) diag_internal_error("remove_from_lookup_table: symbol not in table");
  *link = symbol->lookup_next;
  symbol->lookup_next = nullptr;
}

void append_to_list(symbol_entry*& first, symbol_entry*& last, symbol_entry* symbol) {
  symbol->scope_prev = last;
  symbol->scope_next = nullptr;
  if (last)
    last->scope_next = symbol;
  else
    first = symbol;
  last = symbol;
}

// The symbol must be on this very list. One with no neighbours is taken for the sole element, so
// both ends become null; calling this for an unlisted symbol with null links would drop the whole
// list.
void unlink_from_list(symbol_entry*& first, symbol_entry*& last, symbol_entry* symbol) {
  if (symbol->scope_prev)
    symbol->scope_prev->scope_next = symbol->scope_next;
  else
    first = symbol->scope_next;
  if (symbol->scope_next)
    symbol->scope_next->scope_prev = symbol->scope_prev;
  else
    last = symbol->scope_prev;
  symbol->scope_next = symbol->scope_prev = nullptr;
}

bool is_routine_like(uint8_t kind) {
  return kind == sk_member_function || kind == sk_routine || kind == sk_overloaded_function;
}

// A field may have another parent and still count as a member here: its IL entry is then asked
// whether its parent scope is that of the class.
bool field_belongs_to(const symbol_entry* field, const type_entry* class_type) {
  if (field->parent == class_type) return true;
  auto* entry = static_cast<const source_corresp*>(field->value.field);
  return entry && entry->parent_scope && entry->parent_scope->assoc == class_type;
}

// Two symbols may share the class's name: its injected class name, and a field belonging to the
// class itself while the class has no constructor. For others an error is given and the symbol is
// marked before it is put on a list, so nothing has to be undone and linking returns at once.
void check_member_named_as_class(type_entry* class_type, symbol_entry* symbol, bool* quiet) {
  symbol_entry* class_symbol = class_type ? class_type->header.symbol : nullptr;
  if (!class_symbol || class_symbol->identifier != symbol->identifier || is_unnamed_identifier(class_symbol)) return;
  if (symbol->kind == sk_type && (symbol->word3.byte & 1)) return;
  if (symbol->kind == sk_field && !class_symbol->word2.class_info->constructor && field_belongs_to(symbol, class_type))
    return;
  diag_at(ds_error, is_routine_like(symbol->kind) ? ec_class_and_member_function_name_conflict : ec_class_and_member_name_conflict,
          &symbol->position);
  symbol->flags_a |= sfa_not_entered;
  *quiet = true;
}

// In C a tag does not count as a type name; only an sk_type symbol does.
bool is_type_name(uint8_t kind) { return kind == sk_type || (cplusplus_mode() && is_tag_kind(kind)); }

// The kind is tested first because word2 is read differently for other kinds, for instance as
// class_info for a class or access_path for a field.
bool is_variable_with_mark(const symbol_entry* symbol, uint8_t mark) {
  return symbol->kind == sk_variable && (symbol->word2.flag_byte & mark);
}

bool is_injected_class_name(const symbol_entry* symbol) { return symbol->kind == sk_type && (symbol->word3.byte & 1); }

bool is_tag_or_injected(const symbol_entry* symbol) { return is_tag_kind(symbol->kind) || is_injected_class_name(symbol); }

bool is_non_type(const symbol_entry* symbol) { return !is_type_name(symbol->kind) && symbol->kind != sk_class_template; }

bool is_template_symbol(const symbol_entry* symbol) {
  return symbol->kind == sk_class_template || symbol->kind == sk_function_template;
}

// Answers only for overload sets, looking through each member's projection. A lone function
// template gives false here, so callers test it with is_template_symbol as well.
bool overload_set_has_template_member(const symbol_entry* set) {
  if (set->kind != sk_overloaded_function) return false;
  for (symbol_entry* member = set->value.first_overload; member; member = member->next)
    if (unwrapped_symbol(member)->kind == sk_function_template) return true;
  return false;
}

bool in_gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* The stack entry with the given scope number, searched from the top. */
int32_t depth_of_scope_number(int32_t number) {
  // Looks at every stack level by position, whether or not name lookup would pass through it. A
  // result of -1 means that the scope is no longer open.
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].number == number) return depth;
  return -1;
}

// Follows parent_depth rather than stepping down one level at a time, so scopes that are on the
// stack but not among the parents of the current one are passed over.
bool scope_on_lookup_chain(int32_t number) {
  for (int32_t depth = scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth)
    if (scope_stack[depth].number == number) return true;
  return false;
}

// Walks the scope's list instead of a lookup table, since blocks, conditions and function bodies
// have none. The entry's own block is used when it does not point to a shared one.
bool list_has_name(const scope_stack_entry& entry, const identifier_entry* identifier, bool parameters_only) {
  const scope_pointers_block* block = entry.pointers_block ? entry.pointers_block : &entry.own_pointers_block;
  for (symbol_entry* symbol = block->first_symbol; symbol; symbol = symbol->scope_next)
    if (symbol->identifier == identifier && (!parameters_only || is_variable_with_mark(symbol, vsm_parameter)))
      return true;
  return false;
}

/* The condition or for-init scope whose names a declaration at `depth` may not redeclare,
   with the message that says so; 0 when there is none. */
int32_t enclosing_condition_or_for_init_conflict(const symbol_entry* symbol, int32_t depth) {
  const scope_stack_entry& entry = scope_stack[depth];
  // A block lying directly on a condition scope may not redeclare the condition's name. This test
  // comes before the settings below are looked at, so they do not switch it off.
  if (entry.kind == sk_block && depth > 0) {
    const scope_stack_entry& below = scope_stack[depth - 1];
    if (below.kind == sk_condition && !(below.flags[1] & sf1_redeclaration_allowed) &&
        list_has_name(below, symbol->identifier, false))
      return ec_redeclaration_of_condition_decl_name;
  }
  if (type_language.gnu_cplusplus_mode || scope_language.for_init_redeclaration_allowed) return 0;
  // Finds the scope that would hold the for-init names. With for-init at depth 4, condition at 5
  // and body block at 6, a declaration at 6 gives 6 - 2 = 4; with no condition and the body at 5
  // it gives 5 - 1 = 4, as does a declaration in the condition itself.
  int32_t candidate = -1;
  if (entry.kind == sk_block && (entry.flags[1] & sf1_for_init_block) && depth > 0)
    candidate = scope_stack[depth - 1].kind == sk_condition ? depth - 2 : depth - 1;
  else if (entry.kind == sk_condition)
    candidate = depth - 1;
  // Also covers a condition scope at depth 0, where depth - 2 gives -1; the stack must not be
  // indexed with that.
  if (candidate < 0) return 0;
  const scope_stack_entry& scope = scope_stack[candidate];
  if ((scope.flags[3] & sf3_for_init_scope) && !(scope.flags[1] & sf1_redeclaration_allowed) &&
      list_has_name(scope, symbol->identifier, false))
    return ec_redeclaration_of_for_init_decl_name;
  return 0;
}

/* The variable that a new variable in a nested block of the function would hide. */
symbol_entry* hidden_local_variable(symbol_entry* first, const symbol_entry* symbol) {
  // Only the first symbol of the chain is considered, that is, the declaration visible before the
  // new one is linked. The caller must therefore ask before it changes the chain.
  if (function_scope_depth == -1 || !first || first->kind != sk_variable || symbol->kind != sk_variable) return nullptr;
  if (!first->value.variable || !(first->value.variable->header.flags_a & scfa_local)) return nullptr;
  // A scope number lower than the function's is taken to belong to a scope outside the function,
  // whose variables are not reported.
  if (first->scope_number < scope_stack[function_scope_depth].number) return nullptr;
  return scope_on_lookup_chain(first->scope_number) ? first : nullptr;
}

void insert_after(symbol_entry* previous, symbol_entry* symbol) {
  symbol->next = previous->next;
  previous->next = symbol;
}

void push_on_chain(symbol_entry*& chain, symbol_entry* symbol) {
  symbol->next = chain;
  chain = symbol;
}

// Returns false, with nothing changed, when the symbol is not on the chain; this lets
// unlink_symbol_from_symbol_table try the active chain first and then the inactive one.
bool unlink_from_chain(symbol_entry*& chain, symbol_entry* symbol) {
  for (symbol_entry** link = &chain; *link; link = &(*link)->next) {
    if (*link != symbol) continue;
    *link = symbol->next;
    symbol->next = nullptr;
    return true;
  }
  return false;
}

void report_conflict(const symbol_entry* existing, const symbol_entry* symbol) {
  if (is_type_name(existing->kind) && is_type_name(symbol->kind))
    diag_with_symbol_at(ds_error, ec_bad_type_name_redeclaration, &symbol->position, existing);
  else
    diag_with_string_and_position_at(ds_error, ec_id_already_declared, &symbol->position, symbol->identifier->spelling,
                                     &existing->position);
}

}  // namespace

// Picks the list in one of four ways: the stack entry at `depth`, or for depth -1 the class or the
// namespace named by the symbol's parent, or the unscoped list. Parent and sfa_class_member must
// be set before a call with -1, as they alone decide where the symbol goes.
void add_symbol_to_scope_list(int32_t depth, symbol_entry* symbol, bool* quiet) {
  scope_pointers_block* block = nullptr;
  uint8_t kind = sk_file;
  if (depth != -1) {
    if (depth < 0 || depth > scope_depth) diag_internal_error("add_symbol_to_scope_list: bad scope depth");
    scope_stack_entry& entry = scope_stack[depth];
    symbol->scope_number = entry.number;
    block = pointers_block_of(entry);
    kind = entry.kind;
    if (cplusplus_mode() && kind == sk_class && !(symbol->flags_a & sfa_not_entered))
      check_member_named_as_class(entry.assoc_type, symbol, quiet);
  } else if (symbol->flags_a & sfa_class_member) {
    auto* class_type = static_cast<type_entry*>(symbol->parent);
    symbol_entry* class_symbol = class_type->header.symbol;
    // The block is reached through the class symbol, not the scope stack, so a member can be added
    // while the class scope is not open.
    block = &class_symbol->word2.class_info->pointers;
    kind = sk_class;
    symbol->scope_number = class_symbol->word2.class_info->class_scope_number;
  } else if (symbol->parent) {
    auto* namespace_value = static_cast<namespace_entry*>(symbol->parent);
    symbol_entry* namespace_symbol = namespace_value->header.symbol;
    block = &namespace_symbol->word2.namespace_info->pointers;
    kind = sk_namespace;
    symbol->scope_number = namespace_value->scope ? namespace_value->scope->entity_number : -1;
  } else {
    symbol->scope_number = -1;
  }
  symbol->scope_next = symbol->scope_prev = nullptr;
  // A rejected symbol still gets its scope number and cleared links, but it appears in no list and
  // no lookup table.
  if (symbol->flags_a & sfa_not_entered) return;
  if (!block) {
    append_to_list(unscoped_symbols_first, unscoped_symbols_last, symbol);
    return;
  }
  append_to_list(block->first_symbol, block->last_symbol, symbol);
  if (is_scope_kind_with_lookup_table(kind)) add_to_lookup_table(block, kind, symbol);
}

// Decides whether two symbols of one scope and name space may both stand. `insert_after` is set
// when the new symbol has to go behind the existing one, which then stays the visible declaration.
// The order of the tests matters, as the first that applies decides, and the projection case near
// the end removes `existing` as a side effect.
bool declarations_can_coexist(symbol_entry* existing, symbol_entry* added, bool quiet, symbol_entry** insert_after,
                              int32_t depth) {
  symbol_entry* old_symbol = unwrapped_symbol(existing);
  symbol_entry* new_symbol = unwrapped_symbol(added);
  const scope_stack_entry* entry = depth >= 0 ? &scope_stack[depth] : nullptr;
  if (existing->kind == sk_undefined) return true;
  bool parameter_hiding_allowed = scope_language.cfront_mode || !cplusplus_mode() ||
                                  (in_gnu_mode() && type_language.gnu_version < gnu_version_hiding_parameters);
  // The added symbol must not be a parameter itself, so two parameters of one name still conflict.
  if (parameter_hiding_allowed && is_variable_with_mark(existing, vsm_parameter) &&
      !is_variable_with_mark(added, vsm_parameter)) {
    if (!quiet) diag_warning_with_string_at(ec_decl_hides_function_parameter, &added->position, added->identifier->spelling);
    return true;
  }
  if (existing->kind == sk_field && added->kind == sk_field) {
    // Two fields of one name are accepted only in GNU mode, and then only if the existing one has
    // an access path or the caller is quiet. The new field goes behind, so lookup keeps finding
    // the old one.
    if (!in_gnu_mode() || !(existing->word2.access_path || quiet)) return false;
    *insert_after = existing;
    // The flag keeps the warning to one per added field, even if several existing fields are met
    // on the chain.
    if (!(added->flags_c & sfc_kind_specific)) {
      added->flags_c |= sfc_kind_specific;
      diag_warning_with_symbol_at(ec_hidden_anonymous_union_field, &added->position, existing);
    }
    return true;
  }
  // The rules below are for C++ only. In C, two symbols that get this far conflict.
  if (!cplusplus_mode()) return false;
  if ((existing->kind == sk_namespace_symbol || added->kind == sk_namespace_symbol) &&
      !scope_language.namespaces_share_names)
    return false;
  if ((entry && entry->kind == sk_template_instantiation && (entry->flags[2] & sf2_template_definition_context)) ||
      is_injected_class_name(existing))
    return true;
  // Two names for the very same type do not conflict when at least one of them was brought in by a
  // namespace projection. Strict mode skips this and goes on to the rules below.
  if (!strict_mode && (existing->kind == sk_namespace_projection || added->kind == sk_namespace_projection) &&
      old_symbol->kind == sk_type && new_symbol->kind == sk_type && old_symbol->value.type == new_symbol->value.type)
    return true;
  if (type_language.gnu_cplusplus_mode && is_variable_with_mark(existing, vsm_handler_parameter)) {
    if (!quiet) diag_warning_with_string_at(ec_decl_hides_catch_parameter, &added->position, added->identifier->spelling);
    return true;
  }
  // Has to come before the tag rules: otherwise a class and a function template of one name would
  // be accepted as a tag beside a non-type.
  if (strict_mode && (is_template_symbol(old_symbol) || is_template_symbol(new_symbol) ||
                      overload_set_has_template_member(old_symbol)))
    return false;
  // A tag may share its name with a non-type, which must stay in front. After `int s;` a later
  // `struct s` is placed behind the variable, so plain `s` still means the variable. A namespace
  // is the exception: the tag goes ahead of it.
  if (is_tag_or_injected(new_symbol) && is_non_type(old_symbol)) {
    if (old_symbol->kind != sk_namespace_symbol) *insert_after = existing;
    return true;
  }
  // The reverse order of declaration needs no placing, since a new variable or function goes ahead
  // of the tag by default. Only a new namespace is put behind.
  if (is_tag_or_injected(old_symbol) && is_non_type(new_symbol)) {
    if (new_symbol->kind == sk_namespace_symbol) *insert_after = existing;
    return true;
  }
  // A declaration made in the scope itself replaces a projection of that name, so the old symbol
  // is taken off its chain and scope list before the new one is linked.
  if (!strict_mode && existing->kind == sk_projection && !(existing->word2.flag_byte & 0x04) &&
      added->kind != sk_projection) {
    remove_symbol(existing);
    return true;
  }
  return false;
}

// Puts the symbol on its identifier's chain at the place its scope demands, after checking it
// against the symbols already there. add_symbol_to_scope_list must have run before, because a
// rejected symbol is taken off its scope list again by the scope number set there.
void link_symbol_into_symbol_table(symbol_entry* symbol, int32_t depth, bool quiet) {
  if (symbol->flags_a & sfa_not_entered) return;
  identifier_entry* identifier = symbol->identifier;
  if (!identifier || identifier == error_identifier())
    diag_internal_error("link_symbol_into_symbol_table: NULL or error header");
  if (symbol->kind == sk_extern_variable || symbol->kind == sk_extern_routine)
    diag_internal_error("link_symbol_into_symbol_table: bad symbol kind");
  // Without a scope there is no conflict check. Class members, and symbols entered after the table
  // was closed, go to the inactive chain; the rest go to the front of the active one.
  if (depth == -1) {
    if ((symbol->flags_a & sfa_class_member) || symbol_table_closed)
      add_symbol_to_inactive_list(symbol);
    else
      push_on_chain(identifier->active, symbol);
    return;
  }
  scope_stack_entry& target = scope_stack[depth];
  if (target.kind == sk_pragma_rescan)
    assertion_failed("link_symbol_into_symbol_table:", "attempting to add symbol to pragma scope");
  // A file or namespace scope that has been closed gets its late symbols on the inactive chain,
  // where the check below runs as well.
  bool into_inactive = (target.kind == sk_file || target.kind == sk_namespace_extension) &&
                       (pointers_block_of(target)->closed & 1);
  symbol_entry* hidden = nullptr;
  symbol_entry* insertion = nullptr;
  symbol_entry* scan = into_inactive ? identifier->inactive : identifier->active;
  if (!into_inactive) {
    hidden = hidden_local_variable(scan, symbol);
    // Steps over the symbols of scopes deeper than the target. With the current depth 3, target
    // depth 1 and a chain holding one symbol each of depths 3, 2, 1 and 0, `insertion` ends at the
    // one of depth 2 and `scan` at the one of depth 1, so the new symbol lands between them.
    for (int32_t level = scope_depth; level > depth; --level) {
      while (scan && scan->scope_number == scope_stack[level].number) {
        insertion = scan;
        scan = scan->next;
      }
    }
  }
  int32_t number = target.number;
  bool stopped = false;
  if (cplusplus_mode() && function_scope_depth != -1) {
    int32_t finding = enclosing_condition_or_for_init_conflict(symbol, depth);
    if (finding) {
      // Being quiet suppresses only the message; the symbol is rejected either way.
      if (!quiet) diag_with_string_at(ds_error, finding, &symbol->position, identifier->spelling);
      stopped = true;
    } else if (!quiet && (scope_stack[scope_depth].flags[3] & sf3_function_try_handler) &&
               list_has_name(scope_stack[function_scope_depth], identifier, true)) {
      diag_with_string_at(ds_discretionary_error, ec_handler_redeclares_parameter, &symbol->position,
                          identifier->spelling);
    }
  }
  // Asked only inside a template declaration, for ordinary names. The injected class name is
  // exempt, as the class it stands for is declared by the template itself.
  if (!stopped && cplusplus_mode() && !quiet && template_decl_scope_depth != -1 &&
      name_space_of_kind[symbol->kind] == nsk_ordinary && symbol->kind != sk_undefined &&
      !is_injected_class_name(symbol))
    stopped = declaration_hides_template_param(symbol);
  bool asked = false;
  for (symbol_entry* existing = scan; existing && !stopped; existing = existing->next) {
    // On the active chain the first symbol of another scope that is still open ends the search,
    // because scopes lie innermost first. The inactive chain has no such order, so it is searched
    // to its end.
    if (existing->scope_number != number) {
      // The members of a namespace whose definition has closed stay on the chain, ahead of the
      // names of the scopes around it.
      if (into_inactive || depth_of_scope_number(existing->scope_number) == -1) continue;
      break;
    }
    if (name_space_of_kind[existing->kind] != name_space_of_kind[symbol->kind]) continue;
    symbol_entry* after = nullptr;
    bool coexist = declarations_can_coexist(existing, symbol, quiet, &after, depth);
    // Only the first symbol compared may set the place; later ones cannot move the new symbol
    // further back.
    if (!asked && after) insertion = after;
    asked = true;
    if (coexist) continue;
    // A quiet caller gets its symbol linked in spite of the conflict, since `stopped` stays false.
    // Quiet thus means accepting the clash, not just hiding the message.
    if (quiet) break;
    report_conflict(existing, symbol);
    stopped = true;
  }
  if (stopped) {
    /* Out of its scope's list and lookup table too, so that no lookup finds it. */
    remove_symbol_from_scope_list(symbol);
    // Set only after the removal above: remove_symbol_from_scope_list returns at once for a symbol
    // with this flag and would leave it on the list.
    symbol->flags_a |= sfa_not_entered;
    return;
  }
  // Held back until here so that a rejected declaration does not also draw the remark about
  // hiding.
  if (hidden) diag_remark_with_symbol_at(ec_local_variable_hidden, &symbol->position, hidden);
  if (into_inactive)
    push_on_chain(identifier->inactive, symbol);
  else if (insertion)
    insert_after(insertion, symbol);
  else
    push_on_chain(identifier->active, symbol);
}

void enter_and_link_symbol(symbol_entry* symbol, int32_t depth, bool quiet) {
  add_symbol_to_scope_list(depth, symbol, &quiet);
  link_symbol_into_symbol_table(symbol, depth, quiet);
}

void link_symbol_without_scope(symbol_entry* symbol) { enter_and_link_symbol(symbol, -1, false); }

// Links quietly, so a clash with a symbol of the same scope is neither reported nor a reason to
// leave the symbol out.
void link_symbol_in_current_scope(symbol_entry* symbol) { enter_and_link_symbol(symbol, decl_scope_depth, true); }

void link_symbol_list(symbol_entry* first) {
  for (symbol_entry* symbol = first; symbol;) {
    // Read before entering, because add_symbol_to_scope_list clears scope_next and the rest of the
    // list would be lost.
    symbol_entry* next = symbol->scope_next;
    enter_and_link_symbol(symbol, scope_depth, true);
    symbol->flags_a |= sfa_relinked;
    symbol = next;
  }
}

// The copy is shallow: whatever the value and the kind-specific words point to is shared with the
// original. Flags are copied too, so the clone of a not-entered symbol is not entered either.
symbol_entry* clone_symbol_into_scope(const symbol_entry* symbol, int32_t depth) {
  symbol_entry* clone = make_symbol(symbol->kind, symbol->identifier, symbol->position);
  *clone = *symbol;
  // The copied links still point into the original's chain and lists; they are cleared before the
  // clone gets places of its own.
  clone->next = clone->scope_next = clone->scope_prev = clone->lookup_next = nullptr;
  enter_and_link_symbol(clone, depth, false);
  return clone;
}

symbol_declaration_hook_table symbol_declaration_hooks;

void check_declared_name(symbol_entry* symbol) {
  if (symbol->kind == sk_label || symbol->kind == sk_keyword) return;
  if (symbol_declaration_hooks.check_declared_name) symbol_declaration_hooks.check_declared_name(symbol);
}

// The caller gets the symbol back even when it was rejected, and the locator is made to refer to
// it, so parsing can go on with a symbol that no lookup will find.
symbol_entry* declare_symbol_from_locator(uint8_t kind, id_locator* locator, int32_t depth, bool quiet) {
  symbol_entry* symbol = make_symbol(kind, locator->identifier, locator->position);
  // The mark and the parent are set before the symbol is added, as adding reads both: the mark
  // keeps it off the lists, and at depth -1 the parent selects the scope that supplies its number.
  if (locator->state_flags & lsf_erroneous) {
    symbol->flags_a |= sfa_not_entered;
    if (locator->state_flags & lsf_class_qualified) {
      symbol->flags_a |= sfa_class_member;
      symbol->parent = locator->qualifier;
    } else if (locator->qualifier) {
      symbol->parent = locator->qualifier;
    }
  }
  locator->name_flags &= uint8_t(~lnf_declared);
  locator->specific_symbol = symbol;
  add_symbol_to_scope_list(depth, symbol, &quiet);
  link_symbol_into_symbol_table(symbol, depth, quiet);
  if (kind != sk_keyword && fe_adapter_hooks.check_identifier_prefix) fe_adapter_hooks.check_identifier_prefix(symbol);
  check_declared_name(symbol);
  return symbol;
}

symbol_entry* enter_symbol_by_name(const char* text, size_t length, uint8_t kind, int32_t depth) {
  id_locator locator = locator_template;
  locator.position = null_source_position;
  find_or_enter_identifier(text, length, &locator.identifier);
  return declare_symbol_from_locator(kind, &locator, depth, false);
}

// Entered at depth -1, so no conflict check is made for the keyword; the token code is filled in
// once the symbol exists.
symbol_entry* register_keyword(uint16_t token_code, const char* text) {
  symbol_entry* symbol = enter_symbol_by_name(text, std::strlen(text), sk_keyword, -1);
  symbol->word3.byte &= uint8_t(~0x01);
  symbol->value.token_code = token_code;
  return symbol;
}

void relink_unnamed_tag_symbol(symbol_entry* symbol, id_locator* locator) {
  if (!is_unnamed_identifier(symbol)) diag_internal_error("relink_unnamed_tag_symbol: unexpected symbol header");
  if (decl_scope_depth < 0 || symbol->scope_number != scope_stack[decl_scope_depth].number)
    diag_internal_error("relink_unnamed_tag_symbol: bad scope");
  // Must happen while the symbol still has its old identifier, by which its entry in the lookup
  // table is found. Only then can the name be changed and the symbol entered under it.
  remove_symbol_from_scope_list(symbol);
  symbol->identifier = locator->identifier;
  enter_and_link_symbol(symbol, decl_scope_depth, false);
}

// Returns the newest symbol of the name; older ones follow through lookup_next. Null means that
// the name is absent or that its symbols have all been removed.
symbol_entry* find_member_in_template_table(scope_pointers_block* block, const identifier_entry* identifier) {
  name_lookup_entry* entry = lookup_entry(block, identifier);
  return entry ? entry->symbols : nullptr;
}

// Outside a function there are no labels to find. Normally a label must belong to the current
// function's scope; GNU modes also accept one from any scope still on the stack.
symbol_entry* find_label_symbol(const identifier_entry* identifier) {
  if (function_scope_depth == -1) return nullptr;
  int32_t number = scope_stack[function_scope_depth].number;
  bool enclosing_accepted = in_gnu_mode();
  for (symbol_entry* symbol = identifier->active; symbol; symbol = symbol->next) {
    if (symbol->kind != sk_label) continue;
    if (symbol->scope_number == number || (enclosing_accepted && depth_of_scope_number(symbol->scope_number) != -1))
      return symbol;
  }
  return nullptr;
}

// The replacement takes over the old symbol's position in the scope list, but in the lookup table
// it becomes the newest of its name. Its scope number and the identifier's chain are left alone;
// replace_symbol_in_chain does the chain.
void replace_symbol_in_scope(scope_pointers_block* block, uint8_t scope_kind, symbol_entry* existing,
                             symbol_entry* replacement) {
  replacement->scope_prev = existing->scope_prev;
  replacement->scope_next = existing->scope_next;
  if (existing->scope_prev)
    existing->scope_prev->scope_next = replacement;
  else if (block->first_symbol == existing)
    block->first_symbol = replacement;
  if (existing->scope_next)
    existing->scope_next->scope_prev = replacement;
  else if (block->last_symbol == existing)
    block->last_symbol = replacement;
  existing->scope_next = existing->scope_prev = nullptr;
  if (!is_scope_kind_with_lookup_table(scope_kind)) return;
  remove_from_lookup_table(block, existing);
  add_to_lookup_table(block, scope_kind, replacement);
}

// Keeps the position, so the order by scope is preserved as long as both symbols belong to the
// same scope. Returns false without changes if `existing` is not on this chain.
bool replace_symbol_in_chain(symbol_entry*& chain, symbol_entry* existing, symbol_entry* replacement) {
  for (symbol_entry** link = &chain; *link; link = &(*link)->next) {
    if (*link != existing) continue;
    replacement->next = existing->next;
    *link = replacement;
    existing->next = nullptr;
    return true;
  }
  return false;
}

// Takes the symbol off its chain and its scope list without marking it not-entered, so it can be
// entered again later.
void remove_symbol(symbol_entry* symbol) {
  unlink_symbol_from_symbol_table(symbol);
  remove_symbol_from_scope_list(symbol);
}

// Rejected symbols and the extern kinds are never put on a chain, so they are passed over; for
// others, being on neither chain is an internal error.
void unlink_symbol_from_symbol_table(symbol_entry* symbol) {
  if ((symbol->flags_a & sfa_not_entered) || symbol->kind == sk_extern_variable || symbol->kind == sk_extern_routine)
    return;
  if (!unlink_from_chain(symbol->identifier->active, symbol) && !unlink_from_chain(symbol->identifier->inactive, symbol))
    diag_internal_error("unlink_symbol_from_symbol_table: cannot find symbol entry");
}

// For a caller that has the block at hand, so the scope need not be on the stack. Not-entered
// symbols are not filtered out here; the symbol must really be on the block's list.
void remove_symbol_from_scope_block(scope_pointers_block* block, uint8_t scope_kind, symbol_entry* symbol) {
  unlink_from_list(block->first_symbol, block->last_symbol, symbol);
  if (is_scope_kind_with_lookup_table(scope_kind)) remove_from_lookup_table(block, symbol);
}

// Finds the list by scope number, so the scope must still be open; a number that is no longer on
// the stack is an internal error. The number -1 leads to the unscoped list.
void remove_symbol_from_scope_list(symbol_entry* symbol) {
  if (symbol->flags_a & sfa_not_entered) return;
  if (symbol->scope_number == -1) {
    remove_from_unscoped_symbol_list(symbol);
    return;
  }
  if (scope_depth < 0) diag_internal_error("remove_symbol_from_scope_list: empty scope stack");
  int32_t depth = depth_of_scope_number(symbol->scope_number);
  if (depth == -1) diag_internal_error("remove_symbol_from_scope_list: bad scope");
  scope_stack_entry& entry = scope_stack[depth];
  scope_pointers_block* block = pointers_block_of(entry);
  unlink_from_list(block->first_symbol, block->last_symbol, symbol);
  if (is_scope_kind_with_lookup_table(entry.kind)) remove_from_lookup_table(block, symbol);
}

void add_symbol_to_inactive_list(symbol_entry* symbol) {
  if (symbol->kind == sk_extern_variable || symbol->kind == sk_extern_routine)
    diag_internal_error("add_symbol_to_inactive_list: bad symbol kind");
  push_on_chain(symbol->identifier->inactive, symbol);
}

// Does nothing if the symbol is not on the inactive chain, as the result of the search is dropped.
void remove_from_inactive_chain(symbol_entry* symbol) { unlink_from_chain(symbol->identifier->inactive, symbol); }

void remove_from_unscoped_symbol_list(symbol_entry* symbol) {
  unlink_from_list(unscoped_symbols_first, unscoped_symbols_last, symbol);
}

// Forgets the list only; the symbols keep their links and stay on the chains of their identifiers.
void declare_reset_for_trans_unit() { unscoped_symbols_first = unscoped_symbols_last = nullptr; }
