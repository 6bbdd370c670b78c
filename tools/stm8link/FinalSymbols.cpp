// Final symbols. Symbols of sections that are not linked (dropped COMDAT copies, vendor
// sections) and section symbols are left out; an undefined weak symbol stays, with value 0.
#include "tools/stm8link/FinalSymbols.h"

namespace stm8link {

std::vector<FinalSymbol> FinalSymbols(const Program& program) {
  std::vector<FinalSymbol> symbols;
  for (const LinkedObject& object : program.Objects()) {
    const ObjectFile& file = object.file;
    for (uint32_t i = 1; i < file.symbols.size(); ++i) {
      const Symbol& s = file.symbols[i];
      if (s.binding != kStbLocal || s.name.empty() || s.type == kSttSection) continue;
      FinalSymbol out{s.name, s.value, s.size, kStbLocal, s.type};
      out.object = &file;
      if (s.section == kAbsoluteSection) {
        out.absolute = true;
      } else if (s.InSection() && object.output[s.section] != kNoOutput) {
        out.value += object.address[s.section];
        out.outputSection = object.output[s.section];
      } else {
        continue;
      }
      symbols.push_back(std::move(out));
    }
  }
  for (const GlobalSymbol& global : program.Globals()) {
    FinalSymbol out{global.name, global.value};
    out.binding = kStbGlobal;
    out.outputSection = global.outputSection;
    out.absolute = global.absolute;
    if (global.definition) {
      const auto [o, index] = *global.definition;
      const Symbol& s = program.Objects()[o].file.symbols[index];
      out.size = s.size;
      out.type = s.type;
      out.binding = global.weakDefinition ? kStbWeak : kStbGlobal;
      out.object = &program.Objects()[o].file;
      // A definition in a section that is not linked keeps its value, as a number.
      if (s.InSection() && out.outputSection == kNoOutput) out.absolute = true;
    } else if (!global.linkerDefined) {
      if (global.strongReference || !global.referenced) continue;
      out.binding = kStbWeak;
    }
    symbols.push_back(std::move(out));
  }
  return symbols;
}

}  // namespace stm8link
