/* The end of full expressions: the temporaries an expression statement or an initializer
   bound to its lifetime are destroyed by calls inserted after the statement. */
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/class_copies.h"
#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/element_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/element_default_arguments.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/pending_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_expression_exits.h"
#include "compiler_core/parser/tqf/lower_il/statement_expression_values.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

/* The reference nodes of a full expression's temporaries, found by their records, and the
   lvalues that only name such a temporary (a reference bound to it). */
struct temporary_references {
  const object_lifetime* lifetime;
  std::vector<expr_node*> nodes;
  std::vector<expr_node*> names;
};

bool is_temporary_of(const expr_node* node, const object_lifetime* lifetime) {
  return node && node->kind == enk_dynamic_init && node->init && node->init->destructions_lifetime == lifetime;
}

void note_reference(expr_node* node, traversal_block* block) {
  auto found = reinterpret_cast<temporary_references*>(block->caller_word);
  if (is_temporary_of(node, found->lifetime)) {
    found->nodes.push_back(node);
    return;
  }
  const dynamic_init* record = node->kind == enk_dynamic_init ? node->init : nullptr;
  if (record && is_lvalue(node) && record->kind == dik_expression && !record->routine &&
      is_temporary_of(record->expression, found->lifetime) && !is_lvalue(record->expression))
    found->names.push_back(node);
}

/* A name of a temporary becomes the temporary itself, an lvalue: the object a reference is
   bound to is the one destroyed, not a copy of it. */
void fold_names(temporary_references* found) {
  for (expr_node* name : found->names) {
    expr_node* temporary = name->init->expression;
    type_entry* type = name->type;
    copy_expr_node(name, temporary);
    name->type = type;
    name->flags |= enf_lvalue;
    for (expr_node*& node : found->nodes)
      if (node == temporary) node = name;
  }
}

expr_node* reference_to(const temporary_references& found, const dynamic_init* record) {
  for (expr_node* node : found.nodes)
    if (node->init == record) return node;
  return nullptr;
}

/* The node now sets the flag, then builds its temporary as before. */
void set_flag_on_construction(expr_node* node, variable_entry* flag) {
  expr_node* construction = alloc_expr_node(enk_dynamic_init);
  copy_expr_node(construction, node);
  construction->next = nullptr;
  expr_node* setting = cast_to_void(flag_assignment(flag, 1));
  setting->next = construction;
  expr_node* next = node->next;
  reinit_as_operation(node, eok_comma, construction->type, is_lvalue(construction), setting);
  node->next = next;
}

/* The exits out of statement expressions of a whole initializer whose parts' temporaries are
   taken one part at a time, and the constructions of those taken so far: an exit in a later
   part destroys the temporaries of the earlier ones too. */
struct exits_of_whole {
  std::vector<statement_entry*> exits;
  std::vector<expr_node*> constructions;
};

/* Gives the temporaries `lifetime` holds their variables and the calls that destroy them
   (newest first), and the conditional ones their flags; `walk` searches the full expression's
   tree. The variable of `outliving` (a temporary a static reference is bound to) is static.
   False, changing nothing, when some temporary cannot be so destroyed. With `whole`, the exits
   are the whole initializer's, their destructions left to its caller. */
bool take_destructions(object_lifetime* lifetime, void (*walk)(traversal_block*, void*), void* root,
                       std::vector<pending_destruction>* destructions, const dynamic_init* outliving = nullptr,
                       exits_of_whole* whole = nullptr) {
  set_aside_element_default_arguments(walk, root);
  if (lifetime->first_child) return false;
  temporary_references found{lifetime, {}, {}};
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note_reference;
  block.caller_word = reinterpret_cast<intptr_t>(&found);
  walk(&block, root);
  for (dynamic_init* record = lifetime->destructions; record; record = record->destruction_link)
    if (!record->routine || !reference_to(found, record)) return false;
  fold_names(&found);
  // A return or jump out of a statement expression destroys those built by then.
  std::vector<statement_entry*> exits = whole ? whole->exits : statement_expression_exits(walk, root);
  size_t first = destructions->size();
  std::vector<expr_node*> constructions;
  while (dynamic_init* record = lifetime->destructions) {
    expr_node* node = reference_to(found, record);
    constructions.push_back(node);
    type_entry* type = unqualified_type(node->type);
    // A statement expression's class value has its variable already: the value reads it.
    if (record == outliving || !record->variable)
      record->variable = record == outliving ? make_static_temp(type) : make_local_temp(type);
    expr_node* call =
        make_destructor_call(address_of_variable_expr(record->variable), type, record->routine, rvk_complete_object);
    pending_destruction destruction{record, call, nullptr};
    if ((record->flags[0] & tif_conditional) || !exits.empty()) {
      destruction.flag = make_local_temp(cached_bool_type());
      set_flag_on_construction(node, destruction.flag);
    }
    destructions->push_back(destruction);
    remove_from_destruction_list(record);
  }
  if (whole) whole->constructions.insert(whole->constructions.end(), constructions.begin(), constructions.end());
  else if (!exits.empty()) destroy_before_exits(exits, std::span(*destructions).subspan(first), constructions);
  return true;
}

/* The destructions as statements at `end`: the flags' clearing before the full expression, the
   calls (a conditional one under `if (flag)`) after it. */
void destruction_statements(const std::vector<pending_destruction>& pending, const source_position& end,
                            std::vector<statement_entry*>* clears, std::vector<statement_entry*>* destructions) {
  for (const pending_destruction& taken : pending) {
    statement_entry* destruction = make_expr_statement(taken.call);
    destruction->start_position = end;
    if (taken.flag) {
      clears->push_back(make_expr_statement(flag_assignment(taken.flag, 0)));
      statement_entry* test = alloc_statement(stmk_if);
      test->expr = make_boolean_test(make_variable_node(taken.flag));
      test->part_a = destruction;
      test->start_position = end;
      destruction = test;
    }
    destructions->push_back(destruction);
  }
}

/* With exceptions on, the marks to put in front of each destruction (one per pending
   destruction, in its order), linked to what is in effect there by the local-destruction walk,
   which meets the statements, or, for an initialization lowered apart, where it is lowered.
   None with exceptions off, nor when nothing is pending (a temporary whose copy was elided
   was the only one): a mark with no destruction after it would never be linked. */
std::vector<expr_node*> cleanup_state_marks(const std::vector<pending_destruction>& pending,
                                            const dynamic_init* initialization = nullptr,
                                            const std::vector<const dynamic_init*>& living_on = {}) {
  if (!type_language.exceptions_enabled || pending.empty()) return {};
  std::vector<dynamic_init*> records;
  std::vector<statement_entry*> cleanups;
  std::vector<bool> lives_on;
  for (const pending_destruction& taken : pending) {
    records.push_back(taken.record);
    cleanups.push_back(cleanup_of(taken));
    lives_on.push_back(std::find(living_on.begin(), living_on.end(), taken.record) != living_on.end());
  }
  return temporary_cleanup_marks(records, cleanups, initialization, lives_on);
}

/* The marks among the destruction statements; those of `living_on` are not destroyed there. */
void mark_cleanup_states(const std::vector<pending_destruction>& pending, std::vector<statement_entry*>* destructions,
                         const dynamic_init* initialization = nullptr,
                         const std::vector<const dynamic_init*>& living_on = {}) {
  std::vector<expr_node*> marks = cleanup_state_marks(pending, initialization, living_on);
  if (marks.empty()) return;
  std::vector<statement_entry*> ordered;
  for (size_t i = 0; i < pending.size(); ++i) {
    ordered.push_back(make_expr_statement(marks[i]));
    ordered.push_back((*destructions)[i]);
  }
  destructions->swap(ordered);
}

/* The two above at once, for a full expression that is a statement of its own. */
bool make_destructions(object_lifetime* lifetime, void (*walk)(traversal_block*, void*), void* root,
                       const source_position& end, std::vector<statement_entry*>* clears,
                       std::vector<statement_entry*>* destructions, const dynamic_init* initialization = nullptr) {
  std::vector<pending_destruction> pending;
  if (!take_destructions(lifetime, walk, root, &pending)) return false;
  destruction_statements(pending, end, clears, destructions);
  mark_cleanup_states(pending, destructions, initialization);
  return true;
}

/* The lifetime wrapper of an initializing expression, or null. */
expr_node* lifetime_wrapper_of(const dynamic_init* record) {
  bool expression = record->kind == dik_expression || record->kind == dik_class_returning_call;
  expr_node* node = expression ? record->expression : nullptr;
  return node && node->kind == enk_object_lifetime ? node : nullptr;
}

/* What the conversions of a reference binding lead to: the node of the object bound (the whole
   temporary of a member bound), or null. */
const expr_node* bound_object_node(const expr_node* node) {
  while (node->kind == enk_operation) {
    switch (node->operation.op) {
      case eok_address_of:
      case eok_reference_value:
      case eok_cast:
      case eok_reference_cast:
      case eok_lvalue_cast:
      case eok_derived_to_base:
      case eok_dot_field: node = first_operand(node); continue;
      case eok_comma: node = second_operand(node); continue;
      default: return nullptr;
    }
  }
  return node->kind == enk_dynamic_init && node->init ? node : nullptr;
}

/* A record that only names the temporary its expression makes. */
bool only_names_temporary(const dynamic_init* record) {
  return record->kind == dik_expression && !record->routine && record->expression &&
         record->expression->kind == enk_dynamic_init && record->expression->init;
}

/* The temporary a reference is bound to: what the initializing expression designates, through
   the conversions of the binding (and a record that only names the temporary). */
const dynamic_init* object_designated(const expr_node* node) {
  const expr_node* bound = bound_object_node(node);
  if (!bound) return nullptr;
  return only_names_temporary(bound->init) ? bound->init->expression->init : bound->init;
}

/* A static reference (`static const int& r = n + 1;`, a reference member of a static
   aggregate) bound to temporaries that nothing destroys (the object, or the copy it is bound
   to): they are static too, or they would live in the frame of the routine that built them. */
void keep_bound_temporary_static(dynamic_init* record, type_entry* bound_type) {
  if (!type_is_reference(bound_type) || record->kind != dik_expression || !record->expression) return;
  expr_node* wrapper = lifetime_wrapper_of(record);
  const expr_node* node = bound_object_node(wrapper ? wrapper->lifetime.expression : record->expression);
  for (; node; node = only_names_temporary(node->init) ? node->init->expression : nullptr) {
    dynamic_init* temporary = node->init;
    if (temporary->variable || temporary->routine) continue;
    temporary->variable = make_static_temp(is_lvalue(node) ? unqualified_type(node->type) : node->type);
  }
}

void keep_bound_temporaries_static_in(constant_entry* aggregate) {
  for (constant_entry* element = aggregate->aggregate.first; element; element = element->next) {
    if (element->kind == ck_aggregate) keep_bound_temporaries_static_in(element);
    if (element->kind == ck_dynamic_init) keep_bound_temporary_static(element->init, element->type);
  }
}

/* The temporary of its initializer that `record`, initializing a reference of `bound_type`,
   binds it to, or null. */
const dynamic_init* temporary_bound_by(const dynamic_init* record, type_entry* bound_type) {
  if (record->kind != dik_expression || !type_is_reference(bound_type)) return nullptr;
  expr_node* wrapper = lifetime_wrapper_of(record);
  return object_designated(wrapper ? wrapper->lifetime.expression : record->expression);
}

/* The same for the initializer of a reference variable. */
const dynamic_init* temporary_bound_to_reference(const dynamic_init* record) {
  return record->variable ? temporary_bound_by(record, record->variable->type) : nullptr;
}

/* `bound` among the pending destructions, or their end. */
std::vector<pending_destruction>::iterator pending_bound(const dynamic_init* bound,
                                                        std::vector<pending_destruction>* pending) {
  auto kept = std::find_if(pending->begin(), pending->end(),
                           [bound](const pending_destruction& taken) { return taken.record == bound; });
  if (bound && kept != pending->end() && kept->flag && (kept->record->flags[0] & tif_conditional))
    not_built_yet("end_initializer_temporaries: conditional temporaries bound to references");
  return bound ? kept : pending->end();
}

/* The statement from which on a kept temporary is a local object of the block. It is on no
   destructions list: unless it is held in front of an aggregate, a jump out of `declared_in`
   (where its reference was declared) destroys it. */
statement_entry* local_object_from_here(const dynamic_init* temporary, const object_lifetime* declared_in) {
  dynamic_init* held = alloc_dynamic_init(dik_none);
  held->variable = temporary->variable;
  held->routine = temporary->routine;
  statement_entry* statement = alloc_statement(stmk_lowered_init);
  statement->part_a = held;
  held->statement = statement;
  if (declared_in) note_held_in(held, declared_in);
  return statement;
}

/* A reference bound to a temporary of its initializer keeps it alive: the temporary (`bound`)
   is taken off the initializer's pending destructions and, for a local reference (or a
   constructor's reference member), becomes a local object constructed right after the
   declaration (the statement handed back), destroyed at the exits of the reference's block;
   for a static one (a static reference, a reference member of a static aggregate) the
   temporary is static too, and its construction registers its destruction at the program's
   end as a static object's does. */
statement_entry* keep_for_reference(const dynamic_init* bound, bool static_reference,
                                    std::vector<pending_destruction>* pending, const object_lifetime* declared_in,
                                    std::vector<statement_entry*>* clears = nullptr) {
  auto kept = pending_bound(bound, pending);
  if (kept == pending->end()) return nullptr;
  // A flag that only the exits of statement expressions need (every temporary of such a full
  // expression has one) is no condition on the bound temporary once the full expression is
  // done, but its clearing stays in front of it: an exit before the construction finds it
  // unbuilt.
  if (kept->flag) {
    if (!clears) not_built_yet("end_initializer_temporaries: conditional temporaries bound to references");
    clears->push_back(make_expr_statement(flag_assignment(kept->flag, 0)));
  }
  statement_entry* statement = static_reference ? nullptr : local_object_from_here(kept->record, declared_in);
  pending->erase(kept);
  return statement;
}

/* The destructions inside an expression: `(clears, kept = value, destructions, kept)`, or
   without the value's use `(clears, value, destructions)`; a conditional destruction is
   `flag ? call : (void)0`. With exceptions on, a mark precedes each destruction. */
expr_node* with_destructions(expr_node* value, bool value_used, const std::vector<pending_destruction>& pending) {
  std::vector<expr_node*> marks = cleanup_state_marks(pending);
  std::vector<expr_node*> parts;
  for (const pending_destruction& taken : pending)
    if (taken.flag) parts.push_back(cast_to_void(flag_assignment(taken.flag, 0)));
  variable_entry* kept = value_used ? make_local_temp(unqualified_type(value->type)) : nullptr;
  parts.push_back(kept ? cast_to_void(make_variable_assignment(kept, value)) : value);
  for (size_t i = 0; i < pending.size(); ++i) {
    const pending_destruction& taken = pending[i];
    if (!marks.empty()) parts.push_back(marks[i]);
    if (!taken.flag) {
      parts.push_back(taken.call);
      continue;
    }
    expr_node* test = make_boolean_test(make_variable_node(taken.flag));
    test->next = taken.call;
    taken.call->next = make_void_zero();
    parts.push_back(make_operator_node(eok_question, cached_void_type(), test));
  }
  if (kept) parts.push_back(make_variable_node(kept));
  expr_node* result = parts.back();
  for (auto part = parts.rbegin() + 1; part != parts.rend(); ++part) result = make_comma_operation_node(*part, result);
  return result;
}

/* `slot` in a statement list: the clears, the statement, then the destructions. */
void surround(statement_entry*& slot, const std::vector<statement_entry*>& clears,
              const std::vector<statement_entry*>& destructions) {
  statement_entry* statement = slot;
  statement_entry** link = &statement->next;
  statement_entry* after = statement->next;
  for (statement_entry* destruction : destructions) {
    *link = destruction;
    link = &destruction->next;
  }
  *link = after;
  for (auto clear = clears.rbegin(); clear != clears.rend(); ++clear) {
    (*clear)->next = slot;
    slot = *clear;
  }
}

void walk_expression(traversal_block* block, void* root) { traverse_expr(static_cast<expr_node*>(root), block); }

/* The last statements of statement expressions whose call builds the value in the object of a
   record: that object is built before the statement's temporaries are destroyed. */
std::unordered_map<const statement_entry*, const dynamic_init*> value_receivers;

/* An expression statement is made a block that holds the destructions after it. */
void end_expression_statement(statement_entry* statement) {
  expr_node* wrapper = statement->expr;
  std::vector<statement_entry*> clears, destructions;
  auto receiver = value_receivers.find(statement);
  const dynamic_init* initialization = receiver == value_receivers.end() ? nullptr : receiver->second;
  if (receiver != value_receivers.end()) value_receivers.erase(receiver);
  if (!make_destructions(wrapper->lifetime.lifetime, walk_expression, wrapper->lifetime.expression,
                         statement->end_position, &clears, &destructions, initialization))
    return;
  statement->expr = wrapper->lifetime.expression;
  wrap_statement_in_block(statement);
  surround(first_in_block(statement), clears, destructions);
}

/* A returned value is kept in a variable while the temporaries are destroyed; a class value
   (which a copy would have to build) is left for the checks to stop. */
void end_return_statement(statement_entry* statement) {
  expr_node* wrapper = statement->expr;
  expr_node* value = wrapper->lifetime.expression;
  if (type_is_class(value->type)) return;
  std::vector<statement_entry*> clears, destructions;
  if (!make_destructions(wrapper->lifetime.lifetime, walk_expression, value, statement->start_position, &clears,
                         &destructions))
    return;
  statement_entry* evaluation;
  statement_entry* inner = wrap_statement_in_block(statement);
  if (type_is_void(value->type)) {
    evaluation = make_expr_statement(value);
    inner->expr = nullptr;
  } else {
    variable_entry* kept = make_local_temp(unqualified_type(value->type));
    evaluation = make_expr_statement(make_variable_assignment(kept, value));
    inner->expr = make_variable_node(kept);
  }
  evaluation->start_position = inner->start_position;
  evaluation->next = inner;
  first_in_block(statement) = evaluation;
  surround(first_in_block(statement), clears, destructions);
}

bool has_lifetime(const expr_node* node) { return node && node->kind == enk_object_lifetime; }

/* A controlling expression (of if, while, do, for or switch) keeps its value while its
   temporaries are destroyed, each time it is evaluated; a for loop's step drops its value. */
void end_controlling_expression(expr_node*& slot, bool value_used) {
  expr_node* wrapper = slot;
  expr_node* value = wrapper->lifetime.expression;
  std::vector<pending_destruction> pending;
  if (!take_destructions(wrapper->lifetime.lifetime, walk_expression, value, &pending)) return;
  slot = with_destructions(value, value_used, pending);
  if (!value_used) mark_result_not_used(slot);
}

/* The temporaries of initializations lowered apart from the statements around them. */
std::unordered_map<const dynamic_init*, initializer_temporaries> set_aside;

/* An initialization stays where it is, its object living on in the block after it; a local
   static's initialization runs once, under its guard, which the destructions must join. */
void end_initialization(statement_entry*& slot) {
  auto record = static_cast<dynamic_init*>(slot->part_a);
  initializer_temporaries ends;
  if (!end_initializer_temporaries(record, slot->end_position, &ends)) return;
  if (record->variable && static_storage_kind(record->variable->storage_kind))
    set_aside[record] = std::move(ends);
  else
    surround(slot, ends.clears, ends.after);
}

void walk(statement_entry*& slot, bool in_list);

void walk_list(statement_entry*& first) {
  for (statement_entry** link = &first; *link;) {
    statement_entry* statement = *link;
    statement_entry* after = statement->next;
    walk(*link, true);
    while (*link != after) link = &(*link)->next;
  }
}

/* A for loop's step, and its initialization statement, which stays one statement: a block
   when its temporaries' destructions join it. */
void end_for_parts(for_loop_record* loop) {
  if (!loop) return;
  if (has_lifetime(loop->step)) end_controlling_expression(loop->step, false);
  statement_entry*& init = loop->init_statement;
  if (!init) return;
  walk_list(init);
  if (init->next) init = block_of_chain(init, init);
}

/* The statement being walked: the full expression the statement expressions met in its own
   expressions are part of. */
statement_entry* enclosing_statement = nullptr;

/* Whether the enclosing statement is in a statement list: an initialization that is not is
   not ended by the walk. */
bool enclosing_in_list = false;

/* The slot of the enclosing statement's full expression, or null when it has none the walk
   ends (a for loop's parts, an initialization of another kind or out of a list). */
expr_node** enclosing_full_expression() {
  statement_entry* statement = enclosing_statement;
  if (!statement) return nullptr;
  switch (statement->kind) {
    case stmk_expression:
    case stmk_return:
    case stmk_if:
    case stmk_while:
    case stmk_do:
    case stmk_switch: return statement->expr ? &statement->expr : nullptr;
    case stmk_lowered_init: {
      auto record = static_cast<dynamic_init*>(statement->part_a);
      bool expression = record && record->kind == dik_expression && record->expression && !record->lifetime;
      return enclosing_in_list && expression ? &record->expression : nullptr;
    }
    default: return nullptr;
  }
}

/* The lifetime of the enclosing statement's full expression, given one (`*made`) when it has
   none, or null. */
object_lifetime* enclosing_lifetime(bool* made) {
  expr_node** slot = enclosing_full_expression();
  *made = false;
  if (!slot) return nullptr;
  if ((*slot)->kind == enk_object_lifetime) return (*slot)->lifetime.lifetime;
  object_lifetime* lifetime = push_object_lifetime(iek_expr_node, nullptr, olk_expr_temporary);
  *slot = make_lifetime_node(*slot, lifetime);
  *made = true;
  return lifetime;
}

/* A class value with a destructor, the temporary the last statement builds, lives to the end
   of the enclosing full expression, which destroys it (under a flag: that full expression may
   not reach the statement expression); the value read is the temporary itself. False,
   changing nothing, for any other value, or when the enclosing full expression is not one the
   statement expression can hand it to. */
bool hand_value_to_enclosing(statement_entry* last) {
  object_lifetime* inner = last->expr->lifetime.lifetime;
  expr_node* value = last->expr->lifetime.expression;
  if (!is_temporary_of(value, inner) || !value->init->routine) return false;
  bool pushed = false;
  object_lifetime* outer = enclosing_lifetime(&pushed);
  if (!outer) return false;
  dynamic_init* record = value->init;
  remove_from_destruction_list(record);
  add_to_destructions_list(record, outer);
  if (pushed) pop_object_lifetime();
  record->flags[0] |= tif_conditional;
  record->variable = make_local_temp(unqualified_type(value->type));
  std::vector<pending_destruction> pending;
  if (!take_destructions(inner, walk_expression, value, &pending))
    not_built_yet("lower_statement: class values of statement expressions with temporaries to destroy");
  expr_node* built = with_destructions(value, false, pending);
  mark_result_not_used(built);
  last->expr = make_comma_operation_node(built, make_variable_node(record->variable));
  return true;
}

/* A statement expression's statements end their full expressions as any statements do; the
   last one, whose value is the statement expression's, keeps it while its temporaries are
   destroyed. A class value is built by its call in the object that receives it; one that is
   not outlives the temporaries in an object of its own, a copy of its bytes when nothing has
   to end it, else the temporary built for it, which the enclosing full expression ends. */
void end_statement_expression(const expr_node* node) {
  statement_entry* block = node->statement;
  statement_entry* last = last_statement_in_block(block);
  if (last && last->kind == stmk_expression && has_lifetime(last->expr)) {
    type_entry* type = last->expr->type;
    if (!type_is_class(type)) {
      end_controlling_expression(last->expr, !type_is_void(type));
    } else if (!(node->flags & enf_result_not_used) && !call_has_destination(last->expr->lifetime.expression)) {
      if (class_copies_trivially(type))
        end_controlling_expression(last->expr, true);
      else if (!hand_value_to_enclosing(last))
        not_built_yet("lower_statement: class values of statement expressions with temporaries to destroy");
    } else if (dynamic_init* receiver = statement_expression_receiver(node))
      value_receivers[last] = receiver;
  }
  walk_list(first_in_block(block));
}

void note_statement_expression(expr_node* node, traversal_block* block) {
  if (node->kind != enk_statement) return;
  end_statement_expression(node);
  block->skip_children = true;
}

/* The statement expressions among the statement's own expressions. */
void end_statement_expressions_in(statement_entry* statement) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note_statement_expression;
  if (statement->expr) traverse_expr(statement->expr, &block);
  if (statement->kind == stmk_lowered_init && statement->part_a)
    traverse_dynamic_init(static_cast<dynamic_init*>(statement->part_a), &block);
  if (statement->kind == stmk_for) {
    auto loop = static_cast<for_loop_record*>(statement->part_b);
    if (loop && loop->step) traverse_expr(loop->step, &block);
  }
}

void walk(statement_entry*& slot, bool in_list) {
  statement_entry* statement = slot;
  statement_entry* enclosing = std::exchange(enclosing_statement, statement);
  bool enclosing_listed = std::exchange(enclosing_in_list, in_list);
  end_statement_expressions_in(statement);
  enclosing_statement = enclosing;
  enclosing_in_list = enclosing_listed;
  switch (statement->kind) {
    case stmk_expression:
      if (statement->expr && statement->expr->kind == enk_object_lifetime) end_expression_statement(statement);
      return;
    case stmk_return:
      if (statement->expr && statement->expr->kind == enk_object_lifetime) end_return_statement(statement);
      return;
    case stmk_lowered_init: {
      auto record = static_cast<dynamic_init*>(statement->part_a);
      if (in_list && record) end_initialization(slot);
      return;
    }
    case stmk_block: walk_list(first_in_block(statement)); return;
    case stmk_try: {
      auto record = static_cast<try_record*>(statement->part_a);
      walk(record->statement, false);
      for (handler_entry* handler = record->handlers; handler; handler = handler->next)
        walk(handler->statement, false);
      return;
    }
    case stmk_if:
      if (has_lifetime(statement->expr)) end_controlling_expression(statement->expr, true);
      walk(reinterpret_cast<statement_entry*&>(statement->part_a), false);
      if (statement->part_b) walk(reinterpret_cast<statement_entry*&>(statement->part_b), false);
      return;
    case stmk_for: end_for_parts(static_cast<for_loop_record*>(statement->part_b)); [[fallthrough]];
    case stmk_while:
    case stmk_do:
    case stmk_switch:
      if (has_lifetime(statement->expr)) end_controlling_expression(statement->expr, true);
      if (statement->part_a) walk(reinterpret_cast<statement_entry*&>(statement->part_a), false);
      return;
    default: return;
  }
}

/* Once its temporaries are taken care of, the initialization is without their lifetime: its
   expression's wrapper's or its own (a full expression binds its lifetime to one of the two). */
void drop_own_lifetime(dynamic_init* record) {
  if (expr_node* wrapper = lifetime_wrapper_of(record)) record->expression = wrapper->lifetime.expression;
  else record->lifetime = nullptr;
}

/* The elements of an aggregate initializer whose initializers made temporaries of their own,
   in the order they are built; false for a run of elements that made some (each construction
   of the run would need its own) and, unless the aggregate is a variable's (`of_variable`),
   for a reference member's (one bound to a temporary would have to live as long as the
   aggregate). */
bool elements_with_temporaries(constant_entry* aggregate, bool of_variable, std::vector<constant_entry*>* elements) {
  for (constant_entry* element = aggregate->aggregate.first; element; element = element->next) {
    if (element->kind == ck_aggregate && !elements_with_temporaries(element, of_variable, elements)) return false;
    bool has_temporaries = element->kind == ck_dynamic_init && lifetime_of_dynamic_init(element->init);
    if (has_temporaries && type_is_reference(element->type) && !of_variable) return false;
    if (has_temporaries) elements->push_back(element);
    if (element->kind == ck_init_repeat && element->repeat.element->kind == ck_dynamic_init &&
        lifetime_of_dynamic_init(element->repeat.element->init))
      return false;
  }
  return true;
}

/* Whether every exit is in the construction's tree. */
bool exits_inside(const std::vector<statement_entry*>& exits, expr_node* construction) {
  return std::all_of(exits.begin(), exits.end(),
                     [construction](statement_entry* exit) { return holds_statement(construction, exit); });
}

/* The temporaries of an aggregate's elements end with the whole initializer, the newest first;
   one a reference member is bound to lives on: a static aggregate's is static, its destruction
   registered at the program's end when it is built; a local aggregate's becomes a local object
   of its block by the statement added to `held` (the newest first). Each element's are noted
   with it: an exception while a later element is built destroys them and the elements built
   before in the order they were built. With exceptions on, or exits out of statement
   expressions in the initializer, a local aggregate's kept ones stay pending for those
   (`handed_over`): their destructions are dropped once the aggregate is built. */
bool take_element_destructions(dynamic_init* record, std::vector<pending_destruction>* pending,
                               std::vector<statement_entry*>* held, std::vector<const dynamic_init*>* handed_over) {
  std::vector<constant_entry*> elements;
  bool is_static = record->variable && static_storage_kind(record->variable->storage_kind);
  if (!record->constant || !elements_with_temporaries(record->constant, record->variable, &elements) ||
      elements.empty())
    return false;
  exits_of_whole whole{statement_expression_exits(walk_initialization_root, record), {}};
  size_t first_taken = pending->size();
  for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
    dynamic_init* init = (*element)->init;
    elide_copy_of_temporary(init, (*element)->type);
    object_lifetime* lifetime = lifetime_of_dynamic_init(init);
    if (!lifetime) continue;
    size_t first = pending->size();
    const dynamic_init* outliving = temporary_bound_by(init, (*element)->type);
    if (!take_destructions(lifetime, walk_initialization_root, init, pending, is_static ? outliving : nullptr, &whole))
      return false;
    // An exit out of the initializer finds the kept one pending, destroyed when it was built.
    bool chained = !is_static && (type_language.exceptions_enabled || !whole.exits.empty());
    auto bound = chained ? pending_bound(outliving, pending) : pending->end();
    // With exceptions on, an exit that would destroy it has no cleanup state to leave it in.
    if (bound != pending->end() && bound->flag && type_language.exceptions_enabled &&
        !exits_inside(whole.exits, whole.constructions[size_t(bound - pending->begin()) - first_taken]))
      not_built_yet("end_initializer_temporaries: conditional temporaries bound to references");
    if (bound != pending->end()) {
      // Its local object is noted after the aggregate, but is destroyed after it: the
      // aggregate's destructor may read it.
      bool before_aggregate = class_has_destructor(type_or_innermost_element_type(record->variable->type));
      statement_entry* local = local_object_from_here(outliving, before_aggregate ? nullptr : lifetime->parent);
      if (before_aggregate) note_built_before(static_cast<dynamic_init*>(local->part_a), record);
      held->push_back(local);
      handed_over->push_back(outliving);
    } else if (statement_entry* kept = keep_for_reference(outliving, is_static, pending, lifetime->parent)) {
      held->push_back(kept);
    }
    drop_own_lifetime(init);
    std::vector<dynamic_init*> temporaries;
    for (size_t i = pending->size(); i > first; --i) temporaries.push_back((*pending)[i - 1].record);
    note_element_temporaries(init, std::move(temporaries));
  }
  if (!whole.exits.empty())
    destroy_before_exits(whole.exits, std::span(*pending).subspan(first_taken), whole.constructions);
  return true;
}

}  // namespace

void destroy_full_expression_temporaries(statement_entry* statement) {
  if (statement) walk(statement, false);
}

void end_statement_expressions_in_initialization(dynamic_init* record) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note_statement_expression;
  traverse_dynamic_init(record, &block);
}

/* The destructions of an initializer's temporaries but the one a reference is bound to
   (`bound`), which the statement handed back in `*kept` makes a local object, unless it is
   static as the reference is. The kept object is the one in effect once they are destroyed,
   unless `record` stands for it there (a reference member's, which is built among the parts). */
bool end_temporaries_but_bound(dynamic_init* record, const source_position& end, const dynamic_init* bound,
                               bool static_reference, initializer_temporaries* ends, statement_entry** kept,
                               bool record_stands_for_kept = false) {
  object_lifetime* lifetime = lifetime_of_dynamic_init(record);
  std::vector<pending_destruction> pending;
  const dynamic_init* outliving = static_reference ? bound : nullptr;
  bool aggregate = !lifetime && record->kind == dik_nonconstant_aggregate;
  std::vector<statement_entry*> held;
  std::vector<const dynamic_init*> handed_over;
  if (aggregate ? !take_element_destructions(record, &pending, &held, &handed_over)
                : !lifetime || !take_destructions(lifetime, walk_initialization_root, record, &pending, outliving))
    return false;
  *kept = bound ? keep_for_reference(bound, static_reference, &pending, lifetime ? lifetime->parent : nullptr,
                                     aggregate ? nullptr : &ends->clears)
                 : nullptr;
  destruction_statements(pending, end, &ends->clears, &ends->after);
  // A kept temporary is the object built before the others are destroyed.
  mark_cleanup_states(pending, &ends->after,
                      *kept && !record_stands_for_kept ? static_cast<dynamic_init*>((*kept)->part_a) : record,
                      handed_over);
  drop_own_lifetime(record);
  if (handed_over.empty()) {
    // Those a local aggregate's reference members are bound to are held in front of it, oldest
    // first: the aggregate (whose destructor may read them) is destroyed before them.
    ends->clears.insert(ends->clears.end(), held.rbegin(), held.rend());
    return true;
  }
  // Handed over, they go on as local objects once the aggregate is built: each one's
  // destruction among the others' is dropped, its state mark kept (the one before it, with
  // exceptions on), and its object noted after the others' destructions (an exception from one
  // of those destroys it with the others still to destroy).
  std::vector<statement_entry*> after;
  size_t stride = ends->after.size() / pending.size();
  for (size_t i = 0; i < pending.size(); ++i) {
    if (stride == 2) after.push_back(ends->after[2 * i]);
    if (std::find(handed_over.begin(), handed_over.end(), pending[i].record) == handed_over.end())
      after.push_back(ends->after[stride * i + stride - 1]);
  }
  after.insert(after.end(), held.rbegin(), held.rend());
  ends->after.swap(after);
  return true;
}

/* The temporaries that reference members of the constructor being lowered are bound to: local
   objects of its body, destroyed when it ends; and the object each is, by its initializer. */
std::vector<statement_entry*> held_by_reference_members;
std::unordered_map<const ctor_init*, dynamic_init*> held_by_initializer;

bool end_initializer_temporaries(dynamic_init* record, const source_position& end, initializer_temporaries* ends) {
  set_aside_element_default_arguments(walk_initialization_root, record);
  if (record->variable) elide_copy_of_temporary(record, record->variable->type);
  bool lives_on = record->variable && static_storage_kind(record->variable->storage_kind);
  statement_entry* kept = nullptr;
  if (!end_temporaries_but_bound(record, end, temporary_bound_to_reference(record), lives_on, ends, &kept))
    return false;
  // It lives from its full expression's end on: an exception destroying the others destroys it.
  if (kept) ends->after.insert(ends->after.begin(), kept);
  return true;
}

void set_aside_constructor_initializer_temporaries(ctor_init* initializers, bool virtual_bases) {
  held_by_reference_members.clear();
  if (!virtual_bases) held_by_initializer.clear();
  for (ctor_init* initializer = initializers; initializer; initializer = initializer->next) {
    dynamic_init* record = initializer->init;
    if (!record) continue;
    if (initializer->kind == cik_virtual_base && !virtual_bases) {
      // This body never builds the virtual base: its temporaries are nobody's to destroy here.
      object_lifetime* lifetime = lifetime_of_dynamic_init(record);
      while (lifetime && lifetime->destructions) remove_from_destruction_list(lifetime->destructions);
      continue;
    }
    type_entry* member_type =
        initializer->kind == cik_member ? static_cast<field_entry*>(initializer->target)->type : nullptr;
    bool reference_member = member_type && type_is_reference(member_type);
    if (member_type && type_is_array(member_type)) set_aside_element_default_arguments_of(record);
    elide_copy_into_subobject(initializer);
    initializer_temporaries ends;
    if (!reference_member) {
      if (end_initializer_temporaries(record, initializer->range.end, &ends)) set_aside[record] = std::move(ends);
      continue;
    }
    statement_entry* kept = nullptr;
    const dynamic_init* bound = temporary_bound_by(record, member_type);
    if (!end_temporaries_but_bound(record, initializer->range.end, bound, false, &ends, &kept, true)) continue;
    set_aside[record] = std::move(ends);
    if (!kept) continue;
    held_by_reference_members.push_back(kept);
    held_by_initializer[initializer] = static_cast<dynamic_init*>(kept->part_a);
  }
}

dynamic_init* temporary_held_by(const ctor_init* initializer) {
  auto found = held_by_initializer.find(initializer);
  return found == held_by_initializer.end() ? nullptr : found->second;
}

void hold_reference_member_temporaries(statement_entry* body) {
  insert_location location;
  set_block_start_insert_location(body, &location);
  for (statement_entry* held : held_by_reference_members) insert_statement_full(held, &location, false);
  held_by_reference_members.clear();
}

initializer_temporaries take_initializer_temporaries(const dynamic_init* record) {
  auto found = set_aside.find(record);
  if (found == set_aside.end()) return {};
  initializer_temporaries taken = std::move(found->second);
  set_aside.erase(found);
  return taken;
}

void insert_lowered_statements(const std::vector<statement_entry*>& statements, insert_location* location) {
  for (statement_entry* statement : statements) {
    lower_c99_statement(statement);
    insert_statement_full(statement, location, false);
  }
}

void full_expression_temporaries_reset_unit() {
  set_aside.clear();
  value_receivers.clear();
  held_by_initializer.clear();
}

void keep_bound_temporaries_static(dynamic_init* record) {
  if (record->kind == dik_nonconstant_aggregate && record->constant) keep_bound_temporaries_static_in(record->constant);
  else if (record->variable) keep_bound_temporary_static(record, record->variable->type);
}

bool temporary_destruction_is_explicit(const dynamic_init* record) {
  return record->routine && record->variable && !record->destructions_lifetime && !record->lifetime;
}
