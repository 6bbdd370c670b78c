// Base class records as the class code will make them, for tests that need a derivation graph:
// each record has one derivation whose path runs from the derived class down to the base.
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <initializer_list>

// A base record of `derived` reached through `through` (records of the classes on the way down,
// outermost first), appended to its base list.
inline base_class_entry* AddBase(type_entry* derived, type_entry* base, uint8_t flags,
                                 std::initializer_list<base_class_entry*> through = {}, uint8_t access = 0) {
  base_class_entry* record = alloc_base_class();
  record->base_class_type = base;
  record->derived_class_type = derived;
  record->base_flags = flags;
  auto* way = static_cast<derivation*>(alloc_il(sizeof(derivation)));
  *way = {nullptr, nullptr, uint8_t(through.size() == 0 ? drf_direct : 0), access};
  derivation_path_node** link = &way->path;
  for (base_class_entry* step : through) {
    *link = static_cast<derivation_path_node*>(alloc_il(sizeof(derivation_path_node)));
    **link = {nullptr, step};
    link = &(*link)->next;
  }
  *link = static_cast<derivation_path_node*>(alloc_il(sizeof(derivation_path_node)));
  **link = {nullptr, record};
  record->derivations = way;
  base_class_entry** tail = &derived->class_type.supplement->base_classes;
  while (*tail) tail = &(*tail)->next;
  *tail = record;
  return record;
}
