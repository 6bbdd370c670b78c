// What label symbols and the symbols of anything else (namespaces, templates, ...) answer from
// their records.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

// Linkage is a two-bit field in bits 4 and 5 of flags_a: 0x10 shifts down to 1, which is internal,
// while 0x20 gives 2 and counts as external.
constexpr unsigned kLinkageShift = 4;
constexpr uint8_t kInternalLinkage = 1;

}  // namespace

PaType* PaLabelSymbolTQF::Type() const { return pa_type_for(cached_void_type()); }

source_corresp* PaOtherSymbolTQF::Entry() const { return source_entry_for_symbol(symbol_); }

const char* PaOtherSymbolTQF::EntryName() const {
  // Without a source entry the name falls back to the identifier's spelling, and to null for a
  // symbol that has no identifier.
  if (Entry()) return PaSymbolTQF::EntryName();
  return symbol_->identifier ? symbol_->identifier->spelling : nullptr;
}

bool PaOtherSymbolTQF::IsExternal() const {
  // A symbol without a source entry has no linkage to read and answers false.
  source_corresp* header = Entry();
  return header && ((header->flags_a >> kLinkageShift) & 3) != kInternalLinkage;
}
