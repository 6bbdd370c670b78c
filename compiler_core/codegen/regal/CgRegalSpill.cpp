// Spilling between the operands of a node: every live value the first operand's records hold
// is handed to a reload vertex that may stay without register, and after the second operand
// a replacement vertex takes the value back into a register and the spilled vertex's place.
#include "compiler_core/codegen/regal/CgRegalState.h"

using namespace C01;

spill_node_C01* spill_C01(reg_node** word, int32_t path, spill_node_C01* chain) {
  std::vector<reg_node*> spilled;
  ForEachInList(*word, "spill_C01", [&](reg_node* v) {
    if ((v->flags & kLive) && (v->style == kTemporary || v->style == kMandatoryVariable)) spilled.push_back(v);
  });
  for (reg_node* v : spilled) {
    auto* record = static_cast<spill_node_C01*>(spill_node_C01::Pool().Allocate());
    *record = {};
    record->spilled = v;
    record->cls = v->cls;
    record->word = word;
    record->path = path;
    record->reload = NewNode(kOptionalTemporary, M().description->spillClasses[v->cls], false);
    record->next = chain;
    chain = record;
    defines_C01(record->reload, v, 0);
    release_C01(v);
  }
  return chain;
}

void unspill_C01(spill_node_C01* record, int64_t weight) {
  reg_node* spilled = record->spilled;
  reg_node* reload = record->reload;
  reg_node* replacement = NewNode(kTemporary, record->cls, false);
  record->replacement = replacement;
  defines_C01(replacement, reload, 0);
  release_C01(reload);
  reload->cost = weight * S().frequency;
  if (spilled->cls == reload->cls) {
    pref_C01(spilled, reload, (weight + 1) / 2);
    pref_C01(reload, replacement, (weight + 1) / 2);
  } else {
    pref_C01(spilled, reload, (weight + 2) / 3);
    pref_C01(reload, replacement, (weight + 2) / 3);
    pref_C01(spilled, replacement, (weight + 2) / 3);
  }
  reg_node* list = *record->word;
  if (list == spilled) {
    *record->word = replacement;
    return;
  }
  for (reg_node* cell = list; cell && cell->kind == kCell; cell = cell->second) {
    if (cell->first == spilled) {
      cell->first = replacement;
      return;
    }
    if (cell->second == spilled) {
      cell->second = replacement;
      return;
    }
  }
  Fail("unspill_C01", "Register not found in argument R" + std::to_string(list ? list->number : -1));
}
