// The output driver: the one implementation of the output generator. It keeps the module's
// segment parts, labels and facts from BeginModule to EndModule, and at EndModule hands the
// parts' labels to the label table, numbers the externals and writes the module through the
// module-writing routine into each requested output. It serves one module at a time.
#pragma once

#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/output/generator/OgLabelAliases.h"
#include "compiler_core/output/generator/OgLabelFinder.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgModuleNames.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/OgVariableLocationHistory.h"
#include "compiler_core/output/setup/OgOutput.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MsOutputStream;
class OgAssemblerListFile;
class OgMessageHandler;
class OgAssemblerInterface;
class OgElfOutputFilter;
class OgObjectWriterFactory;
class OgOutputFilter;

class OgOutputConcrete final : public OgOutput, public OgLabelFinder, public AsObjectOutput {
public:
  // The settings' assembler factory, when there is one, makes the assembler interface that
  // quotes label names and sizes and assembles the parts' lines; `writers` makes the object
  // writers.
  OgOutputConcrete(const OgSettingsConcrete& settings, const OgObjectWriterFactory& writers);
  ~OgOutputConcrete() override;

  const OgSettingsConcrete& Settings() const override { return settings_; }
  void AddRuntimeAttribute(const std::string& key, const std::string& value) override;

  void BeginModule(std::shared_ptr<const OgModuleDescription> description) override;
  void EndModule(bool firstInFile, bool lastInFile) override;
  void SetModuleName(const std::string& name) override;
  void SetProgramModule(bool programModule) override { programModule_ = programModule; }
  void SetEntryPoint(OgAsmLabelConcrete* label, uint32_t offset) override;
  void SetRuntimeModelAttribute(const std::string& key, const std::string& value) override;
  void AddModuleLine(const std::string& line) override { settings_.extraModuleLines.push_back(line); }
  std::string RuntimeModelAttribute(const std::string& key) const override;
  bool HasRuntimeModelAttribute(const std::string& key) const override { return runtimeModel_.count(key) != 0; }

  OgSegmentPart* CreateSegmentPart(const std::string& name, uint32_t alignment, int32_t segmentType, int32_t order,
                                   int32_t rootKind) override;
  OgSegmentPart* CreateSegmentPartWeak(const std::string& name, uint32_t alignment, int32_t segmentType,
                                       int32_t weakness, int32_t order, int32_t rootKind) override;
  OgSegmentPart* CreateAbsoluteSegmentPart(const std::string& name, uint32_t address, int32_t segmentType,
                                           int32_t weakness, int32_t rootKind) override;
  OgSegmentPart* CreateCommonSegmentPart(const std::string& name, uint32_t alignment, uint32_t origin,
                                         int32_t segmentType, int32_t rootKind) override;
  OgSegmentPart* CreateCommonSegmentPartWeak(const std::string& name, uint32_t alignment, uint32_t origin,
                                             int32_t segmentType, int32_t weakness, int32_t rootKind) override;
  OgNormalSegmentPart* CreateNormalSegmentPart(const std::string& name, uint32_t alignment, int32_t segmentType,
                                               int32_t weakness, int32_t order, int32_t rootKind);
  // An empty weak part of the same segment right in front of `part`, which must be a normal
  // part of this module.
  OgNormalSegmentPart* CreateEmptyPrefixSegmentPart(OgSegmentPartConcrete& part);
  bool IsElf() const override { return settings_.ElfOutput(); }
  std::vector<uint8_t>& NewSectionGroup(const std::string& name, uint32_t sectionType) override;
  bool AllowsAbsoluteSegments() const override { return !IsElf() || settings_.ElfValue() != 0; }
  void SetNamedLocation(const std::string& name, const DiResourceTuple& resources) override {
    settings_.SetNamedLocation(name, resources);
  }
  void SetCallFrameReference(OgCfiNamesRef names, uint32_t word) override {
    settings_.SetCallFrameReference(names, word);
  }

  OgAsmLabelConcrete* LabelForSymbol(const PaSymbol& symbol) override;
  OgAsmLabelConcrete* LabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) override;
  OgAsmLabelConcrete* ExternalLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) override;
  OgAsmLabelConcrete* DefinitionLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) override;
  OgAsmLabelConcrete* NewPublicLabel(const std::string& name) override;
  OgAsmLabelConcrete* PublicLabel(const std::string& name, bool weak) override;
  OgAsmLabelConcrete* ExternLabel(const std::string& name, bool weak) override;
  OgAsmLabelConcrete* CalledExternLabel(const std::string& name, bool weak) override;
  OgAsmLabelConcrete* NewLocalLabel(const std::string& name, bool forceSuffix) override;
  OgAsmLabelConcrete* LocalLabel(const std::string& name) override;
  void SetFdef(OgAsmLabelConcrete* function, uint32_t definitionAttributes) override;
  void SetSymbolSize(OgAsmLabelConcrete* label, uint64_t size) override;
  void DefineAbsolute(OgAsmLabelConcrete* label, uint32_t value) override;
  void ReleaseObject(AsHandedObject* object) override;

  bool FindLabel(const std::string& name, Found& found) override;
  OgAsmLabelConcrete* FindByName(const std::string& name) override;
  bool FindSegmentPart(const std::string& name, int32_t* partNumber) override;
  void ReferenceSegment(const std::string& name) override { referencedSegments_.insert(name); }
  std::string DirectiveName(size_t index) const override { return settings_.DirectiveName(index); }
  int32_t LabelDistance(uint32_t partIdA, uint32_t partIdB) const override;

  // The names of a module the assembler assembled, declared to the module's labels; the id is
  // the label's creation number.
  int32_t DeclarePublic(const std::string& name, uint8_t attributes) override;
  int32_t DeclareExternal(const std::string& name, uint8_t attributes) override;
  int32_t DeclareExternalFunction(const std::string& name, uint8_t attributes) override;
  int32_t DeclareLocalLabel(const std::string& name) override;
  // The module declares an extern the assembler refers to.
  void NoteExternName(const std::string& name) override;
  // A standalone run's parts and the labels of its symbols, by the ids declared above.
  AcSegmentOutput* BeginOutputPart(const AsOutputPartRequest& request) override;
  void DefineOutputLabel(AcSegmentOutput& part, int32_t outputId) override;
  void DefineAbsoluteOutputLabel(int32_t outputId, int64_t value) override;
  void SetSectionGroupOrLink(AcSegmentOutput& part, bool group, int32_t outputId) override;
  void AddConditionalCallFrameInfo(AcSegmentOutput& part, uint32_t offset, const std::vector<int32_t>& labelIds,
                                   const OgCallFrameInfo& information) override;
  void BeginFunction(int32_t segment, AcSegmentOutput* part, const SymbolRecord& function, const Frames& arguments,
                     const Frames& locals, int64_t offset) override;
  void AddCalls(int32_t segment, AcSegmentOutput* part, const Frames& locals, const SymbolRecord* callee,
                const Frames& arguments) override;
  void SetFunctionAttributes(const SymbolRecord& function, int64_t value) override;

  const OgFrameKind& AddStackFrameKind(OgSegmentPart& part, const OgCfiFrameRef& frame) override;
  const OgFrameKind& AddStaticOverlayFrameKind(OgSegmentPart& part, const OgCfiFrameRef& frame) override;
  const OgFrameKind* FrameKindForCfiFrame(const OgCfiFrameRef& frame) const override;
  void VfeClassInfo(const PaSymbol& classSymbol) override;
  void VfeCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) override;
  uint32_t* InlineAssemblerSize(uint32_t* size, const std::string& text, int32_t mode) override;

  // Null without an assembler factory in the settings.
  OgAssemblerInterface* Assembler() const { return assembler_.get(); }
  // The checksum the KOBIN writer gave the last module it wrote.
  uint32_t LastChecksum() const { return checksum_; }

  // The module's aliases, by label.
  class Aliases final : public OgLabelAliases {
  public:
    const List& AliasesOf(const OgAsmLabelConcrete& label) const override;
    void Add(const OgAsmLabelConcrete& label, OgAsmLabelConcrete* alias, uint32_t offset);
    void Clear() { byLabel_.clear(); }

  private:
    std::map<uint32_t, List> byLabel_;  // by creation number
  };

private:
  struct SectionGroupRecord {
    std::string name;
    uint32_t sectionType;
    std::vector<uint8_t> contents;
  };

  OgModuleLabels& Labels();
  OgModuleFunctionsConcrete& Functions();
  const OgFrameKind& KeepFrameKind(const OgFrameKind& kind, const OgCfiFrameRef& frame);
  // A part for virtual function elimination records: never allocated, in data mode.
  OgNormalSegmentPart& VfeRecordPart(const std::string& name);
  void VfeHeader();
  // The label declared to the assembler under the id; the id must be one of this module's.
  OgAsmLabelConcrete& DeclaredLabel(int32_t outputId) const;
  int32_t Declared(OgAsmLabelConcrete* label);
  // The sizes of the frames by the number of their frame kind, which the frame's part gets
  // when it first serves as a frame.
  OgFrameSizes FrameSizes(const Frames& frames);
  OgSegmentPartConcrete* FindPart(const std::string& name) const;
  void TakeModuleFacts(std::vector<std::pair<std::string, int32_t>>& publicEqus);
  void DefinePublicEqus(const std::vector<std::pair<std::string, int32_t>>& publicEqus);
  void TakeAliases();
  // What every part of the module is made with.
  void UseServices(OgSegmentPartConcrete& part);
  void DeclareSegments();
  // Writes the module into one filter in the order every writer relies on.
  void WriteModule(const std::vector<OgSegmentPartConcrete*>* parts, const std::string& moduleName, bool lastInFile,
                   OgOutputFilter& filter);
  // The assembler output file of the module (kind 0 full, kind 1 basic), the summary lines
  // behind the comment prefix after it.
  void DoAssemblerListing(const OgCompilerListRequest& request, const std::vector<OgSegmentPartConcrete*>& parts,
                          bool lastInFile, const std::vector<std::string>& summaryLines);
  // A compiler list file: source lines, the code unless errors were counted, the tables and
  // summary lines of an error-free module, the diagnostics summary.
  void DoCompilerListing(const OgCompilerListRequest& request, const std::vector<OgSegmentPartConcrete*>& parts,
                         bool noErrors, bool lastInFile, const std::vector<std::string>& summaryLines);
  // The assembler-style list files: made at the first module of a file, written at every
  // module, finished at the last.
  void OpenAssemblerListFiles();
  void WriteAssemblerListFiles(const std::vector<OgSegmentPartConcrete*>& parts, bool noErrors, bool lastInFile,
                               const std::vector<std::string>& summaryLines);
  void DoObjectOutput(const std::string& path, const std::vector<OgSegmentPartConcrete*>* parts, bool firstInFile,
                      bool lastInFile);
  void DoKobinOutput(const std::string& path, const std::vector<OgSegmentPartConcrete*>* parts, bool firstInFile,
                     bool lastInFile);
  void DoElfOutput(const std::string& path, const std::vector<OgSegmentPartConcrete*>* parts, bool lastInFile);
  void ResetModule();

  OgSettingsConcrete settings_;
  std::unique_ptr<OgAssemblerInterface> assembler_;
  const OgObjectWriterFactory& writers_;
  std::map<std::string, std::string> runtimeModel_;
  std::string moduleName_;
  bool programModule_;
  bool hasEntry_ = false;
  OgAsmLabelConcrete* entryLabel_ = nullptr;
  uint32_t entryOffset_ = 0;
  uint32_t checksum_ = 0;

  // The module being written; empty between modules.
  std::shared_ptr<const OgModuleDescription> description_;
  std::unique_ptr<OgModuleLabels> labels_;
  std::unique_ptr<OgModuleFunctionsConcrete> functions_;
  std::unique_ptr<OgVariableLocationHistory> history_;
  // From the module's end on: the names its KOBIN writers share (none for ELF).
  std::unique_ptr<OgModuleNames> names_;
  std::vector<std::unique_ptr<OgSegmentPartConcrete>> normalParts_;
  std::vector<std::unique_ptr<OgSegmentPartConcrete>> fixedParts_;
  std::map<std::string, OgSegmentPartConcrete*> partCache_;
  Aliases aliases_;
  std::set<std::string> referencedSegments_;
  // By the labels' creation numbers.
  std::map<uint32_t, std::pair<OgAsmLabelConcrete*, uint32_t>> definitionAttributes_;
  std::vector<SectionGroupRecord> sectionGroups_;
  // The labels declared to the assembler, by their ids.
  std::map<int32_t, OgAsmLabelConcrete*> declaredLabels_;
  // The frame kinds of call-frame frames, by the frames' indices.
  std::vector<const OgFrameKind*> cfiFrameKinds_;

  // Every diagnostic of the run, for the list files that show them; made when one asks.
  std::unique_ptr<OgMessageHandler> listMessages_;
  std::vector<std::unique_ptr<OgAssemblerListFile>> assemblerListFiles_;
  // Open from the first to the last module of a KOBIN file.
  std::unique_ptr<MsOutputStream> kobinFile_;
};
