// A segment part: a run of code or data of one module that the linker places as a whole in
// a named segment (an ELF section). The back end fills it with lines and their sizes, label
// definitions, origin and mode changes and annotations; when the module ends the output
// generator numbers it, hands its labels to the module's label table and replays it into
// every output filter. Three kinds: normal (relocatable), absolute and common.
#pragma once

#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"
#include "compiler_core/output/generator/TextDataItem.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class OgAsmLabelConcrete;
class OgAssemblerInterface;
class OgLabelAliases;
class OgLabelFinder;
class OgModuleLabels;
class OgOutputFilter;

class OgSegmentPart {
public:
  virtual ~OgSegmentPart() = default;

  // The part announces no source position before its segment begins.
  virtual void SuppressSourcePosition() = 0;
  // Content, in code order.
  virtual void SetOffset(uint32_t offset) = 0;
  // The label is `offset` bytes after the start of the next line; its aliases are defined
  // with it.
  virtual void DefineLabel(OgAsmLabelConcrete& label, uint32_t offset) = 0;
  virtual void SetMode(int32_t mode) = 0;
  virtual void AddAnnotation(const std::string& text) = 0;
  virtual void AddText(const std::string& text, uint32_t size) = 0;
  virtual void AddInstruction(AcInstruction* instruction, uint32_t size) = 0;
  // The linker keeps the part only with the label's part: a REQUIRE line, once per label.
  virtual void Require(OgAsmLabelConcrete& label) = 0;
  // The size the assembler gives the text as a line of this part; nothing is recorded.
  virtual uint32_t TextSize(const std::string& text) = 0;
  // The back end's per-function attribute, replayed before the part's content.
  virtual void SetFunctionAttribute(const void* key, uint32_t value) = 0;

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
};

class OgSegmentPartConcrete : public virtual OgSegmentPart, public AcSegmentOutput {
public:
  // Weakness: 0 ordinary, 1 weak, 2 multiply-defined weak. Root kind: 0 no root, 1 root.
  OgSegmentPartConcrete(std::string name, int32_t segmentType, int32_t weakness, int32_t rootKind);
  ~OgSegmentPartConcrete() override;

  void SuppressSourcePosition() override { noSourcePosition_ = true; }
  void SetOffset(uint32_t offset) override;
  void DefineLabel(OgAsmLabelConcrete& label, uint32_t offset) override;
  void SetMode(int32_t mode) override;
  void AddAnnotation(const std::string& text) override;
  void AddText(const std::string& text, uint32_t size) override;
  void AddInstruction(AcInstruction* instruction, uint32_t size) override;
  void Require(OgAsmLabelConcrete& label) override;
  uint32_t TextSize(const std::string& text) override;
  // What the assembler's object-code pass writes into the part.
  uint32_t CurrentOffset() const override { return currentOffset_; }
  void AddStatement(int32_t kind, const DiSourceRange& range) override;
  uint32_t Emit(AcInstruction& item, uint32_t size) override;
  void SetFunctionAttribute(const void* key, uint32_t value) override;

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
  bool IsEmpty() const { return lines_.empty(); }
  int32_t PartNumber() const { return partNumber_; }
  void SetPartNumber(int32_t number) { partNumber_ = number; }
  bool SuppressesSourcePosition() const { return noSourcePosition_; }
  // The output generator's aliases, which DefineLabel defines with their labels.
  void UseLabelAliases(const OgLabelAliases* aliases) { aliases_ = aliases; }
  // The assembler that sizes and assembles the part's lines, and the labels it looks up.
  void UseAssembler(OgAssemblerInterface* assembler, OgLabelFinder* finder) {
    assembler_ = assembler;
    finder_ = finder;
  }
  // The size check: assembles every line at its final offset, which attaches the line's code,
  // and compares the size with the one the line was recorded with.
  void RunAssembler(bool elf);
  // The mode the part's first line is in, until a mode change.
  void StartInMode(int32_t mode) { mode_ = mode; }
  // The first mode of a part of a CODE, CONST or DATA segment (1, 17, 9), 0 for other
  // segment types; always 0 when the settings describe no modes.
  static int32_t InitialMode(int32_t segmentType, bool modesDescribed);
  // The first source position of the part's code; none until statements are recorded.
  DiSourcePosition FirstLineSequencePosition() const { return DiSourcePosition::None(); }
  // A statement of the part's code: its kind, its source and the line it stands in front of;
  // the statement information of the part's functions is built from them.
  struct Statement {
    int32_t kind;
    DiSourceRange range;
    size_t line;
  };
  const std::vector<Statement>& Statements() const { return statements_; }
  // The function whose label the part defines becomes the current one; its record stands at
  // the line of that definition (at the part's end when the part does not define the label).
  void BeginFunctionAtLabel(const OgFunctionRecord& record);
  // A call the current function makes; the callee is null for a call through a pointer.
  void AddCalls(const OgFrameSizes& locals, OgAsmLabelConcrete* callee, const OgFrameSizes& arguments);
  OgAsmLabelConcrete* FunctionLabel() const { return functionLabel_; }
  // The functions and calls, each with the line it stands in front of.
  const std::vector<std::pair<OgFunctionRecord, size_t>>& Functions() const { return functions_; }
  const std::vector<std::pair<OgCallRecord, size_t>>& Calls() const { return calls_; }

  // Hands the part's label definitions to the module's label table.
  void EmitToModule(OgModuleLabels& labels);
  // Replays the part into a filter: its segment, then its attributes and its content in
  // recording order.
  void WriteTo(OgOutputFilter& filter);

protected:
  int32_t rootKind_;

private:
  // One recorded fact in front of line `line` (after the last line when it equals the
  // number of lines).
  struct Event {
    enum Kind : uint8_t { kOrigin, kLabel, kMode, kAnnotation } kind;
    size_t line;
    uint32_t value = 0;  // the origin, the label's offset or the mode
    OgAsmLabelConcrete* label = nullptr;
    std::string text;
    int32_t mode = 0;  // of a label: the mode its line is in
  };

  void AddLine(TextDataItem line, uint32_t size);

  std::string name_;
  int32_t segmentType_;
  int32_t weakness_;
  uint32_t id_;
  int32_t partNumber_ = -1;
  bool noSourcePosition_ = false;
  uint32_t currentOffset_ = 0;
  uint32_t size_ = 0;
  std::vector<TextDataItem> lines_;
  std::vector<uint32_t> lineSizes_;
  std::vector<Event> events_;
  std::vector<Statement> statements_;
  OgAsmLabelConcrete* functionLabel_ = nullptr;
  std::vector<std::pair<OgFunctionRecord, size_t>> functions_;
  std::vector<std::pair<OgCallRecord, size_t>> calls_;
  std::map<const void*, uint32_t> functionAttributes_;
  const OgLabelAliases* aliases_ = nullptr;
  OgAssemblerInterface* assembler_ = nullptr;
  OgLabelFinder* finder_ = nullptr;
  int32_t mode_ = 0;
  std::set<const OgAsmLabelConcrete*> required_;
  struct {
    uint32_t type = 0, flags = 0;
    bool typeSet = false, writable = false, executable = false, writableSet = false, executableSet = false;
    bool allocated = true;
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
