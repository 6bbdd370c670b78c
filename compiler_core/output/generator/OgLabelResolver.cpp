// Answers the assembler's name questions from the module's label finder.
#include "compiler_core/output/generator/OgLabelResolver.h"

#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgLabelFinder.h"

bool OgLabelResolver::Resolve(const std::string& name, Symbol& symbol) {
  OgLabelFinder::Found found;
  if (!finder_.FindLabel(name, found)) return false;
  symbol = Symbol{};
  if (found.isAbsolute) {
    symbol.isAbsolute = true;
    symbol.offset = static_cast<int32_t>(found.partOrValue);
  } else if (found.isExternal) {
    symbol.isExtern = true;
    symbol.number = static_cast<int32_t>(found.partOrValue);
  } else {
    symbol.number = static_cast<int32_t>(found.partOrValue);
    symbol.offset = static_cast<int32_t>(found.offset);
    symbol.segment = symbol.number;
  }
  return true;
}

void OgLabelResolver::NoteNameUse(const std::string& name) {
  if (OgAsmLabelConcrete* label = finder_.FindByName(name)) label->OutputName();
}

bool OgLabelResolver::FindSegment(const std::string& name, int32_t& number) {
  return finder_.FindSegmentPart(name, &number);
}

void OgLabelResolver::NoteSegmentUse(const std::string& name) { finder_.ReferenceSegment(name); }
