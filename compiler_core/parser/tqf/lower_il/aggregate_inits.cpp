/* Aggregate constants with dynamic elements, and the normalization of designated aggregates.
   A designated aggregate is read as runs of equal elements placed at their positions; later
   runs cut earlier ones apart, gaps become zero runs, and the positional list is written back
   into the same aggregate record so that everything that refers to it sees the new form. */
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/element_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <vector>

namespace {

/* `count` equal elements from `start` on. */
struct element_run {
  uint64_t start;
  uint64_t count;
  // The bare element: normalize_array takes the repeat wrapper off when it makes the run, and
  // repeat_of puts one back when a run longer than 1 is written out.
  constant_entry* value;
};

// Gives a second record with the same contents. A constant is linked into a list by its own
// `next`, so one record cannot stand at two places of an aggregate.
constant_entry* copy_of(constant_entry* constant) {
  return copy_constant_record(constant, alloc_constant(constant->kind));
}

// A count of 1 hands back `value` itself, unwrapped. The count must not be 0, which would make a
// repeat of nothing; make_zero_run asserts this before it calls.
constant_entry* repeat_of(constant_entry* value, uint64_t count) {
  if (count == 1) return value;
  constant_entry* repeat = alloc_constant(ck_init_repeat);
  repeat->type = value->type;
  repeat->repeat.element = value;
  repeat->repeat.count = count;
  return repeat;
}

// Fields that take no initializer are skipped, so an index into the result is the position of a
// value in a positional list. normalize_class and aggregate_is_incomplete find a designated
// field's position by searching this vector.
std::vector<field_entry*> initializable_fields(type_entry* class_type) {
  std::vector<field_entry*> fields;
  for (field_entry* field = first_initializable_field(class_type->class_type.fields); field;
       field = first_initializable_field(field->next))
    fields.push_back(field);
  return fields;
}

constant_entry* field_designator(field_entry* field) {
  constant_entry* designator = alloc_constant(ck_designator);
  designator->designator.field = field;
  return designator;
}

/* The element a designator at the start of a merged list places first. */
constant_entry* leading_designator(type_entry* type) {
  if (type->kind != tk_array) return field_designator(first_initializable_field(type->class_type.fields));
  // The new record is used as it comes: normalize_array reads its null field as the mark of an
  // array designator and its index as 0, so this depends on alloc_constant handing out cleared
  // records.
  return alloc_constant(ck_designator);
}

/* A later aggregate for the same position overrides the earlier one element by element: the
   two lists are read as one, the later one starting again at the first element. */
void merge_aggregates(constant_entry* earlier, constant_entry* later, type_entry* type) {
  // The elements move into `earlier`, whose record stays the one that the run or field slot holds.
  // For a struct of a and b, `{1, 2}` followed by `{.b = 5}` becomes `1, 2, .a, .b, 5`; the 5
  // replaces the 2 only when the merged list is normalized, so that must come afterwards.
  constant_entry* rest = later->aggregate.first;
  append_to_aggregate(earlier, leading_designator(type));
  while (rest) {
    // Read before the append, which links `rest` into another list and may change its `next`.
    constant_entry* next = rest->next;
    append_to_aggregate(earlier, rest);
    rest = next;
  }
}

// Declared ahead because the array and class cases call it for their elements and it calls them in
// turn.
void normalize_value(constant_entry* value, type_entry* type);

/* Takes [start, start + count) out of the runs, keeping what lies around it. */
void cut_runs(std::vector<element_run>& runs, uint64_t start, uint64_t count) {
  std::vector<element_run> kept;
  uint64_t end = start + count;
  for (const element_run& run : runs) {
    uint64_t run_end = run.start + run.count;
    if (run_end <= start || run.start >= end) {
      kept.push_back(run);
      continue;
    }
    // Taking 2 elements at 3 out of a run of 10 from 0 leaves 3 elements from 0 and 5 from 5. Both
    // pieces can survive, so the left one keeps the original record and the right one gets a copy.
    if (run.start < start) kept.push_back({run.start, start - run.start, run.value});
    if (run_end > end) kept.push_back({end, run_end - end, copy_of(run.value)});
  }
  runs.swap(kept);
}

// The first pass gathers the elements into runs, the second writes them back in order. `{1, 2, 3,
// [1] = 9}` makes three runs, then the 9 cuts out the run at 1, giving `1, 9, 3`. Values are
// normalized in the second pass, when later aggregates have already been merged into them.
void normalize_array(constant_entry* aggregate, type_entry* array_type) {
  type_entry* element_type = array_element_type(array_type);
  type_entry* element_level = f_skip_typerefs(element_type);
  std::vector<element_run> runs;
  uint64_t position = 0;
  for (constant_entry* element = aggregate->aggregate.first; element; element = element->next) {
    if (element->kind == ck_designator) {
      if (element->designator.field) assertion_failed("normalize_aggregate:", "field designator in an array");
      // A designator places nothing itself; it moves the position, and the elements after it go on
      // from there: `[4] = 7, 8` puts the 8 at 5.
      position = element->designator.index;
      continue;
    }
    bool repeat = element->kind == ck_init_repeat;
    uint64_t count = repeat ? element->repeat.count : 1;
    constant_entry* value = repeat ? element->repeat.element : element;
    // Two single aggregates at one position are merged instead of replaced, so that `[2].a = 1,
    // [2].b = 2` keeps both members.
    auto same = std::find_if(runs.begin(), runs.end(), [&](const element_run& run) {
      return run.start == position && run.count == 1 && count == 1;
    });
    if (same != runs.end() && same->value->kind == ck_aggregate && value->kind == ck_aggregate) {
      merge_aggregates(same->value, value, element_level);
    } else {
      cut_runs(runs, position, count);
      runs.push_back({position, count, value});
    }
    position += count;
  }
  std::sort(runs.begin(), runs.end(), [](const element_run& a, const element_run& b) { return a.start < b.start; });
  // The runs now hold the values, so the list can be emptied and rebuilt in the same record.
  aggregate->aggregate.first = aggregate->aggregate.last = nullptr;
  uint64_t next_position = 0;
  for (const element_run& run : runs) {
    // Fills the gap before the run: `[5] = 1` becomes a repeat of 5 zeros and then the 1.
    // Positions after the last run get nothing here; aggregate_is_incomplete is what tells that
    // they are left out.
    if (run.start > next_position) append_to_aggregate(aggregate, make_zero_run(element_type, run.start - next_position));
    normalize_value(run.value, element_type);
    append_to_aggregate(aggregate, repeat_of(run.value, run.count));
    next_position = run.start + run.count;
  }
}

// Values are sorted into one slot per initializable field, then written back in field order. For a
// struct of a, b and c, `.c = 3, .a = 1` fills slots 2 and 0 and is written as `1, 0, 3`, the
// empty slot of b getting a zero.
void normalize_class(constant_entry* aggregate, type_entry* class_type) {
  std::vector<field_entry*> fields = initializable_fields(class_type);
  std::vector<constant_entry*> values(fields.size(), nullptr);
  bool is_union = class_type->kind == tk_union;
  size_t position = 0;
  for (constant_entry* element = aggregate->aggregate.first; element; element = element->next) {
    if (element->kind == ck_designator) {
      auto found = std::find(fields.begin(), fields.end(), element->designator.field);
      if (found == fields.end()) assertion_failed("normalize_aggregate:", "designated field not found");
      position = size_t(found - fields.begin());
      continue;
    }
    if (position >= fields.size()) assertion_failed("normalize_aggregate:", "element beyond the last field");
    // A union holds one member: naming another one discards the earlier value.
    if (is_union)
      for (size_t other = 0; other < values.size(); ++other)
        if (other != position) values[other] = nullptr;
    // An aggregate for a field that already holds one is merged into it; in other cases the later
    // element takes the slot.
    constant_entry*& slot = values[position];
    if (slot && slot->kind == ck_aggregate && element->kind == ck_aggregate)
      merge_aggregates(slot, element, f_skip_typerefs(fields[position]->type));
    else
      slot = element;
    ++position;
  }
  aggregate->aggregate.first = aggregate->aggregate.last = nullptr;
  // Empty slots at the end are dropped, not zeroed: `.b = 2` in a struct of a, b and c is written
  // as `0, 2`.
  size_t end = values.size();
  while (end > 0 && !values[end - 1]) --end;
  for (size_t index = 0; index < end; ++index) {
    constant_entry* value = values[index];
    // An empty union slot is a member that holds no value; a zero written for it would be taken
    // for the union's value.
    if (!value && is_union) continue;
    if (!value) value = make_zero_constant(fields[index]->type);
    normalize_value(value, fields[index]->type);
    // A union's value says which member it holds only by its place: a member other than
    // the first keeps its designator (readers of positional lists step over designators).
    if (is_union && index > 0) append_to_aggregate(aggregate, field_designator(fields[index]));
    append_to_aggregate(aggregate, value);
  }
}

// Nested aggregates and repeated ones are searched, dynamic elements are not. A union that kept
// its designator still answers true after normalization, and normalizing it again builds the same
// list.
bool has_designators(constant_entry* aggregate) {
  for (constant_entry* element = aggregate->aggregate.first; element; element = element->next) {
    if (element->kind == ck_designator) return true;
    if (element->kind == ck_aggregate && has_designators(element)) return true;
    if (element->kind == ck_init_repeat && element->repeat.element->kind == ck_aggregate &&
        has_designators(element->repeat.element))
      return true;
  }
  return false;
}

// For a repeat, `type` is the type of one repeated element. A dynamic element goes through its own
// record, so the setting and the record kind are checked again for it.
void normalize_value(constant_entry* value, type_entry* type) {
  type = f_skip_typerefs(type);
  switch (value->kind) {
    case ck_aggregate:
      if (type->kind == tk_array) normalize_array(value, type);
      else if (is_class_kind(type->kind)) normalize_class(value, type);
      return;
    case ck_init_repeat: normalize_value(value->repeat.element, type); return;
    case ck_dynamic_init: normalize_dynamic_init_constant(value->init); return;
    default: return;
  }
}

uint64_t element_count(constant_entry* element) {
  return element->kind == ck_init_repeat ? element->repeat.count : 1;
}

/* The placeholder left where a dynamic element was. */
void make_placeholder(constant_entry* element, type_entry* type) {
  // Saved because the record is rewritten in place, while the loop over the aggregate still has to
  // go on from this element.
  constant_entry* next = element->next;
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_array || is_class_kind(skipped->kind)) {
    reset_constant_record(element, ck_aggregate);
    element->type = type;
  } else {
    // In C the zero of an enumeration is made in its integer type; in C++ it keeps the enumeration
    // type.
    type_entry* zero_type = type_is_enum(skipped) && !cplusplus_mode() ? cached_integer_type(skipped->integer.int_kind) : type;
    set_zero_constant_of_type(zero_type, element, &curr_source_position);
    // The zero of a complex type takes the form of the structure that stands for it, as the
    // aggregate's other constants have.
    lower_c99_constant(element);
  }
  element->next = next;
}

/* A run of elements that one initialization builds (the default constructor of each): the
   whole run is one target. */
void lower_repeated_dynamic_element(insert_location* location, init_target* element_target, constant_entry* repeat,
                                    copy_source_descr* source, bool more_follow, bool* has_constant_part,
                                    uint32_t flags) {
  if (!cplusplus_mode()) assertion_failed("lower_dynamic_init_aggregate_constant:", "dynamic repeat in C");
  if (repeat->next) assertion_failed("lower_dynamic_init_aggregate_constant:", "dynamic repeat is not the last element");
  // A copy, so that the repeat marks stay off the caller's target. It shares the caller's path,
  // and the run therefore starts at the index the path's first step holds now.
  init_target run = *element_target;
  run.is_repeat = true;
  run.repeat_count = repeat->repeat.count;
  run.element_type = repeat->repeat.element->type;
  lower_dynamic_element(location, &run, repeat->repeat.element, source, more_follow, has_constant_part, flags);
}

/* The run's code is in place; what stays of the aggregate ends before it. */
void cut_off_last_element(constant_entry* aggregate, constant_entry* last, constant_entry* previous) {
  // No placeholder is left for the run: `{a, b, repeat}` ends as `{a, b}`, and a repeat standing
  // alone leaves an empty aggregate. The removed element's own `next` is already null, which ends
  // the caller's loop.
  if (aggregate->aggregate.last != last) assertion_failed("lower_dynamic_init_aggregate_constant:", "bad last element");
  if (previous) previous->next = nullptr;
  else aggregate->aggregate.first = nullptr;
  aggregate->aggregate.last = previous;
}

bool designators_accepted() { return c99_mode || type_language.gnu_c_mode || cplusplus_mode(); }

}  // namespace

void lower_dynamic_element(insert_location* location, init_target* target, constant_entry* element,
                           copy_source_descr* source, bool more_follow, bool* has_constant_part, uint32_t flags) {
  // The record and the type are fetched before the element is overwritten. A null `result` means
  // that code does the whole initialization and a placeholder suffices; otherwise the constant
  // handed back takes the element's place in the list, with the element's link kept.
  dynamic_init* record = element->init;
  constant_entry* result = nullptr;
  type_entry* type = init_target_type(target);
  lower_dynamic_init(record, target, source, nullptr, flags, more_follow, location, nullptr, &result);
  if (!result) {
    make_placeholder(element, type);
    return;
  }
  constant_entry* next = element->next;
  copy_constant_record(result, element);
  element->next = next;
  *has_constant_part = true;
}

void lower_dynamic_init_aggregate_constant(constant_entry* aggregate, init_target* target, copy_source_descr* source,
                                           bool more_follow, insert_location* location, constant_entry** out_constant,
                                           bool* has_constant_part, uint32_t flags) {
  // Walks the elements with a target that follows them, lowering dynamic ones to code and leaving
  // constants in the list. `has_constant_part` is set to true but not cleared here, so the caller
  // must initialize it; `out_constant` is just passed down to nested aggregates.
  type_entry* type = f_skip_typerefs(init_target_type(target));
  init_target element_target = *target;
  // One path step serves the whole loop: it is put in front of the target's path, and its index or
  // field is moved along from element to element.
  pos_descr* step = alloc_pos_descr();
  step->next = target->path;
  element_target.path = step;
  bool is_array = type->kind == tk_array;
  if (is_array) {
    step->subobject_type = type->array.element_type;
  } else if (is_class_kind(type->kind)) {
    step->field = first_initializable_field(type->class_type.fields);
  } else {
    assertion_failed("lower_dynamic_init_aggregate_constant:", "bad aggr kind");
  }
  constant_entry* previous = nullptr;
  for (constant_entry* element = aggregate->aggregate.first; element; previous = element, element = element->next) {
    if (element->kind == ck_designator) {
      // An array designator has a null field and a class designator a field, so the two sides must
      // agree.
      if (is_array != !element->designator.field)
        assertion_failed("lower_dynamic_init_aggregate_constant:", "designator of the wrong kind");
      if (!element->next || element->next->kind == ck_designator)
        assertion_failed("lower_dynamic_init_aggregate_constant:", "designator not followed by an element");
      if (is_array) step->element_index = element->designator.index;
      else step->field = element->designator.field;
      continue;
    }
    if (!is_array) {
      if (!step->field) assertion_failed("lower_dynamic_init_aggregate_constant:", "have constant, no field");
      step->subobject_type = step->field->type;
    }
    switch (element->kind) {
      case ck_dynamic_init:
        // `more_follow` is true when something comes after this element here or at an outer level.
        // The repeated case below passes it unchanged, since such a repeat must be last.
        lower_dynamic_element(location, &element_target, element, source, more_follow || element->next,
                              has_constant_part, flags);
        break;
      case ck_init_repeat:
        if (!is_array) assertion_failed("lower_dynamic_init_aggregate_constant:", "repeat on non-array");
        if (element->repeat.element->kind == ck_dynamic_init) {
          lower_repeated_dynamic_element(location, &element_target, element, source, more_follow, has_constant_part,
                                         flags);
          cut_off_last_element(aggregate, element, previous);
          break;
        }
        if (!designators_accepted()) assertion_failed("lower_dynamic_init_aggregate_constant:", "repeat without designators");
        lower_c99_constant(element->repeat.element);
        *has_constant_part = true;
        break;
      case ck_aggregate:
        // The nested aggregate is lowered against `element_target`, so its own step is put in
        // front of this one; the element is noted as built once its parts are lowered.
        lower_dynamic_init_aggregate_constant(element, &element_target, source, more_follow || element->next, location,
                                              out_constant, has_constant_part, flags);
        note_aggregate_element_built(element, &element_target, location);
        break;
      default:
        lower_c99_constant(element);
        // Through a pointer the constant is stored by an assignment; otherwise it stays in the
        // aggregate as part of the constant initializer.
        if (element_target.through_pointer)
          add_init_assignment(nullptr, lvalue_for_init_target(&element_target, true, true), element, false, location, false);
        else
          *has_constant_part = true;
        break;
    }
    // A repeat advances by its whole count: after 3 equal elements at index 2 the next one goes to
    // 5. After the last field `step->field` is null, which is an error only if another element
    // follows without a designator.
    if (is_array) step->element_index += element_count(element);
    else step->field = first_initializable_field(step->field->next);
  }
  // Unlinked first, so that freeing the path stops at this step and leaves the caller's steps
  // alone.
  step->next = nullptr;
  free_pos_descr_path(step);
}

// Gives the initialization that is repeated over the array, which must be the aggregate's first
// element. Call it before the aggregate is lowered, because lowering cuts that repeat off the
// list.
dynamic_init* elem_dynamic_init(dynamic_init* record) {
  if (record->kind != dik_nonconstant_aggregate) assertion_failed("elem_dynamic_init:", "not nonconst aggregate");
  constant_entry* first = record->constant->aggregate.first;
  if (!first || first->kind != ck_init_repeat) assertion_failed("elem_dynamic_init:", "not ck_init_repeat");
  if (first->repeat.element->kind != ck_dynamic_init) assertion_failed("elem_dynamic_init:", "not ck_dynamic_init");
  return first->repeat.element->init;
}

void normalize_aggregate_for_variable(constant_entry* aggregate, variable_entry* variable) {
  if (!designators_accepted() || aggregate->kind != ck_aggregate || !has_designators(aggregate)) return;
  int32_t saved_region = 0;
  // Zero runs, repeats and copies are allocated during normalization; for an aggregate in file
  // scope memory they must be made in that region too, and the previous region is restored
  // afterwards.
  bool file_scope = in_file_scope_memory(aggregate);
  if (file_scope) switch_to_file_scope_region(&saved_region);
  normalize_value(aggregate, aggregate->type);
  if (file_scope) restore_il_region(saved_region);
  // Checked after the rewrite, when gaps have become elements. The mark is cleared when nothing is
  // left out and is not set here.
  if (variable && (variable->flags[2] & vf2_partial_initializer) && !aggregate_is_incomplete(aggregate, variable->type))
    variable->flags[2] &= uint8_t(~vf2_partial_initializer);
}

void normalize_dynamic_init_constant(dynamic_init* record) {
  if (!init_lowering_settings.normalize_aggregate_constants) return;
  if (record->kind != dik_constant && record->kind != dik_nonconstant_aggregate) return;
  if (record->constant) normalize_aggregate_for_variable(record->constant, record->variable);
}

// An array aggregate must be normalized first: `fields` stays empty for an array, so a designator
// in it fails the assertion below.
bool aggregate_is_incomplete(constant_entry* constant, type_entry* type) {
  type = f_skip_typerefs(type);
  if (constant->kind == ck_string) {
    if (type->kind != tk_array) return false;
    uint64_t element_size = f_skip_typerefs(type->array.element_type)->size;
    // The length is divided by the element size: 8 with elements of size 2 is 4 characters, which
    // leaves an array of 6 incomplete. A size of 0 is not divided by.
    uint64_t characters = element_size ? constant->string.length / element_size : constant->string.length;
    return characters < type->array.element_count;
  }
  if (constant->kind != ck_aggregate) assertion_failed("aggregate_is_incomplete:", "bad constant kind");
  std::vector<field_entry*> fields;
  if (type->kind != tk_array) fields = initializable_fields(type);
  uint64_t elements = 0;
  uint64_t field_index = 0;
  for (constant_entry* element = constant->aggregate.first; element; element = element->next) {
    if (element->kind == ck_designator) {
      auto found = std::find(fields.begin(), fields.end(), element->designator.field);
      if (found == fields.end()) assertion_failed("aggregate_is_incomplete:", "designated field not found");
      field_index = uint64_t(found - fields.begin());
      continue;
    }
    constant_entry* value = element->kind == ck_init_repeat ? element->repeat.element : element;
    type_entry* element_type = nullptr;
    if (type->kind == tk_array) element_type = type->array.element_type;
    else if (field_index < fields.size()) element_type = fields[field_index++]->type;
    // A partly filled nested value makes the whole aggregate incomplete, even when the outer count
    // is full. A repeated value is examined once for its run.
    if (element_type && (value->kind == ck_aggregate || value->kind == ck_string) &&
        aggregate_is_incomplete(value, element_type))
      return true;
    elements += element_count(element);
  }
  // Repeats count in full: 5 zeros and one value are 6 elements, too few for an array of 10. A
  // union needs a single value, whichever member it is for.
  if (type->kind == tk_array) return elements < type->array.element_count;
  if (type->kind == tk_union) return elements == 0;
  return elements < fields.size();
}

constant_entry* make_zero_constant(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_array || is_class_kind(skipped->kind)) {
    constant_entry* aggregate = alloc_constant(ck_aggregate);
    aggregate->type = type;
    if (skipped->kind == tk_array) {
      // One zero is enough to start the aggregate, and the rest is left out: the zero of an
      // `int[4]` holds one element, which aggregate_is_incomplete counts as 1 of 4. An array with
      // a count of 0 gets an empty aggregate.
      if (skipped->array.element_count) append_to_aggregate(aggregate, make_zero_constant(skipped->array.element_type));
    } else if (field_entry* field = first_initializable_field(skipped->class_type.fields)) {
      append_to_aggregate(aggregate, make_zero_constant(field->type));
    }
    return aggregate;
  }
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(type, zero, &curr_source_position);
  return zero;
}

constant_entry* make_zero_run(type_entry* type, uint64_t count) {
  // Callers must have a real gap; normalize_array calls this only when a run starts beyond the
  // next position.
  if (count == 0) assertion_failed("make_zero_run:", "count is 0");
  return repeat_of(make_zero_constant(type), count);
}
