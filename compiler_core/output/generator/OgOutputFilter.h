// The one interface through which a complete module is written: the object writers and the
// list files all receive the same calls, in this order for one module:
//   (ELF writer only: EndSection for every segment part; built-in assembler list file only:
//   SetListingSource), BeginModule, NestedOutput for each referenced segment that has a
//   part, DeclareExternal in extern index order, EndDeclarations, DeclarePublic and
//   DeclareLocal in label name order, EndSegmentPart once, then per segment part
//   SetSourcePosition followed by the part's replay (SourcePosition unless suppressed, one
//   Begin...Segment and, when that answers true, the part's attributes and content),
//   SectionGroup for each raw section, EndModule, and last the destructor.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class OgAsmLabelConcrete;
class OgSegmentPart;
class OgStatementInfo;
class TextDataItem;
class ListingHeaderStyle;
// Made by the module functions, the back end's debug model and the call-frame model.
struct OgFunctionRecord;
class DiStep;
class OgCallFrameInfo;

// What a label stands for in the front end: the key name of the request that made it (empty
// for a symbol's own label) and the key symbol, if any.
struct OgSymbolDescription {
  std::string keyName;
  const class PaSymbol* symbol = nullptr;
};

class OgOutputFilter {
public:
  // The list-file filters finish their file here.
  virtual ~OgOutputFilter() = default;

  virtual void BeginModule(const std::string& moduleName, bool programModule) = 0;
  virtual void EndModule(bool lastInFile, bool hasEntry, OgAsmLabelConcrete* entryLabel, uint32_t entryOffset) = 0;
  virtual uint32_t Checksum() { return 0; }
  virtual void SetListingSource(const ListingHeaderStyle& header, bool noErrors) = 0;
  virtual void NestedOutput(OgSegmentPart& part, bool isLast) = 0;
  virtual void DeclareExternal(OgAsmLabelConcrete& label, uint32_t externIndex, const OgSymbolDescription& symbol,
                               bool weak) = 0;
  virtual void EndDeclarations() {}
  // `part` is null for an absolute value; `externIndex` is set when the label is also an
  // external (a weak definition in ELF).
  virtual void DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t> externIndex, OgSegmentPart* part,
                             uint32_t offset, const OgSymbolDescription& symbol, bool isPublic, bool weak,
                             uint32_t info) = 0;
  virtual void DeclareLocal(OgAsmLabelConcrete& label, const OgSymbolDescription& symbol, bool isPublic) {
    (void)label, (void)symbol, (void)isPublic;
  }
  virtual void EndSegmentPart() {}

  // False: the filter does not want the part's content.
  virtual bool BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order, int32_t rootKind,
                                 bool noSourcePosition) = 0;
  virtual bool BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind, bool noSourcePosition) = 0;
  virtual bool BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin, int32_t rootKind,
                                  bool noSourcePosition) = 0;

  virtual void SourcePosition(DiSourcePosition position) = 0;
  virtual void BeginFunction(const OgFunctionRecord& function, uint32_t word1, uint32_t word2) = 0;
  virtual void EndFunction(const OgFunctionRecord& function, uint32_t word1, uint32_t word2) = 0;
  virtual void Statement2(const DiStep& statement, int32_t overlayIndex) {
    (void)overlayIndex;
    Statement(statement);
  }
  virtual void Statement(const DiStep& statement) { (void)statement; }
  virtual void StatementInfo(const OgStatementInfo& information) = 0;
  virtual void DoNewOffset(uint32_t offset) = 0;
  virtual void DefineLabel(OgAsmLabelConcrete& label) = 0;
  virtual void ModeChange(int32_t mode) = 0;
  virtual void Annotation(const std::string& text) = 0;
  virtual void Bytes(const TextDataItem& line, uint32_t size) = 0;
  virtual void FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>& localFrameSizes,
                             OgAsmLabelConcrete* callee, const std::vector<uint32_t>& argumentFrameSizes) = 0;
  virtual void DoNoCall(OgAsmLabelConcrete& function, const std::vector<uint32_t>& stack, bool hasCallsAtOffsets) = 0;
  virtual void CallFrameInfo(const OgCallFrameInfo& information, const std::vector<OgAsmLabelConcrete*>& labels) = 0;
  // The key is the back end's attribute object; the filter only tells keys apart.
  virtual void FunctionAttribute(const void* key, uint32_t value) { (void)key, (void)value; }
  // A raw section of the module: its name, section type and contents.
  virtual void SectionGroup(const std::string& name, uint32_t sectionType, const std::vector<uint8_t>& contents) {
    (void)name, (void)sectionType, (void)contents;
  }
  // The first source position of a later part, before each part's replay.
  virtual void SetSourcePosition(DiSourcePosition position) { (void)position; }
};

// The ELF writer also declares the section of every part before the module is written.
class OgElfOutputFilter : public OgOutputFilter {
public:
  virtual void EndSection(OgSegmentPart& part) = 0;
};
