// The state of one module's ELF output, shared by its parts: segment parts and data
// (ElfOutput.cpp), label symbols (ElfOutputSymbols.cpp), the vendor sections
// (ElfOutputVendorSections.cpp) and the line and call frame information (ElfOutputLineInfo.cpp).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/ElfCfiWriter.h"
#include "compiler_core/output/dwarf/ElfDebugInfoWriter.h"
#include "compiler_core/output/dwarf/ElfLineInfoWriter.h"
#include "compiler_core/output/dwarf/ElfOutputLineInfoHolder.h"
#include "compiler_core/output/elf/module/ElfOutput.h"

struct ElfOutput::Impl {
  using Symbol = ElfObject::Symbol;
  using Section = ElfObject::Section;

  struct Part {
    Section section;
    uint32_t base = 0;
    uint32_t size = 0;
  };
  struct Fragment {
    uint32_t segment;
    uint32_t alignment;
  };
  // The latest section of a name, while later parts may still join it.
  struct NameEntry {
    Section section;
    uint32_t size = 0;
    size_t fragments = 0;  // index into fragmentLists
  };
  struct ActivePart {
    Section section;
    uint32_t base;
    uint32_t size;
    uint32_t segment;
  };
  struct PendingRelocation {
    Section section;
    uint32_t offset;
    uint8_t type;
    uint8_t flags;
    KbLabel target;
    uint64_t addend;
  };
  struct ModeEntry {
    uint32_t offset;
    int32_t mode;
  };

  struct CallRecordLess {
    bool operator()(const CallRecord& a, const CallRecord& b) const;
  };
  struct CallUsage {
    uint32_t max1 = 0;
    uint32_t max2 = 0;
  };
  struct FunctionUsage {
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    std::map<CallRecord, CallUsage, CallRecordLess> calls;
    // Copied: the segment that hands it over may be gone when the section is written.
    std::optional<std::string> text;
  };

  // The line information of one key: a code section, or a part of it with part-relative
  // debug addresses.
  struct SpecificLineInfo final : ElfOutputLineInfoHolder {
    uint32_t FileNumber(DiFile* file) override { return writer.FileNumber(file); }
    Section LineSection() const override { return writer.LineSection(); }
    Section VendorLineSection() const override { return writer.VendorLineSection(); }

    bool claimed = false;
    ElfLineInfoWriter::SectionWriter writer;
    uint32_t segment = 0;  // the segment whose part starts at the key's base
    Section section;
    uint32_t base = 0;
  };
  // The module-wide file table.
  struct GenericLineInfo final : ElfOutputLineInfoHolder {
    uint32_t FileNumber(DiFile* file) override { return files.NumberOf(file) + 1; }
    Section LineSection() const override { return section; }
    Section VendorLineSection() const override { return {}; }

    Section section;
    OgSourceFileMap files;
  };
  using LineKey = std::pair<uint32_t, uint32_t>;  // section index, base

  Impl(ElfOutput& owner, const Settings& settings);

  // Segment parts and data.
  const Part* FindPart(uint32_t segment) const;
  const Part& PartWithSection(uint32_t segment) const;
  int32_t ModeAt(Section section, uint32_t offset) const;
  const ActivePart& Active(const char* operation) const;

  // Symbols.
  Symbol* DefineSymbol(const LabelDefinition& definition, uint8_t type);
  void EnterLabelSymbol(const std::string& name, const KbLabel& label, const KbLabel& alias, Symbol* symbol);
  Symbol* MakeRelocatableSymbol(const KbLabel& label);
  Symbol* RangeSymbol(const KbLabel& label);
  Symbol* AbsoluteLabelSymbol(const KbLabel& label);
  Symbol* ExternalSymbol(uint32_t number) const;
  Symbol* SymbolAt(uint32_t segment, uint32_t offset, bool preferLocal);
  Symbol* FindSymbol(const KbLabel& label);
  Symbol* RelocatableSymbol(const KbLabel& label, bool create, bool preferLocal);

  // Vendor sections.
  void LinkOnlyReference(Section section, Symbol* symbol);
  void WriteSymbolAttributes(Symbol* symbol, uint64_t attributes);
  void WriteStackUsage();
  void WriteFunctionUsage(const KbLabel& function, const FunctionUsage& usage, Symbol* partStart);
  void WriteCallEntry(const CallRecord& call, const CallUsage& usage);
  void WriteFragmentInfo();
  FunctionUsage& StackUsageOf(const KbLabel& function) { return stackUsage[function]; }

  // Line and call frame information.
  uint32_t KeyBase(const Part& part) const { return settings.partRelativeDebugAddresses ? part.base : 0; }
  SpecificLineInfo& SetUpLineInfo(uint32_t segment, const ElfExtraDebugInfoHelper* helper);
  ElfCfiWriter::SectionWriter& CallFrameWriterOf(const ActivePart& part);
  void FinishDebugInformation();

  Settings settings;
  ElfObject object;
  std::map<uint32_t, Part> parts;
  std::map<std::string, NameEntry> sectionsByName;
  std::vector<std::vector<Fragment>> fragmentLists;
  std::map<uint32_t, std::vector<ModeEntry>> modes;  // by section index
  std::string marker;
  std::optional<ActivePart> active;
  std::vector<PendingRelocation> pendingRelocations;
  std::map<uint32_t, uint32_t> linkRequests;   // segment to segment
  std::map<uint32_t, uint32_t> groupRequests;  // segment to segment
  std::set<uint32_t> rootSegmentsWithoutSection;

  std::multimap<KbLabel, Symbol*> labelSymbols;
  std::map<KbLabel, Symbol*> absoluteSymbols;
  // By number; a map, so a sparse high number costs no table up to it.
  std::map<uint32_t, Symbol*> externalSymbols;
  std::map<std::string, Symbol*> rangeSymbols;

  Section runtimeModel;
  Section symbolAttributes;
  Section fragmentInfo;
  Section stackUsageSection;
  std::map<KbLabel, FunctionUsage> stackUsage;
  bool extendedStackUsage = false;

  ElfOutput& owner;
  ElfLineInfoWriter lineWriter;
  ElfCfiWriter cfiWriter;
  std::map<LineKey, SpecificLineInfo> lineInfos;
  std::optional<GenericLineInfo> genericLineInfo;
  std::map<uint32_t, ElfCfiWriter::SectionWriter*> callFrameWriters;  // by segment
  Section macInfo;
  std::unique_ptr<ElfDebugInfoWriter> minimalUnitWriter;
  std::vector<std::unique_ptr<ElfDebugInfoWriter::CompilationUnit>> minimalUnits;
};

// The symbol type a label kind or a mode stands for: code is a function, data an object.
uint8_t ElfSymbolTypeOf(int32_t kindOrMode);
