// A segment part: a run of code or data of one module that the linker places as a whole in
// a named segment (an ELF section). The back end fills it with lines and their sizes, label
// definitions, origin and mode changes, annotations, inline assembler blocks and the debug
// and call-graph facts of positions inside it; when the module ends the output generator
// numbers and orders it, hands its labels, variable locations and functions to the module's
// tables, checks it against the assembler and replays it into every output filter. Three
// kinds: normal (relocatable), absolute and common.
#pragma once

#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/locations/OgVariableLocation.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "compiler_core/output/generator/BeSourceMappedText.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct DiBlockMaps;
class DiCall;
class DiSimpleStatement;
class DiStep;
class OgAsmLabelConcrete;
class OgAssemblerInterface;
class OgLabelAliases;
class OgLabelFinder;
class OgModuleFunctions;
class OgModuleLabels;
class OgOutputConcrete;
class OgOutputFilter;
class OgSettingsConcrete;
class OgVariableLocationHistory;
class PaSymbol;

// The ELF writer's description of a part's section: a value the part keeps and hands back.
struct SectionDescriptor {
  uint32_t index = 0;
  uint32_t group = 0;
  friend bool operator==(const SectionDescriptor&, const SectionDescriptor&) = default;
};

class OgSegmentPart {
public:
  virtual ~OgSegmentPart() = default;

  // The part announces no source position before its segment begins.
  virtual void SuppressSourcePosition() = 0;
  // Content, in code order. An origin line: the next line starts at `offset`.
  virtual void SetOffset(uint32_t offset) = 0;
  // The label is `offset` bytes after the start of the next line; its aliases are defined
  // with it.
  virtual void DefineLabel(OgAsmLabelConcrete& label, uint32_t offset) = 0;
  // A mode line, unless the part is in that mode after a recorded mode change already.
  virtual void SetMode(int32_t mode) = 0;
  virtual void AddAnnotation(const std::string& text) = 0;
  virtual void AddInstruction(AcInstruction* instruction, uint32_t size) = 0;
  // The text is indented by eight spaces and its tabs before a quote or comment become
  // spaces.
  virtual void AddText(const std::string& text, uint32_t size) = 0;
  // A block of user inline assembler, lines separated by newlines: its labels become local
  // labels of the module, numeric labels and their "1f"/"1b" references distinct ones, and
  // each line is sized by the assembler. The mapper may be null. Answers the total size.
  virtual uint32_t AddInlineAssembler(const BeSourceMappedText& block, const BeSourceMapper* mapper) = 0;
  // The size the assembler gives the text as a line of this part; nothing is recorded.
  virtual uint32_t TextSize(const std::string& text) = 0;

  // Debug facts: a statement or call point of the debug model starts at the next line.
  virtual void AddStatement(const DiStep& record, int32_t overlayIndex) = 0;
  virtual void AddFlowEdge(const DiStep& from, const DiStep& to) = 0;
  virtual void AddExit(const DiStep& record) = 0;
  virtual void EndOverlayRange(int32_t overlayIndex) = 0;
  virtual void SetPrimaryOverlay(int32_t overlayIndex) = 0;
  // The linker keeps the part only with the label's part: a REQUIRE line, once per label.
  virtual void Require(OgAsmLabelConcrete& label) = 0;
  // From the next line on the variable lives at `location`.
  virtual void SetVariableLocation(const PaSymbol& variable, uint32_t instance, const OgVariableLocation& location,
                                   uint32_t overlay) = 0;
  // The back end's per-function attribute, replayed before the part's content.
  virtual void SetFunctionAttribute(const void* key, uint32_t value) = 0;

  // Functions: the label is defined at `offset` after the next line's start and its record
  // (frame sizes by frame kind: arguments, at entry, largest local; the flags A, B, C)
  // stands there.
  virtual void BeginFunction(OgAsmLabelConcrete& label, uint32_t word, const OgFrameSizes& args,
                             const OgFrameSizes& enter, const OgFrameSizes& locMax, bool flagA, bool flagB,
                             bool flagC, uint32_t offset) = 0;
  virtual void BeginFunctionOfSymbol(const PaSymbol& function, uint32_t word, const OgFrameSizes& args,
                                     const OgFrameSizes& enter, const OgFrameSizes& locMax, bool flagA, bool flagB,
                                     bool flagC, uint32_t offset) = 0;
  // The label becomes the current function with an empty record.
  virtual void SetFunctionLabel(OgAsmLabelConcrete& label) = 0;
  // A call of `function` at an offset of the part, with the frames at the call.
  virtual void AddCallSite(uint32_t offset, OgAsmLabelConcrete& function, const OgFrameSizes& locals,
                           const DiCall* callees) = 0;
  // A call of the current function at the next line; a null callee is a call through a
  // pointer.
  virtual void AddCalls(const OgFrameSizes& locals, OgAsmLabelConcrete* callee, const OgFrameSizes& arguments) = 0;
  virtual void AddCallsToSymbol(const OgFrameSizes& locals, const PaSymbol& callee, const OgFrameSizes& arguments) = 0;
  virtual void AddCallsToUnknown(const OgFrameSizes& locals, const OgFrameSizes& arguments) = 0;
  // Merged by element-wise maximum into the function's stack usage.
  virtual void AddStackUsage(OgAsmLabelConcrete& function, const OgFrameSizes& usage) = 0;
  virtual void AddCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) = 0;
  // A copy that is marked as an outlined piece's (a picker).
  virtual void AddMarkedCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) = 0;
  // The labels become conditions of the block; they count as referenced.
  virtual void AddCallFrameInfoWithNames(uint32_t offset, const std::vector<OgAsmLabelConcrete*>& labels,
                                         const OgCallFrameInfo& information) = 0;

  // The names the call-frame analysis uses for the same operations.
  void StackUsageAtCall(uint32_t offset, OgAsmLabelConcrete& function, const OgFrameSizes& locals,
                        const DiCall* callees) {
    AddCallSite(offset, function, locals, callees);
  }
  void FunctionStackUsage(OgAsmLabelConcrete& function, const OgFrameSizes& usage) {
    AddStackUsage(function, usage);
  }
  void CallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) { AddCallFrameInfo(offset, information); }
  void OutlineCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) {
    AddMarkedCallFrameInfo(offset, information);
  }
  void ReturnPointCallFrameInfo(uint32_t offset, const std::vector<OgAsmLabelConcrete*>& returnPoints,
                                const OgCallFrameInfo& information) {
    AddCallFrameInfoWithNames(offset, returnPoints, information);
  }

  virtual uint32_t Size() const = 0;
  virtual const std::string& Name() const = 0;
  virtual int32_t SegmentType() const = 0;
  // Unique over the run, in creation order; object writers identify the part by it.
  virtual uint32_t Id() const = 0;

  // ELF section attributes.
  virtual void SetSectionType(uint32_t type, uint32_t flags) = 0;
  virtual uint32_t SectionType() const = 0;
  virtual uint32_t SectionFlags() const = 0;
  virtual void SetSectionLink(OgAsmLabelConcrete* label) = 0;
  virtual OgAsmLabelConcrete* SectionLink() const = 0;
  virtual void SetSectionGroup(OgAsmLabelConcrete* label) = 0;
  virtual OgAsmLabelConcrete* SectionGroup() const = 0;
  virtual bool IsWritable() const = 0;
  virtual bool IsExecutable() const = 0;
  // ORs the flag in and records that the property was set.
  virtual void MarkWritable(bool writable) = 0;
  virtual void MarkExecutable(bool executable) = 0;
  virtual void SetNotAllocated() = 0;
  virtual void SetSectionDescriptor(const SectionDescriptor& descriptor) = 0;
};

class OgSegmentPartConcrete : public virtual OgSegmentPart, public AcSegmentOutput {
public:
  // The output generator's services every part of a module uses; any may be null in a part
  // made on its own (a test), which then does without what needs it.
  struct Services {
    OgAssemblerInterface* assembler = nullptr;
    OgLabelFinder* finder = nullptr;
    const OgLabelAliases* aliases = nullptr;
    const DiBlockMaps* debugModel = nullptr;
    const OgSettingsConcrete* settings = nullptr;
    OgOutputConcrete* output = nullptr;
    OgModuleLabels* labels = nullptr;
  };

  // Weakness: 0 ordinary, 1 weak, 2 multiply-defined weak. Root kind: 0 no root, 1 root.
  OgSegmentPartConcrete(std::string name, int32_t segmentType, int32_t weakness, int32_t rootKind);
  ~OgSegmentPartConcrete() override;

  void SuppressSourcePosition() override { noSourcePosition_ = true; }
  void SetOffset(uint32_t offset) override;
  void DefineLabel(OgAsmLabelConcrete& label, uint32_t offset) override;
  void SetMode(int32_t mode) override;
  void AddAnnotation(const std::string& text) override;
  void AddInstruction(AcInstruction* instruction, uint32_t size) override;
  void AddText(const std::string& text, uint32_t size) override;
  uint32_t AddInlineAssembler(const BeSourceMappedText& block, const BeSourceMapper* mapper) override;
  uint32_t TextSize(const std::string& text) override;
  void AddStatement(const DiStep& record, int32_t overlayIndex) override;
  void AddFlowEdge(const DiStep& from, const DiStep& to) override;
  void AddExit(const DiStep& record) override;
  void EndOverlayRange(int32_t overlayIndex) override;
  void SetPrimaryOverlay(int32_t overlayIndex) override { primaryOverlay_ = overlayIndex; }
  void Require(OgAsmLabelConcrete& label) override;
  void SetVariableLocation(const PaSymbol& variable, uint32_t instance, const OgVariableLocation& location,
                           uint32_t overlay) override;
  void SetFunctionAttribute(const void* key, uint32_t value) override;
  void BeginFunction(OgAsmLabelConcrete& label, uint32_t word, const OgFrameSizes& args, const OgFrameSizes& enter,
                     const OgFrameSizes& locMax, bool flagA, bool flagB, bool flagC, uint32_t offset) override;
  void BeginFunctionOfSymbol(const PaSymbol& function, uint32_t word, const OgFrameSizes& args,
                             const OgFrameSizes& enter, const OgFrameSizes& locMax, bool flagA, bool flagB, bool flagC,
                             uint32_t offset) override;
  void SetFunctionLabel(OgAsmLabelConcrete& label) override;
  void AddCallSite(uint32_t offset, OgAsmLabelConcrete& function, const OgFrameSizes& locals,
                   const DiCall* callees) override;
  void AddCalls(const OgFrameSizes& locals, OgAsmLabelConcrete* callee, const OgFrameSizes& arguments) override;
  void AddCallsToSymbol(const OgFrameSizes& locals, const PaSymbol& callee, const OgFrameSizes& arguments) override;
  void AddCallsToUnknown(const OgFrameSizes& locals, const OgFrameSizes& arguments) override;
  void AddStackUsage(OgAsmLabelConcrete& function, const OgFrameSizes& usage) override;
  void AddCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) override;
  void AddMarkedCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) override;
  void AddCallFrameInfoWithNames(uint32_t offset, const std::vector<OgAsmLabelConcrete*>& labels,
                                 const OgCallFrameInfo& information) override;

  // What the assembler's object-code pass writes into the part.
  uint32_t CurrentOffset() const override { return currentOffset_; }
  // A statement of assembler source: the part keeps the statement record.
  void AddStatement(int32_t kind, const DiSourceRange& range) override;
  uint32_t Emit(AcInstruction& item, uint32_t size) override;

  uint32_t Size() const override { return size_; }
  const std::string& Name() const override { return name_; }
  int32_t SegmentType() const override { return segmentType_; }
  uint32_t Id() const override { return id_; }

  void SetSectionType(uint32_t type, uint32_t flags) override;
  uint32_t SectionType() const override { return section_.type; }
  uint32_t SectionFlags() const override { return section_.flags; }
  void SetSectionLink(OgAsmLabelConcrete* label) override { sectionLink_ = label; }
  OgAsmLabelConcrete* SectionLink() const override { return sectionLink_; }
  void SetSectionGroup(OgAsmLabelConcrete* label) override { sectionGroup_ = label; }
  OgAsmLabelConcrete* SectionGroup() const override { return sectionGroup_; }
  bool IsWritable() const override { return section_.writable; }
  bool IsExecutable() const override { return section_.executable; }
  void MarkWritable(bool writable) override;
  void MarkExecutable(bool executable) override;
  void SetNotAllocated() override { section_.allocated = false; }
  void SetSectionDescriptor(const SectionDescriptor& descriptor) override { section_.descriptor = descriptor; }

  // What the kinds answer differently.
  virtual bool IsAbsolute() const { return false; }
  virtual uint32_t Address() const { return 0; }
  virtual bool AllowsReorder() const { return true; }
  virtual bool KeepsOrder() const { return false; }
  virtual uint32_t Alignment() const { return 0; }
  virtual uint32_t Origin() const { return 0; }
  // Opens the part's segment in the filter through the kind's Begin...Segment call.
  virtual bool BeginSegment(OgOutputFilter& filter) = 0;

  bool IsWeak() const { return weakness_ == 1 || weakness_ == 2; }
  bool IsMultiWeak() const { return weakness_ == 2; }
  int32_t Weakness() const { return weakness_; }
  int32_t RootKind() const { return rootKind_; }
  bool IsAllocated() const { return section_.allocated; }
  bool WritableIsSet() const { return section_.writableSet; }
  bool ExecutableIsSet() const { return section_.executableSet; }
  SectionDescriptor GetSectionDescriptor() const { return section_.descriptor; }
  bool IsEmpty() const { return lines_.empty(); }
  int32_t PartNumber() const { return partNumber_; }
  void SetPartNumber(int32_t number) { partNumber_ = number; }
  bool SuppressesSourcePosition() const { return noSourcePosition_; }
  OgAsmLabelConcrete* FunctionLabel() const { return functionLabel_; }
  bool HasFunctionLabel() const { return functionLabel_ != nullptr; }
  // The call-graph root category of the current function, or null.
  const char* CallGraphRootCategory() const { return callGraphRoot_; }
  void UseServices(const Services& services) { services_ = services; }
  // The mode the part's first line is in, until a mode change.
  void StartInMode(int32_t mode) { mode_ = mode; }
  // The first mode of a part of a CODE, CONST or DATA segment (1, 17, 9), 0 for other
  // segment types; always 0 when the settings describe no modes.
  static int32_t InitialMode(int32_t segmentType, bool modesDescribed);

  // The size check: assembles every line at its final offset, which attaches the line's code,
  // and compares the size with the one the line was recorded with.
  void RunAssembler(bool elf);
  // The function whose label the part defines becomes the current one; its record stands at
  // the line of that definition (at the part's end when the part does not define the label).
  void BeginFunctionAtLabel(const OgFunctionRecord& record);

  // Hands the part's label definitions, variable locations and functions to the module's
  // tables, and then (once every part has handed its functions) its calls.
  void EmitToModule(OgModuleLabels& labels, OgVariableLocationHistory& history, OgModuleFunctions& functions);
  void EmitCallRecords(OgModuleLabels& labels, OgModuleFunctions& functions);
  // The source the part came from, computed again after a statement or label was added.
  DiSourceRange SourceRange(const OgModuleLabels& labels);
  // Whether the range comes from the statements (a part without labels) or from the labels.
  bool PlacedByStatements(const OgModuleLabels& labels);
  const std::string& SourceFileName(const OgModuleLabels& labels);
  // The first position of the part's code in its line sequence; none when it has no source.
  DiSourcePosition FirstLineSequencePosition(const OgModuleLabels& labels);
  // Replays the part into a filter: its segment, then its attributes and content in content
  // order, with the statement information of its functions.
  void WriteTo(OgOutputFilter& filter, OgModuleLabels& labels);

  // A statement: the debug record, the line it stands in front of and its overlay index.
  struct Statement {
    const DiStep* record;
    size_t line;
    int32_t overlay;
  };
  const std::vector<Statement>& Statements() const { return statements_; }
  const std::vector<std::pair<OgFunctionRecord, size_t>>& Functions() const { return functions_; }
  const std::vector<std::pair<OgCallRecord, size_t>>& Calls() const { return calls_; }
  // The statement information of the part's pieces by start offset, once the first replay
  // built it.
  const std::multimap<uint32_t, OgStatementInfo>& StatementInformation() const { return statementInfos_; }
  // Where each line starts, and the end as the last entry.
  std::vector<uint32_t> LineOffsets() const;

protected:
  int32_t rootKind_;

private:
  struct LabelDefinition {
    OgAsmLabelConcrete* label;
    uint32_t offset;
    int32_t mode;
    size_t line;
  };
  struct LineSourceMap {
    BeSourceMappedText text;
    const BeSourceMapper* mapper;
    size_t line;
  };
  struct VariableLocationEntry {
    const PaSymbol* variable;
    uint32_t instance;
    OgVariableLocation location;
    size_t line;
    uint32_t overlay;  // the top bit set: recorded by a statement
  };
  struct CallFrameEntry {
    std::vector<OgAsmLabelConcrete*> labels;
    OgCallFrameInfo information;
  };
  struct Summary {
    bool valid = false;
    DiSourceRange range;
    bool placedByStatements = false;
    std::string fileName;
    DiSourcePosition firstPosition;
  };
  // Alias labels placed in prefix parts in front of this part, by the label they name.
  struct AliasPrefix {
    OgAsmLabelConcrete* alias;
    OgSegmentPartConcrete* part;
  };

  void AddLine(TextDataItem line, uint32_t size);
  void DefineOneLabel(OgAsmLabelConcrete& label, uint32_t offset);
  void DefineAliases(OgAsmLabelConcrete& label, uint32_t offset);
  void RecordFunction(const OgFunctionRecord& record);
  void RecordCall(const OgCallRecord& call);
  void ComputeSummary(const OgModuleLabels& labels);
  // The source position of the latest statement with a source step; none without one.
  DiSourcePosition LatestStatementPosition() const;
  void BuildStatementInformation();

  std::string name_;
  int32_t segmentType_;
  int32_t weakness_;
  uint32_t id_;
  int32_t partNumber_ = -1;
  bool noSourcePosition_ = false;
  int32_t mode_ = 0;
  uint32_t currentOffset_ = 0;
  uint32_t size_ = 0;
  OgAsmLabelConcrete* functionLabel_ = nullptr;
  const char* callGraphRoot_ = nullptr;
  Services services_;

  std::vector<TextDataItem> lines_;
  std::vector<uint32_t> lineSizes_;
  std::vector<std::pair<uint32_t, size_t>> origins_;
  std::vector<std::pair<int32_t, size_t>> modes_;
  std::vector<std::pair<std::string, size_t>> annotations_;
  std::vector<LabelDefinition> labelDefinitions_;
  std::vector<LineSourceMap> lineSourceMaps_;
  uint32_t lastLabelOffset_ = 0;

  std::vector<Statement> statements_;
  std::vector<std::unique_ptr<DiSimpleStatement>> ownStatements_;
  std::vector<std::pair<int32_t, size_t>> overlayEnds_;
  int32_t primaryOverlay_ = -1;
  std::vector<std::pair<const DiStep*, const DiStep*>> flowEdges_;
  // By the records' creation numbers.
  std::map<uint64_t, const DiStep*> exits_;
  bool statementInfoBuilt_ = false;
  std::multimap<uint32_t, OgStatementInfo> statementInfos_;
  // An inlined instance of a function: opened at the statement it starts at, closed at the
  // one it ends at (the statement count for the part's end); the depth is its nesting.
  struct InlineInstance {
    size_t statement;
    int32_t depth;
    int32_t overlay;
    uint32_t instance;
  };
  // Openings outermost first, closings innermost first, each by statement.
  std::vector<InlineInstance> inlineBegins_, inlineEnds_;
  std::vector<VariableLocationEntry> variableLocations_;

  std::vector<std::pair<OgFunctionRecord, size_t>> functions_;
  std::vector<std::pair<OgCallRecord, size_t>> calls_;
  std::vector<std::pair<uint32_t, OgCallRecord>> callsAtOffsets_;
  // By the function labels' creation numbers.
  std::map<uint32_t, std::pair<OgAsmLabelConcrete*, OgFrameSizes>> stackUsage_;
  std::map<uint32_t, std::pair<OgAsmLabelConcrete*, OgFrameSizes>> callStackUsage_;
  std::map<uint32_t, OgAsmLabelConcrete*> userAssemblyFunctions_;
  std::map<uint32_t, std::vector<AliasPrefix>> aliasPrefixes_;
  std::multimap<uint32_t, CallFrameEntry> callFrames_;
  // In the order the keys were first set.
  std::vector<std::pair<const void*, uint32_t>> functionAttributes_;
  std::set<uint32_t> required_;
  Summary summary_;
  struct {
    uint32_t type = 0, flags = 0;
    bool typeSet = false, writable = false, executable = false, writableSet = false, executableSet = false;
    bool allocated = true;
    SectionDescriptor descriptor;
  } section_;
  OgAsmLabelConcrete* sectionLink_ = nullptr;
  OgAsmLabelConcrete* sectionGroup_ = nullptr;
};

class OgNormalSegmentPart final : public OgSegmentPartConcrete {
public:
  // Order: 0 none, 1 sorted, 2 reorderable.
  OgNormalSegmentPart(std::string name, uint32_t alignment, int32_t segmentType, int32_t weakness, int32_t order,
                      int32_t rootKind)
      : OgSegmentPartConcrete(std::move(name), segmentType, weakness, rootKind), alignment_(alignment), order_(order) {}

  bool AllowsReorder() const override { return order_ == 2; }
  bool KeepsOrder() const override { return order_ == 0; }
  uint32_t Alignment() const override { return alignment_; }
  int32_t Order() const { return order_; }
  bool BeginSegment(OgOutputFilter& filter) override;

private:
  uint32_t alignment_;
  int32_t order_;
};

class OgAbsoluteSegmentPart final : public OgSegmentPartConcrete {
public:
  OgAbsoluteSegmentPart(std::string name, uint32_t address, int32_t segmentType, int32_t weakness, int32_t rootKind)
      : OgSegmentPartConcrete(std::move(name), segmentType, weakness, rootKind), address_(address) {}

  bool IsAbsolute() const override { return true; }
  uint32_t Address() const override { return address_; }
  uint32_t Alignment() const override { return 1; }
  bool BeginSegment(OgOutputFilter& filter) override;

private:
  uint32_t address_;
};

class OgCommonSegmentPart final : public OgSegmentPartConcrete {
public:
  OgCommonSegmentPart(std::string name, uint32_t alignment, uint32_t origin, int32_t segmentType, int32_t weakness,
                      int32_t rootKind)
      : OgSegmentPartConcrete(std::move(name), segmentType, weakness, rootKind), alignment_(alignment),
        origin_(origin) {}

  uint32_t Alignment() const override { return alignment_; }
  uint32_t Origin() const override { return origin_; }
  bool BeginSegment(OgOutputFilter& filter) override;

private:
  uint32_t alignment_;
  uint32_t origin_;
};
