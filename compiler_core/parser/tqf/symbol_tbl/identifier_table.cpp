/* The identifier table. A hit moves the record to the front of its bucket, so the names of
   the source region being read are found first; long spellings are hashed over nine
   characters only. */
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"

#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <cstring>
#include <initializer_list>

// Interns spellings in chained buckets, so that names found by spelling can be compared by the
// address of their record. Each record carries chains of symbols, which the macro and keyword
// lookups search by kind. The special names are made on first use and stay out of the buckets, so
// the same text met in source leads to a different record. Initialization forgets buckets and
// special records together, so identifiers obtained before it do not match later ones.
bool symbol_table_closed = false;

namespace {

identifier_entry* buckets[identifier_bucket_count];

struct special_identifiers {
  identifier_entry* error;
  identifier_entry* shared_unnamed;
  identifier_entry* unnamed_namespace;
};
special_identifiers specials;

// Copies the characters and adds a terminator, so the caller's buffer may be temporary. The record
// comes back with empty symbol chains and in no bucket; linking it is up to the caller.
identifier_entry* new_identifier(const char* chars, size_t length, uint32_t hash) {
  auto* record = static_cast<identifier_entry*>(alloc_in_region(file_scope_region_number, sizeof(identifier_entry)));
  std::memset(static_cast<void*>(record), 0, sizeof(identifier_entry));
  auto* spelling = static_cast<char*>(alloc_in_region(file_scope_region_number, length + 1));
  std::memcpy(spelling, chars, length);
  spelling[length] = '\0';
  record->spelling = spelling;
  record->length = uint32_t(length);
  record->full_hash = hash;
  return record;
}

identifier_entry* special(identifier_entry*& slot, const char* spelling) {
  if (!slot) slot = new_identifier(spelling, std::strlen(spelling), 0);
  return slot;
}

symbol_entry* first_of_kind(symbol_entry* chain, uint8_t kind) {
  for (symbol_entry* symbol = chain; symbol; symbol = symbol->next)
    if (symbol->kind == kind) return symbol;
  return nullptr;
}

}  // namespace

// The sum wraps modulo 2^32; "ab" gives 97 * 73 + 98 = 7179. With ten characters, half is 5 and
// only index 3 is skipped, so two such names differing just there have equal hashes and need the
// full comparison.
uint32_t identifier_hash(const char* chars, size_t length) {
  // Going through unsigned char gives the same hash whether plain char is signed or not.
  auto c = [&](size_t i) { return uint32_t(static_cast<unsigned char>(chars[i])); };
  uint32_t h = 0;
  if (length <= 9) {
    for (size_t i = 0; i < length; ++i) h = h * 73 + c(i);
    return h;
  }
  size_t half = length / 2;
  for (size_t i : {size_t(0), size_t(1), size_t(2), half - 1, half, half + 1, length - 3, length - 2, length - 1})
    h = h * 73 + c(i);
  return h;
}

symbol_entry* find_or_enter_identifier(const char* chars, size_t length, identifier_entry** identifier) {
  uint32_t hash = identifier_hash(chars, length);
  identifier_entry*& head = buckets[hash % identifier_bucket_count];
  identifier_entry* previous = nullptr;
  for (identifier_entry* record = head; record; previous = record, record = record->bucket_next) {
    // The stored full hash settles most mismatches without touching the spelling.
    if (record->full_hash != hash || record->length != length || std::memcmp(record->spelling, chars, length) != 0)
      continue;
    // A record already at the front stays put. Otherwise its predecessor must take over its link
    // before that link is redirected to the old head.
    if (previous) {
      previous->bucket_next = record->bucket_next;
      record->bucket_next = head;
      head = record;
    }
    *identifier = record;
    // This can be null for a known spelling too, when no symbol of the name is active, so null
    // does not prove that the spelling is new.
    return record->active;
  }
  identifier_entry* record = new_identifier(chars, length, hash);
  record->bucket_next = head;
  head = record;
  *identifier = record;
  return nullptr;
}

identifier_entry* identifier_of_spelling(const char* chars, size_t length) {
  identifier_entry* identifier;
  find_or_enter_identifier(chars, length, &identifier);
  return identifier;
}

symbol_entry* macro_symbol_of_identifier(const identifier_entry* identifier) {
  return first_of_kind(symbol_table_closed ? identifier->inactive : identifier->active, sk_macro);
}

// The spelling is entered even when no macro has it, so `*identifier` is set in either case.
symbol_entry* find_macro_symbol(const char* chars, size_t length, identifier_entry** identifier) {
  find_or_enter_identifier(chars, length, identifier);
  return macro_symbol_of_identifier(*identifier);
}

symbol_entry* keyword_symbol_of_identifier(const identifier_entry* identifier) {
  return first_of_kind(identifier->active, sk_keyword);
}

identifier_entry* error_identifier() { return special(specials.error, "<error>"); }
identifier_entry* shared_unnamed_identifier() { return special(specials.shared_unnamed, "<unnamed>"); }
// Has the same text as the shared unnamed identifier but its own record; the two are told apart by
// address alone.
identifier_entry* unnamed_namespace_identifier() { return special(specials.unnamed_namespace, "<unnamed>"); }
identifier_entry* fresh_unnamed_identifier() { return new_identifier("<unnamed>", 9, 0); }

// Shares the spelling's storage with `like` but starts with empty symbol chains.
identifier_entry* unlisted_identifier_like(const identifier_entry* like) {
  auto* record = static_cast<identifier_entry*>(alloc_in_region(file_scope_region_number, sizeof(identifier_entry)));
  std::memset(static_cast<void*>(record), 0, sizeof(identifier_entry));
  record->spelling = like->spelling;
  record->length = like->length;
  record->full_hash = like->full_hash;
  return record;
}

// The first test keeps a symbol with a null identifier from matching a special record not yet
// made. Records from `fresh_unnamed_identifier` do not count as unnamed here.
bool is_unnamed_identifier(const symbol_entry* symbol) {
  return specials.shared_unnamed && symbol->identifier == specials.shared_unnamed;
}

bool is_unnamed_namespace_identifier(const symbol_entry* symbol) {
  return specials.unnamed_namespace && symbol->identifier == specials.unnamed_namespace;
}

// Bytes above 127 count as negative: 0xE9 adds -23, modulo 2^32. "ab" gives 97 * 33 + 98 = 3299.
uint32_t string_hash(const char* text) {
  uint32_t h = 0;
  for (const char* p = text; *p; ++p) h = h * 33 + uint32_t(int32_t(static_cast<signed char>(*p)));
  return h;
}

void identifier_table_one_time_init() {
  std::memset(buckets, 0, sizeof buckets);
  specials = {};
  symbol_table_closed = false;
}
