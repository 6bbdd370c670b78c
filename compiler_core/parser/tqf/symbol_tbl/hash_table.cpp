/* Generic hash tables. Entries keep their full hash, so growing rehashes nothing and a search
   asks the equality callback only about entries whose hash matches. */
#include "compiler_core/parser/tqf/symbol_tbl/hash_table.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cstring>
#include <iterator>

namespace {

/* Each about 1.4 times the one before. */
constexpr uint32_t table_primes[] = {
    1,         5,         11,        17,        29,        41,        59,         83,        127,
    179,       251,       353,       499,       701,       983,       1381,       1931,      2707,
    3793,      5297,      7417,      10391,     14549,     20389,     28541,      39971,     55987,
    78401,     109807,    153817,    215359,    301619,    422407,    591599,     828523,    1160359,
    1625123,   2275993,   3187531,   4464181,   6252151,   8756233,   12263261,   17174819,  24053591,
    33687377,  47179637,  66075767,  92540033,  129603659, 181511767, 254209801,  356024419, 498617279,
    698320589, 978007931, 1369211111, 1916895569};
static_assert(std::size(table_primes) == 58);

// The clearing is relied on by the callers: it makes new buckets empty, the entry count zero and a
// new value slot null.
void* table_alloc(int32_t region, size_t size) {
  void* space = region == -1 ? tracked_malloc(size) : alloc_in_region(region, size);
  std::memset(space, 0, size);
  return space;
}

}  // namespace

// A request of 100 gives 127, and 0 gives 1, so a table has at least one bucket and the modulo by
// the bucket count is defined.
uint32_t next_table_prime(uint32_t n) {
  for (uint32_t prime : table_primes)
    if (prime >= n) return prime;
  assertion_failed("next_table_prime:", "no table prime that large");
}

generic_hash_table* make_hash_table(int32_t region, uint32_t minimum_size, hash_callback hash, equality_callback equal) {
  auto* table = static_cast<generic_hash_table*>(table_alloc(region, sizeof(generic_hash_table)));
  table->hash = hash;
  table->equal = equal;
  table->region = region;
  table->bucket_count = next_table_prime(minimum_size);
  table->buckets = static_cast<hash_table_entry**>(table_alloc(region, table->bucket_count * sizeof(hash_table_entry*)));
  return table;
}

// Four times the old count is rounded up to a listed prime: 5 buckets ask for 20 and get 29.
// Entries are relinked and not copied, so slot addresses handed out earlier stay valid.
void grow_hash_table(generic_hash_table* table) {
  uint32_t count = next_table_prime(4 * table->bucket_count);
  auto** buckets = static_cast<hash_table_entry**>(table_alloc(table->region, count * sizeof(hash_table_entry*)));
  for (uint32_t b = 0; b < table->bucket_count; ++b) {
    for (hash_table_entry* entry = table->buckets[b]; entry;) {
      // Read first, because relinking overwrites the entry's link.
      hash_table_entry* next = entry->next;
      hash_table_entry*& head = buckets[entry->full_hash % count];
      // Entries that share both the old and the new bucket come out in reverse order, so nothing
      // may depend on the order within a bucket.
      entry->next = head;
      head = entry;
      entry = next;
    }
  }
  // Only heap tables release the old bucket array; in a region it stays until the region goes.
  if (table->region == -1) free_tracked_block(table->buckets);
  table->buckets = buckets;
  table->bucket_count = count;
}

void** hash_table_find_or_insert(generic_hash_table* table, const void* key, bool insert) {
  uint32_t hash = table->hash(key);
  for (hash_table_entry* entry = table->buckets[hash % table->bucket_count]; entry; entry = entry->next) {
    if (entry->full_hash != hash) continue;
    // A null slot means an earlier insertion was not filled in by its caller; the equality
    // callback would otherwise be handed null.
    if (!entry->value) assertion_failed("hash_table_find_or_insert:", "empty value slot");
    if (table->equal(entry->value, key)) return &entry->value;
  }
  if (!insert) return nullptr;
  table->entry_count += 1;
  // The new entry is counted before it exists. With 5 buckets the fifth entry gives 1.0 and fits,
  // while the sixth gives 1.2 and grows the table first.
  if (double(table->entry_count) / double(table->bucket_count) > 1.0) grow_hash_table(table);
  auto* entry = static_cast<hash_table_entry*>(table_alloc(table->region, sizeof(hash_table_entry)));
  entry->full_hash = hash;
  // The bucket is worked out again here, since growing may have changed both the array and the
  // count.
  hash_table_entry*& head = table->buckets[hash % table->bucket_count];
  entry->next = head;
  head = entry;
  return &entry->value;
}
