/* Operations on qualifier sets. Only the basic bits (0-4) are added, removed or compared by
   the bit operations; the memory attribute number and the carried bits travel with the set. */
#include "compiler_core/parser/tqf/il/qualifiers.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

// Works on small qualifier sets passed by value, so the set operations return a changed copy and
// the caller must keep the result. Adding, removing and restricting touch the presence bits alone;
// the memory number in bits 8-15 and the extended word stay even when their presence bit goes.
// Comparing, combining and differencing therefore read those two under their presence bits. The
// word-array functions at the end serve longer extended sets and need equal counts.
type_entry* type_in_memory(type_entry* type, uint32_t memory, uint32_t qualifiers) {
  qualifier_set set = {qualifiers, 0};
  if (!(cumulative_type_qualifiers(type, false).qualifiers & tq_memory)) set = with_memory_attribute(set, memory);
  return qualified_type(type, set.qualifiers, 0);
}

bool no_qualifiers(qualifier_set q) { return (q.qualifiers & tq_basic_bits) == 0; }

bool qualifiers_intersect(qualifier_set q, uint32_t bits) { return (q.qualifiers & bits & tq_basic_bits) != 0; }

// `bits` is not masked, so a value with a bit above bit 4 never matches.
bool has_exact_qualifiers(qualifier_set q, uint32_t bits) { return (q.qualifiers & tq_basic_bits) == bits; }

qualifier_set add_qualifiers(qualifier_set q, uint32_t bits) {
  q.qualifiers |= bits & tq_basic_bits;
  return q;
}

qualifier_set remove_qualifiers(qualifier_set q, uint32_t bits) {
  q.qualifiers &= ~(bits & tq_basic_bits);
  return q;
}

qualifier_set restrict_qualifiers(qualifier_set q, uint32_t bits) {
  // Clears the basic bits that `bits` does not name: 0x07 restricted to 0x03 gives 0x03.
  q.qualifiers &= ~(tq_basic_bits & ~bits);
  return q;
}

bool same_qualifiers(qualifier_set q, qualifier_set r) {
  if ((q.qualifiers & tq_basic_bits) != (r.qualifiers & tq_basic_bits)) return false;
  // The basic bits are equal by now, so testing q alone tells that both have a memory.
  if ((q.qualifiers & tq_memory) && memory_attribute_of(q) != memory_attribute_of(r)) return false;
  if ((q.qualifiers & tq_extended) && q.extended != r.extended) return false;
  return true;
}

qualifier_set combine_qualifier_sets(qualifier_set q, qualifier_set r) {
  qualifier_set result = q;
  result.qualifiers |= r.qualifiers & tq_basic_bits;
  // A memory number in q wins: 0x0308 with 0x0509 gives 0x0309.
  if (!(q.qualifiers & tq_memory)) {
    result.qualifiers = (result.qualifiers & ~tq_memory_number_mask) | (r.qualifiers & tq_memory_number_mask);
  }
  bool only_q_extended = (q.qualifiers & tq_extended) && !(r.qualifiers & tq_extended);
  result.extended = only_q_extended ? q.extended : q.extended | r.extended;
  return result;
}

qualifier_set qualifier_difference(qualifier_set q, qualifier_set r) {
  uint32_t basic = r.qualifiers & ~q.qualifiers & tq_basic_bits;
  bool both_memory = (q.qualifiers & r.qualifiers & tq_memory) != 0;
  // A different memory counts as a difference though both have the bit: from 0x0308 to 0x0509 the
  // result is 0x0509.
  if (both_memory && memory_attribute_of(q) != memory_attribute_of(r)) basic |= tq_memory;
  bool both_extended = (q.qualifiers & r.qualifiers & tq_extended) != 0;
  if (both_extended && (r.extended & ~q.extended)) basic |= tq_extended;
  return {basic | (r.qualifiers & ~tq_basic_bits), r.extended};
}

bool qualifiers_overlap(qualifier_set q, qualifier_set r) {
  bool share_basic = (q.qualifiers & r.qualifiers & tq_basic_bits) != 0;
  // Equal low four bits do not count here: 0x01 with 0x03 is true, while 0x01 with 0x01 goes on to
  // the extended words.
  if (share_basic && ((q.qualifiers ^ r.qualifiers) & 0x0F)) return true;
  bool both_extended = (q.qualifiers & r.qualifiers & tq_extended) != 0;
  return both_extended && (q.extended & r.extended) != 0;
}

bool all_words_zero(const uint32_t* words, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (words[i]) return false;
  }
  return true;
}

bool word_arrays_equal(const uint32_t* a, size_t a_count, const uint32_t* b, size_t b_count) {
  if (a_count != b_count) assertion_failed("word_arrays_equal:", "word counts differ");
  for (size_t i = 0; i < a_count; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

void or_word_array(uint32_t* into, size_t into_count, const uint32_t* from, size_t from_count) {
  if (into_count != from_count) assertion_failed("or_word_array:", "word counts differ");
  for (size_t i = 0; i < into_count; ++i) into[i] |= from[i];
}
