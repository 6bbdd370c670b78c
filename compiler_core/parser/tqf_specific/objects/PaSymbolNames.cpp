// The generated names of symbols: an unnamed variable is named by its allocation serial
// number, any other unnamed symbol by the number it gets the first time its name is asked.
#include <cstdio>
#include <map>

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

std::string Numbered(const char* format, unsigned long number) {
  char text[48];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// The numbers of unnamed symbols, stable once given; ordered by creation like the symbols.
unsigned long UnnamedNumber(const PaSymbolTQF* symbol) {
  static std::map<uint32_t, unsigned long> numbers;
  auto [entry, added] = numbers.emplace(symbol->CreationNumber(), numbers.size());
  return entry->second;
}

}  // namespace

std::string PaSymbolTQF::UniqueName() const {
  if (!IsUnnamed()) not_built_yet("PaSymbol::UniqueName of a named entity");
  if (const auto* variable = dynamic_cast<const PaVariableSymbolTQF*>(this))
    return Numbered("<Var %lu>", static_cast<unsigned long>(variable->Variable()->number));
  return Numbered("<Unnamed %lu>", UnnamedNumber(this));
}
