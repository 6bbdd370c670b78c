// Index services that have no names to offer stop when a record asks for one by name.
#include "compiler_core/output/encoding/KbToSymbolIndex.h"

#include "compiler_core/util/FatalGeneralError.h"

std::uint32_t KbToSymbolIndex::SymbolIndex(const std::string&) const {
  FatalGeneralError("KbToSymbolIndex::SymbolIndex(std::string const &) called");
}
