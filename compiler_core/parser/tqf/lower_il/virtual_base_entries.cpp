/* Virtual-base and virtual-call entries of the tables. A class's entries are its primary base's
   (a virtual primary base brings its virtual-call entries too, since the two share one table),
   then one per virtual base not yet among them, then, for a table of the class as a virtual
   base, one per virtual function of the class and of the bases it reaches without a virtual
   step, an overrider sharing the entry of the function it overrides. */
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"

#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <map>
#include <utility>

namespace {

constexpr int32_t first_front_slot = -3;

std::map<std::pair<const type_entry*, bool>, std::vector<front_entry>> cache;

bool has_virtual_base_entry(const std::vector<front_entry>& entries, type_entry* virtual_base) {
  for (const front_entry& entry : entries)
    if (entry.virtual_base == virtual_base) return true;
  return false;
}

bool has_function_entry(const std::vector<front_entry>& entries, routine_entry* function) {
  for (const front_entry& entry : entries)
    if (entry.function && overrides(function, entry.function)) return true;
  return false;
}

/* The virtual functions of the subobject `path` leads to from `owner`: its primary base's
   first (unless virtual: those came with the primary base's entries), its own, then those of
   its other non-virtual direct bases. */
void collect_virtual_calls(type_entry* owner, type_entry* subobject, std::vector<base_class_entry*>* path,
                           std::vector<front_entry>* entries) {
  class_supplement* supplement = subobject->class_type.supplement;
  base_class_entry* primary = supplement->primary_base;
  auto visit_base = [&](base_class_entry* base) {
    path->push_back(base);
    collect_virtual_calls(owner, base_class_of(base), path, entries);
    path->pop_back();
  };
  if (primary && !(primary->base_flags & bcf_virtual)) visit_base(primary);
  for (routine_entry* routine = supplement->scope ? supplement->scope->routines : nullptr; routine;
       routine = routine->next)
    if ((routine->member_flags & rmf_virtual) && !routine->related[3] && !has_function_entry(*entries, routine))
      entries->push_back(front_entry{nullptr, routine, owner, *path});
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if ((base->base_flags & bcf_direct) && !(base->base_flags & bcf_virtual) && base != primary) visit_base(base);
}

int32_t slot_of_index(size_t index) { return first_front_slot - int32_t(index); }

/* The slot of the function's virtual-call entry in the virtual base's table, 0 for none. */
int32_t virtual_call_slot_if_any(type_entry* virtual_base, routine_entry* function) {
  const std::vector<front_entry>& entries = front_entries(virtual_base, true);
  for (size_t index = 0; index < entries.size(); ++index)
    if (entries[index].function && overrides(function, entries[index].function)) return slot_of_index(index);
  return 0;
}

}  // namespace

bool is_dynamic_class(type_entry* class_type) {
  return type_is_polymorphic_class(class_type) || class_has_virtual_bases(class_type);
}

const std::vector<front_entry>& front_entries(type_entry* class_type, bool virtual_calls) {
  class_type = f_skip_typerefs(class_type);
  auto key = std::make_pair(static_cast<const type_entry*>(class_type), virtual_calls);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  class_supplement* supplement = class_type->class_type.supplement;
  std::vector<front_entry> entries;
  if (base_class_entry* primary = supplement->primary_base)
    entries = front_entries(base_class_of(primary), (primary->base_flags & bcf_virtual) != 0);
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if ((base->base_flags & bcf_virtual) && !has_virtual_base_entry(entries, base_class_of(base)))
      entries.push_back(front_entry{base_class_of(base), nullptr, nullptr, {}});
  if (virtual_calls) {
    std::vector<base_class_entry*> path;
    collect_virtual_calls(class_type, class_type, &path, &entries);
  }
  return cache[key] = entries;
}

int32_t virtual_base_slot(type_entry* class_type, type_entry* virtual_base) {
  virtual_base = f_skip_typerefs(virtual_base);
  const std::vector<front_entry>& entries = front_entries(class_type, false);
  for (size_t index = 0; index < entries.size(); ++index)
    if (entries[index].virtual_base == virtual_base) return slot_of_index(index);
  assertion_failed("find_virtual_base_class_of:", "virtual base class not found");
}

bool has_virtual_call_entry(type_entry* virtual_base, routine_entry* function) {
  return virtual_call_slot_if_any(virtual_base, function) != 0;
}

int32_t virtual_call_slot(type_entry* virtual_base, routine_entry* function) {
  if (int32_t slot = virtual_call_slot_if_any(virtual_base, function)) return slot;
  assertion_failed("assign_vcall_indices:", "virtual function without a virtual-call entry");
}

type_entry* virtual_primary_holding(type_entry* class_type, routine_entry* function) {
  for (base_class_entry* primary = f_skip_typerefs(class_type)->class_type.supplement->primary_base; primary;
       primary = base_class_of(primary)->class_type.supplement->primary_base)
    if ((primary->base_flags & bcf_virtual) && virtual_call_slot_if_any(base_class_of(primary), function))
      return base_class_of(primary);
  return nullptr;
}

uint64_t virtual_base_offset(type_entry* complete, type_entry* virtual_base) {
  base_class_entry* record = find_base_class_of_kind(complete, virtual_base, true);
  if (!record)
    assertion_failed("find_virtual_base_class_of:", "virtual base class not found");
  return record->offset;
}

uint64_t base_offset_in_complete(type_entry* complete, uint64_t at, base_class_entry* record) {
  if (record->base_flags & bcf_virtual) return virtual_base_offset(complete, base_class_of(record));
  // A direct base's record may also stand for its namesake inside a virtual base, whose path
  // comes first: the direct one lies at its own offset.
  if ((record->base_flags & bcf_direct) || !path_has_virtual_step(record)) return at + record->offset;
  for (derivation_path_node* step = principal_path_of(record); step; step = step->next)
    at = base_offset_in_complete(complete, at, step->base);
  return at;
}

namespace {

/* Whether the subobject of class `owner` at `at`, or one of its non-virtual bases (walked along
   the direct bases, so that each of several subobjects of one class has its own place), has the
   virtual base as its primary base at `offset`. */
bool shared_below(type_entry* owner, uint64_t at, type_entry* virtual_base, uint64_t offset) {
  base_class_entry* primary = owner->class_type.supplement->primary_base;
  if (primary && (primary->base_flags & bcf_virtual) && base_class_of(primary) == virtual_base && at == offset)
    return true;
  for (base_class_entry* base = owner->class_type.supplement->base_classes; base; base = base->next)
    if ((base->base_flags & bcf_direct) && !(base->base_flags & bcf_virtual) &&
        shared_below(base_class_of(base), at + base->offset, virtual_base, offset))
      return true;
  return false;
}

}  // namespace

bool virtual_base_is_shared(type_entry* complete, type_entry* holder, uint64_t at, type_entry* virtual_base) {
  complete = f_skip_typerefs(complete);
  virtual_base = f_skip_typerefs(virtual_base);
  uint64_t offset = virtual_base_offset(complete, virtual_base);
  if (shared_below(holder, at, virtual_base, offset)) return true;
  for (base_class_entry* base = holder->class_type.supplement->base_classes; base; base = base->next)
    if ((base->base_flags & bcf_virtual) && base_class_of(base) != virtual_base &&
        shared_below(base_class_of(base), virtual_base_offset(complete, base_class_of(base)), virtual_base, offset))
      return true;
  return false;
}

void virtual_base_entries_reset_unit() { cache.clear(); }
