// The module-wide part of the DWARF writer: the abbreviation table, ".debug_abbrev", entry
// references from other sections, and the naming of the groups of signed units.
#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"

#include <tuple>

namespace {

// The pairs that reach ".debug_abbrev".
std::vector<std::pair<uint32_t, uint32_t>> Visible(const ElfDebugInfoWriter::Abbreviation& abbreviation) {
  std::vector<std::pair<uint32_t, uint32_t>> visible;
  for (const auto& pair : abbreviation.attributes)
    if (pair.first != ElfDebugInfoWriter::kPseudoAttribute) visible.push_back(pair);
  return visible;
}

}  // namespace

bool ElfDebugInfoWriter::AbbreviationLess::operator()(const Abbreviation& a, const Abbreviation& b) const {
  return std::forward_as_tuple(a.tag, a.children, Visible(a)) < std::forward_as_tuple(b.tag, b.children, Visible(b));
}

ElfDebugInfoWriter::ElfDebugInfoWriter(ElfObject& object, uint8_t absoluteRelocation, uint8_t linkOnlyRelocation,
                                       uint8_t byteOrder)
    : object_(object), absoluteRelocation_(absoluteRelocation), linkOnlyRelocation_(linkOnlyRelocation),
      littleEndian_(byteOrder != 0) {}

ElfDebugInfoWriter::~ElfDebugInfoWriter() = default;

uint32_t ElfDebugInfoWriter::AbbreviationCode(const Abbreviation& abbreviation) {
  return abbreviations_.emplace(abbreviation, uint32_t(abbreviations_.size() + 1)).first->second;
}

ElfObject::Section ElfDebugInfoWriter::AbbreviationSection() {
  if (!abbreviationSection_)
    abbreviationSection_ = object_.AddSection(".debug_abbrev", ElfObject::kShtProgbits, false, 0, 0);
  return abbreviationSection_;
}

void ElfDebugInfoWriter::WriteEntryReference(ElfObject::Section section, EntryRef reference) {
  section.AddRelocHere(absoluteRelocation_, object_.SectionSymbol(reference->unit->info), 0);
  section.Data().PutU32(reference->value);
}

void ElfDebugInfoWriter::Finish() {
  if (abbreviationSection_) {
    ElfSectionBytes& out = abbreviationSection_.Data();
    for (const auto& [abbreviation, code] : abbreviations_) {
      out.PutULeb128(code);
      out.PutULeb128(abbreviation.tag);
      out.PutByte(abbreviation.children);
      for (const auto& [attribute, form] : Visible(abbreviation)) {
        out.PutULeb128(attribute);
        out.PutULeb128(form);
      }
      out.PutULeb128(0);
      out.PutULeb128(0);
    }
    out.PutByte(0);
    object_.Align(abbreviationSection_, 0);
  }
  std::vector<ElfUnitSignature::Unit> units;
  for (UnitRecord& unit : units_) units.push_back({unit.number, unit.signature.get(), unit.groupSymbol});
  ElfUnitSignature::NameGroups(units);
}
