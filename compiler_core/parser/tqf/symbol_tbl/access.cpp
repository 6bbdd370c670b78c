/* Access checking: declared access of members, access combined along derivation paths, the
   privileges of the current context (member, friend, derived class), the access messages (one
   per locator) and the checks deferred until a declaration is known. */
#include "compiler_core/parser/tqf/symbol_tbl/access.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/free_lists.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <vector>

// Decides whether a class member may be named from the current place, and reports or queues a
// message when it may not. A test first folds the member's declared access with the access of the
// derivation steps between its class and the naming class, then compares the result with the
// privileges found by walking the access scopes of the scope stack. Smaller access codes are more
// open, and the code relies on that order when it compares them. A failed test goes through
// record_or_report_access_error, which issues the message at once or appends a record to the list
// of the scope that defers checks. That list is later run again, trimmed or discarded. The hooks
// in access_hooks supply what other parts know, such as befriending classes and token positions,
// so they must be installed before the functions that call them run.
access_hook_table access_hooks;

namespace {

constexpr uint8_t access_mask = 0x03;
// Tested in flags_b of a routine's header before its parent scope is taken for a class.
constexpr uint8_t header_class_member_bit = 0x02;
// Compared with special.operator_kind, which is read only after special_kind has proved to be
// rsk_operator.
constexpr uint8_t assignment_operator_kind = 15;

// Records taken for deferred checks return here after a run, a trim or a discard, so that later
// deferrals can use them again.
deferred_access_record* free_deferred_records = nullptr;

// A null class matches nothing, not even another null. Typedefs are skipped before the types are
// compared, so a class and a typedef of it count as the same.
bool same_class(type_entry* a, type_entry* b) {
  return a && b && (a == b || f_identical_types(f_skip_typerefs(a), f_skip_typerefs(b), 0));
}

befriending_class* befrienders_of_routine(routine_entry* routine) {
  return installed_hook(access_hooks.routine_befrienders, "routine_befrienders")(routine);
}

befriending_class* befrienders_of_class(type_entry* class_type) {
  return installed_hook(access_hooks.class_befrienders, "class_befrienders")(class_type);
}

// The answer comes from the IL scope that holds the class, not from the scope stack, and is null
// for a class that is not nested directly in another class.
type_entry* enclosing_class_of(type_entry* class_type) {
  il_scope* parent = class_type->header.parent_scope;
  return parent && parent->kind == sk_class ? static_cast<type_entry*>(parent->assoc) : nullptr;
}

// Null means the routine is not a class member, which ends the privilege walk that asks.
type_entry* class_of_member_routine(routine_entry* routine) {
  if (!(routine->header.flags_b & header_class_member_bit)) return nullptr;
  il_scope* parent = routine->header.parent_scope;
  return parent && parent->kind == sk_class ? static_cast<type_entry*>(parent->assoc) : nullptr;
}

using class_test = bool (*)(type_entry* wanted, type_entry* context_class);
using routine_test = bool (*)(befriending_class* befrienders, type_entry* wanted);

/* Whether some scope of the access context passes the tests. */
bool have_particular_member_access_privilege(type_entry* wanted, routine_test on_routine, class_test on_class) {
  // Inside a template definition every privilege is granted, so both privilege functions built on
  // this walk answer true there.
  if (access_checking_suppressed()) return true;
  // The class that the next class scope must be for its privileges to count. While it is null,
  // whichever class scope comes next is tested.
  type_entry* required = nullptr;
  // The walk follows saved_access_scope_depth rather than going down one entry at a time, so
  // scopes that are not part of the access context are passed over.
  for (int32_t depth = access_scope_depth; depth >= 0; depth = scope_stack[depth].saved_access_scope_depth) {
    scope_stack_entry& entry = scope_stack[depth];
    switch (entry.kind) {
      case sk_class:
      case sk_class_reactivation:
        // This leaves the switch, not the loop: a class scope other than the required one grants
        // nothing, and the walk goes on with the same requirement.
        if (required && !same_class(entry.assoc_type, required)) break;
        if (on_class(wanted, entry.assoc_type)) return true;
        // A nested class also has the privileges of the class around it. For Inner inside Outer, a
        // failed test on Inner makes Outer the next class that counts.
        required = enclosing_class_of(entry.assoc_type);
        break;
      case sk_template_instantiation: break;
      case sk_routine_access:
      case sk_function_body: {
        routine_entry* routine = entry.assoc_routine;
        // Friendship of the routine itself is tried before the class it belongs to, so a friend
        // function that is no member still passes.
        if (on_routine(befrienders_of_routine(routine), wanted)) return true;
        required = class_of_member_routine(routine);
        // A routine outside any class has only its own friendships; scopes further out must not
        // lend it theirs.
        if (!required) return false;
        break;
      }
      default: diag_internal_error("have_particular_member_access_privilege: bad stack entry");
    }
    // The saved depth has to go down at each step. A link to the same or a higher entry ends the
    // walk, which could otherwise run forever.
    if (scope_stack[depth].saved_access_scope_depth >= depth) break;
  }
  return false;
}

bool list_has_class(befriending_class* list, type_entry* class_type) {
  for (; list; list = list->next)
    if (same_class(list->class_type, class_type)) return true;
  return false;
}

// Serves the derived-class privilege: a friend of a class derived from the base counts like a
// member of that derived class.
bool list_has_derived_of(befriending_class* list, type_entry* base) {
  for (; list; list = list->next)
    if (has_accessible_base(list->class_type, base)) return true;
  return false;
}

/* The derivations of a base that a path may go through: all of a virtual base that the path
   leaves, else the one. */
std::vector<const derivation*> derivations_to_try(const base_class_entry* base, bool path_goes_on) {
  std::vector<const derivation*> ways;
  // A virtual base can be reached by several routes, and any of them may be the one that grants
  // access. When the path ends at this base, the principal derivation alone is tried. The result
  // is empty when there is no principal derivation.
  if ((base->base_flags & bcf_virtual) && path_goes_on) {
    for (const derivation* way = base->derivations; way; way = way->next) ways.push_back(way);
  } else if (const derivation* way = principal_derivation(base)) {
    ways.push_back(way);
  }
  return ways;
}

// A private step needs a member or friend of the class that makes the derivation; a protected step
// is also open to classes derived from it.
bool derivation_step_allowed(uint8_t access, type_entry* class_type) {
  if (access == ac_public) return true;
  if (has_member_or_friend_privilege(class_type)) return true;
  return access == ac_protected && has_derived_class_privilege(class_type);
}

bool path_steps_allowed(const derivation_path_node* path) {
  for (const derivation_path_node* node = path; node; node = node->next) {
    const base_class_entry* step = node->base;
    // A virtual base with two or more derivations passes if one of its routes is open, so the test
    // is handed to derivation_path_is_accessible, which calls back here for each route. With a
    // single derivation the ordinary step test below is enough.
    if ((step->base_flags & bcf_virtual) && step->derivations && step->derivations->next) {
      if (!derivation_path_is_accessible(step, step->derived_class_type)) return false;
      continue;
    }
    const derivation* way = principal_derivation(step);
    // A step without a principal derivation does not block the path. The others are judged from
    // the class that derives, not from the class at the start of the path.
    if (way && !derivation_step_allowed(way->access, step->derived_class_type)) return false;
  }
  return true;
}

routine_entry* routine_of(symbol_entry* symbol) {
  // For an overload set the first function stands for the whole set, which matters only for the
  // choice of the message.
  if (symbol->kind == sk_overloaded_function) symbol = unwrapped_symbol(symbol->value.first_overload);
  if (symbol->kind == sk_member_function || symbol->kind == sk_routine) return symbol->value.routine;
  return nullptr;
}

// The reference is to the scope entry's own field, so assigning through it changes the stored
// list. deferred_access_scope_depth must not be -1 when this or deferred_tail is called.
deferred_access_record*& deferred_head() {
  return reinterpret_cast<deferred_access_record*&>(scope_stack[deferred_access_scope_depth].deferred_access_checks_head);
}
deferred_access_record*& deferred_tail() {
  return reinterpret_cast<deferred_access_record*&>(scope_stack[deferred_access_scope_depth].deferred_access_checks_tail);
}

// The depth is tested first because -1 is no index into the scope stack. A deferral scope whose
// flag has been cleared still holds its list but takes no new records.
bool defers_now() {
  return deferred_access_scope_depth != -1 &&
         (scope_stack[deferred_access_scope_depth].flags[2] & sf2_defers_access_checks);
}

}  // namespace

bool access_checking_suppressed() {
  // Only the innermost scope is consulted, and an empty scope stack suppresses nothing.
  return scope_depth >= 0 && (scope_stack[scope_depth].flags[2] & sf2_template_definition_context);
}

uint8_t access_for_symbol(symbol_entry* symbol) {
  symbol = unwrapped_symbol(symbol);
  switch (symbol->kind) {
    // Overload sets and undefined symbols have no single declared access. Calling them public
    // keeps them from failing here; max_access_of_overloaded_functions looks at the functions one
    // by one.
    case sk_overloaded_function:
    case sk_undefined: return ac_public;
    case sk_type:
      if (symbol->word3.byte & 0x01) return ac_public;
      break;
    case sk_projection: return symbol->word2.flag_byte & access_mask;
    case sk_namespace_projection: diag_internal_error("access_for_symbol: invalid symbol kind");
    // A class template keeps its access in bits 5 and 6 of class_flags: flags of 0x40 shifted
    // right by 5 give 2, which the mask leaves as it is.
    case sk_class_template: return (symbol->value.template_info->class_flags >> 5) & access_mask;
    case sk_function_template: not_built_yet("access_for_symbol: prototype routine of a function template");
    default: break;
  }
  // The other kinds take their access from the low two bits of the IL entry, so such a symbol must
  // have its entry before its access is asked for.
  source_corresp* entry = source_entry_for_symbol(symbol);
  if (!entry) assertion_failed("access_for_symbol:", "symbol without IL entry");
  return entry->flags_a & access_mask;
}

uint8_t max_access_of_overloaded_functions(symbol_entry* overload_set) {
  if (overload_set->kind != sk_overloaded_function)
    diag_internal_error("max_access_of_overloaded_functions: bad symbol kind");
  // Starts at the least open code, so the first function with better access replaces it; an empty
  // set would answer ac_none.
  uint8_t best = ac_none;
  for (symbol_entry* member = overload_set->value.first_overload; member; member = member->next) {
    uint8_t access = access_for_symbol(member);
    if (access < best) best = access;
  }
  return best;
}

uint8_t combine_access(uint8_t member_access, uint8_t derivation_access) {
  // A private member cannot be reached through a derived class at all, whatever the derivation,
  // and once access is lost no later step brings it back.
  if (derivation_access == ac_none || member_access >= ac_private) return ac_none;
  if (derivation_access == ac_private) return ac_private;
  if (member_access == derivation_access) return member_access;
  // What remains is one public and one protected, in either order, and the stricter of the two
  // holds.
  return ac_protected;
}

uint8_t access_along_derivation_path(uint8_t access, const derivation_path_node* path, const derivation* way) {
  // Without a path the single derivation is the only step. With a path, the path alone counts and
  // the derivation passed along is not applied again.
  if (!path) return way ? combine_access(access, way->access) : access;
  std::vector<const base_class_entry*> steps;
  for (const derivation_path_node* node = path; node; node = node->next) steps.push_back(node->base);
  // From the class that declares the member outward to the naming class.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    const derivation* step_way = principal_derivation(*step);
    if (step_way) access = combine_access(access, step_way->access);
  }
  return access;
}

uint8_t have_access_across_path(symbol_entry* member, const derivation_path_node* path, const derivation* way,
                                const derivation_path_node* extra, symbol_entry* projection, type_entry* naming_class) {
  // Neither path nor derivation means that the member is named in its own class, so its declared
  // access is the answer and no projection is needed.
  if (!path && !way) return access_for_symbol(member);
  if (!projection) diag_internal_error("have_access_across_path: proj_sym is NULL");
  if (projection->kind != sk_projection) diag_internal_error("have_access_across_path: proj_sym not projection");
  const symbol_entry* holder = nullptr;
  if (same_class(static_cast<type_entry*>(projection->parent), naming_class)) {
    holder = projection;
  } else if (projection->word2.flag_byte & projection_through_using) {
    symbol_entry* projected = projection->value.projection->projected;
    for (symbol_entry* chain : {projection->identifier->inactive, projection->identifier->active})
      for (symbol_entry* other = chain; other && !holder; other = other->next)
        if (other->kind == sk_projection && other->value.projection->projected == projected &&
            same_class(static_cast<type_entry*>(other->parent), naming_class))
          holder = other;
  }
  if (holder) {
    bool overload_set = projection->value.projection->projected->kind == sk_overloaded_function;
    // The access stored in a projection is enough for a single symbol. The functions of an
    // overload set can differ in access, so one stored value does not do for them unless a
    // using-declaration gave the set its access; otherwise the member's own access is combined
    // below.
    if (!overload_set || (holder->word2.flag_byte & projection_by_using_declaration))
      return holder->word2.flag_byte & access_mask;
  }
  uint8_t access = access_for_symbol(member);
  // The extra steps are applied before the main path because they lie nearer to the class that
  // declares the member.
  if (extra) access = access_along_derivation_path(access, extra, nullptr);
  return access_along_derivation_path(access, path, way);
}

bool has_member_or_friend_privilege(type_entry* class_type) {
  return have_particular_member_access_privilege(
      class_type, [](befriending_class* befrienders, type_entry* wanted) { return list_has_class(befrienders, wanted); },
      [](type_entry* wanted, type_entry* context) {
        return same_class(context, wanted) || list_has_class(befrienders_of_class(context), wanted);
      });
}

bool has_derived_class_privilege(type_entry* class_type) {
  return have_particular_member_access_privilege(
      class_type,
      [](befriending_class* befrienders, type_entry* wanted) { return list_has_derived_of(befrienders, wanted); },
      [](type_entry* wanted, type_entry* context) {
        // A class counts as derived only if the base has not become inaccessible on the way to it,
        // which has_accessible_base decides.
        return has_accessible_base(context, wanted) || list_has_derived_of(befrienders_of_class(context), wanted);
      });
}

bool has_accessible_base(type_entry* derived, type_entry* base) {
  if (!derived || !is_class_kind(f_skip_typerefs(derived)->kind)) return false;
  base_class_entry* record = find_base_class(derived, base);
  if (!record) return false;
  derivation* way = principal_derivation(record);
  // The trial value is protected, so the result tells whether a protected member of the base would
  // still be reachable in the derived class. One private step directly below the derived class
  // gives private and passes; a private step further up turns into ac_none and fails. The
  // privileges of the current context play no part.
  return access_along_derivation_path(ac_protected, way ? way->path : nullptr, way) != ac_none;
}

bool have_access_across_derivations(symbol_entry* member, type_entry* naming_class, const derivation_path_node* path,
                                    const derivation* way, symbol_entry* projection,
                                    const derivation_path_node* extra) {
  // The tests run from the cheapest to the dearest: public needs no context, then come the
  // privileges of the naming class, and only then is the member tried as named in a base class.
  // Access of ac_none skips the member and friend test, since no privilege in the naming class can
  // restore it.
  uint8_t access = have_access_across_path(member, path, way, extra, projection, naming_class);
  if (access == ac_public) return true;
  if (access != ac_none && has_member_or_friend_privilege(naming_class)) return true;
  if (access == ac_protected && has_derived_class_privilege(naming_class)) return true;
  // A using-declaration makes the name a member of its own class, with its own access: the base
  // member's access is no second way in.
  bool declared_here = projection && (projection->word2.flag_byte & projection_by_using_declaration) &&
                       same_class(static_cast<type_entry*>(projection->parent), naming_class);
  if (declared_here) return false;
  if (!path) {
    // With the path used up, a member that is itself a projection is followed to the symbol it
    // stands for and judged afresh, with the projection's class as naming class.
    if (member->kind == sk_projection)
      return have_access_across_derivations_helper(member->value.projection->projected, member, nullptr);
    return false;
  }
  const base_class_entry* base = path->base;
  // The step to the base must be allowed in the naming class first. Then the search repeats with
  // the base as naming class and the rest of the path, and the first route that succeeds ends it.
  for (const derivation* step_way : derivations_to_try(base, path->next != nullptr)) {
    if (!derivation_step_allowed(step_way->access, naming_class)) continue;
    if (have_access_across_derivations(member, base->base_class_type, path->next, step_way, projection, extra))
      return true;
  }
  return false;
}

// Works in two ways. With a non-null `access` it stores the most open access over all derivations
// of the base, regardless of the current context, and answers whether that is better than ac_none.
// With null it answers whether the current context may use the member by one of the routes.
bool have_access_across_derivations_helper(symbol_entry* member, symbol_entry* as_named, uint8_t* access) {
  type_entry* naming_class = static_cast<type_entry*>(as_named->parent);
  const base_class_entry* base = nullptr;
  const derivation* way = nullptr;
  if (as_named->kind == sk_projection) {
    base = static_cast<const base_class_entry*>(as_named->value.projection->base_class);
    if (base) way = principal_derivation(base);
  }
  const derivation_path_node* path = way ? way->path : nullptr;
  if (access) {
    uint8_t best = have_access_across_path(member, path, way, nullptr, as_named, naming_class);
    for (const derivation* other = base ? base->derivations : nullptr; other && best != ac_public; other = other->next) {
      // The preferred derivation is left out because the principal one was measured just before
      // the loop.
      if (other->flags & drf_preferred) continue;
      uint8_t candidate = have_access_across_path(member, other->path, other, nullptr, as_named, naming_class);
      if (candidate < best) best = candidate;
    }
    *access = best;
    return best != ac_none;
  }
  if (have_access_across_derivations(member, naming_class, path, way, as_named, nullptr)) return true;
  for (const derivation* other = base ? base->derivations : nullptr; other; other = other->next)
    if (!(other->flags & drf_preferred) &&
        have_access_across_derivations(member, naming_class, other->path, other, as_named, nullptr))
      return true;
  return false;
}

bool symbol_is_accessible(symbol_entry* symbol) {
  if (access_checking_suppressed()) return true;
  symbol_entry* target = unwrapped_symbol(symbol);
  // An overload set or function template passes untested, so a caller that needs a real answer
  // must ask again with the function it picked.
  if (target->kind == sk_overloaded_function || target->kind == sk_function_template) return true;
  return have_access_across_derivations_helper(target, symbol, nullptr);
}

bool symbol_is_accessible_as_named(symbol_entry* member, symbol_entry* as_named) {
  return access_checking_suppressed() || have_access_across_derivations_helper(member, as_named, nullptr);
}

bool symbol_is_accessible_to_class(symbol_entry* symbol, type_entry* context_class) {
  if (symbol_is_accessible(symbol)) return true;
  auto* member_class = static_cast<type_entry*>(unwrapped_symbol(symbol)->parent);
  // A second chance after the ordinary test fails: the member's class may be among those that
  // befriend the given class, even if that class is not in the current access context.
  return member_class && list_has_class(befrienders_of_class(context_class), member_class);
}

bool derivation_path_is_accessible(const base_class_entry* virtual_base, type_entry* derived) {
  (void)derived;
  if (!(virtual_base->base_flags & bcf_virtual)) assertion_failed("derivation_path_is_accessible:", "not a virtual base");
  // One open route is enough. A virtual base without derivations answers false, while
  // base_class_path_is_accessible answers true when there is no principal derivation.
  for (const derivation* way = virtual_base->derivations; way; way = way->next)
    if (path_steps_allowed(way->path)) return true;
  return false;
}

bool base_class_path_is_accessible(const base_class_entry* base) {
  const derivation* way = principal_derivation(base);
  return !way || path_steps_allowed(way->path);
}

bool check_protected_member_access(symbol_entry* symbol, type_entry* naming_class, const source_position* position,
                                   type_entry* object_type, bool* out_error) {
  if (access_checking_suppressed()) return true;
  symbol_entry* target = unwrapped_symbol(symbol);
  uint8_t access = ac_public;
  if (scope_language.cfront_mode)
    access = access_for_symbol(target);
  else
    have_access_across_derivations_helper(target, symbol, &access);
  // This check concerns protected access alone. Private or lost access also returns true, so the
  // ordinary accessibility test has to be made separately.
  if (access != ac_protected) return true;
  if (object_type) {
    type_entry* object_class = f_skip_typerefs(object_type);
    if (type_is_error(object_class) || has_member_or_friend_privilege(object_class)) return true;
    auto* member_class = static_cast<type_entry*>(target->parent);
    if (!same_class(object_class, member_class)) {
      base_class_entry* base = find_base_class(object_class, member_class);
      if (!base) diag_internal_error("check_protected_member_access: base class not found");
      // Being a member or friend of a class between the object's class and the member's class is
      // enough. With B declaring the member, D derived from B and E from D, code in D may use it
      // on an E object, because D lies on the path, but not on a plain B object, for which this
      // search is not made.
      for (const derivation* way = base->derivations; way; way = way->next)
        for (const derivation_path_node* node = way->path; node; node = node->next)
          if (has_member_or_friend_privilege(node->base->derived_class_type)) return true;
    }
  }
  // A null position turns the function into a pure question: the answer is returned, and nothing
  // is reported or queued.
  if (position)
    record_or_report_access_error(target, naming_class, object_type, position, nullptr, ds_note, 0, out_error);
  return false;
}

void issue_access_error(int32_t severity, int32_t message, symbol_entry* symbol, type_entry* object_type,
                        const source_position* position, bool* out_error) {
  symbol = unwrapped_symbol(symbol);
  // Message 0 asks for the message to be chosen here, and the caller's severity is then replaced
  // too; the ds_note passed along with 0 is never used for output. The order matters: an object
  // type wins over the kind of the routine. The special members are recognized by a range, which
  // depends on the order of the special_kind values.
  if (message == 0) {
    severity = ds_discretionary_error;
    routine_entry* routine = routine_of(symbol);
    if (object_type) {
      message = ec_protected_access_problem;
    } else if (routine && ((routine->special_kind >= rsk_constructor && routine->special_kind <= rsk_conversion) ||
                           (routine->special_kind == rsk_operator &&
                            routine->special.operator_kind == assignment_operator_kind))) {
      message = ec_inaccessible_special_function;
    } else if (!routine && scope_language.cfront_mode && (symbol->kind == sk_type || is_tag_kind(symbol->kind))) {
      message = ec_no_access_to_type_cfront_mode;
      severity = ds_warning;
    } else {
      message = ec_no_access_to_name;
    }
  }
  // With an out flag the error goes to forward_fe_message, whose answer the caller receives, and
  // neither diagnostic below is issued.
  if (out_error) {
    *out_error = forward_fe_message(uint32_t(message), severity, position);
    return;
  }
  if (object_type)
    diag_with_symbol_and_type_at(static_cast<diag_severity>(severity), message, position, symbol, object_type);
  else
    diag_with_symbol_at(static_cast<diag_severity>(severity), message, position, symbol);
}

void record_or_report_access_error(symbol_entry* symbol, type_entry* naming_class, type_entry* object_type,
                                   const source_position* position, id_locator* locator, int32_t severity,
                                   int32_t message, bool* out_error) {
  // Deferral comes before the locator is looked at, so a queued check does not mark the locator as
  // reported. A caller with an out flag needs its answer now, which a queued check cannot give;
  // hence the assertion.
  if (defers_now()) {
    if (out_error) assertion_failed("record_or_report_access_error:", "deferred check with an out flag");
    deferred_access_record* record = take_free_record(free_deferred_records);
    *record = {nullptr, symbol, naming_class, object_type, position ? *position : null_source_position,
               installed_hook(access_hooks.current_token_sequence, "current_token_sequence")(), severity, message};
    // Appending at the tail keeps the records in source order, which is also the order in which
    // their messages later come out.
    if (deferred_tail())
      deferred_tail()->next = record;
    else
      deferred_head() = record;
    deferred_tail() = record;
    return;
  }
  // One name can be checked several times while it is parsed; the mark on the locator limits it to
  // one message.
  if (locator && (locator->name_flags & lnf_access_error_reported)) return;
  issue_access_error(severity, message, symbol, object_type, position, out_error);
  if (locator) locator->name_flags |= lnf_access_error_reported;
}

bool locator_symbol_is_ambiguous(id_locator* locator, bool accept_injected_ambiguity, bool quiet) {
  symbol_entry* symbol = locator->specific_symbol;
  if (!symbol || !(symbol->flags_b & sfb_ambiguous)) return false;
  constexpr uint8_t accepted_injected_ambiguity = 0x20;
  if (accept_injected_ambiguity && symbol->kind == sk_projection &&
      (symbol->word2.flag_byte & accepted_injected_ambiguity))
    return false;
  // In quiet mode neither a message is issued nor the locator marked erroneous, so the caller can
  // give the name up without a trace.
  if (!quiet) {
    diag_with_symbol_at(ds_error, ec_ambiguous_name, &locator->position, symbol);
    locator->state_flags |= lsf_erroneous;
  }
  return true;
}

void resolve_locator_with_access_check(id_locator* locator, bool accept_injected_ambiguity, bool* out_error) {
  if (out_error) *out_error = false;
  // Ambiguity is settled first and ends the function, since the access of a name that may mean
  // several members says nothing. An out flag makes the test quiet and carries the result instead.
  if (locator_symbol_is_ambiguous(locator, accept_injected_ambiguity, out_error != nullptr)) {
    if (out_error) *out_error = true;
    return;
  }
  if (locator->state_flags & lsf_no_access_check) return;
  symbol_entry* symbol = locator->specific_symbol;
  if (symbol && !symbol_is_accessible(symbol))
    record_or_report_access_error(symbol, nullptr, nullptr, &locator->position, locator, ds_note, 0, out_error);
}

void check_member_access_for_locator(id_locator* locator, symbol_entry* as_named, bool* out_error) {
  if (out_error) *out_error = false;
  if (locator_symbol_is_ambiguous(locator, false, out_error != nullptr)) {
    if (out_error) *out_error = true;
    return;
  }
  // The symbol as named, not the one it stands for, decides whether this is a class member and
  // which class names it.
  if (access_checking_suppressed() || !(as_named->flags_a & sfa_class_member)) return;
  symbol_entry* symbol = locator->specific_symbol;
  if (!have_access_across_derivations_helper(unwrapped_symbol(symbol), as_named, nullptr))
    record_or_report_access_error(symbol, static_cast<type_entry*>(as_named->parent), nullptr, &locator->position,
                                  locator, ds_note, 0, out_error);
}

void check_deferred_access_list() {
  if (deferred_access_scope_depth == -1) assertion_failed("check_deferred_access_list:", "no deferral scope");
  deferred_access_record* record = deferred_head();
  // The list is detached before the run, and the records that are kept are put back at the end.
  // That final store replaces whatever the head holds by then, so the checks in between must not
  // queue records of their own.
  deferred_head() = deferred_tail() = nullptr;
  deferred_access_record* kept = nullptr;
  deferred_access_record* kept_tail = nullptr;
  const deferred_access_record* last_reported = nullptr;
  bool keeping = false;
  while (record) {
    deferred_access_record* next = record->next;
    record->next = nullptr;
    bool keep = keeping;
    if (!keeping) {
      bool repeated = record->object_type && last_reported && last_reported->symbol == record->symbol &&
                      last_reported->position.seq == record->position.seq &&
                      last_reported->position.column == record->position.column;
      bool passed = repeated;
      if (!repeated) {
        // The null position makes this a question only: the check neither reports nor queues, and
        // the outcome is handled below with the severity and message saved in the record.
        if (record->object_type)
          passed = check_protected_member_access(record->symbol, record->naming_class, nullptr, record->object_type, nullptr);
        else if (record->naming_class)
          passed = have_access_across_derivations_helper(record->symbol, record->symbol, nullptr);
        else
          passed = symbol_is_accessible(record->symbol);
      }
      if (!passed) {
        // Checks being deferred again keep this record and every later one for the next run.
        if (defers_now()) {
          // Records that passed earlier in the run are still released. From the first failure on,
          // the rest are kept untested, so that their order is unchanged for the next run.
          keeping = keep = true;
        } else {
          issue_access_error(record->severity, record->message, record->symbol, record->object_type,
                             &record->position, nullptr);
          last_reported = record;
        }
      }
    }
    if (keep) {
      if (kept_tail)
        kept_tail->next = record;
      else
        kept = record;
      kept_tail = record;
    } else {
      give_back_record(record, free_deferred_records);
    }
    record = next;
  }
  deferred_head() = kept;
  deferred_tail() = kept_tail;
}

void check_deferred_access_for_routine(routine_entry* routine) {
  if (deferred_access_scope_depth == -1) assertion_failed("check_deferred_access_for_routine:", "no deferral scope");
  // The flag must be cleared before the list is run; otherwise a failing check would be kept again
  // instead of reported.
  scope_stack[deferred_access_scope_depth].flags[2] &= uint8_t(~sf2_defers_access_checks);
  // With nothing queued, the scopes below need not be pushed and popped.
  if (!deferred_head()) return;
  type_entry* member_class = class_of_member_routine(routine);
  // The class scope goes below the routine scope because the privilege walk starts at the routine
  // and then looks for its class further down. They are left in the reverse order.
  if (member_class) installed_hook(access_hooks.reactivate_class, "push_class_and_template_reactivation_scope")(member_class);
  push_scope_of_kind(sk_routine_access, -1, nullptr, routine);
  check_deferred_access_list();
  pop_scope();
  if (member_class) installed_hook(access_hooks.leave_reactivated_class, "pop_class_reactivation_scope")();
}

void discard_deferred_access_checks() {
  if (deferred_access_scope_depth == -1) return;
  // The checks are dropped without being run, so accesses that would have failed go unreported.
  give_back_record_list(deferred_head(), free_deferred_records);
  deferred_head() = deferred_tail() = nullptr;
}

void trim_deferred_access_checks() {
  if (deferred_access_scope_depth == -1) return;
  int32_t current = installed_hook(access_hooks.current_token_sequence, "current_token_sequence")();
  int32_t next = installed_hook(access_hooks.next_token_sequence, "next_token_sequence")();
  deferred_access_record* kept = nullptr;
  deferred_access_record* kept_tail = nullptr;
  for (deferred_access_record* record = deferred_head(); record;) {
    deferred_access_record* following = record->next;
    record->next = nullptr;
    // Drops the checks queued for tokens from the current one up to, but not including, the next
    // one. With 10 and 14, records at 10 to 13 go, and those at 9 and 14 stay in their order.
    // Equal numbers drop nothing.
    if (record->token_sequence >= current && record->token_sequence < next) {
      give_back_record(record, free_deferred_records);
    } else {
      if (kept_tail)
        kept_tail->next = record;
      else
        kept = record;
      kept_tail = record;
    }
    record = following;
  }
  deferred_head() = kept;
  deferred_tail() = kept_tail;
}

void access_one_time_init() {
  free_deferred_records = nullptr;
  // Clears every hook, so this has to run before the hooks are installed, not after.
  access_hooks = {};
}
