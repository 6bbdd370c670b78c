/* The remembered walks of typeref chains. A walk of a long chain stops at the first record
   whose memo is current and fills the memos of the records above it from the bottom up, so
   each record of a chain is walked once per generation. The generation moves on when a record
   some walk passed changes; a memo whose end has since turned into a typeref is stale too. */
#include "compiler_core/parser/tqf/types/typeref_chains.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>

namespace {

// Chains up to this length are walked each time: cheaper than a memo's checks and writes.
constexpr int kShortChain = 8;

uint32_t current_generation = 1;

bool memo_is_current(const type_entry* typeref) {
  const typeref_chain_memo& memo = typeref->typeref.chain;
  return memo.generation == current_generation && memo.end->kind != tk_typeref;
}

type_entry* next_record(type_entry* typeref) {
  type_entry* next = typeref->typeref.referenced_type;
  if (!next) diag_internal_error("f_skip_typerefs: NULL referenced type");
  return next;
}

void fill_memo(type_entry* typeref, const typeref_chain_memo* below, type_entry* end) {
  qualifier_set own = typeref->typeref.typeref_qualifiers;
  bool flagged = own.qualifiers & tq_extended;
  uint32_t memory = own.qualifiers & tq_memory_number_mask;
  typeref_chain_memo& memo = typeref->typeref.chain;
  memo.end = end;
  memo.generation = current_generation;
  memo.has_attached_type = typeref->typeref.attached_type || (below && below->has_attached_type);
  memo.basic = (own.qualifiers & tq_basic_bits) | (below ? below->basic : 0);
  memo.first_memory = (own.qualifiers & tq_memory) ? memory : below ? below->first_memory : 0;
  memo.last_memory = below ? below->last_memory : memory;
  memo.extended_flagged = (flagged ? own.extended : 0) | (below ? below->extended_flagged : 0);
  memo.extended_lead = flagged ? 0 : own.extended | (below ? below->extended_lead : 0);
}

const typeref_chain_memo& current_memo(type_entry* top) {
  static std::vector<type_entry*> path;
  path.clear();
  type_entry* record = top;
  while (record->kind == tk_typeref && !memo_is_current(record)) {
    path.push_back(record);
    record = next_record(record);
  }
  const typeref_chain_memo* below = record->kind == tk_typeref ? &record->typeref.chain : nullptr;
  type_entry* end = below ? below->end : record;
  for (auto above = path.rbegin(); above != path.rend(); ++above) {
    fill_memo(*above, below, end);
    below = &(*above)->typeref.chain;
  }
  return top->typeref.chain;
}

// The record kShortChain records down type's chain, or null if the chain ends before.
type_entry* past_short_chain(type_entry* type) {
  for (int step = 0; step < kShortChain; ++step) {
    if (type->kind != tk_typeref) return nullptr;
    type = next_record(type);
  }
  return type->kind == tk_typeref ? type : nullptr;
}

}  // namespace

type_entry* typeref_chain_end(type_entry* type) {
  if (type->kind != tk_typeref) return type;
  if (!past_short_chain(type)) {
    while (type->kind == tk_typeref) type = next_record(type);
    return type;
  }
  return current_memo(type).end;
}

qualifier_set typeref_chain_qualifiers(type_entry* type, qualifier_set onto) {
  if (!past_short_chain(type)) {
    for (; type->kind == tk_typeref; type = next_record(type))
      onto = combine_qualifier_sets(onto, type->typeref.typeref_qualifiers);
    return onto;
  }
  // combine_qualifier_sets folded over the chain: the basic bits add up; the memory number is
  // the first one a record marks with tq_memory, else the last record's; once a set has
  // tq_extended, only records with tq_extended add extended bits.
  const typeref_chain_memo& memo = current_memo(type);
  qualifier_set result = onto;
  result.qualifiers |= memo.basic;
  if (!(onto.qualifiers & tq_memory)) {
    uint32_t memory = (memo.basic & tq_memory) ? memo.first_memory : memo.last_memory;
    result.qualifiers = (result.qualifiers & ~tq_memory_number_mask) | memory;
  }
  result.extended |= memo.extended_flagged | ((onto.qualifiers & tq_extended) ? 0 : memo.extended_lead);
  return result;
}

bool typeref_chain_has_attached_type(type_entry* type) {
  if (!past_short_chain(type)) {
    for (; type->kind == tk_typeref; type = next_record(type))
      if (type->typeref.attached_type) return true;
    return false;
  }
  return current_memo(type).has_attached_type;
}

void typeref_chain_changed(type_entry* typeref) {
  if (typeref->kind == tk_typeref && typeref->typeref.chain.generation != 0) ++current_generation;
}
