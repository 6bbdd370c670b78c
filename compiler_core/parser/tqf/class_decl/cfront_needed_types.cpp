/*
 * Decides in cfront mode which file-scope classes and enums are needed, and marks what they use in
 * turn. A first pass over the type list marks the types with a reason of their own: a wanted
 * symbol, a template instance, or members that need code. If some stay undecided, a second stage
 * walks the types of the needed file-scope variables and routines, so those entities must have
 * their need states before this runs. The need state in each header is both the result and the
 * mark that stops the walk at a class already entered.
 */
#include "compiler_core/parser/tqf/class_decl/cfront_needed_types.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <algorithm>
#include <vector>

namespace {

// Values for `output_kind`: a member with a body or a definition gets the first, one that is only
// declared the second.
constexpr uint8_t output_definition = 3;
constexpr uint8_t output_nothing = 0;
// The `instantiation_mode` in which undecided template instances are not taken up for a decision,
// unless they are flagged as not to be instantiated.
constexpr int32_t local_instances = 3;

// An enum is an integer type with a flag, so testing `kind` alone would also take in `int`.
bool is_enum(const type_entry* type) { return type->kind == tk_integer && (type->integer.int_flags & if_enum); }

bool is_secondary_copy(const type_entry* type) { return type->header.flags_d & scfd_secondary_copy; }

// A type without a symbol counts as not wanted.
bool wanted_by_references(const type_entry* type) {
  return type->header.symbol && (type->header.symbol->flags_b & sfb_cfront_type_wanted);
}

bool has_body(const routine_entry* routine) { return routine->body_region || (routine->flags[2] & rf2_has_body); }

// Null for a class without a supplement; class_has_needed_code then takes the class as having no
// members.
il_scope* class_scope(const type_entry* class_type) {
  return class_type->class_type.supplement ? class_type->class_type.supplement->scope : nullptr;
}

/* The walk of what needed types use. Classes reach each other through their members' types, so
   the walk keeps its own stack; a class that was already decided is marked needed only while its
   members are walked (so that a cycle ends there) and gets its state back afterwards. */
class need_marker {
public:
  /* How many classes the walk went into and how many enums it marked, secondary copies aside. */
  int counter = 0;

  void mark_type(type_entry* type) {
    pending.push_back({type, false, 0});
    run();
  }
  // Does not mark the class itself: the caller sets its state to needed first, so that members
  // leading back to the class stop there.
  void mark_class_members(type_entry* class_type) {
    push_class_members(class_type);
    run();
  }
  // Marks and counts without looking at the present state, so callers first check that the enum is
  // still undecided; a second call would count it twice.
  void mark_enum(type_entry* type) {
    if (!is_enum(type)) assertion_failed("mark_enum_needed:", "not an enum");
    set_need_state(type->header, ns_needed);
    if (!is_secondary_copy(type)) ++counter;
  }

private:
  struct step {
    type_entry* type;
    bool restore; /* give `type` its need state `state` back */
    uint8_t state;
  };
  // Last in, first out. A restore step pushed below a class's members is therefore reached only
  // after everything those members led to.
  std::vector<step> pending;

  void push_type(type_entry* type) {
    if (type) pending.push_back({type, false, 0});
  }
  void run() {
    while (!pending.empty()) {
      step next = pending.back();
      pending.pop_back();
      if (next.restore)
        set_need_state(next.type->header, next.state);
      else
        walk_type(next.type);
    }
  }

  // Types with one successor are followed in the loop; those with several push them and return.
  // For `A* const*` the loop passes both pointers and ends in walk_class for `A`.
  void walk_type(type_entry* type) {
    while (type) {
      switch (type->kind) {
        case tk_typeref: type = type->typeref.referenced_type; break;
        case tk_integer:
          if (!is_enum(type)) return;
          // The copy is not marked; the walk moves on to the enum it copies.
          if (is_secondary_copy(type)) {
            type = type->copied_entity;
            break;
          }
          if (type_awaits_need_decision(type)) mark_enum(type);
          return;
        case tk_pointer: type = type->pointer.pointed_to_type; break;
        case tk_array: type = type->array.element_type; break;
        case tk_routine: {
          // The return type is walked first, then the parameters in order.
          std::vector<type_entry*> parts{type->routine.return_type};
          for (param_type_entry* param = type->routine.supplement->param_types; param; param = param->next)
            parts.push_back(param->type);
          // Pushed in reverse because the stack turns the order round: for `R f(A, B)` the pushes
          // are B, A, R and the walk takes R, A, B.
          for (auto part = parts.rbegin(); part != parts.rend(); ++part) push_type(*part);
          return;
        }
        case tk_ptr_to_member:
          push_type(type->ptr_to_member.member_type);
          push_type(type->ptr_to_member.member_class_type);
          return;
        case tk_class:
        case tk_struct:
        case tk_union:
          walk_class(type);
          return;
        default: return;
      }
    }
  }

  void walk_class(type_entry* class_type) {
    if (type_awaits_need_decision(class_type)) {
      set_need_state(class_type->header, ns_needed);
      push_copied_entity(class_type);
      push_class_members(class_type);
      return;
    }
    // A class that is not up for a decision can still lead to types that are, so its members are
    // walked too. The old state must be read before it is overwritten. If the class has a member
    // of type pointer to itself, the walk comes back, finds it needed and stops; the restore step
    // then puts the old state back. An undecided instance under `local_instances` comes this way
    // and ends undecided again.
    uint8_t state = need_state_of(class_type->header);
    push_copied_entity(class_type);
    if (class_type_has_body(class_type) && state != ns_needed) {
      pending.push_back({class_type, true, state});
      set_need_state(class_type->header, ns_needed);
      push_class_members(class_type);
    }
  }
  /* A secondary copy goes on to the entity it copies once its own walk is done. */
  void push_copied_entity(type_entry* class_type) {
    if (is_secondary_copy(class_type)) push_type(class_type->copied_entity);
  }

  /* Marks what needs no walk at once and leaves the types to walk on the stack, the first to walk
     on top. */
  void push_class_members(type_entry* class_type) {
    // Needs a supplement, whereas the scope may be null; then only bases, related types and
    // template arguments are collected.
    if (!is_secondary_copy(class_type)) ++counter;
    class_supplement* supplement = class_type->class_type.supplement;
    std::vector<type_entry*> types;
    for (base_class_entry* base = supplement->base_classes; base; base = base->next)
      types.push_back(base->base_class_type);
    for (type_list_element* related = supplement->related_types; related; related = related->next)
      types.push_back(related->type);
    if (il_scope* scope = supplement->scope) {
      for (routine_entry* routine = scope->routines; routine; routine = routine->next)
        mark_member_routine(routine, types);
      for (variable_entry* member = scope->variables; member; member = member->next) {
        set_need_state(member->header, ns_needed);
        // The member is needed either way, but without a symbol marked as defined there is no
        // definition to put out.
        bool defined = member->header.symbol && (member->header.symbol->flags_a & sfa_defined);
        member->output_kind = defined ? output_definition : output_nothing;
        types.push_back(member->type);
      }
      for (type_entry* nested = scope->types; nested; nested = nested->next) types.push_back(nested);
    }
    for (template_arg_entry* arg = supplement->template_args; arg; arg = arg->next) {
      // The kind, and for a nontype argument the raw integer flag, tells what `value[0]` holds, so
      // both are checked before the cast.
      switch (arg->kind) {
        case tak_type: types.push_back(static_cast<type_entry*>(arg->value[0])); break;
        case tak_nontype:
          // A value held as a raw integer has an integer type, which needs nothing.
          if (!(arg->flags & taf_raw_integer)) types.push_back(static_cast<constant_entry*>(arg->value[0])->type);
          break;
        case tak_template:
        case tak_pack_start: break;
        default: assertion_failed("mark_class_members_needed:", "bad template argument kind");
      }
    }
    for (auto type = types.rbegin(); type != types.rend(); ++type) push_type(*type);
  }

  /* The routine, the variants of a constructor or destructor, and the routines made from it that
     follow it in the member list: each needed with its body unless deleted, and its type walked. */
  void mark_member_routine(routine_entry* routine, std::vector<type_entry*>& types) {
    std::vector<routine_entry*> routines{routine};
    // The list grows while it is read, so it is indexed: an added element can move the vector's
    // storage and break iterators. The search in `add` keeps variants that point at each other
    // from looping forever.
    for (size_t index = 0; index < routines.size(); ++index) {
      routine_entry* member = routines[index];
      if (!(member->member_flags & rmf_deleted)) {
        set_need_state(member->header, ns_needed);
        if (has_body(member)) {
          member->output_kind = output_definition;
          member->flags[2] |= rf2_definition_needed;
          mark_as_needed(member, iek_routine);
        } else {
          member->output_kind = output_nothing;
        }
      }
      // A deleted routine is not marked, yet its type is still walked.
      types.push_back(member->type);
      auto add = [&](routine_entry* more) {
        if (more && std::find(routines.begin(), routines.end(), more) == routines.end()) routines.push_back(more);
      };
      if (member->special_kind == rsk_constructor || member->special_kind == rsk_destructor)
        for (int variant = 0; variant < 3; ++variant) add(member->related[variant]);
      // `related[3]` leads back to the routine this one was made from. Added routines go through
      // the same loop, so a routine made from a made one is found as well.
      for (routine_entry* later = member->next; later; later = later->next)
        if (later->related[3] == member) add(later);
    }
  }
};

bool class_needed_at_once(const type_entry* class_type) {
  return (class_type->class_type.class_flags[1] & cf2_template_instance) || wanted_by_references(class_type) ||
         class_has_needed_code(class_type);
}

/* The file-scope classes and enums still undecided. */
int undecided_type_count(const il_scope* file_scope) {
  // The kind test must come before type_awaits_need_decision, which asserts on anything but a
  // class or enum.
  int count = 0;
  for (type_entry* type = file_scope->types; type; type = type->next) {
    if (type->header.flags_d & scfd_skipped) continue;
    if ((is_class_kind(type->kind) || is_enum(type)) && type_awaits_need_decision(type)) ++count;
  }
  return count;
}

}  // namespace

// An undecided enum or ordinary class awaits a decision. A template instance does so outside
// `local_instances`, or within it only when flagged as not to be instantiated.
bool type_awaits_need_decision(const type_entry* type) {
  bool enumeration = is_enum(type);
  if (!enumeration && !is_class_kind(type->kind)) assertion_failed("type_awaits_need_decision:", "not a class or enum");
  if (need_state_of(type->header) != ns_undecided) return false;
  return enumeration || !(type->class_type.class_flags[1] & cf2_template_instance) ||
         front_end_settings.instantiation_mode != local_instances ||
         (type->class_type.class_flags[0] & cf1_do_not_instantiate);
}

// Any variable member is enough. With `extern_inline` any routine is too, even a deleted one;
// otherwise one that is not deleted is required. Nested classes are searched as well, so a class
// holding just data fields gives false and waits for the second stage.
bool class_has_needed_code(const type_entry* class_type) {
  std::vector<const type_entry*> classes{class_type};
  while (!classes.empty()) {
    const il_scope* scope = class_scope(classes.back());
    classes.pop_back();
    if (!scope) continue;
    if (scope->variables) return true;
    if (front_end_settings.extern_inline && scope->routines) return true;
    for (routine_entry* routine = scope->routines; routine; routine = routine->next)
      if (!(routine->member_flags & rmf_deleted)) return true;
    for (type_entry* nested = scope->types; nested; nested = nested->next)
      if (is_class_kind(nested->kind)) classes.push_back(nested);
  }
  return false;
}

void mark_needed_file_scope_types() {
  if (!scope_language.cfront_mode) assertion_failed("mark_needed_file_scope_types:", "not a cfront mode");
  il_scope* file_scope = il_header.file_scope;
  bool undecided = false;
  for (type_entry* type = file_scope->types; type; type = type->next) {
    if (type->header.flags_d & scfd_skipped) continue;
    if (is_class_kind(type->kind) && type_awaits_need_decision(type)) {
      if (class_needed_at_once(type)) {
        set_need_state(type->header, ns_needed);
        need_marker().mark_class_members(type);
      } else {
        undecided = true;
      }
    } else if (is_enum(type) && type_awaits_need_decision(type)) {
      if (wanted_by_references(type))
        need_marker().mark_enum(type);
      else
        undecided = true;
    }
  }
  // Counted afresh, because a type passed over early in the list may have been marked since
  // through the members of a later class.
  if (!undecided) return;
  int count = undecided_type_count(file_scope);
  // Starts only from needed entities. Each walk has its own marker, so its counter begins at 0 and
  // is taken off `count` once; at 0 or below the remaining walks are skipped.
  auto mark_from = [&count](source_corresp& entity, type_entry* type) {
    if (count <= 0 || !need_state_is_needed(entity)) return;
    need_marker marker;
    marker.mark_type(type);
    count -= marker.counter;
  };
  for (variable_entry* variable = file_scope->variables; variable && count > 0; variable = variable->next)
    mark_from(variable->header, variable->type);
  // Types that neither loop reaches keep their undecided state.
  for (routine_entry* routine = file_scope->routines; routine && count > 0; routine = routine->next)
    mark_from(routine->header, routine->type);
}
