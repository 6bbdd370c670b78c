// The output generator as the back end sees it: the only door to the output of a module. The
// back end begins a module, asks for segment parts and labels while it generates code, sets
// the module's facts and ends the module, which writes every requested output. The setup
// makes the one object of the run from the output settings, of which it keeps its own copy.
#pragma once

#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/output/setup/OgVfeTables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AsHandedObject;
class OgAsmLabelConcrete;
class OgFrameKind;
class OgModuleDescription;
class OgSegmentPart;
class PaSymbol;

// The weakness of a part holding a definition that several modules make, of which the program
// keeps one.
inline constexpr int32_t kMultiplyDefinedWeakness = 2;

class OgOutput {
public:
  virtual ~OgOutput() = default;
  virtual const OgSettingsConcrete& Settings() const = 0;
  // A runtime-model attribute that every module starts with; a key given twice keeps the last
  // value.
  virtual void AddRuntimeAttribute(const std::string& key, const std::string& value) = 0;

  virtual void BeginModule(std::shared_ptr<const OgModuleDescription> description) = 0;
  // Modules ended with first in file on the first and last in file on the last share one
  // KOBIN file; a single module is ended with both set.
  virtual void EndModule(bool firstInFile, bool lastInFile) = 0;
  // An empty name keeps the current one.
  virtual void SetModuleName(const std::string& name) = 0;
  virtual void SetProgramModule(bool programModule) = 0;
  virtual void SetEntryPoint(OgAsmLabelConcrete* label, uint32_t offset) = 0;
  virtual void SetRuntimeModelAttribute(const std::string& key, const std::string& value) = 0;
  // A line the assembler list file prints after the runtime-model attributes.
  virtual void AddModuleLine(const std::string& line) = 0;
  // A key without a value ends the run.
  virtual std::string RuntimeModelAttribute(const std::string& key) const = 0;
  virtual bool HasRuntimeModelAttribute(const std::string& key) const = 0;

  // Order: 0 none, 1 sorted, 2 reorderable. Weakness: 0 ordinary, 1 weak, 2 multiply-defined
  // weak. Root kind: 0 no root, 1 root.
  virtual OgSegmentPart* CreateSegmentPart(const std::string& name, uint32_t alignment, int32_t segmentType,
                                           int32_t order, int32_t rootKind) = 0;
  virtual OgSegmentPart* CreateSegmentPartWeak(const std::string& name, uint32_t alignment, int32_t segmentType,
                                               int32_t weakness, int32_t order, int32_t rootKind) = 0;
  virtual OgSegmentPart* CreateAbsoluteSegmentPart(const std::string& name, uint32_t address, int32_t segmentType,
                                                   int32_t weakness, int32_t rootKind) = 0;
  virtual OgSegmentPart* CreateCommonSegmentPart(const std::string& name, uint32_t alignment, uint32_t origin,
                                                 int32_t segmentType, int32_t rootKind) = 0;
  virtual OgSegmentPart* CreateCommonSegmentPartWeak(const std::string& name, uint32_t alignment, uint32_t origin,
                                                     int32_t segmentType, int32_t weakness, int32_t rootKind) = 0;
  virtual bool IsElf() const = 0;
  // A raw section written after the module's parts; the caller fills the returned contents.
  virtual std::vector<uint8_t>& NewSectionGroup(const std::string& name, uint32_t sectionType) = 0;
  virtual bool AllowsAbsoluteSegments() const = 0;
  // Kept in the output generator's settings for the writers.
  virtual void SetNamedLocation(const std::string& name, const DiResourceTuple& resources) = 0;
  virtual void SetCallFrameReference(OgCfiNamesRef names, uint32_t word) = 0;

  virtual OgAsmLabelConcrete* LabelForSymbol(const PaSymbol& symbol) = 0;
  virtual OgAsmLabelConcrete* LabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) = 0;
  virtual OgAsmLabelConcrete* ExternalLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) = 0;
  virtual OgAsmLabelConcrete* DefinitionLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol) = 0;
  virtual OgAsmLabelConcrete* NewPublicLabel(const std::string& name) = 0;
  virtual OgAsmLabelConcrete* PublicLabel(const std::string& name, bool weak) = 0;
  virtual OgAsmLabelConcrete* ExternLabel(const std::string& name, bool weak) = 0;
  virtual OgAsmLabelConcrete* CalledExternLabel(const std::string& name, bool weak) = 0;
  virtual OgAsmLabelConcrete* NewLocalLabel(const std::string& name, bool forceSuffix) = 0;
  virtual OgAsmLabelConcrete* LocalLabel(const std::string& name) = 0;
  // A later call for the same function replaces the word.
  virtual void SetFdef(OgAsmLabelConcrete* function, uint32_t definitionAttributes) = 0;
  virtual void SetSymbolSize(OgAsmLabelConcrete* label, uint64_t size) = 0;
  // Defines the label as an absolute value.
  virtual void DefineAbsolute(OgAsmLabelConcrete* label, uint32_t value) = 0;
  // Gives back an object the built-in assembler handed out.
  virtual void ReleaseObject(AsHandedObject* object) = 0;
  virtual std::string MangleVfeName(const std::string& name) const { return "_A_" + name; }

  // The part serves as a stack frame or a static overlay frame; a part registered before
  // keeps its first kind. A kind made for a call-frame frame is found by that frame.
  virtual const OgFrameKind& AddStackFrameKind(OgSegmentPart& part, const OgCfiFrameRef& frame) = 0;
  virtual const OgFrameKind& AddStaticOverlayFrameKind(OgSegmentPart& part, const OgCfiFrameRef& frame) = 0;
  // Null for a frame no kind was made for.
  virtual const OgFrameKind* FrameKindForCfiFrame(const OgCfiFrameRef& frame) const = 0;
  // The virtual function elimination records of a class, and of calls through classes.
  virtual void VfeClassInfo(const PaSymbol& classSymbol) = 0;
  virtual void VfeCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) = 0;
  // The size of a block of inline assembler in the mode, before it is placed in a part:
  // labels are left out and numeric label references kept apart, so that each line is sized
  // on its own. Answers `size`.
  virtual uint32_t* InlineAssemblerSize(uint32_t* size, const std::string& text, int32_t mode) = 0;
  uint32_t* InlineAssemblerSizeOf(uint32_t* size, const std::string& text, int32_t mode) {
    return InlineAssemblerSize(size, text, mode);
  }
};
