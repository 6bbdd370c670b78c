// A reader of written ELF32 files for the tests: header fields, section headers and symbols,
// decoded independently of the writer so that its byte order and layout are checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Decodes a written object file completely when constructed, so that tests can then query plain
// tables. The constructor has a fixed order: the byte order comes first because every wider read
// depends on it, then the section headers, their names, and lastly the symbols, which need their
// string tables located. The lookups return pointers into the view's own vectors, so a result must
// not outlive the view.
struct ElfFileView {
  struct SectionHeader {
    std::string name;
    uint32_t type, flags, address, offset, size, link, info, alignment, entrySize;
  };
  struct SymbolEntry {
    std::string name;
    uint32_t value, size;
    uint8_t binding, type;
    uint16_t shndx;
  };

  explicit ElfFileView(std::string file) : bytes(std::move(file)) {
    littleEndian = bytes.at(5) == 1;
    const uint32_t shoff = U32(32);
    // A zero count in the file header means that it did not fit in 16 bits; the real one is then
    // in the size field of section 0.
    uint32_t count = U16(48);
    if (count == 0) count = U32(shoff + 20);  // sh_size of section 0
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t at = shoff + 40 * i;
      sections.push_back({"", U32(at + 4), U32(at + 8), U32(at + 12), U32(at + 16), U32(at + 20), U32(at + 24),
                          U32(at + 28), U32(at + 32), U32(at + 36)});
    }
    // Names need a second pass, because the section holding them is itself found through the
    // headers just decoded.
    const SectionHeader& names = sections.at(U16(50));
    for (uint32_t i = 0; i < count; ++i) sections[i].name = String(names.offset + U32(shoff + 40 * i));
    for (const SectionHeader& section : sections) {
      // Type 2 is a symbol table, and its link field gives the index of the string table for its
      // names.
      if (section.type != 2) continue;
      const SectionHeader& strings = sections.at(section.link);
      for (uint32_t at = section.offset; at < section.offset + section.size; at += 16)
        symbols.push_back({String(strings.offset + U32(at)), U32(at + 4), U32(at + 8),
                           static_cast<uint8_t>(Byte(at + 12) >> 4), static_cast<uint8_t>(Byte(at + 12) & 0xF),
                           U16(at + 14)});
    }
  }

  uint8_t Byte(uint32_t at) const { return static_cast<uint8_t>(bytes.at(at)); }
  uint16_t U16(uint32_t at) const {
    return static_cast<uint16_t>(littleEndian ? Byte(at) | Byte(at + 1) << 8 : Byte(at) << 8 | Byte(at + 1));
  }
  uint32_t U32(uint32_t at) const {
    const uint32_t first = U16(at), second = U16(at + 2);
    return littleEndian ? second << 16 | first : first << 16 | second;
  }
  std::string String(uint32_t at) const { return std::string(bytes.c_str() + at); }
  std::string Contents(const SectionHeader& section) const { return bytes.substr(section.offset, section.size); }
  // Words of a section in the file's byte order.
  std::vector<uint32_t> Words(const SectionHeader& section) const {
    std::vector<uint32_t> words;
    for (uint32_t at = section.offset; at + 4 <= section.offset + section.size; at += 4) words.push_back(U32(at));
    return words;
  }
  const SectionHeader* Find(const std::string& name) const {
    for (const SectionHeader& section : sections)
      if (section.name == name) return &section;
    return nullptr;
  }
  const SymbolEntry* FindSymbol(const std::string& name) const {
    for (const SymbolEntry& symbol : symbols)
      if (symbol.name == name) return &symbol;
    return nullptr;
  }
  // The name must exist. The null symbol counts as 0, so the result compares directly with indices
  // stored in the file.
  size_t SymbolIndex(const std::string& name) const { return static_cast<size_t>(FindSymbol(name) - symbols.data()); }

  std::string bytes;
  bool littleEndian;
  std::vector<SectionHeader> sections;
  std::vector<SymbolEntry> symbols;
};
