// The comment line before the label of a front-end symbol in the list files.
#include "compiler_core/output/generator/OgDescribedSymbols.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <sstream>

std::string OgDescribedSymbols::Describe(const PaSymbol* symbol) {
  if (!symbol) return "";
  const PaSymbol* last = last_;
  last_ = symbol;
  if (symbol->HasInternalLinkage()) return "";
  const DiSourceRange range = symbol->Position();
  const PaDataSymbol* data = symbol->AsDataSymbol();
  const bool described = range.IsEmpty() || range.End().Depth() > 1 || symbol->IsArtificial() ||
                         (data && data->IsCompilerGenerated()) || (last && last->Position() == range);
  if (!described) return "";
  std::ostringstream text;
  symbol->PrintDeclaration(text);
  return text.str();
}
