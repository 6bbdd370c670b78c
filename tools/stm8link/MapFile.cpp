// Map file text. Columns are separated by blanks and every number of one kind has one form
// (addresses 0x and six hexadecimal digits, sizes in decimal), so scripts can split lines.
#include "tools/stm8link/MapFile.h"

#include "tools/stm8link/FinalSymbols.h"
#include "tools/stm8link/LinkError.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace stm8link {
namespace {

// Text that fills or exceeds the width still gets one blank after it, so a long name shifts its
// line but never runs into the next column.
std::string Padded(const std::string& text, size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string Number(uint64_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*llu", width, static_cast<unsigned long long>(value));
  return text;
}

// The layout refers to regions and input sections by index, so `program` and `map` must be the
// ones it was placed with. Debug sections have no address and follow in a list of their own, with
// sizes only.
void Sections(std::string& out, const Program& program, const Layout& layout, const MemoryMap& map) {
  out += "Output sections\n";
  out += "  Address   Size      Region    Name\n";
  for (const OutputSection& s : layout.sections) {
    if (s.debug) continue;
    const std::string region = s.region ? map.regions[*s.region].name : "-";
    out += "  " + Address(s.address) + Number(s.size, 8) + "  " + Padded(region, 10) + s.name;
    if (s.absolute) out += " (absolute)";
    if (s.init == OutputSection::Init::Copy) out += " (copied from " + Address(s.loadAddress) + ")";
    if (s.init == OutputSection::Init::Clear) out += " (cleared)";
    out += "\n";
    for (const InputPiece& p : s.inputs)
      out += "    " + Address(s.address + p.offset) +
             Number(program.Objects()[p.object].file.sections[p.section].size, 8) + "  " +
             Place(program.Objects()[p.object].file, p.section, 0, false) + "\n";
  }
  out += "\nDebug sections\n";
  for (const OutputSection& s : layout.sections)
    if (s.debug) out += "  " + Padded(s.name, 24) + Number(s.size, 8) + " bytes from " + std::to_string(s.inputs.size()) + " sections\n";
}

void Symbols(std::string& out, const Program& program, const Layout& layout) {
  std::vector<FinalSymbol> symbols;
  // The loop variable is a non-const reference so that the symbols kept can be moved out of the
  // returned list.
  for (FinalSymbol& s : FinalSymbols(program)) {
    if (s.type == kSttFile) continue;
    // kNoOutput is tested first because it is not an index into the layout's sections.
    if (s.outputSection != kNoOutput && layout.sections[size_t(s.outputSection)].debug) continue;
    symbols.push_back(std::move(s));
  }
  // The sort is stable, so symbols with equal values keep the order FinalSymbols gave them.
  std::stable_sort(symbols.begin(), symbols.end(),
                   [](const FinalSymbol& a, const FinalSymbol& b) { return a.value < b.value; });
  out += "\nSymbols by address\n";
  for (const FinalSymbol& s : symbols) {
    const char* binding = s.binding == kStbLocal ? "local" : s.binding == kStbWeak ? "weak" : "global";
    std::string where = s.object ? s.object->name : "(linker)";
    // An absolute symbol may also be without an output section, so only one that is not absolute
    // counts as undefined.
    if (!s.absolute && s.outputSection == kNoOutput) where += " (undefined)";
    out += "  " + Address(s.value) + Number(s.size, 6) + "  " + Padded(binding, 7) + Padded(s.name, 24) + where + "\n";
  }
}

// Sizes are summed from the input sections, so a copied section of 10 bytes adds 10 to Data and
// nothing for its load image in flash.
void Bytes(std::string& out, const Program& program) {
  out += "\nBytes per object\n";
  out += "  " + Padded("Object", 32) + "    Code   Const    Data    Zero\n";
  std::array<uint64_t, 4> total{};
  for (const LinkedObject& object : program.Objects()) {
    std::array<uint64_t, 4> bytes{};
    // Index 0 is the reserved null section of an ELF file.
    for (uint32_t i = 1; i < object.file.sections.size(); ++i) {
      const Section& s = object.file.sections[i];
      if (!s.Alloc() || object.output[i] == kNoOutput) continue;
      // The order of the tests decides: an executable section is Code even if writable, and a
      // read-only one is Const even without contents. Only writable sections are split by
      // contents, into Data (2) and Zero (3).
      const int column = s.flags & kShfExec ? 0 : !(s.flags & kShfWrite) ? 1 : s.HasContents() ? 2 : 3;
      bytes[size_t(column)] += s.size;
    }
    out += "  " + Padded(object.file.name, 32);
    for (size_t c = 0; c < 4; ++c) out += Number(bytes[c], 8), total[c] += bytes[c];
    out += "\n";
  }
  out += "  " + Padded("total", 32);
  for (uint64_t t : total) out += Number(t, 8);
  out += "\n";
}

}  // namespace

std::string WriteMapFile(const Program& program, const Layout& layout, const MemoryMap& map, const std::string& output) {
  std::string out = "stm8link map of " + output + ", memory map " + map.name + "\n";
  out += "Entry " + Address(layout.entry) + "\n\n";
  Sections(out, program, layout, map);
  Symbols(out, program, layout);
  Bytes(out, program);
  return out;
}

}  // namespace stm8link
