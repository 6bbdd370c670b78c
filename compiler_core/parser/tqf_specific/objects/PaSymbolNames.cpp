// The names and positions of symbols: a named entity is named by the front end's text of it
// (a routine outside C linkage with its parameter list); an unnamed variable by its
// allocation serial number, any other unnamed symbol by the number it gets the first time its
// name is asked. A symbol's position is its declaration range, else its declaration position.
#include <cstdio>
#include <map>

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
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
  if (IsUnnamed()) {
    if (const auto* variable = dynamic_cast<const PaVariableSymbolTQF*>(this))
      return Numbered("<Var %lu>", static_cast<unsigned long>(variable->Variable()->number));
    return Numbered("<Unnamed %lu>", UnnamedNumber(this));
  }
  std::string text;
  output_control_block control = pa_text_into(text);
  form_name(Entry(), EntryKind(), &control);
  // Routines outside C linkage are told apart by their parameters.
  if (const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(this); routine && !routine->HasCLinkage())
    form_param_list(f_skip_typerefs(routine->Routine()->type), &control);
  return text;
}

DiSourceRange PaSymbolTQF::Position() const {
  source_corresp* header = Entry();
  return header ? pa_declaration_range(*header) : DiSourceRange();
}
