/* Appending to and unlinking from the singly linked entity lists of IL scopes. With a tail
   slot the append is constant time; without one the end is found by walking the list. */
#pragma once

#include <cstdint>

/* Header flag bits that the scope lists read. */
inline constexpr uint8_t header_has_local_scope_ref = 0x01;  // flags_b
inline constexpr uint8_t header_class_member = 0x02;         // flags_b
inline constexpr uint8_t header_linkage_bits = 0x30;         // flags_a

inline bool static_storage_kind(uint8_t storage_kind) {
  return storage_kind == 0 || storage_kind == 1 || storage_kind == 3;
}

template <class Entry>
void append_to_list(Entry*& head, Entry** tail, Entry* entry) {
  entry->next = nullptr;
  Entry* last = tail ? *tail : head;
  if (!tail) {
    while (last && last->next) last = last->next;
  }
  if (last) {
    last->next = entry;
  } else {
    head = entry;
  }
  if (tail) *tail = entry;
}

/* Answers false when `entry` is not on the list. The tail moves back with it. */
template <class Entry>
bool unlink_from_list(Entry*& head, Entry** tail, Entry* entry) {
  Entry* previous = nullptr;
  for (Entry* element = head; element; previous = element, element = element->next) {
    if (element != entry) continue;
    (previous ? previous->next : head) = entry->next;
    if (tail && *tail == entry) *tail = previous;
    entry->next = nullptr;
    return true;
  }
  return false;
}
