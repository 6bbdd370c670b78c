/* Selection of special member and allocation functions, with the class-level errors, and the
   routines the compiler predeclares: the global operator new and delete in every memory the
   target lists. */
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>
#include <vector>

// Selects the one special member or allocation function a construct calls, and enters the global
// allocation operators into the file scope. The selectors flatten a found symbol into plain
// candidates, filter these by signature and report a tie through `ambiguous`.
// `default_constructor_for`, `destructor_for` and `copy_constructor_or_error` sit on top: they
// turn the outcome into a diagnostic, or into `error` when the caller passes it, and record a
// reference to the routine they settle on. What depends on the target or on class processing is
// asked through `special_member_hooks`, so the hooks a path uses have to be installed before it
// runs.
special_member_settings_record special_member_settings = {1400, false};
special_member_hook_table special_member_hooks;

namespace {

// Tested in a routine's `flags_b`: a size as second parameter makes a usual deallocation function
// only of a class member.
constexpr uint8_t header_class_member_bit = 0x02;
// Ends the list the target hands out, so no memory attribute can have this value: the predeclaring
// loop would stop in front of it.
constexpr uint8_t memory_list_end = 255;

/* The routines a symbol stands for: each member of an overload set, or the symbol itself;
   `ambiguous` is set when one of them is an ambiguous projection. */
std::vector<symbol_entry*> routine_candidates(symbol_entry* symbol, bool* ambiguous) {
  std::vector<symbol_entry*> candidates;
  symbol = unwrapped_symbol(symbol);
  symbol_entry* first = symbol->kind == sk_overloaded_function ? symbol->value.first_overload : symbol;
  // Only the members of an overload set are linked as candidates. The `next` of a lone symbol
  // leads to other declarations, as in the identifier chain `file_scope_routine_named` walks, so
  // it is not followed. An empty set gives an empty vector.
  for (symbol_entry* member = first; member; member = symbol->kind == sk_overloaded_function ? member->next : nullptr) {
    // The flag is raised here but not cleared, so callers clear it first. The target of such a
    // projection is still listed; whether the ambiguity discards the result is up to the caller.
    if (member->kind == sk_projection && (member->flags_b & sfb_ambiguous)) *ambiguous = true;
    symbol_entry* target = unwrapped_symbol(member);
    // Function templates stay in the list, so callers have to test for `sk_function_template`
    // before they read `value.routine`.
    if (target->kind == sk_member_function || target->kind == sk_routine || target->kind == sk_function_template)
      candidates.push_back(target);
  }
  return candidates;
}

param_type_entry* params_of(routine_entry* routine) {
  // The supplement belongs to the routine type itself, hence the skipping of typerefs. The result
  // is null for a routine without parameters.
  return f_skip_typerefs(routine->type)->routine.supplement->param_types;
}

bool is_variadic(routine_entry* routine) {
  return f_skip_typerefs(routine->type)->routine.supplement->routine_flags & rf_ellipsis;
}

// An ellipsis is a flag and not a list entry, so it does not count: `(void*, ...)` gives 1.
// Callers comparing signatures therefore test `is_variadic` too.
int32_t param_count(routine_entry* routine) {
  int32_t count = 0;
  for (param_type_entry* param = params_of(routine); param; param = param->next) ++count;
  return count;
}

void record_reference(routine_entry* routine, const source_position* position, bool check_access) {
  installed_hook(special_member_hooks.record_reference, "record_special_member_reference")(routine, position,
                                                                                         check_access);
}

// The supplement in `word2` is read only after the symbol proved to be a class or union; anything
// else ends in the assertion. Callers use the result without a null test.
class_symbol_supplement* class_info_of(type_entry* class_type) {
  symbol_entry* symbol = f_skip_typerefs(class_type)->header.symbol;
  if (!symbol || (symbol->kind != sk_class_or_struct && symbol->kind != sk_union))
    assertion_failed("class_info_of:", "class without class symbol");
  return symbol->word2.class_info;
}

// How well one operator suits the object being copied. A null `symbol` in the best candidate means
// that nothing has been accepted yet.
struct assignment_candidate {
  symbol_entry* symbol = nullptr;
  bool exact = false;
  bool this_match = false;
  bool memory_match = false;
  bool by_value = false;
  qualifier_set this_qualifiers = empty_qualifier_set;
};

/* One pass of the copy assignment choice; `base_forms` accepts parameters naming a base. */
symbol_entry* choose_assignment(type_entry* class_type, const std::vector<symbol_entry*>& candidates,
                                qualifier_set from, uint8_t memory, bool base_forms, bool* set_aside, bool* ambiguous,
                                bool* by_value) {
  // When this is set, the checks of `this` and of the pointer conversion are skipped and both
  // memory flags stay true for each candidate.
  bool ignores_memory = f_skip_typerefs(class_type)->class_type.class_flags[3] & cf4_ignores_memory_attributes;
  assignment_candidate best;
  for (symbol_entry* symbol : candidates) {
    if (symbol->kind != sk_member_function) continue;
    routine_entry* routine = symbol->value.routine;
    bool by_reference = false;
    bool names_base = false;
    qualifier_set referenced = empty_qualifier_set;
    if (!installed_hook(special_member_hooks.is_copy_assignment_operator, "is_copy_assignment_operator")(
            routine, class_type, &by_reference, &referenced, &names_base))
      continue;
    // Noting that a base form was passed over lets the caller tell a class with nothing suitable
    // from one worth a second pass.
    if (names_base && !base_forms) {
      *set_aside = true;
      continue;
    }
    assignment_candidate candidate;
    candidate.symbol = symbol;
    candidate.this_qualifiers = f_skip_typerefs(routine->type)->routine.supplement->this_qualifiers;
    candidate.this_match = true;
    candidate.memory_match = true;
    if (!ignores_memory) {
      // A convertible memory is enough to stay in the running; `this_match` then records the
      // stricter case of the very same memory, which ranks higher among inexact candidates.
      if (!this_memory_attribute_matches(symbol, memory)) continue;
      candidate.this_match = memory_of_qualifiers(candidate.this_qualifiers) == memory;
    }
    // A by-value parameter binds no reference, so the const or volatile of the source cannot rule
    // it out, and it ranks as exact.
    if (!by_reference) {
      candidate.exact = candidate.by_value = true;
    } else {
      // The parameter must carry each const or volatile of the source. For a const source, `X&`
      // leaves the const bit over and is dropped, while `const X&` leaves nothing and stays. Extra
      // qualifiers on the parameter are allowed and only make the match inexact.
      if ((from.qualifiers & tq_cvr) & ~referenced.qualifiers) continue;
      candidate.exact = same_qualifiers(from, referenced);
      if (!candidate.exact && !ignores_memory) {
        if (!installed_hook(special_member_hooks.class_pointer_converts, "class_pointer_converts")(class_type, from,
                                                                                                   referenced))
          continue;
        // Both sides must name a memory explicitly; a side without an attribute counts as a
        // mismatch, with no default filled in.
        candidate.memory_match = (from.qualifiers & tq_memory) && (referenced.qualifiers & tq_memory) &&
                                 memory_attribute_of(from) == memory_attribute_of(referenced);
      }
    }
    bool replace = false;
    // For an unqualified source and a class that ignores memory, `const X&` and `volatile X&` are
    // both inexact with equal flags, so the second raises `ambiguous`. An `X&` after them is
    // exact, clears the flag and takes over. Inexact candidates that follow an exact one change
    // nothing.
    if (!best.symbol) {
      replace = true;
    } else if (candidate.exact) {
      // An exact match ends a tie of inexact ones.
      if (!best.exact) *ambiguous = false;
      if (best.exact && same_qualifiers(best.this_qualifiers, candidate.this_qualifiers)) *ambiguous = true;
      // Among exact candidates the later one takes over unless the one held has an unqualified
      // `this`; once such a candidate is held, nothing displaces it.
      replace = !best.exact || !no_qualifiers(best.this_qualifiers);
    } else if (!best.exact) {
      *ambiguous = best.this_match == candidate.this_match && best.memory_match == candidate.memory_match;
      replace = candidate.this_match || (!best.this_match && candidate.memory_match);
    }
    if (!replace) continue;
    best = candidate;
    *by_value = candidate.by_value;
  }
  return best.symbol;
}

}  // namespace

// The strings are also entered in the identifier table by `global_operator_new_or_delete_symbol`,
// so their spelling matters. A kind outside the four ends in an internal error and not in a null
// name.
const char* operator_name(uint8_t operator_kind) {
  switch (operator_kind) {
    case aok_new: return "operator new";
    case aok_delete: return "operator delete";
    case aok_array_new: return "operator new[]";
    case aok_array_delete: return "operator delete[]";
    default: diag_internal_error("global_operator_new_or_delete_symbol: bad opname kind");
  }
}

symbol_entry* file_scope_routine_named(identifier_entry* identifier) {
  // The whole chain is searched because other active declarations of the name may stand ahead of
  // the file-scope one. File-scope symbols that are not routines are passed over.
  for (symbol_entry* symbol = identifier->active; symbol; symbol = symbol->next)
    if (symbol->scope_number == scope_stack[0].number &&
        (symbol->kind == sk_routine || symbol->kind == sk_overloaded_function))
      return symbol;
  return nullptr;
}

// Accepts one parameter anywhere, and a pointer plus size only in a class: `operator delete(void*,
// size_t)` passes as a member and fails at file scope. The type of the first parameter is not
// looked at here; `select_usual_deallocation_function` compares it. A list without parameters is
// an assertion failure unless the routine is variadic.
bool is_usual_deallocation_form(routine_entry* routine) {
  if (is_variadic(routine)) return false;
  param_type_entry* first = params_of(routine);
  if (!first) assertion_failed("is_usual_deallocation_form:", "no parameter");
  param_type_entry* second = first->next;
  if (!second) return true;
  if (!(routine->header.flags_b & header_class_member_bit) || second->next) return false;
  type_entry* size = f_skip_typerefs(second->type);
  // Must come before the comparison below, which reads `int_kind` and so needs an integer type.
  if (!type_is_integral_non_enum(size)) return false;
  uint8_t memory = installed_hook(special_member_hooks.default_data_memory, "default_data_memory")();
  type_entry* size_type = installed_hook(special_member_hooks.size_type_of_memory, "size_type_of_memory")(memory);
  return size->integer.int_kind == f_skip_typerefs(size_type)->integer.int_kind;
}

// Prefers the form taking the pointer alone. A class declaring both `(void*)` and `(void*,
// size_t)` gets the first; the second is returned only when it is the sole usual form there. Null
// without `ambiguous` means that no usual form exists for this memory.
symbol_entry* select_usual_deallocation_function(symbol_entry* symbol, uint8_t memory, bool* ambiguous) {
  *ambiguous = false;
  std::vector<symbol_entry*> candidates = routine_candidates(symbol, ambiguous);
  if (*ambiguous) return nullptr;
  type_entry* void_pointer = pointer_to_void_in_memory(memory);
  symbol_entry* one_parameter = nullptr;
  symbol_entry* two_parameters = nullptr;
  int32_t two_parameter_count = 0;
  for (symbol_entry* candidate : candidates) {
    if (candidate->kind == sk_function_template) continue;
    routine_entry* routine = candidate->value.routine;
    // Identity with the pointer to void of the requested memory keeps apart the overloads that
    // differ only in memory.
    if (!is_usual_deallocation_form(routine) || !f_identical_types(params_of(routine)->type, void_pointer, 0)) continue;
    if (param_count(routine) == 1) {
      if (one_parameter) {
        *ambiguous = true;
        return nullptr;
      }
      one_parameter = candidate;
    } else {
      two_parameters = candidate;
      ++two_parameter_count;
    }
  }
  bool class_member = unwrapped_symbol(symbol)->flags_a & sfa_class_member;
  if (class_member && !one_parameter && two_parameter_count) {
    if (two_parameter_count > 1) {
      *ambiguous = true;
      return nullptr;
    }
    return two_parameters;
  }
  return one_parameter;
}

symbol_entry* deallocation_matching(symbol_entry* found, routine_entry* routine, bool* ambiguous) {
  *ambiguous = false;
  if (param_count(routine) == 1 && !is_variadic(routine)) {
    // An `operator_byte` of 255 stands for no recorded memory, so the default data memory takes
    // its place.
    uint8_t memory = routine->operator_byte == 255
                         ? installed_hook(special_member_hooks.default_data_memory, "default_data_memory")()
                         : routine->operator_byte;
    return select_usual_deallocation_function(found, memory, ambiguous);
  }
  symbol_entry* match = nullptr;
  bool templates_seen = false;
  for (symbol_entry* candidate : routine_candidates(found, ambiguous)) {
    if (candidate->kind == sk_function_template) {
      templates_seen = true;
      continue;
    }
    routine_entry* deallocation = candidate->value.routine;
    if (is_variadic(deallocation) != is_variadic(routine) || param_count(deallocation) != param_count(routine)) continue;
    bool same = true;
    // The first parameters differ by nature, a size against a pointer, so comparison starts at the
    // second: `operator new(size_t, int)` pairs with `operator delete(void*, int)`. The counts
    // were found equal above, so `b` cannot run out before `a`.
    for (param_type_entry *a = params_of(routine)->next, *b = params_of(deallocation)->next; a && same;
         a = a->next, b = b->next)
      same = f_identical_types(a->type, b->type, 0);
    if (!same) continue;
    if (match) {
      *ambiguous = true;
      return nullptr;
    }
    match = candidate;
  }
  // A template might have supplied the match, so "none" would be an unfounded answer. When a plain
  // function matched, the templates are disregarded.
  if (!match && templates_seen && !*ambiguous) not_built_yet("deallocation_matching: function templates");
  return match;
}

symbol_entry* select_routine_callable_without_arguments(symbol_entry* symbol, bool* ambiguous) {
  *ambiguous = false;
  symbol_entry* chosen = nullptr;
  for (symbol_entry* candidate : routine_candidates(symbol, ambiguous)) {
    if (candidate->kind == sk_function_template) continue;
    routine_entry* routine = candidate->value.routine;
    // Has to precede `params_of`, which reads the type as a routine type.
    if (type_is_error(routine->type)) continue;
    param_type_entry* first = params_of(routine);
    // Looking at the first parameter is enough, since in C++ those after a defaulted one have
    // defaults too. `f()`, `f(int = 0)` and `f(...)` all qualify, and two of them together are
    // ambiguous.
    if (first && !first->default_arg) continue;
    if (chosen) {
      *ambiguous = true;
      return nullptr;
    }
    chosen = candidate;
  }
  // An ambiguous projection among the candidates withholds even a sole match.
  return *ambiguous ? nullptr : chosen;
}

bool class_copies_bitwise(type_entry* class_type) {
  return f_skip_typerefs(class_type)->class_type.class_flags[3] & cf4_trivial_copy_available;
}

bool class_has_destructor(type_entry* class_type) {
  symbol_entry* symbol = f_skip_typerefs(class_type)->header.symbol;
  return symbol && symbol->word2.class_info && symbol->word2.class_info->destructor;
}

bool class_declares_constructors(type_entry* class_type) {
  type_entry* type = f_skip_typerefs(class_type);
  // Lets callers ask about a type of any kind; what is not a class simply has no constructors.
  if (!type_is_class(type)) return false;
  symbol_entry* symbol = type->header.symbol;
  return symbol && symbol->word2.class_info && symbol->word2.class_info->constructor;
}

// A null result needs `no_call_needed` to be understood. With no constructor recorded, the class
// flag tells whether one must be generated. With constructors of which none is a default one, null
// comes with `no_call_needed` false, and `default_constructor_for` goes on to try an implicit
// declaration.
symbol_entry* find_default_constructor(type_entry* class_type, bool* ambiguous, bool* no_call_needed) {
  *ambiguous = false;
  class_symbol_supplement* info = class_info_of(class_type);
  if (!info->constructor) {
    *no_call_needed = !(info->flags2 & csf_generate_default_constructor);
    return nullptr;
  }
  *no_call_needed = false;
  symbol_entry* chosen = nullptr;
  for (symbol_entry* candidate : routine_candidates(info->constructor, ambiguous)) {
    if (candidate->kind == sk_function_template || !constructor_is_default(candidate->value.routine, false)) continue;
    if (chosen) {
      *ambiguous = true;
      return nullptr;
    }
    chosen = candidate;
  }
  // A trivial constructor is still returned, so that the caller can record the reference although
  // no call follows.
  if (chosen) *no_call_needed = chosen->value.routine->flags[3] & routine_trivial;
  return chosen;
}

// Null means either that no call is needed or that an error occurred; only `error`, or the
// diagnostic issued in its place, tells the two apart.
routine_entry* default_constructor_for(type_entry* class_type, const source_position* position, bool* error) {
  bool ambiguous = false;
  bool no_call = false;
  symbol_entry* chosen = find_default_constructor(class_type, &ambiguous, &no_call);
  if (ambiguous) {
    if (error)
      *error = true;
    else
      diag_with_type_at(ds_error, ec_ambiguous_default_constructor, position, class_type);
    return nullptr;
  }
  routine_entry* routine = chosen ? chosen->value.routine : nullptr;
  if (!routine) {
    // Tested before the hook is asked, so that a class needing no construction gets no implicit
    // constructor declared.
    if (no_call) return nullptr;
    routine = installed_hook(special_member_hooks.declare_implicit_default_constructor,
                             "declare_implicit_default_constructor")(class_type);
    if (!routine) {
      if (error)
        *error = true;
      else
        diag_with_type_at(ds_error, ec_no_default_constructor, position, class_type);
      return nullptr;
    }
  }
  // Recorded ahead of the trivial test: an inaccessible constructor is checked even when it
  // results in no call.
  record_reference(routine, position, true);
  return (routine->flags[3] & routine_trivial) ? nullptr : routine;
}

routine_entry* destructor_for(type_entry* class_type, const source_position* position, bool* error) {
  class_symbol_supplement* info = class_info_of(class_type);
  bool suppressed = info->flags2 & csf_destructor_suppressed;
  if (info->destructor) {
    routine_entry* routine = unwrapped_symbol(info->destructor)->value.routine;
    // A suppressed destructor is still recorded as referenced, but its access is not checked
    // because no call is made.
    record_reference(routine, position, !suppressed);
    if (!suppressed) return routine;
    // The mark on the class and the mark on the routine have to agree; code that sets the first
    // must set the second as well.
    if (!(routine->flags[3] & routine_destructor_suppressed))
      assertion_failed("destructor_for:", "suppressed destructor not marked");
    return nullptr;
  }
  bool needed = f_skip_typerefs(class_type)->class_type.class_flags[3] & cf4_suppressed_destructor_needed;
  // The setting decides whether this counts as an error: at 1400 it is reported, at 1300 the same
  // class yields a plain null.
  if (needed && special_member_settings.microsoft_version >= 1400) {
    if (error)
      *error = true;
    else
      diag_with_type_at(ds_discretionary_error, ec_suppressed_dtor_needed, position, class_type);
  }
  return nullptr;
}

// Null without an error means that the bytes may be copied, an outcome possible only with
// `quiet_if_trivial`. A constructor the hook chose is returned and recorded whether or not the
// class copies bitwise.
routine_entry* copy_constructor_or_error(type_entry* class_type, qualifier_set qualifiers,
                                         const source_position* position, bool* error, bool quiet_if_trivial) {
  bool ambiguous = false;
  bool overload_error = false;
  routine_entry* chosen = installed_hook(special_member_hooks.select_copy_constructor, "select_copy_constructor")(
      class_type, qualifiers, &ambiguous, &overload_error);
  if (overload_error) {
    if (error) *error = true;
    return nullptr;
  }
  if (ambiguous) {
    if (error)
      *error = true;
    else
      diag_with_type_at(ds_error, ec_ambiguous_copy_constructor, position, class_type);
    return nullptr;
  }
  if (chosen) {
    record_reference(chosen, position, true);
    return chosen;
  }
  if (class_copies_bitwise(class_type) && quiet_if_trivial) return nullptr;
  if (error) {
    *error = true;
    return nullptr;
  }
  // Compares the whole const/volatile part: a const source gets the message about the missing
  // const form, a const volatile one the general message.
  bool const_only = (qualifiers.qualifiers & tq_cvr) == tq_const;
  diag_with_type_at(ds_error, const_only ? ec_missing_const_copy_constructor : ec_no_suitable_copy_constructor, position,
                    class_type);
  return nullptr;
}

uint8_t memory_of_qualifiers(qualifier_set q) {
  return (q.qualifiers & tq_memory) ? uint8_t(memory_attribute_of(q))
                                    : installed_hook(special_member_hooks.default_data_memory, "default_data_memory")();
}

bool this_memory_attribute_matches(symbol_entry* symbol, uint8_t memory) {
  routine_entry* routine = unwrapped_symbol(symbol)->value.routine;
  routine_supplement* supplement = f_skip_typerefs(routine->type)->routine.supplement;
  // Only memories are compared: the const or volatile of `this` is dropped, and a `this` without a
  // memory attribute gets the default data memory.
  qualifier_set this_memory =
      with_memory_attribute(empty_qualifier_set, memory_of_qualifiers(supplement->this_qualifiers));
  qualifier_set wanted = with_memory_attribute(empty_qualifier_set, memory);
  return installed_hook(special_member_hooks.class_pointer_converts, "class_pointer_converts")(
      supplement->member_class_type, this_memory, wanted);
}

symbol_entry* select_copy_assignment_operator(type_entry* class_type, qualifier_set qualifiers, uint8_t memory,
                                              bool* ambiguous, bool* by_value) {
  *ambiguous = false;
  *by_value = false;
  symbol_entry* operators = class_info_of(class_type)->assignment_operator;
  if (!operators) return nullptr;
  // Ambiguous projections do not count against the choice here; the caller's `ambiguous` reports
  // only ties between operators.
  bool unused = false;
  std::vector<symbol_entry*> candidates = routine_candidates(operators, &unused);
  bool set_aside = false;
  symbol_entry* chosen =
      choose_assignment(class_type, candidates, qualifiers, memory, false, &set_aside, ambiguous, by_value);
  if (chosen || !set_aside) return chosen;
  *ambiguous = false;
  // Reached only when the first pass found nothing and had set aside an operator taking a base, so
  // an operator taking the class itself wins over the base forms.
  return choose_assignment(class_type, candidates, qualifiers, memory, true, &set_aside, ambiguous, by_value);
}

type_entry* pointer_to_void_in_memory(uint8_t memory) {
  return installed_hook(special_member_hooks.pointer_to_void_in, "pa_pointer_to_void_in")(memory);
}

symbol_entry* predeclare_routine(id_locator* locator, type_entry* routine_type) {
  routine_entry* routine = alloc_routine();
  routine->type = routine_type;
  routine->header.name = locator->identifier->spelling;
  routine->flags[3] |= routine_compiler_declared;
  symbol_entry* symbol;
  // An existing routine of the name makes the new one a member of its overload set; the first of a
  // name is declared as a plain symbol.
  if (symbol_entry* existing = file_scope_routine_named(locator->identifier)) {
    symbol_entry* set = nullptr;
    symbol = make_overload_set_member(locator, sk_routine, existing, false, &set);
  } else {
    symbol = declare_symbol_from_locator(sk_routine, locator, 0, true);
  }
  // Symbol and routine are linked both ways before the routine is listed and checked, so neither
  // step meets a half-connected declaration.
  symbol->value.routine = routine;
  routine->header.symbol = symbol;
  // Declared as the unit's own declarations are: in the file scope's routines, whose names the
  // lowering gives, and checked by the target, which gives the routine type the default memory
  // of code that calls through it need.
  add_to_routines_list(routine, 0);
  pa_check_routine_declaration(routine);
  return symbol;
}

symbol_entry* global_operator_new_or_delete_symbol(uint8_t operator_kind, uint8_t memory) {
  const char* name = operator_name(operator_kind);
  // Works on a copy, which leaves the shared template unchanged for the next locator.
  id_locator locator = locator_template;
  find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
  locator.name_flags |= lnf_operator_function;
  locator.operator_or_conversion = operator_kind;
  locator.memory_attribute = memory;
  // Selects between the two signatures: the new forms take a size and return a pointer to void,
  // the delete forms take that pointer and return nothing. Both use the types of `memory`.
  bool allocation = operator_kind == aok_new || operator_kind == aok_array_new;
  type_entry* routine_type;
  if (allocation) {
    type_entry* size = installed_hook(special_member_hooks.size_type_of_memory, "size_type_of_memory")(memory);
    routine_type = make_routine_type_with_params(pointer_to_void_in_memory(memory), size);
  } else {
    routine_type = make_routine_type_with_params(cached_void_type(), pointer_to_void_in_memory(memory));
    if (special_member_settings.exception_specifications) {
      auto* none = static_cast<exception_spec_entry*>(alloc_il(sizeof(exception_spec_entry)));
      *none = {nullptr, null_source_range};
      routine_type->routine.supplement->exception_spec = none;
    }
  }
  symbol_entry* symbol = predeclare_routine(&locator, routine_type);
  symbol->value.routine->special_kind = rsk_operator;
  symbol->value.routine->special.operator_kind = operator_kind;
  // `deallocation_matching` reads this back to find the delete of the same memory.
  symbol->value.routine->operator_byte = memory;
  return symbol;
}

void predeclare_global_new_delete(uint8_t operator_kind) {
  const uint8_t* memories = installed_hook(special_member_hooks.memory_attributes, "memory_attributes")();
  // With two memories in the list, the first round declares a plain routine and the second turns
  // the name into an overload set of two, provided the name was not declared before.
  for (const uint8_t* memory = memories; *memory != memory_list_end; ++memory)
    global_operator_new_or_delete_symbol(operator_kind, *memory);
}

// Puts back the values the settings start with, undoing earlier changes; the hook table is left as
// it is.
void special_members_one_time_init() { special_member_settings = {1400, false}; }
