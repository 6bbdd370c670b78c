// The DWARF debug information of one ELF module: the shared abbreviation table, and per
// compilation unit its ".debug_info" (DWARF 3, 32-bit, address size 4), ".debug_pubnames"
// and, on request, ".debug_loc" and ".debug_ranges". Entries are assembled in a builder with
// their values in an intermediate form and converted when they are inserted: references to
// entries not yet placed become fix-ups resolved when the unit finishes, addresses and
// section offsets become relocations.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compiler_core/output/dwarf/ElfUnitSignature.h"
#include "compiler_core/output/elf/ElfInstrData.h"
#include "compiler_core/output/elf/ElfObject.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/encoding/KbLabel.h"

class DiSourcePosition;
class ElfOutputLineInfoHolder;
class ElfOutputServices;

class ElfDebugInfoWriter {
 public:
  enum Form : uint32_t {
    kAddr = 0x01, kData2 = 0x05, kData4 = 0x06, kString = 0x08, kBlock = 0x09, kData1 = 0x0b, kSData = 0x0d,
    kUData = 0x0f, kRefAddr = 0x10, kRef4 = 0x13, kRefUData = 0x15, kIndirect = 0x16,
  };
  // Attribute 0 marks a pseudo attribute: a relocation or a unit dependency that reaches
  // neither ".debug_abbrev" nor ".debug_info".
  static constexpr uint32_t kPseudoAttribute = 0;

  struct Abbreviation {
    uint32_t tag = 0;
    uint8_t children = 0;
    std::vector<std::pair<uint32_t, uint32_t>> attributes;  // (attribute, form) in the order added
  };
  // Tag, children, then the visible pairs; a list that begins another comes first.
  struct AbbreviationLess {
    bool operator()(const Abbreviation& a, const Abbreviation& b) const;
  };

  struct UnitRecord {
    uint32_t number;
    ElfObject::Section info;  // its ".debug_info"
    std::unique_ptr<ElfUnitSignature> signature;
    ElfObject::Symbol* groupSymbol = nullptr;
  };

  // The place of an entry: its number until it is inserted, then its offset in its unit's
  // ".debug_info" (from the unit header, so the first entry is at 11).
  struct EntrySlot {
    bool placed = false;
    uint32_t value = 0;
    UnitRecord* unit = nullptr;
  };
  using EntryRef = EntrySlot*;

  class CompilationUnit;

  // An entry being assembled: its abbreviation and its values in the intermediate form.
  class Entry {
   public:
    Entry(EntryRef reference, uint32_t tag, bool children);

    void AddData1(uint32_t attribute, uint8_t value);
    void AddData2(uint32_t attribute, uint16_t value);
    void AddData4(uint32_t attribute, uint32_t value);
    void AddUData(uint32_t attribute, uint64_t value);
    void AddSData(uint32_t attribute, int64_t value);
    void AddString(uint32_t attribute, const std::string& text);
    void AddBlock(uint32_t attribute, const ByteVector& bytes);
    void AddCodeBlock(uint32_t attribute, const ElfInstrData& block);
    // The offset of the list the caller appends next to the unit's section.
    void AddLocationListOffset(uint32_t attribute, ElfObject::Section locationLists);
    void AddRangeListOffset(uint32_t attribute, ElfObject::Section rangeLists);
    // ref_udata back into this unit, ref4 forward into it, ref_addr into another unit.
    void AddReference(uint32_t attribute, EntryRef target);
    void AddAddress(uint32_t attribute, const KbLabel& address, uint64_t addend);
    // DW_AT_sibling: the offset of whatever follows the entry and its children.
    void AddSibling();
    // A link-only relocation to the target's unit, when that is another unit.
    void AddUnitDependency(EntryRef target);
    void AddAddressDependency(const KbLabel& address);
    // The top entry's line attributes: DW_AT_stmt_list, and with a vendor line section its
    // offset and the reference to the entry of the unit's source line sequence.
    void AddLineInfo(bool vendorLineSection, EntryRef sequenceEntry);
    void AddMacroInfo();
    // The general form of every operation above: one (attribute, form) pair with its value in
    // the intermediate encoding of the form.
    void AddValue(uint32_t attribute, uint32_t form, const ByteVector& value);

   private:
    friend class CompilationUnit;
    EntryRef reference_;
    Abbreviation abbreviation_;
    ByteVector values_;
    std::vector<ElfInstrData> codeBlocks_;
  };

  class CompilationUnit {
   public:
    struct Description {
      std::string name;
      std::string producer;
      uint8_t language = 0;  // 0: no language attribute
      bool hasCodeRange = false;
      ElfOutputLineInfoHolder* lineHolder = nullptr;
      EntryRef sequenceEntry = nullptr;
      std::string signatureName;  // a unit of its own COMDAT group when not empty
    };

    CompilationUnit(ElfDebugInfoWriter& writer, ElfOutputServices& output, const Description& description);
    ~CompilationUnit();
    CompilationUnit(const CompilationUnit&) = delete;
    CompilationUnit& operator=(const CompilationUnit&) = delete;

    EntryRef NewEntryReference();
    void Insert(Entry& entry, const std::string& publicName = "");
    // Ends the children of the most recent open entry that has children.
    void EndChildren();
    void AddDeclPosition(Entry& entry, const DiSourcePosition& position);
    // DW_AT_call_file, DW_AT_call_line and DW_AT_call_column of an inlined instance.
    void AddCallPosition(Entry& entry, const DiSourcePosition& position);
    ElfObject::Section LocationListSection();
    ElfObject::Section RangeListSection();
    EntryRef TopEntry() const;
    uint8_t ByteOrder() const;
    bool HasSignature() const;
    // Writes the unit; an all-zero code address means none.
    void Finish(const KbLabel& codeAddress, uint32_t size);

   private:
    // File, line and column of a position under the three attributes given.
    void AddPosition(Entry& entry, const DiSourcePosition& position, uint32_t file, uint32_t line, uint32_t column);

    struct Impl;
    std::unique_ptr<Impl> impl_;
  };

  // byteOrder: 0 big-endian, anything else little-endian.
  ElfDebugInfoWriter(ElfObject& object, uint8_t absoluteRelocation, uint8_t linkOnlyRelocation, uint8_t byteOrder);
  ~ElfDebugInfoWriter();
  ElfDebugInfoWriter(const ElfDebugInfoWriter&) = delete;
  ElfDebugInfoWriter& operator=(const ElfDebugInfoWriter&) = delete;

  // After every unit finished: writes ".debug_abbrev" and names the groups of signed units.
  void Finish();
  // A 4-byte reference to a placed entry, relocated against its unit's ".debug_info".
  void WriteEntryReference(ElfObject::Section section, EntryRef reference);

 private:
  friend class CompilationUnit;
  uint32_t AbbreviationCode(const Abbreviation& abbreviation);
  ElfObject::Section AbbreviationSection();

  ElfObject& object_;
  uint8_t absoluteRelocation_;
  uint8_t linkOnlyRelocation_;
  bool littleEndian_;
  std::map<Abbreviation, uint32_t, AbbreviationLess> abbreviations_;
  std::deque<EntrySlot> entries_;
  std::deque<UnitRecord> units_;
  ElfObject::Section abbreviationSection_;
};
