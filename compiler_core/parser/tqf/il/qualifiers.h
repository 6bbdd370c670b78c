/* Qualifier sets: the qualifier word (const, volatile, restrict, the memory attribute and the
   presence of extended qualifiers, with bits that the operations carry along) and the extended
   qualifier word, passed by value. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstddef>
#include <cstdint>

enum qualifier_bit : uint32_t {
  tq_const = 0x01,
  tq_volatile = 0x02,
  tq_restrict = 0x04,
  tq_memory = 0x08,
  tq_extended = 0x10,
};
inline constexpr uint32_t tq_basic_bits = 0x1F;
inline constexpr uint32_t tq_cv = tq_const | tq_volatile;
inline constexpr uint32_t tq_cvr = tq_const | tq_volatile | tq_restrict;
inline constexpr uint32_t tq_memory_shift = 8;
inline constexpr uint32_t tq_memory_number_mask = 0xFF00;

inline constexpr qualifier_set empty_qualifier_set = {0, 0};
/* What a declaration has before any qualifier is written: nothing. */
inline qualifier_set default_qualifier_set() { return empty_qualifier_set; }

inline uint32_t memory_attribute_of(qualifier_set q) { return (q.qualifiers & tq_memory_number_mask) >> tq_memory_shift; }
inline qualifier_set with_memory_attribute(qualifier_set q, uint32_t memory) {
  q.qualifiers = (q.qualifiers & ~tq_memory_number_mask) | tq_memory | (memory << tq_memory_shift);
  return q;
}

/* `type` with the qualifier bits `qualifiers` and, unless it names a memory already, the memory
   attribute `memory`: an object's type once it is known where the object lives. */
type_entry* type_in_memory(type_entry* type, uint32_t memory, uint32_t qualifiers = 0);

bool no_qualifiers(qualifier_set q);
bool qualifiers_intersect(qualifier_set q, uint32_t bits);
bool has_exact_qualifiers(qualifier_set q, uint32_t bits);
qualifier_set add_qualifiers(qualifier_set q, uint32_t bits);
qualifier_set remove_qualifiers(qualifier_set q, uint32_t bits);
qualifier_set restrict_qualifiers(qualifier_set q, uint32_t bits);
bool same_qualifiers(qualifier_set q, qualifier_set r);
qualifier_set combine_qualifier_sets(qualifier_set q, qualifier_set r);
qualifier_set qualifier_difference(qualifier_set q, qualifier_set r);
bool qualifiers_overlap(qualifier_set q, qualifier_set r);

/* Extended qualifier sets of several words. */
bool all_words_zero(const uint32_t* words, size_t count);
bool word_arrays_equal(const uint32_t* a, size_t a_count, const uint32_t* b, size_t b_count);
void or_word_array(uint32_t* into, size_t into_count, const uint32_t* from, size_t from_count);
