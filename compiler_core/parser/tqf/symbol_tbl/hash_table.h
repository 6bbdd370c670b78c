/* The generic chained hash table with prime bucket counts: the name-lookup tables of scopes
   and other modules' tables keyed by a caller's hash and equality. */
#pragma once

#include <cstdint>

using hash_callback = uint32_t (*)(const void* key);
using equality_callback = bool (*)(const void* value, const void* key);

struct hash_table_entry {
  hash_table_entry* next;
  void* value;
  uint32_t full_hash;
};

struct generic_hash_table {
  hash_callback hash;
  equality_callback equal;
  int32_t region; /* -1: on the tracked heap */
  uint32_t bucket_count;
  uint32_t entry_count;
  hash_table_entry** buckets;
};

/* The first table prime not below `n`. */
uint32_t next_table_prime(uint32_t n);
generic_hash_table* make_hash_table(int32_t region, uint32_t minimum_size, hash_callback hash, equality_callback equal);
/* The address of the value slot of the entry for `key`, or null; with `insert` a missing key
   gets a new entry whose slot the caller must fill before the next search. */
void** hash_table_find_or_insert(generic_hash_table* table, const void* key, bool insert);
void grow_hash_table(generic_hash_table* table);
