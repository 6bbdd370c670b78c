// What the tests of the DWARF writers share: source files and line sequences built through
// the table-based builder, an ELF object with the services of the module output (symbols
// made per label and recorded), and readers of section bytes and relocations.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/output/dwarf/ElfOutputLineInfoHolder.h"
#include "compiler_core/output/elf/ElfOutputServices.h"
#include "tests/compiler_core/output/elf/ElfFileView.h"

#include <sstream>

// Named apart from the SectionBytes helpers of other test files, which may share a unity batch.
using SectionBytes = std::vector<std::uint8_t>;

inline GeRcPtr<DiFile> SourceFile(const std::string& path, uint32_t lines, int64_t time = 0) {
  return GeRcPtr<DiFile>(new DiFile(path, time, lines));
}

// The last section of the name made so far.
inline ElfObject::Section LastSection(const ElfObject& object, const std::string& name) {
  ElfObject::Section found;
  for (uint32_t i = 0; i < object.SectionCount(); ++i)
    if (object.SectionAt(i).Name() == name) found = object.SectionAt(i);
  return found;
}

inline SectionBytes BytesOf(const ElfObject::Section& section) { return section.Data().Bytes().Bytes(); }
inline SectionBytes Tail(const SectionBytes& bytes, size_t from) { return SectionBytes(bytes.begin() + std::ptrdiff_t(from), bytes.end()); }

// The services of the module output: a symbol per label, made on first request, each request
// recorded; part placements as the test sets them.
class TestServices final : public ElfOutputServices {
public:
  explicit TestServices(ElfObject& object) : object_(object) {}

  ElfObject::Symbol* RelocatableSymbol(const KbLabel& label, bool create, bool) override {
    requests.push_back(label);
    auto known = symbols.find(label);
    if (known != symbols.end()) return known->second;
    if (!create) return nullptr;
    std::string name = "L" + std::to_string(label.Kind()) + "_" + std::to_string(label.Number()) + "_" +
                       std::to_string(label.Offset());
    return symbols[label] = object_.AddAbsoluteSymbol(name, ElfObject::kStbLocal, ElfObject::kSttNotype, 0, 0);
  }
  ElfPartPlacement PartOf(uint32_t segment) const override {
    auto part = parts.find(segment);
    return part == parts.end() ? ElfPartPlacement{} : part->second;
  }
  ElfObject::Section MacInfoSection() override {
    if (!macInfo) macInfo = object_.AddSection(".debug_macinfo", ElfObject::kShtProgbits, false, 0, 0);
    return macInfo;
  }

  std::vector<KbLabel> requests;
  std::map<KbLabel, ElfObject::Symbol*> symbols;
  std::map<uint32_t, ElfPartPlacement> parts;
  ElfObject::Section macInfo;

private:
  ElfObject& object_;
};

// The line holder of a unit: every file is file 1; the line section is the test's.
struct TestLineHolder final : ElfOutputLineInfoHolder {
  uint32_t FileNumber(DiFile*) override { return 1; }
  ElfObject::Section LineSection() const override { return line; }
  ElfObject::Section VendorLineSection() const override { return {}; }
  ElfObject::Section line;
};

// A relocation as its section records it: offset, type, symbol name.
struct RelocationEntry {
  uint32_t offset;
  uint8_t type;
  std::string symbol;
  friend bool operator==(const RelocationEntry&, const RelocationEntry&) = default;
};

inline std::ostream& operator<<(std::ostream& stream, const RelocationEntry& r) {
  return stream << "{" << r.offset << ", " << int(r.type) << ", " << r.symbol << "}";
}

// The object as written, read back.
struct WrittenObject {
  explicit WrittenObject(ElfObject& object) : view(Write(object)) {}

  SectionBytes Contents(const ElfObject::Section& section) const {
    const std::string text = view.Contents(view.sections.at(section.Index()));
    return SectionBytes(text.begin(), text.end());
  }
  // The REL entries against the section, in order.
  std::vector<RelocationEntry> Relocations(const ElfObject::Section& section) const {
    std::vector<RelocationEntry> result;
    for (const ElfFileView::SectionHeader& header : view.sections) {
      if (header.type != ElfObject::kShtRel || header.info != section.Index()) continue;
      const std::vector<uint32_t> words = view.Words(header);
      for (size_t i = 0; i + 1 < words.size(); i += 2)
        result.push_back({words[i], uint8_t(words[i + 1] & 0xFF), view.symbols.at(words[i + 1] >> 8).name});
    }
    return result;
  }

  static std::string Write(ElfObject& object) {
    std::ostringstream stream;
    object.Write(stream);
    return stream.str();
  }

  ElfFileView view;
};
