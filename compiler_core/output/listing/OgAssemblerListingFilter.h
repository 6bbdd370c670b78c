// The assembler output file: one module written as source text for the built-in assembler
// (module header, runtime model, declarations, every part's segment line, labels and
// instruction text, END), with the settings' comment prefix in front of everything else.
#pragma once

#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/output/listing/OgCfiListingDirectives.h"
#include "compiler_core/output/generator/OgDescribedSymbols.h"
#include "compiler_core/output/generator/OgOutputFilter.h"

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

class ListingHeaderStyle;
class OgAsmListingNames;
class OgNameHandler;
class OgAssemblerInterface;
class OgModuleFunctions;
class OgModuleLabels;
class OgSettingsConcrete;

class OgAssemblerListingFilter final : public OgOutputFilter {
public:
  // `fullForm`: also the lines only an assembler needs (runtime model, extra module lines).
  // `listSource`: the source lines as comments, those of included files with `headerLines`.
  // `labels` (may be null) give the front-end symbols whose labels get a comment line with
  // their declaration. `quoter` (may be null) puts a name that is no plain symbol (a module
  // named after a file with a '-', a constant's label) into the form the instruction text
  // uses, which the assembler reads back as that name. With `names` (KOBIN objects that name
  // symbols otherwise than by their linkage names) the declarations are followed by SYMBOL
  // lines, and a `cplusplus` module whose names no assembler source can give gets an ERROR line.
  OgAssemblerListingFilter(bool fullForm, bool listSource, bool headerLines, int directiveColumn,
                           const OgModuleLabels* labels, const OgModuleFunctions& functions,
                           const OgAssemblerInterface* quoter, const OgSettingsConcrete& settings,
                           const std::map<std::string, std::string>& runtimeModel, const ListingHeaderStyle& header,
                           std::ostream& out, OgNameHandler* names = nullptr, bool cplusplus = false);
  // Puts the sections together into the file.
  ~OgAssemblerListingFilter() override;

  void BeginModule(const std::string& moduleName, bool programModule) override;
  void EndModule(bool lastInFile, bool hasEntry, OgAsmLabelConcrete* entryLabel, uint32_t entryOffset) override;
  void SetListingSource(const ListingHeaderStyle&, bool) override {}
  void NestedOutput(OgSegmentPart& part, bool isLast) override;
  void DeclareExternal(OgAsmLabelConcrete& label, uint32_t externIndex, const OgSymbolDescription& symbol,
                       bool weak) override;
  void EndDeclarations() override;
  void DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t> externIndex, OgSegmentPart* part,
                     uint32_t offset, const OgSymbolDescription& symbol, bool isPublic, bool weak,
                     uint32_t info) override;
  void EndSegmentPart() override;
  bool BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order, int32_t rootKind,
                         bool noSourcePosition) override;
  bool BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind, bool noSourcePosition) override;
  bool BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin, int32_t rootKind,
                          bool noSourcePosition) override;
  void SourcePosition(DiSourcePosition position) override { ListTo(position); }
  void BeginFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void EndFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void Statement(const DiStep& statement) override;
  void StatementInfo(const OgStatementInfo&) override {}
  void SetSourcePosition(DiSourcePosition position) override { sourceLimit_ = position; }
  void DoNewOffset(uint32_t offset) override;
  void DefineLabel(OgAsmLabelConcrete& label) override;
  void ModeChange(int32_t mode) override;
  void Annotation(const std::string& text) override;
  void Bytes(const TextDataItem& line, uint32_t size) override;
  void FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>& localFrameSizes,
                     OgAsmLabelConcrete* callee, const std::vector<uint32_t>& argumentFrameSizes) override;
  void DoNoCall(OgAsmLabelConcrete& function, const std::vector<uint32_t>& stack, bool hasCallsAtOffsets) override;
  void CallFrameInfo(const OgCallFrameInfo& information, const std::vector<OgAsmLabelConcrete*>& labels) override;

private:
  // Writes the source lines the follower hands over as comments into the body.
  class SourceComments final : public AcListSink {
  public:
    explicit SourceComments(OgAssemblerListingFilter& file) : file_(file) {}
    std::string LineText(const DiSourcePosition& line) override;
    void WriteSourceLine(const DiSourcePosition& line, const std::string& text) override;
    void WriteCaretLine(const std::string&) override {}
    void WriteDiagnostic(const MsMessage&, bool) override {}

  private:
    OgAssemblerListingFilter& file_;
  };

  // The source lines up to the position, when it lies before the next part's first one.
  void ListTo(const DiSourcePosition& position);
  // The directive column's indentation unless the text brings its own (a blank or the
  // comment prefix in front); then the text, without a line end.
  void Directive(std::ostream& out, const std::string& text) const;
  const std::string& Name(size_t index) const;
  // A module or label name as the assembler reads it back.
  std::string LabelText(const std::string& name) const;
  // The segment line of a part: into the declarations while nested, else into the body. A
  // frame kind's part has its line among the declarations only.
  void SegmentLine(OgSegmentPart& part, size_t directive, uint32_t alignment, int32_t order, int32_t rootKind,
                   const std::string& address);
  // ELF: the SECTION_TYPE line where the part's type or flags are not those its segment
  // implies, and its group and link.
  void SectionAttributes(OgSegmentPart& part, std::ostream& out);
  // Full form outside ELF: FUNCTION with the function's word, its argument frames and, for a
  // definition, its largest local frames.
  void FunctionLines(std::ostream& out, const OgAsmLabelConcrete& label, bool withLocals);
  // Where declarations go: with the names pass into a buffer that follows its NOTE block.
  std::ostream& Declarations();
  // ARGFRAME or LOCFRAME for every frame kind with a size.
  void FrameLines(std::ostream& out, const std::vector<uint32_t>& sizes, bool locals) const;

  bool fullForm_;
  int directiveColumn_;
  const OgModuleLabels* labels_;
  const OgAssemblerInterface* quoter_;
  const OgModuleFunctions& functions_;
  const OgSettingsConcrete& settings_;
  const std::map<std::string, std::string>& runtimeModel_;
  std::ostream& out_;
  std::string commentPrefix_ = "//";
  bool listSource_;
  SourceComments comments_{*this};
  AcSourceFollower follower_;
  DiSourcePosition sourceLimit_ = DiSourcePosition::End();
  bool nested_ = false;
  std::set<uint32_t> usedTypes_, usedFlags_;
  std::ostringstream header_, declarations_, callFrames_, body_;
  // The names pass: the labels with source-level names; the declarations until the names are
  // written, and the externals with such names, which follow the names in the body.
  std::unique_ptr<OgAsmListingNames> names_;
  bool cplusplus_;
  std::ostringstream declarationBuffer_, translatedExterns_;
  bool hasTranslatedExterns_ = false;
  // Call frame information, in the full form only.
  std::unique_ptr<OgCfiListingDirectives> cfi_;
  OgDescribedSymbols described_;
  // Functions of the part without calls, for the NoCalls lines of its next call frame block.
  std::vector<std::string> noCalls_;
};
