/* Handler lists and cleanup-state marks of the elements of an aggregate built one by one. */
#include "compiler_core/parser/tqf/lower_il/element_cleanups.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <unordered_map>
#include <unordered_set>

namespace {

/* What is in effect where an aggregate the walk met is built. */
struct aggregate_start {
  dynamic_init* outer;
  bool first_in_region;
};

/* The aggregates the walk met, the elements given lists, per aggregate the entry whose state
   follows its last element, and per element the temporaries of its initializer. */
std::unordered_map<const dynamic_init*, aggregate_start> walked_aggregates;
std::unordered_set<const dynamic_init*> prepared_elements;
std::unordered_map<const dynamic_init*, dynamic_init*> state_after;
std::unordered_map<const dynamic_init*, std::vector<dynamic_init*>> element_temporaries;
/* The brace-built class elements given lists, by their constants. */
std::unordered_map<const constant_entry*, dynamic_init*> built_aggregates;

/* The destructor of a brace-built element of class type, when it has one that does something. */
routine_entry* element_destructor(const constant_entry* aggregate) {
  type_entry* type = aggregate->type ? f_skip_typerefs(aggregate->type) : nullptr;
  if (!type || !is_class_kind(type->kind) || !class_has_destructor(type)) return nullptr;
  routine_entry* destructor = unwrapped_symbol(class_info_of(type)->destructor)->value.routine;
  return (destructor->flags[3] & routine_trivial) ? nullptr : destructor;
}

/* The temporaries of the element's initializer follow what was built before them, each added
   to `linked`. The oldest of the whole initializer already goes on to what is in effect at the
   declaration. */
dynamic_init* link_element_temporaries(const dynamic_init* element, dynamic_init* built, const dynamic_init* outer,
                                       std::vector<dynamic_init*>& linked) {
  auto found = element_temporaries.find(element);
  if (found == element_temporaries.end()) return built;
  for (dynamic_init* temporary : found->second) {
    if (!temporary->exception_record) continue;
    if (built != outer) temporary->exception_record->next = built->exception_record;
    built = temporary;
    linked.push_back(temporary);
  }
  element_temporaries.erase(found);
  return built;
}

/* Once a brace-built element is built its destructor destroys its members, then the
   temporaries its initializer made (they outlive it), the newest first, then what was built
   before it. Their own lists go through the members, built between them: these are copies. */
dynamic_init* element_then_temporaries(routine_entry* destructor, const std::vector<dynamic_init*>& temporaries,
                                       dynamic_init* before, bool first_before) {
  for (dynamic_init* temporary : temporaries) {
    before = destroying_then(temporary->exception_record->cleanup, before, first_before);
    first_before = false;
  }
  dynamic_init* whole = alloc_dynamic_init(dik_none);
  whole->routine = destructor;
  make_destruction_handler_list(whole, alloc_statement(stmk_block), before, first_before);
  return whole;
}

/* Gives each element with a destructor, in the order of construction, its list; answers the
   last entry given or linked. The temporaries linked are added to `linked`, oldest first. */
dynamic_init* prepare_elements(constant_entry* aggregate, dynamic_init* built, const dynamic_init* outer,
                               bool& first_in_region, std::vector<dynamic_init*>& linked) {
  for (constant_entry* element = aggregate->aggregate.first; element; element = element->next) {
    bool dynamic_run = element->kind == ck_init_repeat && element->repeat.element->kind == ck_dynamic_init;
    constant_entry* value = dynamic_run ? element->repeat.element : element;
    if (value->kind == ck_aggregate) {
      dynamic_init* before = built;
      bool first_before = first_in_region;
      std::vector<dynamic_init*> temporaries;
      built = prepare_elements(value, built, outer, first_in_region, temporaries);
      linked.insert(linked.end(), temporaries.begin(), temporaries.end());
      routine_entry* destructor = element_destructor(value);
      if (!destructor) continue;
      dynamic_init* whole = element_then_temporaries(destructor, temporaries, before, first_before);
      built_aggregates[value] = whole;
      first_in_region = false;
      built = whole;
      continue;
    }
    if (value->kind != ck_dynamic_init) continue;
    dynamic_init* after_temporaries = link_element_temporaries(value->init, built, outer, linked);
    // The first temporary went on to what is in effect at the declaration, as its region's first.
    if (after_temporaries != built) first_in_region = false;
    built = after_temporaries;
    if (!value->init->routine) continue;
    make_destruction_handler_list(value->init, alloc_statement(stmk_block), built, first_in_region);
    prepared_elements.insert(value->init);
    first_in_region = false;
    built = value->init;
  }
  return built;
}

}  // namespace

void prepare_element_cleanups(dynamic_init* record, dynamic_init* innermost, bool first_in_region) {
  if (!type_language.exceptions_enabled || record->kind != dik_nonconstant_aggregate || !record->constant) return;
  if (record->exception_record) walked_aggregates[record] = {record, false};
  else walked_aggregates[record] = {innermost, first_in_region};
}

void start_element_cleanups(const dynamic_init* record) {
  auto found = walked_aggregates.find(record);
  if (found == walked_aggregates.end()) return;
  aggregate_start start = found->second;
  walked_aggregates.erase(found);
  size_t prepared = prepared_elements.size();
  std::vector<dynamic_init*> linked;
  prepare_elements(record->constant, start.outer, start.outer, start.first_in_region, linked);
  if (prepared_elements.size() != prepared) state_after[record] = start.outer;
}

void note_element_temporaries(const dynamic_init* element, std::vector<dynamic_init*> temporaries) {
  element_temporaries[element] = std::move(temporaries);
}

bool element_cleanup_prepared(const dynamic_init* element) { return prepared_elements.count(element) != 0; }

void note_element_built(dynamic_init* element, init_target* target, insert_location* location) {
  if (!prepared_elements.erase(element)) return;
  // A run of elements one array construction built goes as an array of the run's length.
  type_entry* type = target->is_repeat ? bounded_array_type(target->element_type, target->repeat_count)
                                       : init_target_type(target);
  first_in_block(element->exception_record->cleanup) = make_expr_statement(
      make_destructor_call(address_of_init_target(target, true), type, element->routine, rvk_complete_object));
  insert_statement_full(cleanup_state_statement(element), location, false);
}

void note_aggregate_element_built(const constant_entry* element, init_target* target, insert_location* location) {
  auto found = built_aggregates.find(element);
  if (found == built_aggregates.end()) return;
  dynamic_init* whole = found->second;
  built_aggregates.erase(found);
  first_in_block(whole->exception_record->cleanup) = make_expr_statement(make_destructor_call(
      address_of_init_target(target, true), init_target_type(target), whole->routine, rvk_complete_object));
  insert_statement_full(cleanup_state_statement(whole), location, false);
}

void end_element_cleanups(const dynamic_init* record, insert_location* location) {
  auto found = state_after.find(record);
  if (found == state_after.end()) return;
  insert_statement_full(cleanup_state_statement(found->second), location, false);
  state_after.erase(found);
}

void element_cleanups_reset_unit() {
  walked_aggregates.clear();
  prepared_elements.clear();
  state_after.clear();
  element_temporaries.clear();
  built_aggregates.clear();
}
