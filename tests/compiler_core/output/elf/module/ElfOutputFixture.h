// A module's ELF output for the tests, with helpers that declare parts, hand over bytes and
// read back the written file.
#pragma once

#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/elf/module/ElfOutput.h"
#include "tests/compiler_core/output/elf/ElfFileView.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

class ElfOutputFixture : public testing::Test {
public:
  // The (offset, symbol name, type) of an entry of a REL section.
  struct Reloc {
    uint32_t offset;
    std::string symbol;
    uint32_t type;
    friend bool operator==(const Reloc&, const Reloc&) = default;
  };

protected:
  static constexpr uint8_t kLinkOnly = 0x7E;

  ElfOutputFixture() {
    settings.moduleName = "m.c";
    settings.comment1 = "tool V1";
    settings.machine = 186;
    settings.linkOnlyRelocationType = kLinkOnly;
  }

  ElfOutput& Out() {
    if (!output) output = std::make_unique<ElfOutput>(settings);
    return *output;
  }

  static ElfOutput::PartDeclaration Part(uint32_t segment, const std::string& name, uint32_t size,
                                         uint32_t alignment = 1, bool shared = true) {
    ElfOutput::PartDeclaration part;
    part.segment = segment;
    part.name = name;
    part.size = size;
    part.alignment = alignment;
    part.shared = shared;
    part.alloc = true;
    return part;
  }

  void Declare(uint32_t segment, const std::string& name, uint32_t size, uint32_t alignment = 1, bool shared = true) {
    Out().DeclareSegmentPart(Part(segment, name, size, alignment, shared));
  }

  void Bytes(std::initializer_list<uint8_t> bytes) {
    ElfInstrData data;
    for (uint8_t byte : bytes) data.Append8(byte);
    Out().DoData(data);
  }

  void Space(uint32_t count) {
    ElfInstrData data;
    data.AddSpace(count);
    Out().DoData(data);
  }

  // A 16-bit field relocated against target.
  void Reference(const KbLabel& target, uint8_t type = 1, bool preferLocal = false) {
    ElfInstrData data;
    data.Append16(0, type, target, preferLocal);
    Out().DoData(data);
  }

  void Define(const std::string& name, const KbLabel& label, bool isPublic, int32_t kind = 0) {
    ElfOutput::LabelDefinition definition;
    definition.name = name;
    definition.label = label;
    definition.isPublic = isPublic;
    definition.kind = kind;
    Out().DefineLabel(definition);
  }

  ElfFileView Write() {
    std::ostringstream stream;
    Out().WriteModule(stream);
    return ElfFileView(stream.str());
  }

  static std::vector<Reloc> Relocations(const ElfFileView& view, const std::string& section) {
    std::vector<Reloc> result;
    const ElfFileView::SectionHeader* header = view.Find(section);
    if (!header) return result;
    const std::vector<uint32_t> words = view.Words(*header);
    const size_t step = header->entrySize / 4;
    for (size_t i = 0; i + 1 < words.size(); i += step)
      result.push_back({words[i], view.symbols.at(words[i + 1] >> 8).name, words[i + 1] & 0xFF});
    return result;
  }

  ElfOutput::Settings settings;
  std::unique_ptr<ElfOutput> output;
};

inline std::ostream& operator<<(std::ostream& stream, const ElfOutputFixture::Reloc& r) {
  return stream << "{" << r.offset << ", " << r.symbol << ", " << r.type << "}";
}
