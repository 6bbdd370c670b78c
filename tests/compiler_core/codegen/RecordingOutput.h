// A test-only output generator for the back end's tests: it hands out segment parts that record
// their lines, labels and flags, names the label of a symbol as the test asks (else "L<n>" in the
// order of first request), and logs the module calls and the stack frame kinds. Nothing is
// assembled or written; static overlay frames, which the back end's tests never make, end the
// test program.
#pragma once

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Two fakes work as a pair: the output creates and owns the parts, and the code under test writes
// into them through the OgSegmentPart interface. Each part turns many of those calls into short
// strings in call order, while frame records and stack usage go to lists of their own. A test then
// fetches a part by its creation index and compares the strings, or reads the output's log for the
// order of calls across parts. Many other overrides do nothing or return a fixed value.
class RecordingPart final : public virtual OgSegmentPart {
 public:
  // One recorded event: a line "text|size", a label "label NAME", a debug fact ("statement
  // N", "edge N M", "exit N" by the steps' creation numbers), or a setting.
  RecordingPart(std::string name, std::string description)
      : name_(std::move(name)), description_(std::move(description)) {}

  const std::string& Description() const { return description_; }
  const std::vector<std::string>& Events() const { return events_; }
  // The lines only, each "text|size".
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    // With position 0, rfind matches at the start of the event alone, so "MOV label 1|2" stays
    // while "label main" is dropped. Prefixes not listed here, such as "offset " and "require ",
    // pass through; a new kind of event that tests should not see among the lines needs its prefix
    // added.
    for (const std::string& event : events_)
      if (event.rfind("label ", 0) != 0 && event.rfind("mode ", 0) != 0 && event.rfind("statement ", 0) != 0 &&
          event.rfind("edge ", 0) != 0 && event.rfind("exit ", 0) != 0)
        lines.push_back(event);
    return lines;
  }
  bool Writable() const { return writable_; }
  // Tells whether MarkWritable was called at all, which Writable() cannot show: after
  // MarkWritable(false) this is true and Writable() is still false.
  bool WritableSet() const { return writableSet_; }
  // Records just that MarkExecutable was called; its argument is dropped and IsExecutable() stays
  // false.
  bool ExecutableSet() const { return executableSet_; }

  void SuppressSourcePosition() override {}
  void SetOffset(uint32_t offset) override { events_.push_back("offset " + std::to_string(offset)); }
  void DefineLabel(OgAsmLabelConcrete& label, uint32_t offset) override {
    // A zero offset is left out: "label main" at offset 0, "label main+4" at offset 4.
    events_.push_back("label " + label.Name() + (offset ? "+" + std::to_string(offset) : ""));
  }
  void SetMode(int32_t mode) override { events_.push_back("mode " + std::to_string(mode)); }
  void AddAnnotation(const std::string& text) override { events_.push_back("annotation " + text); }
  void AddText(const std::string& text, uint32_t size) override {
    // The given size is taken as it is and added to the running total, so "NOP" with size 1 gives
    // the event "NOP|1" and raises Size() by 1.
    events_.push_back(text + "|" + std::to_string(size));
    size_ += size;
  }
  // Leaves no event; an instruction can be noticed only through the growth of Size().
  void AddInstruction(AcInstruction*, uint32_t size) override { size_ += size; }
  void Require(OgAsmLabelConcrete& label) override { events_.push_back("require " + label.Name()); }
  uint32_t TextSize(const std::string&) override { return 0; }
  void SetFunctionAttribute(const void*, uint32_t) override {}
  uint32_t Size() const override { return size_; }
  const std::string& Name() const override { return name_; }
  int32_t SegmentType() const override { return 0; }
  uint32_t Id() const override { return 0; }
  void SetSectionType(uint32_t, uint32_t) override {}
  uint32_t SectionType() const override { return 0; }
  uint32_t SectionFlags() const override { return 0; }
  void SetSectionLink(OgAsmLabelConcrete*) override {}
  OgAsmLabelConcrete* SectionLink() const override { return nullptr; }
  void SetSectionGroup(OgAsmLabelConcrete*) override {}
  OgAsmLabelConcrete* SectionGroup() const override { return nullptr; }
  bool IsWritable() const override { return writable_; }
  bool IsExecutable() const override { return false; }
  void MarkWritable(bool writable) override {
    // Once writable, a part stays so: a later MarkWritable(false) does not clear the flag.
    writable_ = writable_ || writable;
    writableSet_ = true;
  }
  void MarkExecutable(bool) override { executableSet_ = true; }
  void SetNotAllocated() override {}
  // What the back end's code and debug records write into a part; not recorded here.
  uint32_t AddInlineAssembler(const BeSourceMappedText&, const BeSourceMapper*) override { return 0; }
  void AddStatement(const DiStep& step, int32_t) override {
    events_.push_back("statement " + std::to_string(step.CreationNumber()));
  }
  void AddFlowEdge(const DiStep& from, const DiStep& to) override {
    events_.push_back("edge " + std::to_string(from.CreationNumber()) + " " + std::to_string(to.CreationNumber()));
  }
  void AddExit(const DiStep& step) override { events_.push_back("exit " + std::to_string(step.CreationNumber())); }
  void EndOverlayRange(int32_t) override {}
  void SetPrimaryOverlay(int32_t) override {}
  void SetVariableLocation(const PaSymbol&, uint32_t, const OgVariableLocation&, uint32_t) override {}
  void BeginFunction(OgAsmLabelConcrete&, uint32_t, const OgFrameSizes&, const OgFrameSizes&, const OgFrameSizes&, bool,
                     bool, bool, uint32_t) override {}
  void BeginFunctionOfSymbol(const PaSymbol&, uint32_t, const OgFrameSizes&, const OgFrameSizes&, const OgFrameSizes&,
                             bool, bool, bool, uint32_t) override {}
  void SetFunctionLabel(OgAsmLabelConcrete&) override {}
  void AddCallSite(uint32_t offset, OgAsmLabelConcrete& function, const OgFrameSizes& locals, const DiCall*) override {
    // Calls and plain stack usage share one list, so their relative order can be tested. A call at
    // offset 4 in main with sizes 2 and 0 reads "call at 4 in main [2 0]".
    usage_.push_back("call at " + std::to_string(offset) + " in " + function.Name() + Sizes(locals));
  }
  void AddCalls(const OgFrameSizes&, OgAsmLabelConcrete*, const OgFrameSizes&) override {}
  void AddCallsToSymbol(const OgFrameSizes&, const PaSymbol&, const OgFrameSizes&) override {}
  void AddCallsToUnknown(const OgFrameSizes&, const OgFrameSizes&) override {}
  void AddStackUsage(OgAsmLabelConcrete& function, const OgFrameSizes& usage) override {
    usage_.push_back(function.Name() + Sizes(usage));
  }
  void AddCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) override {
    callFrames_.push_back({offset, information, {}});
  }
  void AddMarkedCallFrameInfo(uint32_t offset, const OgCallFrameInfo& information) override {
    callFrames_.push_back({offset, information, {}});
    // The argument is const, so the picker is set on the copy just stored, which is what tells
    // this record from one made by AddCallFrameInfo.
    callFrames_.back().information.SetPicker();
  }
  void AddCallFrameInfoWithNames(uint32_t offset, const std::vector<OgAsmLabelConcrete*>& names,
                                 const OgCallFrameInfo& information) override {
    // The label pointers are stored without ownership; the records must not be read after those
    // labels are gone.
    callFrames_.push_back({offset, information, names});
  }

  // The call-frame records and the stack usage given to the part: "call at N in F [sizes]",
  // "F [sizes]".
  struct CallFrameRecord {
    uint32_t offset;
    OgCallFrameInfo information;
    // The return points a record of code entered through them is for.
    std::vector<OgAsmLabelConcrete*> names;
  };
  const std::vector<CallFrameRecord>& CallFrames() const { return callFrames_; }
  const std::vector<std::string>& StackUsage() const { return usage_; }
  void SetSectionDescriptor(const SectionDescriptor&) override {}

 private:
  static std::string Sizes(const OgFrameSizes& sizes) {
    // The leading space lets callers append the result straight to a name. Sizes 2, 0 and 1 give "
    // [2 0 1]", and an empty list gives " []".
    std::string text = " [";
    for (size_t index = 0; index < sizes.size(); ++index)
      text += (index ? " " : "") + std::to_string(sizes[index]);
    return text + "]";
  }

  std::string name_;
  std::string description_;
  std::vector<std::string> events_;
  std::vector<CallFrameRecord> callFrames_;
  std::vector<std::string> usage_;
  uint32_t size_ = 0;
  bool writable_ = false;
  bool writableSet_ = false;
  bool executableSet_ = false;
};

// Owns what it hands out: parts, frame kinds and labels sit behind unique_ptr, so pointers and
// references given to the back end stay valid while the lists grow, and end with this object.
class RecordingOutput final : public OgOutput {
 public:
  // The label text of the symbol; unnamed symbols get "L<n>".
  void Name(const PaSymbol& symbol, const std::string& name) { names_[&symbol] = name; }
  // Parts are numbered from 0 in creation order, whatever their kind; at() throws
  // std::out_of_range for an index not yet made.
  RecordingPart& Part(size_t index) { return *parts_.at(index); }
  size_t PartCount() const { return parts_.size(); }

  // One list for the whole output, so the order of module calls, new parts, frame kinds and symbol
  // sizes can be compared.
  std::vector<std::string> log;
  // Set by a test before the back end asks AllowsAbsoluteSegments().
  bool allowsAbsolute = false;

  const OgSettingsConcrete& Settings() const override { return settings_; }
  void AddRuntimeAttribute(const std::string&, const std::string&) override {}
  void BeginModule(std::shared_ptr<const OgModuleDescription>) override { log.push_back("BeginModule"); }
  void EndModule(bool first, bool last) override {
    // The flags print as digits: a first module that is not the last gives "EndModule 1 0".
    log.push_back("EndModule " + std::to_string(first) + " " + std::to_string(last));
  }
  void SetModuleName(const std::string&) override {}
  void SetProgramModule(bool) override {}
  void SetEntryPoint(OgAsmLabelConcrete*, uint32_t) override {}
  void SetRuntimeModelAttribute(const std::string&, const std::string&) override {}
  void AddModuleLine(const std::string&) override {}
  std::string RuntimeModelAttribute(const std::string&) const override { return {}; }
  bool HasRuntimeModelAttribute(const std::string&) const override { return false; }
  OgSegmentPart* CreateSegmentPart(const std::string& name, uint32_t alignment, int32_t segmentType, int32_t order,
                                   int32_t rootKind) override {
    // The keys in the text differ from the parameter names: segmentType prints as kind, order as
    // type and rootKind as flag. Alignment 2, segmentType 1, order 0 and rootKind 3 give
    // "relocatable align=2 kind=1 type=0 flag=3".
    return Made(name, "relocatable align=" + std::to_string(alignment) + " kind=" + std::to_string(segmentType) +
                          " type=" + std::to_string(order) + " flag=" + std::to_string(rootKind));
  }
  OgSegmentPart* CreateSegmentPartWeak(const std::string& name, uint32_t alignment, int32_t segmentType, int32_t,
                                       int32_t order, int32_t rootKind) override {
    // The unnamed argument is dropped and the description is the same as for an ordinary part, so
    // the log does not tell the two apart.
    return CreateSegmentPart(name, alignment, segmentType, order, rootKind);
  }
  OgSegmentPart* CreateAbsoluteSegmentPart(const std::string& name, uint32_t address, int32_t segmentType, int32_t,
                                           int32_t rootKind) override {
    return Made(name, "absolute at=" + std::to_string(address) + " kind=" + std::to_string(segmentType) +
                          " flag=" + std::to_string(rootKind));
  }
  OgSegmentPart* CreateCommonSegmentPart(const std::string& name, uint32_t, uint32_t, int32_t, int32_t) override {
    return Made(name, "common");
  }
  OgSegmentPart* CreateCommonSegmentPartWeak(const std::string& name, uint32_t, uint32_t, int32_t, int32_t,
                                             int32_t) override {
    return Made(name, "common");
  }
  bool IsElf() const override { return true; }
  // Each group gets the same buffer, which is not cleared between calls, so bytes appended for
  // several groups follow one another.
  std::vector<uint8_t>& NewSectionGroup(const std::string&, uint32_t) override { return sectionBytes_; }
  bool AllowsAbsoluteSegments() const override { return allowsAbsolute; }
  void SetNamedLocation(const std::string&, const DiResourceTuple&) override {}
  void SetCallFrameReference(OgCfiNamesRef, uint32_t) override {}
  OgAsmLabelConcrete* LabelForSymbol(const PaSymbol& symbol) override {
    // The lookup inserts an empty entry when the symbol is new, so the size used below already
    // counts it and the first symbol becomes "L1". Symbols with a given name count too: if the
    // first is named "f", an unnamed second one is "L2".
    std::unique_ptr<OgAsmLabelConcrete>& label = symbolLabels_[&symbol];
    // The text is fixed at the first request, so Name() must come before it; later requests return
    // the same label, and pointers can be compared.
    if (!label) {
      auto name = names_.find(&symbol);
      label = std::make_unique<OgAsmLabelConcrete>(
          name != names_.end() ? name->second : "L" + std::to_string(symbolLabels_.size()), nullptr,
          OgAsmLabelConcrete::kPublic);
    }
    return label.get();
  }
  OgAsmLabelConcrete* LabelForNamedSymbol(const std::string& name, const PaSymbol&) override { return Named(name); }
  OgAsmLabelConcrete* ExternalLabelForNamedSymbol(const std::string& name, const PaSymbol&) override {
    return Named(name);
  }
  OgAsmLabelConcrete* DefinitionLabelForNamedSymbol(const std::string& name, const PaSymbol&) override {
    return Named(name);
  }
  OgAsmLabelConcrete* NewPublicLabel(const std::string& name) override { return Named(name); }
  OgAsmLabelConcrete* PublicLabel(const std::string& name, bool) override { return Named(name); }
  OgAsmLabelConcrete* ExternLabel(const std::string& name, bool) override { return Named(name); }
  OgAsmLabelConcrete* CalledExternLabel(const std::string& name, bool) override { return Named(name); }
  OgAsmLabelConcrete* NewLocalLabel(const std::string& name, bool forceSuffix) override {
    // The wish for a suffix is logged but not carried out: the label keeps the plain name.
    log.push_back("NewLocalLabel " + name + " " + std::to_string(forceSuffix));
    return Named(name);
  }
  OgAsmLabelConcrete* LocalLabel(const std::string& name) override { return Named(name); }
  void SetFdef(OgAsmLabelConcrete*, uint32_t) override {}
  void SetSymbolSize(OgAsmLabelConcrete* label, uint64_t size) override {
    // Reads the label's name, so the label must not be null.
    log.push_back("SetSymbolSize " + label->Name() + " " + std::to_string(size));
  }
  void DefineAbsolute(OgAsmLabelConcrete*, uint32_t) override {}
  void ReleaseObject(AsHandedObject*) override {}
  const OgFrameKind& AddStackFrameKind(OgSegmentPart& part, const OgCfiFrameRef& frame) override {
    log.push_back("stack frame kind " + part.Name() + (frame.IsStackFrame() ? " for " + frame.Name() : ""));
    // The number passed is the list's size before the push, so frame kinds are numbered 0, 1, 2 in
    // order of creation.
    frameKinds_.push_back(std::make_unique<OgFrameKindConcrete>(false, &part, int32_t(frameKinds_.size()), frame));
    return *frameKinds_.back();
  }
  const OgFrameKind& AddStaticOverlayFrameKind(OgSegmentPart&, const OgCfiFrameRef&) override { std::abort(); }
  const OgFrameKind* FrameKindForCfiFrame(const OgCfiFrameRef&) const override { return nullptr; }
  void VfeClassInfo(const PaSymbol&) override { log.push_back("VfeClassInfo"); }
  void VfeCallInfo(const PaSymbol&, const std::vector<OgVfeCall>& calls) override {
    // Logs how many calls were given, not which ones or for which symbol.
    log.push_back("VfeCallInfo " + std::to_string(calls.size()));
  }
  uint32_t* InlineAssemblerSize(uint32_t* size, const std::string&, int32_t) override { return size; }

 private:
  RecordingPart* Made(const std::string& name, const std::string& description) {
    parts_.push_back(std::make_unique<RecordingPart>(name, description));
    log.push_back("part " + name + " " + description);
    return parts_.back().get();
  }
  OgAsmLabelConcrete* Named(const std::string& name) {
    // Makes a new label on each call, even for a name used before, and as kLocal even when a
    // public or extern one was asked for. Tests should therefore compare such labels by name, not
    // by pointer or kind.
    namedLabels_.push_back(std::make_unique<OgAsmLabelConcrete>(name, nullptr, OgAsmLabelConcrete::kLocal));
    return namedLabels_.back().get();
  }

  ClAny hook_, kobin_, elf_, both_;
  // Built from the four members above, which must stay declared before it because members are
  // initialised in declaration order.
  OgSettingsConcrete settings_{hook_, kobin_, elf_, both_};
  std::vector<std::unique_ptr<RecordingPart>> parts_;
  // Declared after the parts, so the frame kinds, which were given pointers to parts, are
  // destroyed first.
  std::vector<std::unique_ptr<OgFrameKind>> frameKinds_;
  // Keyed by the symbol's address, so two symbols with the same name still get separate labels,
  // and a symbol should live as long as its entry is in use.
  std::map<const PaSymbol*, std::unique_ptr<OgAsmLabelConcrete>> symbolLabels_;
  std::map<const PaSymbol*, std::string> names_;
  std::vector<std::unique_ptr<OgAsmLabelConcrete>> namedLabels_;
  std::vector<uint8_t> sectionBytes_;
};
