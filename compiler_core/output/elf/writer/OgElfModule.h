// The ELF object writer: the output filter that turns one module of the output generator into
// one relocatable ELF object. Every segment part is declared as (part of) a section before
// the module is written; symbols, data and annotations then go to the module's ElfOutput,
// which writes the whole file at the end of the module, so a stop leaves nothing behind.
#pragma once

#include "compiler_core/output/elf/writer/OgElfFrameBase.h"
#include "compiler_core/output/generator/OgObjectWriters.h"
#include "compiler_core/output/generator/OgOutputFilter.h"

#include <iosfwd>
#include <memory>

class DiDebugStuff;

// The DWARF source language of a module's units: C89 (1), C99 (0xc), C++ (4) for any of its
// modes, 0 without debug records or for a language they do not name.
uint8_t OgElfLanguageCode(const DiDebugStuff* debug);

class OgElfModule final : public OgElfOutputFilter {
public:
  // The context's settings are the module's own copy.
  OgElfModule(const OgObjectWriterContext& context, std::ostream& stream);
  ~OgElfModule() override;

  void EndSection(OgSegmentPart& part) override;

  void BeginModule(const std::string&, bool) override {}
  void EndModule(bool lastInFile, bool hasEntry, OgAsmLabelConcrete* entryLabel, uint32_t entryOffset) override;
  void SetListingSource(const ListingHeaderStyle&, bool) override {}
  void NestedOutput(OgSegmentPart&, bool) override {}
  void DeclareExternal(OgAsmLabelConcrete& label, uint32_t externIndex, const OgSymbolDescription& symbol,
                       bool weak) override;
  void DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t> externIndex, OgSegmentPart* part,
                     uint32_t offset, const OgSymbolDescription& symbol, bool isPublic, bool weak,
                     uint32_t labelKind) override;

  bool BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order, int32_t rootKind,
                         bool noSourcePosition) override;
  bool BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind, bool noSourcePosition) override;
  bool BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin, int32_t rootKind,
                          bool noSourcePosition) override;

  void SourcePosition(DiSourcePosition) override {}
  void BeginFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void EndFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void Statement2(const DiStep& statement, int32_t overlayIndex) override;
  void StatementInfo(const OgStatementInfo& information) override;
  void DoNewOffset(uint32_t offset) override;
  void DefineLabel(OgAsmLabelConcrete&) override {}
  void ModeChange(int32_t mode) override;
  void Annotation(const std::string& text) override;
  void Bytes(const TextDataItem& line, uint32_t size) override;
  void FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>& localFrameSizes,
                     OgAsmLabelConcrete* callee, const std::vector<uint32_t>& argumentFrameSizes) override;
  void DoNoCall(OgAsmLabelConcrete& function, const std::vector<uint32_t>& stack, bool hasCallsAtOffsets) override;
  void CallFrameInfo(const OgCallFrameInfo& information, const std::vector<OgAsmLabelConcrete*>& labels) override;
  void SectionGroup(const std::string& name, uint32_t sectionType, const std::vector<uint8_t>& contents) override;

  // Call frame information handed over without labels, with the location counter it was given
  // at, in the order given: what the frame bases of the functions are made of.
  using CallFrameRow = OgElfCallFrameRow;
  const std::vector<CallFrameRow>& CallFrameRows() const;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};
