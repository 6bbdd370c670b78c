// Back-end symbol words of the front-end records that have symbols.
#include "compiler_core/parser/tqf_specific/objects/PaSymbolWords.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/types.h"

// Each overload returns a reference to the back_end_symbol field inside the given record, so a
// caller can both read the stored pointer and replace it in place. The record must not be null,
// and the reference holds only while the record lives.
void*& pa_symbol_word(variable_entry* variable) { return variable->back_end_symbol; }
void*& pa_symbol_word(constant_entry* constant) { return constant->back_end_symbol; }
void*& pa_symbol_word(routine_entry* routine) { return routine->back_end_symbol; }
void*& pa_symbol_word(label_entry* label) { return label->back_end_symbol; }
void*& pa_symbol_word(type_entry* type) { return type->back_end_symbol; }
void*& pa_symbol_word(symbol_entry* symbol) { return symbol->back_end_symbol; }
