// The module-level ELF output: turns the segment parts of one compiled module into sections
// of an ElfObject. The module writer declares every part, then begins parts and hands over
// data blocks, labels, mode changes, annotations and stack usage; relocations are resolved
// against symbols only when the module is written, so labels may be defined after their use.
// It also writes the vendor sections the linker reads (.zrn.rtmodel, .zrn.symattr,
// .zrn.fraginfo, .zrn.stackusage), and keeps the line and call frame information of each code
// section, with minimal compilation units for line tables no unit claims.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compiler_core/output/elf/ElfObject.h"
#include "compiler_core/output/elf/ElfOutputServices.h"
#include "compiler_core/output/encoding/KbLabel.h"

class DiDebugStuffBasic;
class DiSourceLineSequence;
class ElfExtraDebugInfoHelper;
class ElfExtraDebugInfoHelperFactory;
class ElfInstrData;
class ElfOutputLineInfoHolder;
class OgCallFrameInfo;
class OgStatementInfo;

class ElfOutput final : public ElfOutputServices {
public:
  struct Settings {
    std::string moduleName;  // also the name of the file symbol
    std::string comment1;    // the .comment texts: the tool and version line, the command line
    std::string comment2;
    bool littleEndian = false;
    uint32_t headerFlags = 0;
    uint16_t machine = 0;
    uint16_t fileAlignment = 1;
    uint8_t absoluteRelocationType = 0;  // 32-bit absolute references of debug information
    uint8_t linkOnlyRelocationType = 0;  // ties a place of a vendor section to a symbol
    // Read by the line and call-frame writers of each section.
    bool partRelativeDebugAddresses = false;
    bool vendorLineInformation = false;
    bool slashSeparators = false;
    bool stripTrailingSeparator = false;
    bool noDwarf3CallFrameInformation = false;
    // ORed into the flags of sections of absolute parts; 0: absolute parts get no section.
    uint32_t absoluteSectionFlags = 0;
    bool stackUsage = false;  // write .zrn.stackusage
    // The debug information: the translation unit's lines, its macro records, and what makes
    // the index helpers of the vendor call frame records (none: no vendor records).
    const DiSourceLineSequence* sourceLines = nullptr;
    const DiDebugStuffBasic* debugRecords = nullptr;
    ElfExtraDebugInfoHelperFactory* helperFactory = nullptr;
  };

  struct PartDeclaration {
    uint32_t segment = 0;
    std::string name;  // the section name
    uint32_t size = 0;
    uint32_t alignment = 0;
    bool absolute = false;
    uint32_t address = 0;
    bool root = false;
    bool shared = false;  // later parts of the same name may join its section
    bool alloc = false;
    bool write = false;
    bool exec = false;
    uint32_t sectionType = 0;  // 0 for program bits
    uint32_t extraFlags = 0;
    // A label of the own segment makes a COMDAT group; of another segment, joins that one's group.
    KbLabel groupLabel;
    int32_t linkSegment = -1;
  };

  struct LabelDefinition {
    std::string name;
    KbLabel label;  // kind 1 (in a segment part) or 3 (absolute)
    uint32_t size = 0;
    int32_t kind = 0;  // 1 code, 2 data, else no type
    bool isPublic = false;
    bool weak = false;
    KbLabel alias;  // a second label the symbol stands for, or empty
    uint32_t attributeLow = 0;
    uint32_t attributeHigh = 0;
  };

  // A call of a function for the stack usage: records that differ only in the flag or in
  // list 2 share one call entry.
  struct CallRecord {
    bool flag = false;
    KbLabel callee;
    int32_t index = -1;
    std::vector<std::pair<uint32_t, KbLabel>> list1;
    std::vector<std::pair<uint32_t, uint32_t>> list2;
  };

  using Placement = ElfPartPlacement;

  explicit ElfOutput(const Settings& settings);
  ~ElfOutput() override;
  ElfOutput(const ElfOutput&) = delete;
  ElfOutput& operator=(const ElfOutput&) = delete;

  void DeclareSegmentPart(const PartDeclaration& part);
  void BeginSegmentPart(uint32_t segment);
  void DoData(const ElfInstrData& data);
  // The location counter: the active part's segment and the offset in it.
  KbLabel Position() const;
  void DoAnnotation(const std::string& text);
  // Mode 1 is code and 2 data; the name marks the next non-empty block.
  void DoModeSymbol(const std::string& name, int32_t mode);
  void AddRuntimeModelAttribute(const std::string& key, const std::string& value);
  bool HasPartBase(uint32_t segment) const;
  Placement PartOf(uint32_t segment) const override;
  ElfObject& Object();
  void WriteModule(std::ostream& stream);

  void DeclareExternal(const std::string& name, uint32_t number, int32_t kind, bool weak);
  void DefineLabel(const LabelDefinition& definition);
  // The symbol also becomes the external symbol of that number.
  void DefineNumberedLabel(const LabelDefinition& definition, uint32_t externalNumber);
  // The symbol of a label without making one, or null.
  ElfObject::Symbol* FindSymbol(const KbLabel& label);
  // The symbol a relocation against label uses; null for labels of no kind.
  ElfObject::Symbol* RelocatableSymbol(const KbLabel& label, bool create, bool preferLocal) override;
  ElfObject::Symbol* SymbolAt(uint32_t segment, uint32_t offset, bool preferLocal);

  // Stack usage of functions, kept by function label; values only ever grow.
  void SetFunctionStackUsage(const KbLabel& function, uint32_t value1, uint32_t value2);
  void AddCallStackUsage(const KbLabel& function, const CallRecord& call, uint32_t value1, uint32_t value2);
  // The text is copied; null takes a text given before back.
  void SetStackUsageText(const KbLabel& function, const char* text);

  // The line information of the code section (or part) of the segment, made on first need;
  // a helper given with the first request indexes its vendor records (none: NullHelper).
  // A line table set up but claimed by no compilation unit gets a minimal unit of its own.
  ElfOutputLineInfoHolder& SetUpLineInfo(uint32_t segment, const ElfExtraDebugInfoHelper* helper);
  // SetUpLineInfo for a compilation unit, which claims the table.
  ElfOutputLineInfoHolder& LineInfoForSegment(uint32_t segment, const ElfExtraDebugInfoHelper* helper);
  // The generic ".debug_line" that lists every source file, written on the first call.
  ElfOutputLineInfoHolder& ModuleLineInfo();
  ElfObject::Section MacInfoSection() override;
  // The statement information of the function whose code starts at the location counter;
  // nothing without line information set up for the active part.
  void DoStatementInfo(const OgStatementInfo& info);
  // The call frame information of the function that starts at the location counter.
  void DoCallFrameInfo(const OgCallFrameInfo& info);

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};
