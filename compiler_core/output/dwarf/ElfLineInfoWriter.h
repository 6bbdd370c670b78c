// The DWARF line information of an ELF object: one generic ".debug_line" unit that lists
// every source file of the translation unit, and per code section a unit whose line program
// maps the section's code offsets to file, line and column. A section writer may also write
// the section's vendor line unit, which carries its whole statement information.
#pragma once

#include <cstdint>
#include <vector>

#include "compiler_core/output/dwarf/OgSourceFileMap.h"
#include "compiler_core/output/elf/ElfExtraDebugInfoHelper.h"
#include "compiler_core/output/elf/ElfObject.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class DiDebugStuffBasic;
class DiSourceLineSequence;
class ElfOutputServices;

class ElfLineInfoWriter {
 public:
  struct Settings {
    const DiSourceLineSequence* sequence = nullptr;  // the translation unit's, or none
    uint8_t addressRelocation = 0;  // the relocation type of 32-bit code addresses
    bool forwardSlashes = false;    // "\" in directory names written as "/"
    bool dropTrailingSeparator = false;
  };

  // A row of a line program: an offset in the code section and where it comes from.
  struct Row {
    uint32_t address;
    uint32_t file;  // from 1
    uint32_t line;
    uint32_t column;
  };

  // The line information of one code section, shared by the holders that refer to it.
  class SectionWriter {
   public:
    // Handles over a state defined in the writer's own files.
    SectionWriter();
    SectionWriter(const SectionWriter& other);
    SectionWriter& operator=(const SectionWriter& other);
    ~SectionWriter();
    explicit operator bool() const { return static_cast<bool>(impl_); }

    // Rows of the statement information of one function whose code starts at offset.
    void DoStatementInfo(uint32_t offset, const OgStatementInfo& info);
    // The file's number in this table (from 1); a new file is listed too.
    uint32_t FileNumber(DiFile* file);
    ElfObject::Section LineSection() const;
    ElfObject::Section VendorLineSection() const;
    // Writes the unit (and the vendor unit) once; endOffset lies just past the section's code.
    void Finish(uint32_t endOffset);

    struct Impl;

   private:
    friend class ElfLineInfoWriter;
    explicit SectionWriter(Impl* impl);
    GeRcPtr<Impl> impl_;
  };

  ElfLineInfoWriter(ElfObject& object, ElfOutputServices& output, const Settings& settings);

  // Numbers every file of the sequence into the (empty) map and writes the generic unit.
  void WriteGenericLineTable(ElfObject::Section section, OgSourceFileMap& files);
  // The helper must outlive the section writer.
  SectionWriter CreateSectionWriter(ElfObject::Section lineSection, ElfObject::Symbol* codeStart,
                                    ElfObject::Section vendorSection, const ElfExtraDebugInfoHelper& helper);
  // ".debug_macinfo": the inclusion structure of the sequence, numbered as the generic unit.
  void WriteMacInfo(ElfObject::Section section, const DiDebugStuffBasic* records);

 private:
  ElfObject& object_;
  ElfOutputServices& output_;
  Settings settings_;
};

// The line program of rows sorted by address, in units of the code factor (not 0); the end of
// the sequence is not written.
void ElfWriteLineProgram(const std::vector<ElfLineInfoWriter::Row>& rows, uint32_t codeFactor, ElfSectionBytes& out);
