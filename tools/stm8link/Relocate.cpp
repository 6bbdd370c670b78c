// Applying relocations. S is the symbol's final value, A the RELA addend or the REL field read
// as a signed number of its width, P the field's own address.
#include "tools/stm8link/Relocate.h"

#include "tools/stm8link/LinkError.h"
#include "tools/stm8link/Stm8Relocations.h"

#include <algorithm>
#include <map>

namespace stm8link {
namespace {

constexpr size_t kPlacesListed = 10;

// Builds the bytes of each output section and patches them in place. Faults are collected in
// diagnostics_ and the work goes on with the next relocation, so one run can report many. It
// relies on the layout having set the output and address of the sections that symbols refer to.
class Relocator {
public:
  Relocator(const Program& program, Layout& layout) : program_(program), layout_(layout) {}

  void Run() {
    for (OutputSection& out : layout_.sections) {
      if (out.inputs.empty()) continue;
      // The zero fill is what remains in gaps between the input pieces.
      if (out.HasContents()) out.bytes.assign(out.size, 0);
      for (const InputPiece& piece : out.inputs) Apply(out, piece);
    }
    // Undefined uses are only gathered during the pass, so they must become errors before the
    // final Check.
    ReportUndefined();
    diagnostics_.Check();
  }

private:
  void Apply(OutputSection& out, const InputPiece& piece) {
    const LinkedObject& object = program_.Objects()[piece.object];
    const Section& section = object.file.sections[piece.section];
    uint8_t* bytes = out.HasContents() ? out.bytes.data() + piece.offset : nullptr;
    // The contents are copied before any patching, because a REL addend is read from the field
    // itself.
    if (bytes) std::copy(section.data.begin(), section.data.end(), bytes);
    for (const Relocation& r : section.relocations) {
      const std::string place = Place(object.file, piece.section, r.offset);
      const RelocationKind* kind = FindRelocation(r.type);
      if (!kind) {
        diagnostics_.Error(place + ": relocation type " + std::to_string(r.type) + " is not an STM8 relocation");
        continue;
      }
      const std::optional<int64_t> symbol = SymbolValue(piece.object, r.symbol, place, out.debug);
      // The symbol is resolved even for a relocation that changes no bytes, so an undefined one is
      // still reported.
      if (!symbol || kind->width == 0) continue;
      uint8_t* field = bytes + r.offset;
      const int64_t addend = r.rela ? r.addend : FieldAddend(*kind, field);
      const uint64_t at = (out.debug ? 0 : out.address) + piece.offset + r.offset;
      // Worked in signed 64 bits, so a backward distance is negative and does not wrap before the
      // range check. With S = 0x8020, A = -1 and a field at 0x8012, a PC-relative value is 0x8020
      // - 1 - 0x8012 = 13.
      const int64_t value = *symbol + addend - (kind->pcRelative ? int64_t(at) : 0);
      const std::optional<uint32_t> patched = FieldValue(*kind, value);
      if (!patched) {
        diagnostics_.Error(place + ": " + kind->name + " against " + Target(object.file, r.symbol) +
                           " out of range: " + std::to_string(value) + " not in " + RangeText(*kind));
        continue;
      }
      PatchField(*kind, field, *patched);
    }
  }

  std::string Target(const ObjectFile& file, uint32_t index) const {
    const Symbol& symbol = file.symbols[index];
    if (index == 0) return "no symbol";
    if (symbol.type == kSttSection || symbol.name.empty())
      return symbol.InSection() ? "section " + file.sections[symbol.section].name : "an unnamed symbol";
    return "'" + symbol.name + "'";
  }

  // S, or nothing after an error (or for an undefined symbol, whose uses are listed later).
  // Debug information may describe a dropped COMDAT copy: what it says of the copy is about
  // nothing in the program, and its references there are 0.
  std::optional<int64_t> SymbolValue(size_t o, uint32_t index, const std::string& place, bool debug) {
    const LinkedObject& object = program_.Objects()[o];
    const Symbol& symbol = object.file.symbols[index];
    if (index == 0) return 0;
    // Globals are resolved by name, before any look at this object's own section. A reference to a
    // global in a dropped COMDAT copy therefore lands on the definition that won. An undefined
    // symbol is 0 for a weak use, while a strong use of the same name is still listed as an error.
    if (symbol.binding != kStbLocal) {
      const GlobalSymbol* global = program_.Find(symbol.name);
      if (global->Defined()) return global->value;
      if (symbol.binding == kStbWeak) return 0;
      std::vector<std::string>& places = undefined_[size_t(global - program_.Globals().data())];
      places.push_back(place);
      return std::nullopt;
    }
    if (symbol.section == kAbsoluteSection) return symbol.value;
    if (!symbol.InSection()) {
      diagnostics_.Error(place + ": " + Target(object.file, index) + " is a local symbol without a definition");
      return std::nullopt;
    }
    // Local symbols have no counterpart to look up in the kept copy, so a reference from code or
    // data cannot be redirected. This comes before the output test so that the message gives the
    // COMDAT cause.
    if (object.dropped[symbol.section]) {
      if (debug) return 0;
      diagnostics_.Error(place + ": reference to " + Target(object.file, index) + ", a local symbol of " +
                         Place(object.file, symbol.section, 0, false) + ", a COMDAT copy that was dropped");
      return std::nullopt;
    }
    if (object.output[symbol.section] == kNoOutput) {
      diagnostics_.Error(place + ": reference to " + Target(object.file, index) + " in " +
                         Place(object.file, symbol.section, 0, false) + ", which is not linked");
      return std::nullopt;
    }
    return int64_t(object.address[symbol.section]) + symbol.value;
  }

  void ReportUndefined() {
    for (const auto& [index, places] : undefined_) {
      std::string message = "undefined symbol '" + program_.Globals()[index].name + "', used at ";
      // With 12 uses, the first 10 are listed and the message ends in "and 2 more".
      for (size_t i = 0; i < std::min(places.size(), kPlacesListed); ++i) message += (i ? ", " : "") + places[i];
      if (places.size() > kPlacesListed) message += " and " + std::to_string(places.size() - kPlacesListed) + " more";
      diagnostics_.Error(message);
    }
  }

  const Program& program_;
  Layout& layout_;
  Diagnostics diagnostics_;
  // Being an ordered map, it gives the messages in the order the names were first seen. The keys
  // are positions in Globals(), which does not change while relocating.
  std::map<size_t, std::vector<std::string>> undefined_;  // by the global's creation index
};

}  // namespace

void RelocateProgram(const Program& program, Layout& layout) { Relocator(program, layout).Run(); }

}  // namespace stm8link
