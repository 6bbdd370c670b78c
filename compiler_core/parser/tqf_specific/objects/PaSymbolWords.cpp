// Back-end symbol words. Variable records carry theirs; for the other records the words are
// kept beside them, keyed by record, until the records carry words of their own.
#include "compiler_core/parser/tqf_specific/objects/PaSymbolWords.h"

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <unordered_map>

namespace {

std::unordered_map<const void*, void*>& side_words() {
  static std::unordered_map<const void*, void*> words;
  return words;
}

void*& side_word(const void* record) { return side_words()[record]; }

}  // namespace

void pa_forget_side_symbol_words() { side_words().clear(); }

void*& pa_symbol_word(variable_entry* variable) { return variable->back_end_symbol; }
void*& pa_symbol_word(constant_entry* constant) { return side_word(constant); }
void*& pa_symbol_word(routine_entry* routine) { return side_word(routine); }
void*& pa_symbol_word(label_entry* label) { return side_word(label); }
void*& pa_symbol_word(type_entry* type) { return side_word(type); }
void*& pa_symbol_word(symbol_entry* symbol) { return side_word(symbol); }
