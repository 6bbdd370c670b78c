// The KOBIN object writer: the output filter that turns one module of the output generator
// into one KOBIN module. Every call becomes records in one byte vector per record group; the
// module reaches the stream only at its end, groups in their fixed order with the checksum,
// so a stop before the end leaves nothing of the module in the file.
#pragma once

#include "compiler_core/output/generator/OgObjectWriters.h"
#include "compiler_core/output/generator/OgOutputFilter.h"

#include <iosfwd>
#include <memory>

class OgKobinModule final : public OgOutputFilter {
public:
  OgKobinModule(const OgObjectWriterContext& context, std::ostream& stream);
  ~OgKobinModule() override;

  void BeginModule(const std::string& moduleName, bool programModule) override;
  void EndModule(bool lastInFile, bool hasEntry, OgAsmLabelConcrete* entryLabel, uint32_t entryOffset) override;
  uint32_t Checksum() override;
  void SetListingSource(const ListingHeaderStyle&, bool) override {}
  void NestedOutput(OgSegmentPart&, bool) override {}
  void DeclareExternal(OgAsmLabelConcrete& label, uint32_t externIndex, const OgSymbolDescription& symbol,
                       bool weak) override;
  void DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t> externIndex, OgSegmentPart* part,
                     uint32_t offset, const OgSymbolDescription& symbol, bool isPublic, bool weak,
                     uint32_t info) override;
  void DeclareLocal(OgAsmLabelConcrete& label, const OgSymbolDescription& symbol, bool isPublic) override;

  bool BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order, int32_t rootKind,
                         bool noSourcePosition) override;
  bool BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind, bool noSourcePosition) override;
  bool BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin, int32_t rootKind,
                          bool noSourcePosition) override;

  void SourcePosition(DiSourcePosition) override {}
  void BeginFunction(const OgFunctionRecord& function, uint32_t word1, uint32_t word2) override;
  void EndFunction(const OgFunctionRecord& function, uint32_t word1, uint32_t word2) override;
  void Statement(const DiStep& statement) override;
  void StatementInfo(const OgStatementInfo& information) override;
  void DoNewOffset(uint32_t offset) override;
  void DefineLabel(OgAsmLabelConcrete&) override {}
  void ModeChange(int32_t mode) override;
  void Annotation(const std::string&) override {}
  void Bytes(const TextDataItem& line, uint32_t size) override;
  void FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>& localFrameSizes,
                     OgAsmLabelConcrete* callee, const std::vector<uint32_t>& argumentFrameSizes) override;
  void DoNoCall(OgAsmLabelConcrete& function, const std::vector<uint32_t>& stack, bool hasCallsAtOffsets) override;
  void CallFrameInfo(const OgCallFrameInfo& information, const std::vector<OgAsmLabelConcrete*>& labels) override;
  void FunctionAttribute(const void* key, uint32_t value) override;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};
