// The compiler list file: the module's source lines with their numbers, the code made for
// them in between (as listing lines, or as pure assembler text), the diagnostics beside the
// lines they concern, and at the end the stack usage and part size tables.
#pragma once

#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/output/generator/OgDescribedSymbols.h"
#include "compiler_core/output/generator/OgOutputFilter.h"

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class ListingHeaderStyle;
class OgMessageHandler;
class OgModuleFunctions;
class OgModuleLabels;
class OgSettingsConcrete;
class PaSymbol;

class OgCompilerListingFilter final : public OgOutputFilter {
public:
  struct Options {
    // The generated code (asked for, and no errors so far).
    bool code = true;
    // The module ended without errors: the tables are written.
    bool summary = true;
    // The lines of included files too.
    bool headerLines = false;
    // The code as plain assembler text rather than listing lines with addresses and bytes.
    bool pure = false;
    // The code by source position rather than in the order it was made.
    bool sorted = false;
  };

  // `messages` (may be null): the diagnostics to put beside their lines.
  OgCompilerListingFilter(std::ostream& out, const ListingHeaderStyle& header, Options options,
                          const OgMessageHandler* messages, const OgModuleLabels& labels,
                          const OgModuleFunctions& functions, const OgSettingsConcrete& settings);
  // Lists what is left: the code held back, the rest of the source, the tables.
  ~OgCompilerListingFilter() override;

  void BeginModule(const std::string& moduleName, bool programModule) override;
  void EndModule(bool, bool, OgAsmLabelConcrete*, uint32_t) override {}
  void SetListingSource(const ListingHeaderStyle&, bool) override {}
  void NestedOutput(OgSegmentPart&, bool) override {}
  void DeclareExternal(OgAsmLabelConcrete&, uint32_t, const OgSymbolDescription&, bool) override {}
  void DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t> externIndex, OgSegmentPart* part,
                     uint32_t offset, const OgSymbolDescription& symbol, bool isPublic, bool weak,
                     uint32_t info) override;
  bool BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order, int32_t rootKind,
                         bool noSourcePosition) override;
  bool BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind, bool noSourcePosition) override;
  bool BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin, int32_t rootKind,
                          bool noSourcePosition) override;
  void SourcePosition(DiSourcePosition position) override { StartChunk(position, false); }
  void BeginFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void EndFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void Statement(const DiStep& statement) override;
  void StatementInfo(const OgStatementInfo&) override {}
  void DoNewOffset(uint32_t) override {}
  void DefineLabel(OgAsmLabelConcrete& label) override;
  void ModeChange(int32_t) override {}
  void Annotation(const std::string&) override {}
  void Bytes(const TextDataItem& line, uint32_t size) override;
  void FunctionCalls(OgAsmLabelConcrete*, const std::vector<uint32_t>&, OgAsmLabelConcrete*,
                     const std::vector<uint32_t>&) override {}
  void DoNoCall(OgAsmLabelConcrete&, const std::vector<uint32_t>&, bool) override {}
  void CallFrameInfo(const OgCallFrameInfo&, const std::vector<OgAsmLabelConcrete*>&) override {}

private:
  // Source lines: the number in 7 columns, the prefix, the text; diagnostics below them.
  class SourceLines final : public AcListSink {
  public:
    explicit SourceLines(OgCompilerListingFilter& file) : file_(file) {}
    std::string LineText(const DiSourcePosition& line) override;
    void WriteSourceLine(const DiSourcePosition& line, const std::string& text) override;
    void WriteCaretLine(const std::string& caret) override;
    void WriteDiagnostic(const MsMessage& message, bool underCaret) override;

  private:
    OgCompilerListingFilter& file_;
  };

  // Who a part's bytes belong to: the symbols defined in it by offset, else its first label.
  struct Owner {
    std::map<uint32_t, std::vector<const PaSymbol*>> symbols;
    std::string label;
    uint32_t labelOffset = 0;
    bool hasLabel = false;
  };

  void NoteSequence(const DiSourcePosition& position);
  // The source lines up to the position, each diagnostic below its line.
  void ListSourceTo(const DiSourcePosition& position);
  // Code for a later position than the current one starts a chunk of its own; code for an
  // earlier one stays in the current chunk unless it is a statement's and the chunks are sorted.
  void StartChunk(const DiSourcePosition& position, bool statement);
  // Lists the chunks held back (by position with the sort option), each after the source
  // lines up to it.
  void Flush();
  bool SegmentHeader(OgSegmentPart& part, const std::string& placement, int32_t order, int32_t rootKind,
                     bool notListed);
  // "   \   " and, unless pure, the 18 columns of address and bytes.
  void CodeLine(const std::string& text);
  std::ostream& Code() { return chunkText_; }
  std::string OwnerName(const Owner& owner) const;
  std::string StackTable() const;
  std::string SizesTable() const;

  std::ostream& out_;
  Options options_;
  const OgModuleLabels& labels_;
  const OgModuleFunctions& functions_;
  const OgSettingsConcrete& settings_;
  std::string header_;
  std::string linePrefix_;
  SourceLines sourceLines_{*this};
  std::vector<MsMessage> diagnostics_;
  size_t nextDiagnostic_ = 0;
  AcSourceFollower follower_;
  // The unit's lines, known from the first position seen.
  const DiSourceLineSequence* sequence_ = nullptr;
  std::vector<std::pair<DiSourcePosition, std::string>> chunks_{{DiSourcePosition(), ""}};
  std::ostringstream chunkText_;
  DiSourcePosition current_;
  // In the order the parts begin; true: the part is not listed.
  std::vector<std::pair<OgSegmentPart*, bool>> listedParts_;
  std::map<const OgSegmentPart*, Owner> owners_;
  std::vector<std::pair<const PaSymbol*, OgAsmLabelConcrete*>> definedFunctions_;
  OgDescribedSymbols described_;
};
