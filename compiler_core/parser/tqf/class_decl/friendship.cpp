/* Friendship records and friend class declarations. A class keeps its friends newest first;
   each friend keeps the classes that befriend it, which is what access checking asks. */
#include "compiler_core/parser/tqf/class_decl/friendship.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// The entry comes back with neither friend field set; the caller fills one of them, `class_type`
// or `routine`, and the other stays null.
friend_entry* new_friend_entry(type_entry* class_type, friend_entry* next) {
  auto* entry = static_cast<friend_entry*>(alloc_il_like(class_type, sizeof(friend_entry)));
  *entry = friend_entry{next, nullptr, nullptr};
  return entry;
}

// Takes the address of the list head, so the same code serves the list of a class, a routine or a
// class template. The new record goes in front, and nothing here looks for a duplicate.
void add_befriending_class(befriending_class** list, type_entry* class_type) {
  auto* entry = static_cast<befriending_class*>(alloc_il_like(class_type, sizeof(befriending_class)));
  *entry = befriending_class{*list, class_type};
  *list = entry;
}

// Compares type pointers, so a typedef of a listed class would not match. An empty list answers
// false.
bool befriended_by(const befriending_class* list, const type_entry* class_type) {
  for (; list; list = list->next)
    if (list->class_type == class_type) return true;
  return false;
}

/* The keyword `friend X;` leaves out: "class" for a class or template parameter, else the
   class key of the type. */
const char* omitted_class_key(const type_entry* type) {
  if (type->kind == tk_struct) return "struct";
  if (type->kind == tk_union) return "union";
  return "class";
}

}  // namespace

// Typedefs are stripped first because the lists compare by pointer. Both sides are then written:
// the friend on the class's list, the class on the friend's list.
void add_friend_class(type_entry* class_type, type_entry* friend_type) {
  if (type_is_error(friend_type)) return;
  type_entry* befriended = f_skip_typerefs(friend_type);
  // A template's own parameter befriends nothing: each instance befriends the class its
  // argument names.
  if (befriended->kind == tk_template_param) return;
  if (!is_class_kind(befriended->kind)) assertion_failed("add_friend_class:", "friend is not a class");
  class_symbol_supplement* info = class_info_of(class_type);
  class_symbol_supplement* befriended_info = class_info_of(befriended);
  if (!info || !befriended_info) assertion_failed("add_friend_class:", "class without a symbol");
  if (befriended == class_type) diag_at(ds_warning, ec_self_friendship, &curr_token.start);
  // Must come before the class is added below, or every first declaration would find itself and be
  // remarked on. A repeat is still recorded, so two declarations leave two entries on each side.
  if (befriended_by(befriended_info->befriending_classes, class_type))
    diag_remark_at(ec_duplicate_friend_decl, &curr_token.start);
  info->friends = new_friend_entry(class_type, info->friends);
  info->friends->class_type = befriended;
  add_befriending_class(&befriended_info->befriending_classes, class_type);
}

void add_friend_routine(type_entry* class_type, routine_entry* routine) {
  class_symbol_supplement* info = class_info_of(class_type);
  if (!info) assertion_failed("add_friend_routine:", "class without a symbol");
  if (befriended_by(routine->befriending_classes, class_type))
    diag_remark_at(ec_duplicate_friend_decl, &curr_token.start);
  info->friends = new_friend_entry(class_type, info->friends);
  // `class_type` stays null in this entry, which marks the friend as a routine.
  info->friends->routine = routine;
  add_befriending_class(&routine->befriending_classes, class_type);
}

// The grant is kept on the template and on its instances, not on the class's own `friends` list.
// The template's copy is what `befriend_new_instance` reads for instances made later.
void add_friend_class_template(type_entry* class_type, symbol_entry* templ) {
  template_symbol_supplement* supplement = templ->value.template_info;
  if (befriended_by(supplement->befriending_classes, class_type))
    diag_remark_at(ec_duplicate_friend_decl, &curr_token.start);
  add_befriending_class(&supplement->befriending_classes, class_type);
  for (template_instance_node* node = supplement->instances; node; node = node->next) {
    class_symbol_supplement* info = node->instance->word2.class_info;
    // An instance may already be a friend by its own declaration, and then it gets no second
    // record. One without class information is passed over.
    if (info && !befriended_by(info->befriending_classes, class_type))
      add_befriending_class(&info->befriending_classes, class_type);
  }
}

// Meant for one call per instance, since nothing filters repeats. Prepending reverses the order: a
// template list C, B, A becomes A, B, C on the instance, which a membership search does not
// notice.
void befriend_new_instance(type_entry* instance, const template_symbol_supplement* supplement) {
  class_symbol_supplement* info = class_info_of(instance);
  if (!info) assertion_failed("befriend_new_instance:", "class without a symbol");
  for (const befriending_class* granted = supplement->befriending_classes; granted; granted = granted->next)
    add_befriending_class(&info->befriending_classes, granted->class_type);
}

// Each refusal returns before anything is recorded. An error type is dropped without a further
// diagnostic.
void declare_friend_class(decl_parse_state* state, class_def_state* class_state) {
  type_entry* type = state->specifier_type;
  if (type_is_error(type)) return;
  type_entry* befriended = f_skip_typerefs(type);
  // A template parameter is accepted here so that `friend T;` raises no error in the template
  // itself, though `add_friend_class` then records nothing for it.
  bool class_like = is_class_kind(befriended->kind) || befriended->kind == tk_template_param;
  // Refuses `friend int;`, which names no class, and `friend const X;`, which carries a qualifier.
  if (!(state->specifier_flags & dsf_type_given) || !class_like || !no_qualifiers(state->specifier_qualifiers)) {
    diag_at(ds_error, ec_bad_friend_decl, &state->start_position);
    return;
  }
  // `typename` names a type, not a class to befriend; an instance repeats what its template said.
  bool instantiating = instantiation_scope_depth != -1 && !prototype_instantiation_in_progress();
  if ((state->specifier_flags & dsf_typename_tag) && !instantiating) {
    diag_at(ds_error, ec_no_typename_in_friend_class_decl, &state->start_position);
    return;
  }
  if (state->specifier_flags & (dsf_inline | dsf_virtual)) {
    diag_at(ds_error, ec_bad_friend_decl, &state->start_position);
    return;
  }
  // No return follows: after the diagnostic about the missing class key, the friendship is still
  // made.
  if (!(state->specifier_flags & dsf_tag_only))
    diag_with_string_at(strict_severity_or(ds_remark), ec_nonstd_friend_decl, &state->start_position,
                        omitted_class_key(befriended));
  add_friend_class(class_state->class_type, befriended);
}

// The hooks read the list heads at each call, so friendships added after installation are seen.
void install_friendship_hooks() {
  access_hooks.routine_befrienders = [](routine_entry* routine) { return routine->befriending_classes; };
  access_hooks.class_befrienders = [](type_entry* class_type) -> befriending_class* {
    // A class without class information answers null, meaning no befriending classes, where the
    // functions that add friendships assert.
    class_symbol_supplement* info = class_info_of(class_type);
    return info ? info->befriending_classes : nullptr;
  };
}
