// A test-only object writer: records every call an object writer receives, one line each,
// and writes the module's name into the object file at EndModule, as a writer writes its
// module only then. The factory hands these out in place of the KOBIN and ELF writers.
#pragma once

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleNames.h"
#include "compiler_core/output/generator/OgObjectWriters.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOptionKinds.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

struct LoggingOptions {
  bool wantsContent = true;    // the answer to every Begin...Segment
  std::string stopAt;          // a call that stops the run
  bool breakStream = false;    // the stream fails before the module is written
};

class LoggingFilter final : public OgElfOutputFilter {
public:
  LoggingFilter(std::vector<std::string>& log, std::ostream& stream, const LoggingOptions& options)
      : log_(log), stream_(stream), options_(options) {}
  ~LoggingFilter() override { Log("~"); }

  void EndSection(OgSegmentPart& part) override { Log("EndSection " + part.Name()); }
  void BeginModule(const std::string& name, bool program) override {
    moduleName_ = name;
    Log("BeginModule '" + name + "' program=" + std::to_string(program));
  }
  void EndModule(bool last, bool hasEntry, OgAsmLabelConcrete* entry, uint32_t offset) override {
    Log("EndModule last=" + std::to_string(last) +
        (hasEntry ? " entry=" + entry->Name() + "+" + std::to_string(offset) : std::string()));
    if (options_.breakStream) stream_.setstate(std::ios::badbit);
    stream_ << "module '" << moduleName_ << "'\n";
  }
  uint32_t Checksum() override { return 0x1234; }
  void SetListingSource(const ListingHeaderStyle&, bool) override { Log("SetListingSource"); }
  void NestedOutput(OgSegmentPart& part, bool isLast) override {
    Log("NestedOutput " + part.Name() + " last=" + std::to_string(isLast));
  }
  void DeclareExternal(OgAsmLabelConcrete& label, uint32_t index, const OgSymbolDescription&, bool weak) override {
    Log("DeclareExternal " + label.OutputName() + " #" + std::to_string(index) + " weak=" + std::to_string(weak));
  }
  void EndDeclarations() override { Log("EndDeclarations"); }
  void DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t> index, OgSegmentPart* part, uint32_t offset,
                     const OgSymbolDescription&, bool isPublic, bool weak, uint32_t) override {
    Log("DeclarePublic " + label.OutputName() + (index ? " #" + std::to_string(*index) : std::string()) + " in " +
        (part ? part->Name() : std::string("ABS")) + "+" + std::to_string(offset) +
        " public=" + std::to_string(isPublic) + " weak=" + std::to_string(weak));
  }
  void DeclareLocal(OgAsmLabelConcrete& label, const OgSymbolDescription&, bool) override {
    Log("DeclareLocal " + label.Name());
  }
  void EndSegmentPart() override { Log("EndSegmentPart"); }
  bool BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order, int32_t rootKind,
                         bool) override {
    Log("BeginRelocSegment " + part.Name() + " align=" + std::to_string(alignment) + " order=" +
        std::to_string(order) + " root=" + std::to_string(rootKind) +
        (dynamic_cast<OgSegmentPartConcrete&>(part).IsAllocated() ? "" : " noalloc"));
    return options_.wantsContent;
  }
  bool BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t, bool) override {
    Log("BeginAbsSegment " + part.Name() + " at=" + std::to_string(address));
    return options_.wantsContent;
  }
  bool BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin, int32_t, bool) override {
    Log("BeginCommonSegment " + part.Name() + " align=" + std::to_string(alignment) + " origin=" +
        std::to_string(origin));
    return options_.wantsContent;
  }
  void SourcePosition(DiSourcePosition position) override { Log("SourcePosition " + Position(position)); }
  void BeginFunction(const OgFunctionRecord&, uint32_t, uint32_t) override { Log("BeginFunction"); }
  void EndFunction(const OgFunctionRecord&, uint32_t, uint32_t) override { Log("EndFunction"); }
  void StatementInfo(const OgStatementInfo& information) override {
    Log("StatementInfo steps=" + std::to_string(information.StepCount()));
  }
  void Statement2(const DiStep&, int32_t overlayIndex) override { Log("Statement " + std::to_string(overlayIndex)); }
  void DoNewOffset(uint32_t offset) override { Log("DoNewOffset " + std::to_string(offset)); }
  void DefineLabel(OgAsmLabelConcrete& label) override { Log("DefineLabel " + label.Name()); }
  void ModeChange(int32_t mode) override { Log("ModeChange " + std::to_string(mode)); }
  void Annotation(const std::string& text) override { Log("Annotation " + text); }
  void Bytes(const TextDataItem& line, uint32_t size) override {
    Log("Bytes '" + line.Text() + "' " + std::to_string(size));
  }
  void FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>&, OgAsmLabelConcrete* callee,
                     const std::vector<uint32_t>&) override {
    Log("FunctionCalls " + (caller ? caller->Name() : "?") + " -> " + (callee ? callee->Name() : "?"));
  }
  void DoNoCall(OgAsmLabelConcrete& function, const std::vector<uint32_t>&, bool atOffsets) override {
    Log("DoNoCall " + function.Name() + (atOffsets ? " calls" : ""));
  }
  void CallFrameInfo(const OgCallFrameInfo&, const std::vector<OgAsmLabelConcrete*>&) override {
    Log("CallFrameInfo");
  }
  void FunctionAttribute(const void*, uint32_t value) override { Log("FunctionAttribute " + std::to_string(value)); }
  void SectionGroup(const std::string& name, uint32_t type, const std::vector<uint8_t>& contents) override {
    Log("SectionGroup " + name + " type=" + std::to_string(type) + " bytes=" + std::to_string(contents.size()));
  }
  void SetSourcePosition(DiSourcePosition position) override { Log("SetSourcePosition " + Position(position)); }

private:
  static std::string Position(DiSourcePosition position) {
    if (position.IsNone()) return "none";
    if (position.IsEnd()) return "end";
    return std::to_string(position.Line()) + ":" + std::to_string(position.Column());
  }
  void Log(const std::string& line) {
    log_.push_back(line);
    const std::string call = line.substr(0, line.find(' '));
    if (call == options_.stopAt) FatalGeneralErrorF("LoggingFilter: stopped at %s", call.c_str());
  }

  std::vector<std::string>& log_;
  std::ostream& stream_;
  const LoggingOptions& options_;
  std::string moduleName_;
};

class LoggingWriters final : public OgObjectWriterFactory {
public:
  std::unique_ptr<OgOutputFilter> MakeKobinWriter(const OgObjectWriterContext& context,
                                                  std::ostream& stream) const override {
    runtimeModel = context.runtimeModel;
    log.push_back("-- KOBIN writer");
    return std::make_unique<LoggingFilter>(log, stream, options);
  }
  std::unique_ptr<OgElfOutputFilter> MakeElfWriter(const OgObjectWriterContext& context,
                                                   std::ostream& stream) const override {
    runtimeModel = context.runtimeModel;
    log.push_back("-- ELF writer");
    return std::make_unique<LoggingFilter>(log, stream, options);
  }
  std::unique_ptr<OgOutputFilter> MakeAssemblerListing(const OgListingContext& context,
                                                       std::ostream& stream) const override {
    log.push_back("-- assembler file " + context.request.path);
    return std::make_unique<LoggingFilter>(log, stream, options);
  }
  std::unique_ptr<OgOutputFilter> MakeCompilerListing(const OgListingContext& context,
                                                      std::ostream& stream) const override {
    log.push_back("-- compiler list " + context.request.path);
    return std::make_unique<LoggingFilter>(log, stream, options);
  }
  std::unique_ptr<OgModuleNames> MakeModuleNames(const OgSettingsConcrete&) const override { return nullptr; }

  mutable std::vector<std::string> log;
  mutable std::map<std::string, std::string> runtimeModel;  // as the last writer was given it
  LoggingOptions options;
};
