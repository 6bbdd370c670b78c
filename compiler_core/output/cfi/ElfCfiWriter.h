// The call frame information of an ELF object: ".debug_frame" (a CIE per distinct common
// part and section, an FDE per function) for functions that plain DWARF describes, and
// ".zrn.debug_frame" records in the KOBIN encoding for the others (extended common parts,
// references to symbols). Names and common records are written once per object, each in a
// section of its own; function data is collected per segment part until Done.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "compiler_core/output/elf/ElfExtraDebugInfoHelper.h"
#include "compiler_core/output/elf/ElfObject.h"

class ElfCfiWriter {
 public:
  static constexpr uint32_t kDwarf3 = 8;  // the DWARF 3 call frame instructions are allowed

  using References = std::vector<std::pair<ElfObject::Symbol*, uint32_t>>;

  class SectionWriter {
   public:
    SectionWriter(ElfCfiWriter& writer, ElfObject::Section code, ElfObject::Symbol* codeSymbol,
                  std::unique_ptr<ElfExtraDebugInfoHelper> helper);
    ~SectionWriter();
    SectionWriter(const SectionWriter&) = delete;
    SectionWriter& operator=(const SectionWriter&) = delete;

    // One function that starts at offset in the segment part; references are the symbols
    // and offsets of its condition addresses.
    void Add(const OgCallFrameInfo& info, uint32_t offset, const References& references);
    // Writes the data record of the vendor functions, if any.
    void Done();

   private:
    void AddToFrameSection(const OgCallFrameInfo& info, uint32_t offset);
    uint32_t CieOffset(const OgCallFrameInfo::CommonRef& common);
    void AddToVendorData(const OgCallFrameInfo& info, uint32_t offset, const References& references);

    ElfCfiWriter& writer_;
    ElfObject::Section code_;
    ElfObject::Symbol* codeSymbol_;
    ElfObject::Section frame_;
    std::map<OgCallFrameInfo::CommonRef, uint32_t, OgCallFrameInfoCommonLess> cieOffsets_;
    std::unique_ptr<ElfExtraDebugInfoHelper> helper_;
    ElfSectionBytes data_;
    std::vector<ElfObject::Symbol*> commons_;
    std::vector<ElfObject::Symbol*> symbols_;
    uint32_t lastOffset_ = 0;
    bool done_ = false;
  };

  ElfCfiWriter(uint32_t flags, ElfObject& object, uint8_t relocationType);

  // The writer stays where it is until the object is destroyed.
  SectionWriter& NewSectionWriter(ElfObject::Section code, ElfObject::Symbol* codeSymbol,
                                  std::unique_ptr<ElfExtraDebugInfoHelper> helper);

 private:
  ElfObject::Section NewRecordSection(uint32_t length, uint8_t kind);
  // A 4-byte reference at the end of the section: 0, relocated against the symbol.
  void WriteReference(ElfObject::Section section, ElfObject::Symbol* target);
  ElfObject::Symbol* NamesRecord(const OgCfiNamesRef& names);
  ElfObject::Symbol* CommonRecord(const OgCallFrameInfo::CommonRef& common);
  const ElfResourceIndexTranslator& Translation(const OgCallFrameInfo::Common& common);
  void Pad(ElfSectionBytes& bytes) const;

  uint32_t flags_;
  ElfObject& object_;
  uint8_t relocationType_;
  std::deque<SectionWriter> writers_;
  std::map<OgCfiNamesRef, ElfObject::Symbol*> names_;
  std::map<OgCallFrameInfo::CommonRef, ElfObject::Symbol*, OgCallFrameInfoCommonLess> commons_;
  std::optional<std::pair<OgCfiNamesRef, ElfResourceIndexTranslator>> translation_;
};
