// One ELF32 relocatable object file in memory and its writer: sections with their data,
// symbols, relocations, COMDAT groups, string tables and extended section indices. It knows
// nothing of the target: machine, header flags, byte order and the file alignment of section
// data are given when it is made. Built in any order, written once, then destroyed.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "compiler_core/output/encoding/ElfSectionBytes.h"

class ElfObject {
public:
  // Section types, flags and binding values the writers use.
  static constexpr uint32_t kShtNull = 0, kShtProgbits = 1, kShtSymtab = 2, kShtStrtab = 3, kShtRela = 4,
                            kShtNobits = 8, kShtRel = 9, kShtGroup = 17, kShtSymtabShndx = 18;
  static constexpr uint32_t kShfWrite = 0x1, kShfAlloc = 0x2, kShfExecinstr = 0x4, kShfGroup = 0x200;
  static constexpr uint8_t kStbLocal = 0, kStbGlobal = 1, kStbWeak = 2;
  static constexpr uint8_t kSttNotype = 0, kSttObject = 1, kSttFunc = 2, kSttSection = 3, kSttFile = 4;

  struct SectionRecord;

private:
  struct Impl;

public:

  class Symbol {
  public:
    enum Attribute : uint8_t { kAbsolute = 0, kSectionRelative = 1, kCommon = 2, kUndefined = 3 };

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint8_t Binding() const { return binding_; }
    uint8_t Type() const { return type_; }
    uint8_t RelocationAttribute() const { return attribute_; }
    uint32_t SectionIndex() const { return sectionIndex_; }
    uint32_t Value() const { return value_; }
    uint32_t Size() const { return size_; }
    // The position in .symtab; -1 until the object is written.
    int32_t Index() const { return index_; }

  private:
    friend class ElfObject;
    friend struct ElfObject::Impl;
    Symbol(std::string name, uint32_t value, uint32_t size, uint8_t binding, uint8_t type, uint8_t attribute,
           uint32_t sectionIndex)
        : name_(std::move(name)), binding_(binding), type_(type), attribute_(attribute), sectionIndex_(sectionIndex),
          value_(value), size_(size) {}

    std::string name_;
    uint8_t binding_;
    uint8_t type_;
    uint8_t attribute_;
    uint32_t sectionIndex_;
    uint32_t value_;
    uint32_t size_;
    int32_t index_ = -1;
  };

  // A reference to a section of the object; valid while the object lives. The empty handle
  // stands for no section.
  class Section {
  public:
    // A handle: setters change the section, not the handle, so they are const.
    Section() = default;
    explicit operator bool() const { return record_ != nullptr; }

    uint32_t Index() const;
    const std::string& Name() const;
    uint32_t Type() const;
    uint32_t Flags() const;
    void SetFlags(uint32_t flags) const;
    uint32_t Link() const;
    void SetLink(uint32_t link) const;
    uint32_t Info() const;
    uint32_t Address() const;
    void SetAddress(uint32_t address) const;
    uint32_t Alignment() const;
    void SetAlignment(uint32_t alignment) const;
    // sh_size of a section without data bytes; a PROGBITS section with only a declared size is
    // written as NOBITS.
    uint32_t DeclaredSize() const;
    void SetDeclaredSize(uint32_t size) const;

    ElfSectionBytes& Data() const;
    uint32_t DataSize() const;

    // REL (the default) or RELA; a section's relocations are all of one form.
    bool UsesAddends() const;
    void SetRela(bool rela) const;
    Symbol* SectionSymbol() const;
    void SetSectionSymbol(Symbol* symbol) const;

    // Joins the group of other, if other has one.
    void JoinGroupOf(Section other) const;
    bool GroupLacksSignature() const;
    // The first public symbol of a COMDAT group names it; nothing happens without a group.
    void SetGroupSignature(Symbol* symbol) const;

    // A local no-type symbol at the current end of the data, unless name equals the last one.
    void AddMarkerSymbol(const std::string& name) const;

    // Answers the data of the relocation section, made on the first call.
    ElfSectionBytes& AddReloc(uint32_t offset, uint8_t type, Symbol* symbol, uint64_t addend) const;
    ElfSectionBytes& AddRelocHere(uint8_t type, Symbol* symbol, uint64_t addend) const;

    friend bool operator==(const Section& a, const Section& b) { return a.record_ == b.record_; }
    friend std::strong_ordering operator<=>(const Section& a, const Section& b);

  private:
    friend class ElfObject;
    friend struct ElfObject::Impl;
    explicit Section(SectionRecord* record) : record_(record) {}
    SectionRecord* record_ = nullptr;
  };

  ElfObject(const std::string& fileName, const std::string& comment1, const std::string& comment2, bool littleEndian,
            uint32_t headerFlags, uint16_t machine, uint16_t fileAlignment);
  ~ElfObject();
  ElfObject(const ElfObject&) = delete;
  ElfObject& operator=(const ElfObject&) = delete;

  // Writes the whole file; call once, after all content was added.
  void Write(std::ostream& stream);

  // With comdat, a new .group section comes first and the new section is its only member.
  Section AddSection(const std::string& name, uint32_t type, bool comdat, uint32_t link, uint32_t entrySize);
  // A PROGBITS section in the group of other, if other has one.
  Section AddSectionInGroupOf(const std::string& name, Section other);
  Section SectionAt(uint32_t index) const;
  uint32_t SectionCount() const;
  Section SymbolTable() const;
  Section StringTable() const;
  Section SectionNameTable() const;
  // The .rel or .rela section of section, made on the first call.
  Section RelocSection(Section section);

  Symbol* AddSymbol(const std::string& name, uint32_t value, uint32_t size, uint8_t binding, uint8_t type,
                    uint8_t attribute, uint32_t sectionIndex);
  Symbol* AddDefinedSymbol(const std::string& name, uint8_t binding, uint8_t type, Section section, uint32_t value,
                           uint32_t size);
  Symbol* AddAbsoluteSymbol(const std::string& name, uint8_t binding, uint8_t type, uint32_t value, uint32_t size);
  Symbol* AddUndefinedSymbol(const std::string& name, uint8_t binding, uint8_t type, uint32_t value, uint32_t size);
  // Global (or weak) with st_shndx 0.
  Symbol* AddExternalSymbol(const std::string& name, uint8_t type, bool weak);
  // The STT_SECTION symbol of section, named after it and its index; made once.
  Symbol* SectionSymbol(Section section);

  // The offset of text in a string section: the empty text is 0, a text already added keeps
  // its first offset.
  uint32_t AddString(const std::string& text, Section stringSection);
  // Fill bytes until the data size is a multiple of the file alignment.
  void Align(Section section, uint8_t fill);

  uint16_t FileAlignment() const;
  bool LittleEndian() const;

private:
  std::unique_ptr<Impl> impl_;
};
