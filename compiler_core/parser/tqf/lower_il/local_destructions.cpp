/* Local objects with destructors. The statements are walked in order, keeping the objects
   constructed so far; every exit then destroys those it leaves: a block's end the block's own,
   a return all of them (after its value is saved), a jump those inside the lifetime it shares
   with its target. The calls are ordinary calls of the destructors' complete-object variants,
   lowered with the rest of the body. A for loop whose initialization declares something
   becomes a block holding it, then the loop, before anything else is lowered. A computed goto
   destroys nothing. An exit leaving a try block or a handler leaves it once the objects built
   inside are destroyed, before those built outside. The returns and jumps of statement
   expressions are met where their expressions are; objects whose construction is not a
   statement of the walk, or is one of a statement expression, stop. */
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"

#include "compiler_core/parser/tqf/lower_il/class_copies.h"
#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/element_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_expression_values.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/try_lowering.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

block_record* block_of(statement_entry* block) { return static_cast<block_record*>(block->part_b); }

void insert_after(statement_entry* statement, statement_entry* added) {
  added->next = statement->next;
  statement->next = added;
}

void insert_at_block_start(statement_entry* block, statement_entry* added) {
  added->next = first_in_block(block);
  first_in_block(block) = added;
}

void collect_destructions(const object_lifetime* lifetime, std::set<const dynamic_init*>* records) {
  if (!lifetime) return;
  for (dynamic_init* record = lifetime->destructions; record; record = record->destruction_link) records->insert(record);
  for (const object_lifetime* child = lifetime->first_child; child; child = child->next_sibling)
    collect_destructions(child, records);
}

/* A for loop's initialization that declares something (more than one expression). */
bool initialization_declares(const statement_entry* statement) {
  auto loop = static_cast<const for_loop_record*>(statement->part_b);
  const statement_entry* init = loop ? loop->init_statement : nullptr;
  return init && (init->kind != stmk_expression || init->next);
}

/* `lifetime` lies inside `outer` and is not `outer` itself. */
bool strictly_inside(const object_lifetime* lifetime, const object_lifetime* outer) {
  for (const object_lifetime* parent = lifetime ? lifetime->parent : nullptr; parent; parent = parent->parent)
    if (parent == outer) return true;
  return false;
}

/* The named return value, built in the caller's object through the hidden result pointer: only
   an exception destroys it here. */
bool destroyed_only_by_exceptions(const dynamic_init* record) {
  return record->variable && record->variable == hidden_result_variable;
}

/* `variable.~T()` (or, for an array, each element's destruction by the run-time routine);
   `result->~T()` for the named return value. */
statement_entry* destruction_of(dynamic_init* record) {
  variable_entry* variable = record->variable;
  if (destroyed_only_by_exceptions(record))
    return make_expr_statement(make_destructor_call(make_variable_node(variable), type_pointed_to(variable->type),
                                                    record->routine, rvk_complete_object));
  return make_expr_statement(
      make_destructor_call(address_of_variable_expr(variable), variable->type, record->routine, rvk_complete_object));
}

/* What an exit destroys of `records`. */
std::vector<dynamic_init*> destroyed_at_exits(std::vector<dynamic_init*> records) {
  records.erase(std::remove_if(records.begin(), records.end(), destroyed_only_by_exceptions), records.end());
  return records;
}

/* The temporaries of a full expression (oldest first, each with its cleanup), by the mark in
   front of the oldest one's destruction, which is made to name what is in effect there: by the
   walk when it meets the mark, or, for an initialization lowered apart from the walked
   statements, where it is lowered. */
struct full_expression_temporaries {
  std::vector<dynamic_init*> records;
  std::vector<statement_entry*> cleanups;
  /* The initialization whose temporaries these are (null: an expression's). Its object is
     built before they are destroyed, but not yet while they are built. */
  const dynamic_init* initialization;
  /* The marks in front of the destructions but the oldest one's (each names the one built
     before the temporary it precedes). */
  std::vector<expr_node*> between;
  /* Of `records`, those that live on past the destructions (not destroyed among them). */
  std::vector<bool> lives_on;
};

std::map<const expr_node*, full_expression_temporaries> temporaries_by_mark;

/* Local objects built before the object that the statement in front of theirs builds. */
std::map<const dynamic_init*, const dynamic_init*> held_before_object;
/* Local objects references keep, by the lifetime each reference was declared in. */
std::map<const dynamic_init*, const object_lifetime*> held_in_lifetime;

/* The key mark of the temporaries of `initialization` not linked yet, or null. */
expr_node* key_mark_of_initialization(const dynamic_init* initialization) {
  auto found = std::find_if(temporaries_by_mark.begin(), temporaries_by_mark.end(),
                            [initialization](const auto& entry) { return entry.second.initialization == initialization; });
  return found == temporaries_by_mark.end() ? nullptr : const_cast<expr_node*>(found->first);
}

/* An entry in effect once `object` is built: an exception destroys it, then goes on to `older`
   (first in its try region when `first_in_region`). A base or member, which has no variable,
   is destroyed as its own handler list destroys it. */
dynamic_init* built_then(dynamic_init* object, dynamic_init* older, bool first_in_region = false) {
  if (!object->variable && object->exception_record)
    return destroying_then(object->exception_record->cleanup, older, first_in_region);
  dynamic_init* entry = alloc_dynamic_init(dik_none);
  make_destruction_handler_list(entry, destruction_of(object), older, first_in_region);
  return entry;
}

/* An entry in effect while a temporary is destroyed after `object` was built from the full
   expression: an exception destroys the object, the last one built, then `older` and those
   built before it. */
dynamic_init* object_then(dynamic_init* object, dynamic_init* older) {
  return destroying_then(object->exception_record->cleanup, older);
}

/* In front of the destruction of the temporary `index` (the newest first) of `temporaries`, the
   ones newer than it that live on, the newest first, then `older`. */
dynamic_init* living_on_then(const full_expression_temporaries& temporaries, size_t index, dynamic_init* older) {
  size_t count = temporaries.records.size();
  for (size_t newer = index; newer-- > 0;) {
    size_t oldest_first = count - 1 - newer;
    if (temporaries.lives_on[oldest_first]) older = destroying_then(temporaries.cleanups[oldest_first], older);
  }
  return older;
}

/* Makes the handler lists of the temporaries `mark` keeps and links the oldest to `innermost`;
   after their destructions `restored` is in effect (their initialization's object, once built,
   which an exception from any of the destructions destroys too). */
void link_temporaries(expr_node* mark, dynamic_init* innermost, bool first_in_region, dynamic_init* restored) {
  auto found = temporaries_by_mark.find(mark);
  if (found == temporaries_by_mark.end()) return;
  const full_expression_temporaries& temporaries = found->second;
  for (size_t i = 0; i < temporaries.records.size(); ++i)
    make_destruction_handler_list(temporaries.records[i], temporaries.cleanups[i],
                                  i ? temporaries.records[i - 1] : innermost, !i && first_in_region);
  bool object_built = restored && restored != innermost && restored->exception_record;
  bool living_on = std::find(temporaries.lives_on.begin(), temporaries.lives_on.end(), true) != temporaries.lives_on.end();
  size_t count = temporaries.records.size();
  for (size_t i = 0; i < temporaries.between.size(); ++i) {
    // No destruction follows the mark of one that lives on.
    if (temporaries.lives_on[count - 1 - i]) continue;
    expr_node* between = temporaries.between[i];
    dynamic_init* state = living_on_then(temporaries, i, static_cast<dynamic_init*>(between->lowered_eh.word));
    between->lowered_eh.word = object_built ? object_then(restored, state) : state;
  }
  mark->lowered_eh.word = restored;
  if (living_on && !temporaries.lives_on.front()) {
    dynamic_init* state = living_on_then(temporaries, count - 1, object_built ? innermost : restored);
    mark->lowered_eh.word = object_built ? object_then(restored, state) : state;
  }
  temporaries_by_mark.erase(found);
}

/* A try block or a handler the walk is in: where in `live` it began, its try statement, and
   the labels inside it (a jump to one of them stays in it). */
struct region {
  size_t start;
  try_record* record;
  bool handler;
  std::set<const void*> labels;
};

void collect_label(statement_entry* statement, traversal_block* block) {
  if (statement->kind == stmk_label)
    reinterpret_cast<std::set<const void*>*>(block->caller_word)->insert(statement->part_a);
}

std::set<const void*> labels_inside(statement_entry* statement) {
  std::set<const void*> labels;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.statement_pre = collect_label;
  block.caller_word = reinterpret_cast<intptr_t>(&labels);
  traverse_statement(statement, &block);
  return labels;
}

/* At `link`, a block (positioned as `exit`) that leaves `left`: a handler ends its catch
   first; from the mark on, an exception goes where it goes around the try statement. Answers
   the link inside the block, where the rest of the way out goes. */
statement_entry** leave_region(statement_entry** link, const region& left, const statement_entry* exit) {
  statement_entry* block = block_of_chain(nullptr, exit);
  *link = block;
  link = &first_in_block(block);
  if (left.handler) {
    *link = end_catch_statement();
    link = &(*link)->next;
  }
  *link = eh_construct_statement(lek_try_region_exit, left.record, null_source_position);
  return &(*link)->next;
}

/* The entries the walk starts with, in effect while a subobjects_built_before lives. */
std::vector<dynamic_init*> built_before_walk;

class destruction_walk {
public:
  destruction_walk() : live(built_before_walk), exception_only(live.size()) {}
  void walk_block(statement_entry* block);
  /* A constructor's initializer of a base or member (`record`), the parts built before it
     live: its temporaries, and the statement expressions in it, whose own objects die at their
     ends. Inside a function try block (`in_function_try`) an exception goes to its handlers
     once those parts are destroyed. */
  void walk_part_initializer(dynamic_init* record, bool in_function_try);
  /* Whether every object the walked blocks' lifetimes destroy was met. */
  bool met_every_object() const;

private:
  std::vector<dynamic_init*> live;
  /* live[0..exception_only) were built before the walk: no exit of the walked code destroys them. */
  size_t exception_only;
  /* The object whose initializer is walked has its handler list already (a base or member). */
  bool building_has_handler_list = false;
  std::set<const dynamic_init*> met;
  std::vector<const object_lifetime*> lifetimes;
  /* The lifetime each object a reference keeps dies with: the aggregate's it is held in front
     of, or the one its reference was declared in (it is on no destructions list, which jumps
     go by). */
  std::map<const dynamic_init*, const object_lifetime*> held_lifetimes;
  /* The record whose object the call ending the statement expression being walked builds (null:
     none): it is built before that statement's temporaries and the block's objects die. */
  dynamic_init* receiving = nullptr;
  /* While the block's objects are destroyed at its end, the receiving object (or null). */
  dynamic_init* built_last = nullptr;

  void walk(statement_entry*& slot);
  /* With exceptions on, what an exception does once `record`, the next of `live`, is built. */
  void give_handler_list(dynamic_init* record);
  void construct(dynamic_init* record);
  /* `held` goes into `live` in front of `object`, the last one built. */
  void construct_before(dynamic_init* held, dynamic_init* object);
  void before_return(statement_entry*& slot);
  void before_jump(statement_entry*& slot);
  /* `first`, the destructions of `records` in reverse with the regions `left` (innermost
     first) left between them, then the exit in `slot`, as one block in its slot. */
  void precede_with_destructions(statement_entry*& slot, const std::vector<dynamic_init*>& records,
                                 statement_entry* first = nullptr, const std::vector<const region*>& left = {});
  /* At `link`, the destructions of `records`, newest first, each run while an exception
     destroys the ones built before it, each region of `left` (innermost first) left once the
     objects built inside it are destroyed (its blocks made like `exit`); answers the link after
     them. */
  statement_entry** append_destructions(statement_entry** link, const std::vector<dynamic_init*>& records,
                                        const source_position& position, const std::vector<const region*>& left = {},
                                        const statement_entry* exit = nullptr) const;
  /* The try blocks and handlers, innermost first, that `exit` (a return or goto) leaves. */
  std::vector<const region*> regions_left_by(const statement_entry* exit) const;
  /* The live object constructed just before `record`, or null. */
  dynamic_init* built_before(dynamic_init* record) const;
  void walk_try(statement_entry* statement);
  void prepare_guard_abort(statement_entry* statement, dynamic_init* record);
  void prepare_static_temporaries(dynamic_init* record);
  /* The elements of an aggregate `record` builds go on to what is in effect here. */
  void prepare_elements(dynamic_init* record);
  /* `building`: the local object whose initialization is walked, built once its temporaries
     are linked ahead of it (null: none, or it is built already). */
  void prepare_temporaries(expr_node* mark, dynamic_init* building = nullptr);
  void prepare_temporaries_in(expr_node* expression, dynamic_init* initialization = nullptr,
                              dynamic_init* building = nullptr);
  void prepare_for_parts(statement_entry* statement);
  /* The returns and jumps in the statement expressions of `expression` or `initialization`
     leave what is live where they are evaluated; an exception there destroys the temporaries
     of the enclosing full expression (whose key mark is not among `own_marks` when it ends
     after `building` is built) built before them. */
  void walk_statement_expressions(expr_node* expression, dynamic_init* initialization,
                                  const std::vector<expr_node*>& own_marks, dynamic_init* building);
  void walk_statement_expression(expr_node* node);
  /* Walks the block's statements; the objects they build die at its end (after `keep`, given
     the last statement, has run: it answers what follows the destructions, or null), unless
     control never gets there. */
  void end_own_objects(statement_entry* block, statement_entry* (*keep)(statement_entry* last) = nullptr);
  std::set<const expr_node*> walked_statement_expressions;
  /* Of `live`, the temporaries of full expressions around the statement expression walked: an
     exception destroys them, an exit of the statement expression leaves them to their full
     expression's own destructions. */
  std::set<const dynamic_init*> enclosing_temporaries;
  /* What an exit destroys of `live` from `first` on. */
  std::vector<dynamic_init*> destroyed_at_exits_from(size_t first) const;
  /* Where in `live` each enclosing try block or handler began. */
  std::vector<size_t> region_starts;
  /* The enclosing try blocks and handlers, innermost last. */
  std::vector<region> regions;
};

void destruction_walk::give_handler_list(dynamic_init* record) {
  bool first_in_region = !region_starts.empty() && region_starts.back() == live.size();
  make_destruction_handler_list(record, destruction_of(record), live.empty() ? nullptr : live.back(), first_in_region);
}

void destruction_walk::construct(dynamic_init* record) {
  variable_entry* variable = record->variable;
  if (!variable) assertion_failed("insert_local_destructions:", "destruction without its object");
  // With exceptions on, an exception passing by from here on destroys it first.
  if (type_language.exceptions_enabled) give_handler_list(record);
  live.push_back(record);
  met.insert(record);
}

void destruction_walk::construct_before(dynamic_init* held, dynamic_init* object) {
  if (live.empty() || live.back() != object || !held->variable)
    assertion_failed("insert_local_destructions:", "object built before one not just built");
  size_t index = live.size() - 1;
  bool first_in_region = !region_starts.empty() && region_starts.back() == index;
  make_destruction_handler_list(held, destruction_of(held), index ? live[index - 1] : nullptr, first_in_region);
  live.insert(live.begin() + long(index), held);
  met.insert(held);
  held_lifetimes[held] = object->destructions_lifetime;
  // An exception from here on destroys the object, then it.
  make_destruction_handler_list(object, destruction_of(object), held, false);
}

/* A try block's body and each handler are regions of their own: an exception there goes to the
   handlers, or out of the handler, before it destroys what was built outside. A caught object
   lives until its handler ends. */
void destruction_walk::walk_try(statement_entry* statement) {
  auto record = static_cast<try_record*>(statement->part_a);
  // A function try block holds everything the routine builds, its bases and members too.
  bool whole_routine = record->flags == trk_function_try_block;
  if (type_language.exceptions_enabled)
    record->enclosing_list = live.empty() || whole_routine ? nullptr : live.back()->exception_record;
  region_starts.push_back(whole_routine ? 0 : live.size());
  regions.push_back({region_starts.back(), record, false, labels_inside(record->statement)});
  walk_block(record->statement);
  regions.pop_back();
  for (handler_entry* handler = record->handlers; handler; handler = handler->next) {
    size_t mark = live.size();
    regions.push_back({mark, record, true, labels_inside(handler->statement)});
    dynamic_init* caught = handler->init;
    if (caught && caught->routine) {
      construct(caught);
      if (type_language.exceptions_enabled)
        insert_at_block_start(handler->statement, cleanup_state_statement(caught));
    }
    walk_block(handler->statement);
    if (live.size() == mark) {
      regions.pop_back();
      continue;
    }
    statement_entry** link = &first_in_block(handler->statement);
    statement_entry* last = nullptr;
    for (; *link; link = &(*link)->next) last = *link;
    if (!ends_in_jump(last)) {
      if (type_language.exceptions_enabled) {
        *link = cleanup_state_statement(mark ? live[mark - 1] : nullptr);
        link = &(*link)->next;
      }
      *link = destruction_of(caught);
    }
    regions.pop_back();
    live.resize(mark);
  }
  region_starts.pop_back();
}

/* An exception leaving a local static's initialization gives its thread-safe guard back (the
   guard's lowering fills the cleanup block), then goes on as from the statement; after it the
   state is the statement's again. */
void destruction_walk::prepare_guard_abort(statement_entry* statement, dynamic_init* record) {
  if (!type_language.exceptions_enabled || !guard_settings.thread_safe_guards) return;
  dynamic_init* innermost = live.empty() ? nullptr : live.back();
  bool first_in_region = !region_starts.empty() && region_starts.back() == live.size();
  make_destruction_handler_list(record, alloc_statement(stmk_block), innermost, first_in_region);
  insert_after(statement, cleanup_state_statement(innermost));
}

/* The temporaries of a local static's initializer, destroyed inside its guard, go on to the
   guard's abort, or without one to what is in effect at the statement. */
void destruction_walk::prepare_static_temporaries(dynamic_init* record) {
  if (!type_language.exceptions_enabled) return;
  if (record->exception_record) {
    link_initializer_temporaries(record, record, false, record);
    return;
  }
  bool first_in_region = !region_starts.empty() && region_starts.back() == live.size();
  dynamic_init* innermost = live.empty() ? nullptr : live.back();
  link_initializer_temporaries(record, innermost, first_in_region, innermost);
}

void destruction_walk::prepare_elements(dynamic_init* record) {
  bool first_in_region = !region_starts.empty() && region_starts.back() == live.size();
  prepare_element_cleanups(record, live.empty() ? nullptr : live.back(), first_in_region);
}

/* The oldest temporary of a full expression goes on to what is in effect at the statement, the
   others to the one built before each; the mark that its destruction runs under names that. */
void destruction_walk::prepare_temporaries(expr_node* mark, dynamic_init* building) {
  auto found = mark ? temporaries_by_mark.find(mark) : temporaries_by_mark.end();
  if (found == temporaries_by_mark.end()) return;
  dynamic_init* innermost = live.empty() ? nullptr : live.back();
  // A local object's initializer builds its temporaries before the object: an exception there
  // destroys them, then what was built before the object (the innermost, when the object is
  // not built yet).
  size_t before = found->second.initialization == innermost && innermost ? live.size() - 1 : live.size();
  bool first_in_region = !region_starts.empty() && region_starts.back() == before;
  // The last statement of a statement expression builds the value in an object from outside
  // before its temporaries are destroyed: they die with that object built last.
  if (receiving && found->second.initialization == receiving) {
    link_temporaries(mark, innermost, first_in_region, built_then(receiving, innermost, first_in_region));
    return;
  }
  // Once they are destroyed the object is in effect, as it is after its construction (and an
  // exception while they are destroyed destroys it).
  dynamic_init* restored = innermost;
  if (building && found->second.initialization == building) {
    if (!building_has_handler_list) give_handler_list(building);
    restored = building;
  }
  link_temporaries(mark, before ? live[before - 1] : nullptr, first_in_region, restored);
}

/* A statement expression's full expressions are its statements': their marks are met there. */
void note_temporaries_mark(expr_node* node, traversal_block* block) {
  if (node->kind == enk_statement) block->skip_children = true;
  if (node->kind == enk_lowered_eh_construct && temporaries_by_mark.count(node))
    reinterpret_cast<std::vector<expr_node*>*>(block->caller_word)->push_back(node);
}

/* The nodes of `expression` and `initialization` that `note` keeps, outer ones first. */
std::vector<expr_node*> nodes_in(expr_node* expression, dynamic_init* initialization,
                                 void (*note)(expr_node*, traversal_block*)) {
  std::vector<expr_node*> nodes;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note;
  block.caller_word = reinterpret_cast<intptr_t>(&nodes);
  if (expression) traverse_expr(expression, &block);
  if (initialization) traverse_dynamic_init(initialization, &block);
  return nodes;
}

/* The full expressions that end inside a statement's expression or initialization: the
   statement's own, a controlling expression's (which destroys its temporaries inside itself,
   each time it is evaluated) and those of statement expressions in it; all run with what is in
   effect at the statement, a statement expression's with the temporaries built before it too. */
void destruction_walk::prepare_temporaries_in(expr_node* expression, dynamic_init* initialization,
                                              dynamic_init* building) {
  std::vector<expr_node*> marks;
  if (!temporaries_by_mark.empty()) marks = nodes_in(expression, initialization, note_temporaries_mark);
  walk_statement_expressions(expression, initialization, marks, building);
  for (expr_node* mark : marks) prepare_temporaries(mark);
}

/* The key mark of the full expression whose temporary `record` is, or null. */
expr_node* mark_of_temporary(const dynamic_init* record) {
  for (const auto& [mark, temporaries] : temporaries_by_mark)
    if (std::find(temporaries.records.begin(), temporaries.records.end(), record) != temporaries.records.end())
      return const_cast<expr_node*>(mark);
  return nullptr;
}

/* A full expression outside its statement expressions, in the order it is evaluated: the key
   mark of its temporaries, and for each statement expression the newest of them built before it
   (a temporary is built once its operands are). */
struct built_before_statement_expressions {
  expr_node* mark = nullptr;
  dynamic_init* newest = nullptr;
  std::map<const expr_node*, dynamic_init*> newest_before;
};

void note_statement_expression_start(expr_node* node, traversal_block* block) {
  if (node->kind != enk_statement) return;
  auto built = reinterpret_cast<built_before_statement_expressions*>(block->caller_word);
  built->newest_before[node] = built->newest;
  block->skip_children = true;
}

void note_temporary_built(expr_node* node, traversal_block* block) {
  if (node->kind != enk_dynamic_init || !node->init) return;
  expr_node* mark = mark_of_temporary(node->init);
  if (!mark) return;
  auto built = reinterpret_cast<built_before_statement_expressions*>(block->caller_word);
  built->mark = mark;
  built->newest = node->init;
}

built_before_statement_expressions temporaries_before_statement_expressions(expr_node* expression,
                                                                          dynamic_init* initialization) {
  built_before_statement_expressions built;
  if (!type_language.exceptions_enabled || temporaries_by_mark.empty()) return built;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = note_statement_expression_start;
  block.expr_post = note_temporary_built;
  block.caller_word = reinterpret_cast<intptr_t>(&built);
  if (expression) traverse_expr(expression, &block);
  if (initialization) traverse_dynamic_init(initialization, &block);
  return built;
}

void destruction_walk::walk_statement_expressions(expr_node* expression, dynamic_init* initialization,
                                                  const std::vector<expr_node*>& own_marks, dynamic_init* building) {
  std::vector<expr_node*> nodes = nodes_in(expression, initialization, collect_statement_expression);
  auto walked = [this](const expr_node* node) { return walked_statement_expressions.count(node) != 0; };
  if (std::all_of(nodes.begin(), nodes.end(), walked)) return;
  // The enclosing full expression's temporaries get their handler lists first: those of the
  // statement expressions' own full expressions go on to them. Its key mark may come after the
  // statement, once the object it initializes is built.
  built_before_statement_expressions built = temporaries_before_statement_expressions(expression, initialization);
  bool own_mark = std::find(own_marks.begin(), own_marks.end(), built.mark) != own_marks.end();
  if (built.mark) prepare_temporaries(built.mark, own_mark ? nullptr : building);
  // Walking one walks those inside it.
  for (expr_node* node : nodes) {
    if (!walked_statement_expressions.insert(node).second) continue;
    auto newest = built.newest_before.find(node);
    dynamic_init* enclosing = newest == built.newest_before.end() ? nullptr : newest->second;
    size_t size = live.size();
    if (enclosing) {
      live.push_back(enclosing);
      enclosing_temporaries.insert(enclosing);
    }
    walk_statement_expression(node);
    live.resize(size);
    if (enclosing) enclosing_temporaries.erase(enclosing);
  }
}

/* The temporary a class value is read from, which the enclosing full expression destroys, or
   null. */
variable_entry* temporary_yielded(expr_node* value) {
  while (is_operation(value, eok_comma)) value = second_operand(value);
  return value->kind == enk_variable && is_unnamed_temporary(value->variable) ? value->variable : nullptr;
}

/* The value of a statement expression's block, its last statement's, goes to a variable
   before the block's objects die (a class value as a copy of its bytes, when nothing has to
   end it); answers the statement that gives it after them. */
statement_entry* keep_block_value(statement_entry* last) {
  bool valued = last && last->kind == stmk_expression && last->expr && !type_is_void(last->expr->type);
  // A class value built in the object receiving it is kept there already.
  if (!valued || call_has_destination(last->expr)) return nullptr;
  type_entry* type = last->expr->type;
  // One kept in a temporary that outlives the statement expression is read from it after them.
  if (variable_entry* temporary = type_is_class(type) ? temporary_yielded(last->expr) : nullptr) {
    last->expr = cast_to_void(last->expr);
    return make_expr_statement(make_variable_node(temporary));
  }
  if (type_is_class(type) && !class_copies_trivially(type))
    not_built_yet("insert_local_destructions: class values of statement expressions with objects to destroy");
  variable_entry* kept = make_local_temp(unqualified_type(last->expr->type));
  last->expr = cast_to_void(make_variable_assignment(kept, last->expr));
  return make_expr_statement(make_variable_node(kept));
}

/* The objects a statement expression builds itself (the temporary a reference of its block is
   bound to) die at its end, once its value is kept. */
void destruction_walk::walk_statement_expression(expr_node* node) {
  statement_entry* block = node->statement;
  if (!block || block->kind != stmk_block) return;
  dynamic_init* saved = receiving;
  receiving = type_language.exceptions_enabled ? statement_expression_receiver(node) : nullptr;
  end_own_objects(block, keep_block_value);
  receiving = saved;
}

/* A for loop's step, and its initialization statement, whose full expressions (never an object
   of the walk's) end in it. */
void destruction_walk::prepare_for_parts(statement_entry* statement) {
  auto loop = static_cast<for_loop_record*>(statement->part_b);
  if (!loop) return;
  prepare_temporaries_in(loop->step);
  statement_entry* init = loop->init_statement;
  if (init && init->kind == stmk_block) init = first_in_block(init);
  for (; init; init = init->next)
    if (init->kind == stmk_expression) prepare_temporaries_in(init->expr);
}

bool destruction_walk::met_every_object() const {
  std::set<const dynamic_init*> expected;
  for (const object_lifetime* lifetime : lifetimes) collect_destructions(lifetime, &expected);
  for (const dynamic_init* record : expected)
    if (!met.count(record)) return false;
  return true;
}

void destruction_walk::precede_with_destructions(statement_entry*& slot, const std::vector<dynamic_init*>& records,
                                                 statement_entry* first, const std::vector<const region*>& left) {
  if (records.empty() && !first && left.empty()) return;
  statement_entry* exit = slot;
  statement_entry* after = exit->next;
  statement_entry* block = block_of_chain(nullptr, exit);
  statement_entry** link = &first_in_block(block);
  if (first) {
    *link = first;
    link = &first->next;
  }
  link = append_destructions(link, records, exit->start_position, left, exit);
  exit->next = nullptr;
  *link = exit;
  // What follows the exit in its list has every live object still to destroy (and is inside
  // the regions the exit left: the mark goes after the blocks that left them).
  if (type_language.exceptions_enabled && !records.empty() && after) {
    statement_entry* last = first_in_block(block);
    while (last->next) last = last->next;
    last->next = cleanup_state_statement(live.back());
  }
  block->next = after;
  slot = block;
}

statement_entry** destruction_walk::append_destructions(statement_entry** link, const std::vector<dynamic_init*>& records,
                                                        const source_position& position,
                                                        const std::vector<const region*>& left,
                                                        const statement_entry* exit) const {
  auto next_left = left.begin();
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    auto index = size_t(std::find(live.begin(), live.end(), *record) - live.begin());
    for (; next_left != left.end() && (*next_left)->start > index; ++next_left) link = leave_region(link, **next_left, exit);
    // While an object is destroyed an exception destroys only those built before it.
    if (type_language.exceptions_enabled) {
      dynamic_init* older = built_before(*record);
      *link = cleanup_state_statement(built_last ? built_then(built_last, older) : older);
      link = &(*link)->next;
    }
    statement_entry* destruction = destruction_of(*record);
    destruction->start_position = position;
    *link = destruction;
    link = &destruction->next;
  }
  for (; next_left != left.end(); ++next_left) link = leave_region(link, **next_left, exit);
  return link;
}

std::vector<const region*> destruction_walk::regions_left_by(const statement_entry* exit) const {
  std::vector<const region*> left;
  for (auto inside = regions.rbegin(); inside != regions.rend(); ++inside)
    if (exit->kind == stmk_return || !inside->labels.count(exit->part_a)) left.push_back(&*inside);
  return left;
}

std::vector<dynamic_init*> destruction_walk::destroyed_at_exits_from(size_t first) const {
  std::vector<dynamic_init*> records = destroyed_at_exits({live.begin() + long(first), live.end()});
  std::erase_if(records, [this](const dynamic_init* record) { return enclosing_temporaries.count(record) != 0; });
  return records;
}

dynamic_init* destruction_walk::built_before(dynamic_init* record) const {
  auto found = std::find(live.begin(), live.end(), record);
  return found == live.begin() || found == live.end() ? nullptr : *(found - 1);
}

/* A returned value is computed before anything is destroyed or any try block or handler is
   left. */
void destruction_walk::before_return(statement_entry*& slot) {
  std::vector<const region*> left = regions_left_by(slot);
  if (live.size() == exception_only + enclosing_temporaries.size() && left.empty()) return;
  precede_with_destructions(slot, destroyed_at_exits_from(exception_only), save_returned_value(slot), left);
}

/* A jump leaves the lifetimes inside the one it shares with its target, and the try blocks
   and handlers its label is not in. */
void destruction_walk::before_jump(statement_entry*& slot) {
  std::vector<const region*> left = regions_left_by(slot);
  std::vector<dynamic_init*> destroyed;
  if (live.size() != exception_only + enclosing_temporaries.size()) {
    auto common = static_cast<object_lifetime*>(slot->part_b);
    if (!common) assertion_failed("insert_local_destructions:", "jump without its lifetime past objects to destroy");
    for (dynamic_init* record : live) {
      auto held = held_lifetimes.find(record);
      const object_lifetime* lifetime = held == held_lifetimes.end() ? record->destructions_lifetime : held->second;
      if (strictly_inside(lifetime, common)) destroyed.push_back(record);
    }
  }
  precede_with_destructions(slot, destroyed_at_exits(destroyed), nullptr, left);
}

void destruction_walk::walk(statement_entry*& slot) {
  statement_entry* statement = slot;
  switch (statement->kind) {
    case stmk_lowered_init: {
      auto record = static_cast<dynamic_init*>(statement->part_a);
      if (record && record->variable && static_storage_kind(record->variable->storage_kind)) {
        prepare_guard_abort(statement, record);
        prepare_static_temporaries(record);
        prepare_elements(record);
        return;
      }
      // Its initializer runs before the object is built.
      if (record) prepare_temporaries_in(nullptr, record, record->routine ? record : nullptr);
      // A static is destroyed at the program's end.
      if (!record || !record->routine) return;
      prepare_elements(record);
      if (auto held = held_before_object.find(record); held != held_before_object.end()) {
        construct_before(record, const_cast<dynamic_init*>(held->second));
        held_before_object.erase(held);
        insert_after(statement, cleanup_state_statement(live.back()));
        return;
      }
      construct(record);
      if (auto held = held_in_lifetime.find(record); held != held_in_lifetime.end()) {
        held_lifetimes[record] = held->second;
        held_in_lifetime.erase(held);
      }
      if (type_language.exceptions_enabled) insert_after(statement, cleanup_state_statement(record));
      return;
    }
    case stmk_block: walk_block(statement); return;
    case stmk_try: walk_try(statement); return;
    case stmk_expression: prepare_temporaries_in(statement->expr); return;
    case stmk_if:
      prepare_temporaries_in(statement->expr);
      walk(reinterpret_cast<statement_entry*&>(statement->part_a));
      if (statement->part_b) walk(reinterpret_cast<statement_entry*&>(statement->part_b));
      return;
    case stmk_for: prepare_for_parts(statement); [[fallthrough]];
    case stmk_while:
    case stmk_do:
    case stmk_switch:
      prepare_temporaries_in(statement->expr);
      if (statement->part_a) walk(reinterpret_cast<statement_entry*&>(statement->part_a));
      return;
    case stmk_return:
      prepare_temporaries_in(statement->expr);
      before_return(slot);
      return;
    case stmk_goto: before_jump(slot); return;
    // A computed goto destroys nothing: where it goes is known only when it runs, and the
    // objects it leaves are not destroyed (the dialect that has it says so).
    default: return;
  }
}

void destruction_walk::walk_part_initializer(dynamic_init* record, bool in_function_try) {
  if (in_function_try) region_starts.push_back(0);
  building_has_handler_list = true;
  dynamic_init* building = record->exception_record ? record : nullptr;
  walk_statement_expressions(nullptr, record, {}, building);
  prepare_temporaries(key_mark_of_initialization(record), building);
}

void destruction_walk::walk_block(statement_entry* block) {
  if (block_record* record = block_of(block)) {
    lifetimes.push_back(record->lifetime);
    if (record->scope) lifetimes.push_back(record->scope->lifetime);
  }
  end_own_objects(block);
}

void destruction_walk::end_own_objects(statement_entry* block, statement_entry* (*keep)(statement_entry* last)) {
  size_t mark = live.size();
  statement_entry* last;
  statement_entry** link = visit_block_statements(block, &last, [this](statement_entry*& slot) { walk(slot); });
  if (live.size() == mark) return;
  // After the block (and after the last of its objects is destroyed) an exception destroys
  // only what was built before.
  if (!ends_in_jump(last)) {
    statement_entry* after = keep ? keep(last) : nullptr;
    built_last = receiving;
    link = append_destructions(link, destroyed_at_exits_from(mark), block->end_position);
    built_last = nullptr;
    if (after) *link = after;
  } else if (type_language.exceptions_enabled) {
    *link = cleanup_state_statement(mark ? live[mark - 1] : nullptr);
  }
  live.resize(mark);
}

}  // namespace

subobjects_built_before::subobjects_built_before(std::vector<dynamic_init*> built) : saved(built_before_walk) {
  built_before_walk = std::move(built);
}

subobjects_built_before::~subobjects_built_before() { built_before_walk = std::move(saved); }

/* While a temporary is destroyed an exception destroys the ones built before it; the last mark
   is the key the walk finds the full expression by. */
std::vector<expr_node*> temporary_cleanup_marks(const std::vector<dynamic_init*>& records,
                                                const std::vector<statement_entry*>& cleanups,
                                                const dynamic_init* initialization, const std::vector<bool>& lives_on) {
  if (records.size() != cleanups.size()) assertion_failed("temporary_cleanup_marks:", "unpaired cleanups");
  // Nothing to destroy (the only temporary is one a reference keeps): no mark to place or link.
  if (records.empty()) return {};
  std::vector<expr_node*> marks;
  for (size_t i = 0; i + 1 < records.size(); ++i) marks.push_back(cleanup_state_expression(records[i + 1]));
  std::vector<bool> living(records.size(), false);
  if (!lives_on.empty()) living.assign(lives_on.rbegin(), lives_on.rend());
  full_expression_temporaries temporaries{
      {records.rbegin(), records.rend()}, {cleanups.rbegin(), cleanups.rend()}, initialization, marks, living};
  marks.push_back(alloc_lowered_eh_construct_node(lek_cleanup_state_restored));
  temporaries_by_mark[marks.back()] = std::move(temporaries);
  return marks;
}

void link_initializer_temporaries(const dynamic_init* initialization, dynamic_init* innermost, bool first_in_region,
                                  dynamic_init* restored) {
  if (expr_node* mark = key_mark_of_initialization(initialization))
    link_temporaries(mark, innermost, first_in_region, restored);
}

void walk_part_initializer(dynamic_init* initialization, std::vector<dynamic_init*> built, bool in_function_try) {
  subobjects_built_before parts(std::move(built));
  destruction_walk walk;
  walk.walk_part_initializer(initialization, in_function_try);
}

statement_entry* save_returned_value(statement_entry* statement) {
  expr_node* value = statement->expr;
  if (!value || type_is_void(value->type)) return nullptr;
  variable_entry* temporary = make_local_temp(unqualified_type(value->type));
  expr_node* target = make_variable_lvalue_node(temporary);
  target->next = value;
  statement_entry* saved = make_expr_statement(make_operator_node(eok_assign, target->type, target));
  saved->start_position = statement->start_position;
  statement->expr = make_variable_node(temporary);
  return saved;
}

bool ends_in_jump(statement_entry* statement) {
  if (!statement) return false;
  if (statement->kind == stmk_return || statement->kind == stmk_goto) return true;
  if (statement->kind != stmk_block) return false;
  statement_entry* last = first_in_block(statement);
  while (last && last->next) last = last->next;
  return ends_in_jump(last);
}

bool destruction_is_conditional_without_state(dynamic_init* entry) {
  if (!(entry->flags[0] & tif_conditional)) return false;
  auto descr = static_cast<destructible_entity_descr*>(entry->lowering_record);
  return !descr || !descr->state_variable;
}

void move_declaring_for_initializations(statement_entry* statement) {
  if (!statement) return;
  switch (statement->kind) {
    case stmk_block:
      for (statement_entry* inner = first_in_block(statement); inner; inner = inner->next)
        move_declaring_for_initializations(inner);
      return;
    case stmk_if:
      move_declaring_for_initializations(static_cast<statement_entry*>(statement->part_a));
      move_declaring_for_initializations(static_cast<statement_entry*>(statement->part_b));
      return;
    case stmk_try: {
      auto record = static_cast<try_record*>(statement->part_a);
      move_declaring_for_initializations(record->statement);
      for (handler_entry* handler = record->handlers; handler; handler = handler->next)
        move_declaring_for_initializations(handler->statement);
      return;
    }
    case stmk_for:
      if (initialization_declares(statement)) {
        // Several declarations come as a block of their own, which must not end before the loop.
        statement_entry*& init = static_cast<for_loop_record*>(statement->part_b)->init_statement;
        if (init->kind == stmk_block && (!block_of(init) || !block_of(init)->scope)) init = first_in_block(init);
        statement = move_for_init_in_front(statement, statement);
      }
      [[fallthrough]];
    case stmk_while:
    case stmk_do:
    case stmk_switch: move_declaring_for_initializations(static_cast<statement_entry*>(statement->part_a)); return;
    default: return;
  }
}

void insert_local_destructions(statement_entry* statement) {
  if (!statement || statement->kind != stmk_block) return;
  destruction_walk walk;
  walk.walk_block(statement);
  // An object the walk did not meet would never be destroyed.
  if (!walk.met_every_object()) not_built_yet("lower_statement: objects to destroy outside block statements");
  // Temporaries of a full expression the walk did not meet would get no handler lists.
  if (!temporaries_by_mark.empty()) not_built_yet("lower_statement: temporaries to destroy outside block statements");
}

dynamic_init* destroying_then(const statement_entry* cleanup, dynamic_init* older, bool first_in_region) {
  if (!cleanup || cleanup->kind != stmk_expression)
    assertion_failed("temporary_cleanup_marks:", "object destroyed by no call");
  dynamic_init* entry = alloc_dynamic_init(dik_none);
  make_destruction_handler_list(entry, make_expr_statement(copy_expr_tree(cleanup->expr, 0)), older, first_in_region);
  return entry;
}

statement_entry* local_object_destruction(dynamic_init* record) { return destruction_of(record); }

void note_built_before(const dynamic_init* held, const dynamic_init* object) { held_before_object[held] = object; }

void note_held_in(const dynamic_init* held, const object_lifetime* lifetime) { held_in_lifetime[held] = lifetime; }

void local_destructions_reset_unit() {
  temporaries_by_mark.clear();
  held_before_object.clear();
  held_in_lifetime.clear();
}
