/* Base class records and the questions asked of them: whether one class is a base of another,
   which derivation reaches a base, and which base record of a derived class stands for a given
   base subobject of one of its bases. */
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

// Filled in from elsewhere. `path_nodes_equivalent` may stay null, in which case nodes_equivalent
// makes its own comparison.
derivation_hook_table derivation_hooks;

namespace {

// `routine` is the text of the internal error raised for a type that is no pointer. The result
// need not be a class; classes_derivation checks that.
type_entry* class_of_pointer(type_entry* pointer, const char* routine) {
  type_entry* skipped = f_skip_typerefs(pointer);
  if (skipped->kind != tk_pointer) diag_internal_error(routine);
  return f_skip_typerefs(skipped->pointer.pointed_to_type);
}

type_entry* class_of_ptm(type_entry* ptm) {
  type_entry* skipped = f_skip_typerefs(ptm);
  if (skipped->kind != tk_ptr_to_member) diag_internal_error("pm_class_type: not a pointer to member type");
  return f_skip_typerefs(skipped->ptr_to_member.member_class_type);
}

bool is_class_type(const type_entry* type) { return is_class_kind(type->kind); }

/* Looks for the second class among the first's bases, then the other way round. */
bool classes_derivation(type_entry* first, type_entry* second, bool* first_is_derived, base_class_entry** record) {
  *first_is_derived = false;
  *record = nullptr;
  if (!is_class_type(first) || !is_class_type(second)) return false;
  // The record found belongs to the base list of whichever class is the derived one. A class is
  // not in its own list, so two equal classes count as unrelated.
  if ((*record = find_base_class(first, second))) {
    *first_is_derived = true;
    return true;
  }
  *record = find_base_class(second, first);
  return *record != nullptr;
}

/* The node before the last on the record's derivation path: the step of the derived class that
   leads to the class holding the base directly. */
base_class_entry* step_before(const base_class_entry* record) {
  derivation* way = principal_derivation(record);
  if (!way) return nullptr;
  const derivation_path_node* node = way->path;
  // A path of a single node is a direct base and has no step before it.
  if (!node || !node->next) return nullptr;
  while (node->next->next) node = node->next;
  return node->base;
}

// An installed hook replaces the built-in comparison entirely. Otherwise two different records are
// equal when they link the same base class to the same derived class.
bool nodes_equivalent(const derivation_path_node* a, const derivation_path_node* b) {
  if (derivation_hooks.path_nodes_equivalent) return derivation_hooks.path_nodes_equivalent(a, b);
  return a->base == b->base ||
         (f_identical_types(a->base->base_class_type, b->base->base_class_type, 0) &&
          f_identical_types(a->base->derived_class_type, b->base->derived_class_type, 0));
}

bool path_has_node_equivalent_to(const base_class_entry* candidate, const derivation_path_node* node) {
  derivation* way = principal_derivation(candidate);
  for (const derivation_path_node* step = way ? way->path : nullptr; step; step = step->next)
    if (nodes_equivalent(step, node)) return true;
  return false;
}

// Both records name the same base type; `record` comes from the list of some class, `candidate`
// from the list of a class derived from it. The question is whether they mean the same subobject.
// `disambiguator`, if given, is the step through which the candidate must be reached.
bool stands_for_same_subobject(const base_class_entry* record, base_class_entry* candidate,
                               const base_class_entry* disambiguator) {
  bool candidate_virtual = candidate->base_flags & bcf_virtual;
  // A complete object has just one virtual subobject of a given type, so two virtual records
  // always match and a virtual one never matches a non-virtual one.
  if (record->base_flags & bcf_virtual) return candidate_virtual;
  if (candidate_virtual) return false;
  bool ambiguous = (record->base_flags | candidate->base_flags) & bcf_ambiguous;
  if (!(record->base_flags & bcf_direct)) {
    // If neither record is ambiguous, there is only one such subobject to choose.
    if (!ambiguous) return true;
    if (!disambiguator) {
      derivation* way = principal_derivation(record);
      // Without a disambiguator, the candidate fits if its own path runs through the first step of
      // the record's path.
      return way && way->path && path_has_node_equivalent_to(candidate, way->path);
    }
    return !(candidate->base_flags & bcf_direct) && step_before(candidate) == disambiguator;
  }
  bool candidate_ambiguous = candidate->base_flags & bcf_ambiguous;
  if (candidate->base_flags & bcf_direct) return !candidate_ambiguous || !disambiguator;
  base_class_entry* before = step_before(candidate);
  // Take `B : A`, `C : A` and `D : B, C`, with the record for A in C. The candidate of D that
  // comes through B has B as the step before A, which is not C, and is refused; the one through C
  // passes. A disambiguator must then be that very step if the candidate is ambiguous.
  if (!before || !f_identical_types(before->base_class_type, record->derived_class_type, 0)) return false;
  return !candidate_ambiguous || !disambiguator || disambiguator == before;
}

}  // namespace

void clear_conversion_info(conversion_info* info) {
  *info = {};
  info->diagnostic_severity = 4;
  info->rule_index = -1;
}

bool conversion_info_is_trivial(const conversion_info* info) { return !info->base_class && !info->pointer_conversion; }

// The record is zeroed first, which leaves its links null and its flags clear. The fields whose
// empty state is not zero must be set after that, or the memset would wipe them.
base_class_entry* alloc_base_class() {
  auto* record = static_cast<base_class_entry*>(alloc_local_il(sizeof(base_class_entry)));
  std::memset(static_cast<void*>(record), 0, sizeof(base_class_entry));
  record->position = null_source_position;
  record->range = null_source_range;
  record->layout_words[0] = record->layout_words[1] = -1;
  return record;
}

// Both types must be classes, as their supplements are read without a check. Null is returned
// outside C++, for equal classes and when either class has no `members`. A base that occurs
// several times yields its first record, so callers who care must test bcf_ambiguous.
base_class_entry* find_base_class_full(type_entry* derived, type_entry* base, bool instantiate) {
  if (!cplusplus_mode()) return nullptr;
  derived = f_skip_typerefs(derived);
  base = f_skip_typerefs(base);
  bool same = f_identical_types(derived, base, 0);
  // An uninstantiated template class has no base list to search yet, so it is instantiated before
  // the lookup. Asking about the class itself needs no list and does not trigger this.
  if (instantiate && !same && (derived->type_flags & tf_incomplete) && derived->class_type.supplement->template_args)
    pending_hook(derivation_hooks.instantiate_class, "instantiate_class")(derived);
  if (!derived->class_type.supplement->members || !base->class_type.supplement->members) return nullptr;
  for (base_class_entry* record = derived->class_type.supplement->base_classes; record; record = record->next)
    if (f_identical_types(record->base_class_type, base, 0)) return record;
  return nullptr;
}

// Can instantiate `derived` as a side effect; pass false to find_base_class_full to prevent that.
base_class_entry* find_base_class(type_entry* derived, type_entry* base) { return find_base_class_full(derived, base, true); }

// One base type can occur both ways: with `B : virtual A`, `C : A` and `D : B, C`, D has a virtual
// and a non-virtual A. Unlike find_base_class, this reads the list as it stands and instantiates
// nothing.
base_class_entry* find_base_class_of_kind(type_entry* derived, type_entry* base, bool virtual_base) {
  base = f_skip_typerefs(base);
  for (base_class_entry* record = f_skip_typerefs(derived)->class_type.supplement->base_classes; record;
       record = record->next)
    if (bool(record->base_flags & bcf_virtual) == virtual_base && f_identical_types(record->base_class_type, base, 0))
      return record;
  return nullptr;
}

base_class_entry* find_direct_base_class(type_entry* derived, type_entry* base) {
  base = f_skip_typerefs(base);
  // The list holds indirect bases as well, so the direct flag has to be tested along with the
  // type.
  for (base_class_entry* record = f_skip_typerefs(derived)->class_type.supplement->base_classes; record;
       record = record->next)
    if ((record->base_flags & bcf_direct) && f_identical_types(record->base_class_type, base, 0)) return record;
  return nullptr;
}

// True when another direct base already brings in the same class virtually. For `B : virtual A`
// and `D : B, virtual A`, the record of A in D is covered by B.
bool base_covered_by_other_base(const base_class_entry* base, type_entry* class_type) {
  for (base_class_entry* other = f_skip_typerefs(class_type)->class_type.supplement->base_classes; other;
       other = other->next) {
    if (other == base || !(other->base_flags & bcf_direct)) continue;
    base_class_entry* reached = find_base_class(other->base_class_type, base->base_class_type);
    if (reached && (reached->base_flags & bcf_virtual)) return true;
  }
  return false;
}

// Inherited bases are in the same list, so one pass finds virtual bases at any depth. A class
// without supplement gives false.
bool class_has_virtual_bases(const type_entry* class_type) {
  const class_supplement* supplement = f_skip_typerefs(const_cast<type_entry*>(class_type))->class_type.supplement;
  for (const base_class_entry* base = supplement ? supplement->base_classes : nullptr; base; base = base->next)
    if (base->base_flags & bcf_virtual) return true;
  return false;
}

// Finds the first virtual member that is neither pure nor inline, the key function of the Itanium
// C++ ABI: the unit that defines it emits the virtual table. Null means that no single unit owns
// the table.
routine_entry* class_key_function(const type_entry* class_type) {
  const class_supplement* supplement = f_skip_typerefs(const_cast<type_entry*>(class_type))->class_type.supplement;
  il_scope* members = supplement ? supplement->scope : nullptr;
  for (routine_entry* routine = members ? members->routines : nullptr; routine; routine = routine->next)
    // A member the compiler declares is inline, as if defined in the class.
    if ((routine->member_flags & rmf_virtual) && !(routine->member_flags & rmf_pure) && !(routine->flags[0] & rf0_inline) &&
        !(routine->flags[3] & routine_compiler_declared))
      return routine;
  return nullptr;
}

// A virtual base can be reached by several derivations, one of which is marked as preferred.
// Without a mark, and for non-virtual bases, the first one is taken. The result is null if the
// record has no derivations.
derivation* principal_derivation(const base_class_entry* base) {
  if (!(base->base_flags & bcf_virtual)) return base->derivations;
  for (derivation* way = base->derivations; way; way = way->next)
    if (way->flags & drf_preferred) return way;
  return base->derivations;
}

derivation_path_node* principal_path_of(const base_class_entry* base) {
  derivation* way = principal_derivation(base);
  return way ? way->path : nullptr;
}

// The base need not be virtual itself: with `B : A` and `D : virtual B`, A in D is reached through
// the virtual B and gives true. static_cast relies on this to refuse `A*` to `D*`.
bool path_has_virtual_step(const base_class_entry* base) {
  if (base->base_flags & bcf_virtual) return true;
  for (const derivation_path_node* node = principal_path_of(base); node; node = node->next)
    if (node->base->base_flags & bcf_virtual) return true;
  return false;
}

// Unlike principal_derivation this has no fallback, so call it only once a preferred derivation
// has been marked; otherwise it ends in an assertion.
derivation* preferred_virtual_derivation_of(const base_class_entry* base) {
  for (derivation* way = base->derivations; way; way = way->next)
    if (way->flags & drf_preferred) return way;
  assertion_failed("preferred_virtual_derivation_of:", "no preferred derivation");
}

// The last node of the path is the step that reaches the base itself; null if there is no path.
derivation_path_node* final_derivation_of_base(const base_class_entry* base) {
  derivation* way = principal_derivation(base);
  derivation_path_node* step = way ? way->path : nullptr;
  while (step && step->next) step = step->next;
  return step;
}

// Compares type addresses, so `class_type` must be free of typedefs, and so must `holder`, whose
// supplement is read directly. The holder itself does not count as part of its chain.
bool on_primary_chain(const type_entry* holder, const type_entry* class_type) {
  for (const base_class_entry* primary = holder->class_type.supplement->primary_base; primary;
       primary = f_skip_typerefs(primary->base_class_type)->class_type.supplement->primary_base)
    if (f_skip_typerefs(primary->base_class_type) == class_type) return true;
  return false;
}

// True when `b` is `a` itself or a step on the way to `a`. Steps are matched by record address,
// not by type.
bool is_base_class_of(const base_class_entry* a, const base_class_entry* b) {
  if (a == b) return true;
  for (const derivation* way = a->derivations; way; way = way->next) {
    for (const derivation_path_node* node = way->path; node; node = node->next) {
      if (node->base == b) return true;
      if (node->base->base_flags & (bcf_direct | bcf_virtual)) break;
    }
    const derivation_path_node* first = way->path;
    // If an indirect path starts at a virtual base, the search goes on through that base's own
    // derivations. The test against `a` stops a record that heads its own path from recursing
    // without end.
    if (!(way->flags & drf_direct) && first && (first->base->base_flags & bcf_virtual) && first->base != a &&
        is_base_class_of(first->base, b))
      return true;
  }
  return false;
}

// Translates a base record from the list of one class into the list of a class derived from it. It
// never returns null: a failed search is an internal error, so callers use the result unchecked.
base_class_entry* corresponding_base_class(base_class_entry* record, type_entry* derived,
                                           base_class_entry* disambiguator) {
  derived = f_skip_typerefs(derived);
  // The disambiguator has to be a record of `derived`, not of a class in between.
  if (disambiguator && !f_identical_types(disambiguator->derived_class_type, derived, 0))
    diag_internal_error("corresponding_base_class: bad disambiguator");
  if (f_identical_types(record->derived_class_type, derived, 0)) return record;
  for (base_class_entry* candidate = derived->class_type.supplement->base_classes; candidate;
       candidate = candidate->next) {
    if (!f_identical_types(candidate->base_class_type, record->base_class_type, 0)) continue;
    if (stands_for_same_subobject(record, candidate, disambiguator)) return candidate;
  }
  diag_internal_error("corresponding_base_class: base class not found");
}

// Here `derived_record` describes, within an outer class, the class that owns `record`; the result
// is the record of the same base in that outer class.
base_class_entry* corresponding_base_class_in(base_class_entry* record, base_class_entry* derived_record) {
  if (!f_identical_types(derived_record->base_class_type, record->derived_class_type, 0))
    assertion_failed("corresponding_base_class_in:", "record not of the base's class");
  type_entry* outer = derived_record->derived_class_type;
  // The outer class has only one such virtual subobject, so no step is needed to tell it from
  // others.
  if (derived_record->base_flags & bcf_virtual) return corresponding_base_class(record, outer, nullptr);
  derivation* way = principal_derivation(derived_record);
  // For a direct base, `derived_record` is itself the step that leads to the owner of `record`.
  if (!way || (way->flags & drf_direct)) return corresponding_base_class(record, outer, derived_record);
  // Map each step of the path into the outer class until the step that holds `record`'s class.
  base_class_entry* step = nullptr;
  for (const derivation_path_node* node = way->path; node; node = node->next) {
    // The first node already belongs to the outer class and is taken as it is; later ones belong
    // to inner classes and are mapped. With `B : A`, `C : B`, `D : C` and the record for A in B,
    // the step is first C in D, then B in D, where the loop stops because B owns the record.
    step = step ? corresponding_base_class(node->base, outer, step) : node->base;
    if (f_identical_types(node->base->base_class_type, record->derived_class_type, 0)) break;
  }
  return corresponding_base_class(record, outer, step);
}

// True for a relation in either direction, with `derived_to_base` telling which. Both arguments
// must be pointers, or an internal error is raised; pointers_to_related_classes is the variant
// that accepts any types.
bool pointed_to_classes_derivation(type_entry* from_pointer, type_entry* to_pointer, bool* derived_to_base,
                                   base_class_entry** record) {
  type_entry* from = class_of_pointer(from_pointer, "type_pointed_to: not a pointer type");
  type_entry* to = class_of_pointer(to_pointer, "type_pointed_to: not a pointer type");
  return classes_derivation(from, to, derived_to_base, record);
}

// Despite its name, the flag is set when the class of `from` derives from the class of `to`, as
// for `int D::*` to `int B::*`.
bool ptm_classes_derivation(type_entry* from, type_entry* to, bool* base_to_derived, base_class_entry** record) {
  return classes_derivation(class_of_ptm(from), class_of_ptm(to), base_to_derived, record);
}

bool pointers_to_related_classes(type_entry* a, type_entry* b) {
  if (!cplusplus_mode() || !type_is_pointer_not_reference(a) || !type_is_pointer_not_reference(b)) return false;
  bool derived_to_base;
  base_class_entry* record;
  return pointed_to_classes_derivation(a, b, &derived_to_base, &record);
}

// Works in one direction only: `a` may derive from `b`, not the reverse. Identical types pass even
// if they are no classes.
bool same_or_derived_class_type(type_entry* a, type_entry* b) {
  if (f_identical_types(a, b, 0)) return true;
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  return is_class_type(sa) && is_class_type(sb) && find_base_class(sa, sb);
}

bool class_has_flagged_base_member(const base_class_entry* record) {
  derivation* way = principal_derivation(record);
  // The walk includes the last step, so the flags of the base itself count too.
  for (const derivation_path_node* node = way ? way->path : nullptr; node; node = node->next)
    if (f_skip_typerefs(node->base->base_class_type)->class_type.supplement->flags) return true;
  return false;
}

// Arrays are judged by their innermost element. The answer is false for anything that is no class
// and for a class without a class or union symbol. The two options exclude each other, since
// `want_flag` returns before `no_pending` is looked at.
bool ensure_class_type_complete(type_entry* type, bool want_flag, bool no_pending) {
  if (want_flag && no_pending) assertion_failed("ensure_class_type_complete:", "both flags set");
  type = f_skip_typerefs(type_or_innermost_element_type(type));
  if (!is_class_type(type)) return false;
  // Instantiation has to come before the symbol's flags are read, because it can change the
  // answer.
  if (cplusplus_mode() && (type->type_flags & tf_incomplete) && type->class_type.supplement->template_args)
    pending_hook(derivation_hooks.instantiate_class, "instantiate_class")(type);
  symbol_entry* symbol = type->header.symbol;
  if (!symbol || (symbol->kind != sk_class_or_struct && symbol->kind != sk_union)) return false;
  const class_symbol_supplement* info = symbol->word2.class_info;
  if (want_flag) return info->flags1 & 0x04;
  // A recorded definition position is enough to count as complete, unless `no_pending` is set;
  // then the flag alone decides.
  return (info->flags1 & 0x01) || (info->definition_position.seq != 0 && !no_pending);
}
