// The linker's own reading of one ELF32 big-endian relocatable STM8 object: its sections,
// symbols, relocations, COMDAT groups and runtime model pairs. Every offset, size and index is
// checked against the file; a fault is an ElfRead::FormatError naming the file and the field.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace stm8link {

constexpr uint16_t kMachineStm8 = 186;

// ELF constants the linker reads and writes.
enum : uint32_t {
  kShtProgbits = 1,
  kShtSymtab = 2,
  kShtStrtab = 3,
  kShtRela = 4,
  kShtNobits = 8,
  kShtRel = 9,
  kShtGroup = 17,
  kShtSymtabShndx = 18,
};
enum : uint32_t { kShfWrite = 1, kShfAlloc = 2, kShfExec = 4, kShfGroup = 0x200 };
// The object writer's mark of a section that stays at the address its header gives.
constexpr uint32_t kShfAbsolute = 0x80000000;
enum : uint8_t { kStbLocal = 0, kStbGlobal = 1, kStbWeak = 2 };
enum : uint8_t { kSttNotype = 0, kSttObject = 1, kSttFunc = 2, kSttSection = 3, kSttFile = 4 };

// A symbol's section after the extended index is read: a section index of the object, or one
// of these.
constexpr uint32_t kUndefinedSection = 0;
constexpr uint32_t kAbsoluteSection = 0xFFFFFFF1;
constexpr uint32_t kCommonSection = 0xFFFFFFF2;

struct Relocation {
  uint32_t offset = 0;  // in the target section
  uint32_t symbol = 0;  // index into the object's symbols
  uint8_t type = 0;
  bool rela = false;
  int32_t addend = 0;  // RELA only; a REL addend is read from the field
};

struct Section {
  std::string name;
  uint32_t type = 0;
  uint32_t flags = 0;
  uint32_t address = 0;
  uint32_t size = 0;
  uint32_t link = 0;
  uint32_t info = 0;
  uint32_t align = 0;
  std::span<const uint8_t> data;  // empty for SHT_NOBITS
  std::vector<Relocation> relocations;
  // The first relocation section that patches this one, for messages.
  uint32_t relocationSection = 0;

  bool Alloc() const { return flags & kShfAlloc; }
  bool Absolute() const { return flags & kShfAbsolute; }
  bool HasContents() const { return type != kShtNobits; }
};

struct Symbol {
  std::string name;
  uint32_t value = 0;
  uint32_t size = 0;
  uint8_t binding = kStbLocal;
  uint8_t type = kSttNotype;
  uint32_t section = kUndefinedSection;

  bool Defined() const { return section != kUndefinedSection && section != kCommonSection; }
  bool InSection() const { return Defined() && section != kAbsoluteSection; }
};

// A COMDAT group: its signature and the sections it holds.
struct Group {
  std::string signature;
  uint32_t section = 0;  // the SHT_GROUP section
  std::vector<uint32_t> members;
};

struct ObjectFile {
  std::string name;  // as messages give it: "m.o" or "lib.a(m.o)"
  std::shared_ptr<const std::vector<uint8_t>> storage;  // the bytes the spans point into
  std::vector<Section> sections;
  std::vector<Symbol> symbols;  // entry 0 is the null symbol
  std::vector<Group> groups;
  std::vector<std::pair<std::string, std::string>> runtimeModel;
};

// Reads the object that `bytes` (kept alive by `storage`) holds.
ObjectFile ReadObject(std::string name, std::shared_ptr<const std::vector<uint8_t>> storage,
                      std::span<const uint8_t> bytes);

}  // namespace stm8link
