/* Member lookup in base classes and the projections it makes; the operator-lookup namespaces
   of classes. Result, path and operator-lookup nodes come from free lists, and operator-lookup
   lists share their tails with the list of the first direct base. */
#include "compiler_core/parser/tqf/symbol_tbl/base_lookup.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

// Searches the bases of a class for a name, settles which candidate wins, and wraps the winner in
// a projection symbol owned by the deriving class. find_projected_symbol starts the search; below
// it lookup_in_direct_bases and find_progenitor_in_base_class call each other, looking for the
// name on the way down and adding path steps and access on the way back. Results of sibling bases
// are merged, and more than one survivor means ambiguity. Path nodes change owner on the way and
// are given back by the last holder. Separately, deterine_operator_lookup_namespace builds a
// class's list from those of its direct bases, which must be complete by then.
base_lookup_hook_table base_lookup_hooks;

namespace {

constexpr uint8_t assignment_operator_kind = 15;

lookup_result_node* free_results = nullptr;
derivation_path_node* free_path_nodes = nullptr;
// The node for a null namespace_value, made on first request and then shared by the lists that end
// in it.
operator_namespace_node* global_operator_node = nullptr;

// Two null types do not count as the same class. Distinct entries may still denote one class, so a
// pointer mismatch is followed by a comparison of the types.
bool same_class(const type_entry* a, const type_entry* b) {
  return a && b && (a == b || f_identical_types(const_cast<type_entry*>(a), const_cast<type_entry*>(b), 0));
}

bool is_injected_class_name(const symbol_entry* symbol) { return symbol->kind == sk_type && (symbol->word3.byte & 1); }

bool is_type_name(const symbol_entry* symbol) { return symbol->kind == sk_type || is_tag_kind(symbol->kind); }

// A projection carries its own access in its flag byte, where find_projected_symbol stored the
// access worked out for the whole way to the member; asking for the target's access would lose
// that.
uint8_t access_of_found(symbol_entry* symbol) {
  if (symbol->kind == sk_overloaded_function) return max_access_of_overloaded_functions(symbol);
  if (symbol->kind == sk_projection) return symbol->word2.flag_byte & projection_access_mask;
  return access_for_symbol(symbol);
}

// Unwraps first, because the parent of a projection is the class it was made for, not the class
// that declares the member.
type_entry* class_of_member(const symbol_entry* symbol) {
  const symbol_entry* target = unwrapped_symbol(const_cast<symbol_entry*>(symbol));
  return static_cast<type_entry*>(target->parent);
}

derivation_path_node* prepend_step(base_class_entry* base, derivation_path_node* path) {
  derivation_path_node* node = take_free_record(free_path_nodes);
  node->base = base;
  node->next = path;
  return node;
}

// Paths run from the derived class inward, so the last step is the class in which the name was
// found. An empty path gives null.
const base_class_entry* last_base(const derivation_path_node* path) {
  while (path && path->next) path = path->next;
  return path ? path->base : nullptr;
}

// Gives back the path together with the node. A path that has to outlive its result must be
// detached first, as lookup_in_base_classes does, and a caller walking a list must read `next`
// before the call.
void release(lookup_result_node* node) {
  give_back_record_list(node->path, free_path_nodes);
  node->next = nullptr;
  give_back_record(node, free_results);
}

/* Whether `derived` reaches a base of the class through a record that is virtual. */
bool ends_in_virtual_base(const derivation_path_node* path) {
  const base_class_entry* last = last_base(path);
  return last && (last->base_flags & bcf_virtual);
}

// Compares base records, not classes: the same class reached through two different records makes
// two different paths. Both paths must also end together.
bool paths_equal(const derivation_path_node* a, const derivation_path_node* b) {
  for (; a && b; a = a->next, b = b->next)
    if (a->base != b->base) return false;
  return !a && !b;
}

/* A field or a non-static member function is one entity only within one subobject; a static
   member is one wherever it is found. */
bool needs_same_subobject(symbol_entry* symbol) {
  if (symbol->kind == sk_field) return true;
  if (symbol->kind == sk_member_function) return is_nonstatic_member_function(symbol);
  if (symbol->kind != sk_overloaded_function || !symbol->value.first_overload) return false;
  return is_nonstatic_member_function(symbol->value.first_overload);
}

// Looks for the name in the scope of this one base and not in its bases. Null sends the caller on
// to the bases of this base; `using_projection` is then set if an ambiguous using-declaration was
// the reason.
symbol_entry* take_from_class(base_class_entry* base, identifier_entry* identifier, uint32_t options,
                              symbol_entry** using_projection) {
  *using_projection = nullptr;
  symbol_entry* class_symbol = f_skip_typerefs(base->base_class_type)->header.symbol;
  if (!class_symbol || class_symbol->kind < sk_class_or_struct || class_symbol->kind > sk_union) return nullptr;
  int32_t number = class_symbol->word2.class_info->class_scope_number;
  if (number == -1) return nullptr;
  symbol_entry* remembered_type = nullptr;
  symbol_entry* taken = nullptr;
  auto matches = installed_hook(base_lookup_hooks.symbol_matches_options, "symbol_matches_options");
  // The chain holds symbols of this identifier from different scopes, so the scope number picks
  // out those of the class. The walk stops at the first symbol taken.
  for (symbol_entry* symbol = identifier->inactive; symbol && !taken; symbol = symbol->next) {
    if (symbol->scope_number != number || symbol->kind == sk_undefined || !matches(symbol, options)) continue;
    symbol_entry* target = unwrapped_symbol(symbol);
    if (is_tag_kind(target->kind) || is_injected_class_name(target)) {
      if (options & lo_class_names_only)
        taken = symbol;
      else
        remembered_type = symbol;
      // The walk goes on after a class name because an ordinary member of the same name hides it;
      // the remembered type is used when no such member turns up.
      continue;
    }
    if (options & lo_class_names_only) continue;
    if (name_space_of_kind[symbol->kind] != nsk_ordinary)
      diag_internal_error("find_progenitor_in_base_class: unexpected name space kind");
    taken = symbol;
    // A destructor is never inherited.
    if ((target->kind == sk_member_function || target->kind == sk_routine) && target->value.routine &&
        target->value.routine->special_kind == rsk_destructor)
      return nullptr;
  }
  if (!taken) taken = remembered_type;
  // An ambiguous symbol is not handed on as a find. With null returned, the bases are searched
  // again, which yields the separate candidates with their paths.
  if (taken && (taken->flags_b & sfb_ambiguous)) {
    if (taken->kind == sk_projection && (taken->word2.flag_byte & projection_by_using_declaration))
      *using_projection = taken;
    return nullptr;
  }
  return taken;
}

/* Merges `added` into `result` node by node. */
void merge_results(lookup_result_node*& result, lookup_result_node* added, type_entry* class_type) {
  while (added) {
    lookup_result_node* y = added;
    added = added->next;
    y->next = nullptr;
    bool y_dropped = false;
    for (lookup_result_node** link = &result; *link && !y_dropped;) {
      lookup_result_node* x = *link;
      // An ambiguous symbol neither removes another candidate nor is removed by one, so both stay
      // and the lookup as a whole comes out ambiguous.
      bool leave = (x->symbol->flags_b | y->symbol->flags_b) & sfb_ambiguous;
      bool drop_x = false;
      if (!leave && same_entity_in_results(x, y)) {
        // For one entity reached twice, the lower code, which is the more open access, wins. With
        // x private (2) and y public (0), 2 >= 0 drops x; with x public (0) and y protected (1), y
        // goes. On a tie the newcomer replaces x.
        drop_x = x->access >= y->access;
        y_dropped = !drop_x;
      } else if (!leave && dominates(y->symbol, x->symbol, x->path, class_type)) {
        drop_x = true;
      } else if (!leave && dominates(x->symbol, y->symbol, y->path, class_type)) {
        y_dropped = true;
      }
      if (drop_x) {
        *link = x->next;
        release(x);
      } else {
        link = &x->next;
      }
    }
    if (y_dropped) {
      release(y);
      continue;
    }
    // y joins at the end only after it has been compared with all of `result`, since it may
    // displace several nodes or be dropped by a later one.
    lookup_result_node** tail = &result;
    while (*tail) tail = &(*tail)->next;
    *tail = y;
  }
}

}  // namespace

// The base record stored in the projection is `base` if given, else the single unambiguous record
// of the owner's class, else the one selected by `path`. An ambiguous projection made without
// `base` therefore needs a path. The path is only read, so the caller still owns it.
symbol_entry* make_projection_symbol(symbol_entry* projected, type_entry* derived, base_class_entry* base,
                                     derivation_path_node* path, bool ambiguous) {
  symbol_entry* symbol = make_symbol(sk_projection, projected->identifier, projected->position);
  type_entry* derived_class = f_skip_typerefs(derived);
  if (!is_class_kind(derived_class->kind)) assertion_failed("make_projection_symbol:", "not a class");
  symbol->flags_a |= sfa_class_member;
  symbol->parent = derived_class;
  // Sharing the scope number of the derived class lets take_from_class find the projection later,
  // when a class derived from this one is searched.
  if (symbol_entry* class_symbol = derived_class->header.symbol)
    symbol->scope_number = class_symbol->word2.class_info->class_scope_number;
  if (ambiguous) symbol->flags_b |= sfb_ambiguous;
  projection_supplement* supplement = symbol->value.projection;
  supplement->projected = projected;
  if (projected->kind == sk_projection) {
    // Points past the inner projection to what that one projects, so that uses need not follow a
    // chain. The using-declaration on the way would be forgotten by this, hence the flag.
    supplement->projected = projected->value.projection->projected;
    if (projected->word2.flag_byte & (projection_by_using_declaration | projection_through_using))
      symbol->word2.flag_byte |= projection_through_using;
  }
  if (base) {
    supplement->base_class = base;
    return symbol;
  }
  type_entry* owner = class_of_member(supplement->projected);
  base_class_entry* found = nullptr;
  if (!ambiguous) {
    for (base_class_entry* record = derived_class->class_type.supplement->base_classes; record && !found;
         record = record->next)
      if (same_class(record->base_class_type, owner)) found = record;
    // A record marked ambiguous means that the owner's class occurs more than once below the
    // derived class; the class alone cannot tell which subobject is meant, and the path has to
    // decide.
    if (found && !(found->base_flags & bcf_ambiguous)) {
      supplement->base_class = found;
      return symbol;
    }
  }
  if (!path) assertion_failed("make_projection_symbol:", "no base path");
  base_class_entry* first = path->base;
  // The path may start at a record of some intermediate class, since find_progenitor_in_base_class
  // leaves out the steps before a virtual base that leads further. The matching record of the
  // derived class is needed for the comparisons below.
  if (!same_class(first->derived_class_type, derived_class)) first = corresponding_base_class(first, derived_class, nullptr);
  if (!(first->base_flags & (bcf_direct | bcf_virtual))) assertion_failed("make_projection_symbol:", "bad path base");
  // The fundamental base: the owner's subobject that lies within the path's first base.
  for (base_class_entry* record = derived_class->class_type.supplement->base_classes; record; record = record->next) {
    if (!same_class(record->base_class_type, owner)) continue;
    // Say D derives from B1 and B2, each with its own A, and the path is B2, A. Both A records of
    // D are ambiguous, and the one lying within B2 is chosen.
    if (!(record->base_flags & bcf_ambiguous) || record == first || is_base_class_of(record, first)) {
      supplement->base_class = record;
      return symbol;
    }
  }
  diag_internal_error("make_projection_symbol: no fundamental base class");
}

// Returns the candidates from this base with path and access as seen from the class that derives
// from it. A name found in the base itself hides those further in, so the recursion goes on only
// when take_from_class finds nothing. The caller owns the returned list.
lookup_result_node* find_progenitor_in_base_class(base_class_entry* base, identifier_entry* identifier,
                                                  uint32_t options, bool flag) {
  symbol_entry* using_projection = nullptr;
  symbol_entry* taken = take_from_class(base, identifier, options, &using_projection);
  lookup_result_node* result = nullptr;
  if (taken) {
    result = take_free_record(free_results);
    result->symbol = taken;
    result->access = access_of_found(taken);
  } else {
    result = lookup_in_direct_bases(base->base_class_type, identifier, options, flag);
  }
  const derivation* way = principal_derivation(base);
  uint8_t derivation_access = way ? way->access : uint8_t(ac_public);
  for (lookup_result_node* node = result; node; node = node->next) {
    // A virtual base is shared whichever way it is reached, so the steps before it are left out
    // once the path leads beyond it. If B has virtual base V, V derives from A, and D derives from
    // B, a member of A gets the path V, A in D. A member of V itself keeps the path B, V, because
    // V is the last step there.
    bool virtual_goes_on = node->path && (node->path->base->base_flags & bcf_virtual) && node->path->next;
    if (!virtual_goes_on) node->path = prepend_step(base, node->path);
    // The access given by the using-declaration replaces what the renewed search through the bases
    // found, before the derivation is applied.
    if (using_projection) node->access = using_projection->word2.flag_byte & projection_access_mask;
    // Applied even where no path step was added: leaving out a step shortens the path but not the
    // chain of derivations whose access counts.
    node->access = combine_access(node->access, derivation_access);
  }
  return result;
}

// Searches the direct bases in list order and merges what each yields. Returns null if none knows
// the name, otherwise a list that the caller must free; more than one node in it means that the
// candidates could not be reduced to one.
lookup_result_node* lookup_in_direct_bases(type_entry* class_type, identifier_entry* identifier, uint32_t options,
                                           bool flag) {
  lookup_result_node* result = nullptr;
  type_entry* skipped = f_skip_typerefs(class_type);
  for (base_class_entry* base = skipped->class_type.supplement->base_classes; base; base = base->next) {
    const derivation* way = principal_derivation(base);
    // The list also holds indirect bases; these are skipped here because the recursion reaches
    // them through the direct ones. A virtual base can be direct by its principal derivation
    // without having the flag on its own record.
    bool direct = (base->base_flags & bcf_direct) || ((base->base_flags & bcf_virtual) && way && (way->flags & drf_direct));
    if (!direct) continue;
    lookup_result_node* found = find_progenitor_in_base_class(base, identifier, options, flag);
    if (!found) continue;
    if (!result)
      result = found;
    else
      merge_results(result, found, skipped);
  }
  return result;
}

bool same_entity_in_results(const lookup_result_node* x, const lookup_result_node* y) {
  symbol_entry* fx = unwrapped_symbol(x->symbol);
  symbol_entry* fy = unwrapped_symbol(y->symbol);
  if (fx != fy) {
    // Different symbols can still mean one entity when exactly one of them is an injected class
    // name: it and the other name then have to denote the same type.
    if (is_injected_class_name(fx) == is_injected_class_name(fy)) return false;
    return f_identical_types(fx->value.type, fy->value.type, 0);
  }
  if (!needs_same_subobject(fx)) return true;
  const base_class_entry* end_x = last_base(x->path);
  const base_class_entry* end_y = last_base(y->path);
  if (!end_x || !end_y || !same_class(end_x->base_class_type, end_y->base_class_type)) return false;
  bool virtual_x = ends_in_virtual_base(x->path);
  if (virtual_x != ends_in_virtual_base(y->path)) return false;
  // Ways that end in the same virtual base class meet in one subobject. Otherwise the paths must
  // match step by step: a field of A reached as B1, A and as B2, A is two entities if A is a
  // non-virtual base of both.
  return virtual_x || paths_equal(x->path, y->path);
}

// Whether y hides x because x's class is, or lies within, a virtual base of y's class. Example: B
// and C have virtual base V, V and B both declare f, and D derives from B and C. The f of V found
// through C gives way to the f of B, so D sees no ambiguity.
bool dominates(symbol_entry* y, symbol_entry* x, const derivation_path_node* x_path, type_entry* class_type) {
  (void)class_type;
  type_entry* y_class = f_skip_typerefs(class_of_member(y));
  const base_class_entry* x_end = last_base(x_path);
  type_entry* x_class = x_end ? x_end->base_class_type : class_of_member(x);
  if (!y_class || !x_class || !is_class_kind(y_class->kind)) return false;
  for (base_class_entry* base = y_class->class_type.supplement->base_classes; base; base = base->next) {
    // A non-virtual base of y's class is a subobject of its own, and hiding the name there says
    // nothing about the subobject that x was found in.
    if (!(base->base_flags & bcf_virtual)) continue;
    if (same_class(base->base_class_type, x_class) || find_base_class(base->base_class_type, x_class)) return true;
  }
  return false;
}

// Returns null with an empty path if the name is unknown. Otherwise the path belongs to the
// caller, who has to give its nodes back. An ambiguous name still returns a symbol, so callers
// must look at `ambiguous` as well.
symbol_entry* lookup_in_base_classes(type_entry* class_type, identifier_entry* identifier, uint32_t options, bool flag,
                                     derivation_path_node** path, uint8_t* access, bool* ambiguous,
                                     bool* ambiguity_accepted, bool* through_using) {
  *path = nullptr;
  *access = ac_public;
  *ambiguous = *ambiguity_accepted = *through_using = false;
  lookup_result_node* results = lookup_in_direct_bases(class_type, identifier, options, flag);
  if (!results) return nullptr;
  lookup_result_node* chosen = results;
  if (!results->next) {
    *ambiguous = results->symbol->flags_b & sfb_ambiguous;
  } else {
    *ambiguous = true;
    if (!is_type_name(unwrapped_symbol(results->symbol)))
      for (lookup_result_node* node = results->next; node; node = node->next)
        if (is_type_name(unwrapped_symbol(node->symbol))) {
          // Among ambiguous candidates a type name is preferred to a first result that is none;
          // the result remains marked ambiguous.
          chosen = node;
          break;
        }
  }
  symbol_entry* symbol = chosen->symbol;
  *path = chosen->path;
  // Detaches the path before the results are freed; otherwise its nodes would go back to the free
  // list while the caller still walks them.
  chosen->path = nullptr;
  *access = chosen->access;
  *through_using = symbol->kind == sk_projection &&
                   (symbol->word2.flag_byte & (projection_by_using_declaration | projection_through_using));
  free_lookup_results(results);
  return symbol;
}

// False means that the name was not found or is not looked for in bases. True with `*found` null
// means that it was found but is not of the kind that `types_only` or `template_names_only` asks
// for, so callers must test both.
bool find_projected_symbol(type_entry* class_type, id_locator* locator, uint32_t options, bool flag, bool types_only,
                           bool template_names_only, bool unprojected, bool enter, symbol_entry** projection_list,
                           symbol_entry** found, bool allow_dependent_bases) {
  *found = nullptr;
  type_entry* skipped = f_skip_typerefs(class_type);
  symbol_entry* class_symbol = skipped->header.symbol;
  bool own_name = class_symbol && locator->identifier == class_symbol->identifier && !(options & lo_own_name_searched);
  bool assignment = (locator->name_flags & lnf_operator_function) &&
                    locator->operator_or_conversion == assignment_operator_kind;
  // A class's own name is not searched in its bases unless the options say that it has been
  // searched already. Assignment operators are left out because every class has one of its own,
  // declared or implicit, which hides those of the bases.
  if (own_name || assignment) return false;
  derivation_path_node* path = nullptr;
  uint8_t access = ac_public;
  bool ambiguous = false;
  bool accepted = false;
  bool through_using = false;
  symbol_entry* symbol = lookup_in_base_classes(skipped, locator->identifier, options, flag, &path, &access, &ambiguous,
                                                &accepted, &through_using);
  if (!symbol) {
    if (allow_dependent_bases && (skipped->class_type.class_flags[1] & cf2_dependent))
      not_built_yet("create_nonreal_progenitor_symbol");
    return false;
  }
  // An ambiguous result stays a projection that carries the ambiguity, so that its use reports it.
  if (unprojected && !ambiguous) {
    *found = symbol;
    give_back_record_list(path, free_path_nodes);
    return true;
  }
  // The filters look at the unwrapped target, since a projection's own kind tells nothing about
  // what it stands for.
  symbol_entry* target = unwrapped_symbol(symbol);
  if ((types_only && !is_type_name(target) && target->kind != sk_class_template) ||
      (template_names_only && target->kind != sk_class_template && target->kind != sk_function_template)) {
    give_back_record_list(path, free_path_nodes);
    return true;
  }
  symbol_entry* projection = make_projection_symbol(symbol, skipped, nullptr, path, ambiguous);
  // The access from the lookup includes the derivations on the way, so it goes into the projection
  // here. The using mark is written again because the mask may clear what make_projection_symbol
  // set.
  projection->word2.flag_byte = uint8_t((projection->word2.flag_byte & 0xE4) | (access & projection_access_mask) |
                                        (through_using ? projection_through_using : 0));
  if (ambiguous && accepted) projection->word2.flag_byte |= 0x20;
  if (enter) {
    // As the new head of its chain, the projection is met before older symbols of the same name.
    symbol_entry*& chain = projection_list ? *projection_list : locator->identifier->active;
    projection->next = chain;
    chain = projection;
    // Entering requires the scope of the class to be open: the stack is searched from the
    // innermost scope outward for its number, and running off the end is an internal error.
    int32_t depth = scope_depth;
    while (depth >= 0 && scope_stack[depth].number != projection->scope_number) --depth;
    if (depth < 0) diag_internal_error("find_projected_symbol: bad scope");
    bool quiet = true;
    add_symbol_to_scope_list(depth, projection, &quiet);
  } else {
    // Without an open scope the projection goes to the inactive symbols, the chain that
    // take_from_class walks, so a later search in a derived class can stop here.
    bool quiet = true;
    add_symbol_to_scope_list(-1, projection, &quiet);
    add_symbol_to_inactive_list(projection);
  }
  if (!path) assertion_failed("find_projected_symbol:", "no path");
  // The projection keeps a base record and not the path, so the nodes can be reused now.
  give_back_record_list(path, free_path_nodes);
  *found = projection;
  return true;
}

void free_lookup_results(lookup_result_node* first) {
  while (first) {
    lookup_result_node* next = first->next;
    release(first);
    first = next;
  }
}

// Returns the one node kept for a namespace, made on first use. It is a complete list of one
// element that several classes may share, so its `next` must stay null.
operator_namespace_node* operator_namespace_node_of(namespace_entry* namespace_value) {
  operator_namespace_node** cached = &global_operator_node;
  if (namespace_value) {
    auto*& slot = namespace_value->header.symbol->word2.namespace_info->operator_lookup_node;
    cached = reinterpret_cast<operator_namespace_node**>(&slot);
  }
  if (!*cached) {
    *cached = static_cast<operator_namespace_node*>(alloc_in_region(0, sizeof(operator_namespace_node)));
    **cached = {nullptr, namespace_value};
  }
  return *cached;
}

// Does nothing if the namespace is already listed, which keeps the list free of duplicates when
// bases share namespaces.
void add_operator_namespace(namespace_entry* namespace_value, class_symbol_supplement* supplement) {
  auto*& list = reinterpret_cast<operator_namespace_node*&>(supplement->operator_lookup_namespaces);
  for (operator_namespace_node* node = list; node; node = node->next)
    if (node->namespace_value == namespace_value) return;
  operator_namespace_node_of(namespace_value);
  auto* node = static_cast<operator_namespace_node*>(alloc_in_region(0, sizeof(operator_namespace_node)));
  // A new head: the tail may be shared with a base class's list and is never changed.
  *node = {list, namespace_value};
  list = node;
}

// Example: a class in namespace M has direct bases from N1 and N2, each listing just its own
// namespace. The list starts as that of the first base, N1, becomes M, N1 with the enclosing
// namespace, and ends as N2, M, N1.
void deterine_operator_lookup_namespace(type_entry* class_type) {
  type_entry* skipped = f_skip_typerefs(class_type);
  if (!is_class_kind(skipped->kind)) diag_internal_error("deterine_operator_lookup_namespace: type is not class type");
  symbol_entry* class_symbol = skipped->header.symbol;
  if (!class_symbol || class_symbol->kind < sk_class_or_struct || class_symbol->kind > sk_union)
    assertion_failed("deterine_operator_lookup_namespace:", "no class symbol supplement");
  class_symbol_supplement* supplement = class_symbol->word2.class_info;
  il_scope* parent = skipped->header.parent_scope;
  namespace_entry* enclosing =
      parent && parent->kind == sk_namespace ? static_cast<namespace_entry*>(parent->assoc) : nullptr;
  auto*& list = reinterpret_cast<operator_namespace_node*&>(supplement->operator_lookup_namespaces);
  bool first = true;
  for (base_class_entry* base = skipped->class_type.supplement->base_classes; base; base = base->next) {
    if (!(base->base_flags & bcf_direct)) continue;
    symbol_entry* base_symbol = f_skip_typerefs(base->base_class_type)->header.symbol;
    if (!base_symbol || base_symbol->kind < sk_class_or_struct || base_symbol->kind > sk_union) continue;
    auto* base_list = reinterpret_cast<operator_namespace_node*>(base_symbol->word2.class_info->operator_lookup_namespaces);
    if (first) {
      // Shares the first base's list instead of copying it. This holds as long as additions go in
      // front, as add_operator_namespace makes them.
      list = base_list;
      add_operator_namespace(enclosing, supplement);
      first = false;
      continue;
    }
    for (operator_namespace_node* node = base_list; node; node = node->next)
      add_operator_namespace(node->namespace_value, supplement);
  }
  // With no usable direct base, the shared node of the enclosing namespace serves as the whole
  // list.
  if (first) list = operator_namespace_node_of(enclosing);
}

// Clears the heads without freeing any record, so it must not run while a lookup is in progress.
void base_lookup_one_time_init() {
  free_results = nullptr;
  free_path_nodes = nullptr;
  global_operator_node = nullptr;
}
