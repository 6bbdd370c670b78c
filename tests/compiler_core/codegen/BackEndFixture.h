// Function generation and the module driver over a recording output generator: a forest that
// records what is asked of it, function generation whose target part records the segment and
// callee labels each function gets, and routines of a fresh type system.
#pragma once

#include "compiler_core/codegen/BeCvmForest.h"
#include "compiler_core/codegen/BeFunctions.h"
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"

#include <functional>


class StubForest final : public BeCvmForest {
 public:
  StubForest(PaSymbol* symbol, std::vector<std::string>& log) : symbol_(symbol), log_(log) {}
  ~StubForest() override { log_.push_back("forest deleted"); }
  PaSymbol* FunctionSymbol() override { return symbol_; }
  // Function generation only hands the information on; the stub stands in for it.
  BeFunctionInfo* FunctionInfo() override { return reinterpret_cast<BeFunctionInfo*>(this); }
  bool Run() override {
    log_.push_back("forest run");
    return run ? run() : true;
  }
  void AddAllocator(BeAutoStorageAllocator*) override { log_.push_back("allocator added"); }
  void EnsureDefaultAllocators() override {}

  // What Run does beyond logging; without it the run succeeds.
  std::function<bool()> run;

 private:
  PaSymbol* symbol_;
  std::vector<std::string>& log_;
};

// The target's part: a default segment of the given kind, and a function generation that
// runs the forest and records "segment NAME kind K: label label ...".
class RecordingFunctions final : public BeFunctions {
 public:
  RecordingFunctions(std::vector<std::string>& log, int32_t defaultKind)
      : log_(log), default_("CODE", 1, defaultKind, 2, 1) {}

  void ModuleStart() override { log_.push_back("functions ModuleStart"); }
  void ModuleEnd() override { log_.push_back("functions ModuleEnd"); }
  void GenerateFunction(BeFunctionInfo&, const BeSegment& segment, const Labels& callees) override {
    std::string entry = "segment " + segment.Name() + " kind " + std::to_string(segment.Kind()) + ":";
    for (OgAsmLabelConcrete* label : callees) entry += " " + label->Name();
    log_.push_back(entry);
    segments.push_back(&segment);
    RunCodeGeneration();
  }
  using BeFunctions::GenerateDynamicInitEntry;
  void GenerateDynamicInitEntry(PaSymbol&, bool rewrite, OgAsmLabelConcrete* entry) override {
    log_.push_back("dynamic init rewrite=" + std::to_string(rewrite) + " entry=" + (entry ? entry->Name() : "none"));
  }
  const BeSegment& GetFunctionSegment(PaSymbol&, uintptr_t) override { return default_; }

  std::vector<const BeSegment*> segments;

 private:
  std::vector<std::string>& log_;
  BeSegment default_;
};

class BackEndFixture : public CodegenConsoleFixture {
 protected:
  BackEndFixture() { ConnectOutputGenerator(&output); }
  ~BackEndFixture() override { ConnectOutputGenerator(nullptr); }

  // A routine returning void, in the segment `segment` when one is given.
  static routine_entry* RoutineRecord(const char* segment = nullptr) {
    routine_entry* record = alloc_routine();
    record->type = routine_type();
    if (segment) record->location = {elk_segment, 0, segment};
    return record;
  }
  static PaSymbol* Routine(const char* segment = nullptr) { return FunctionSymbolFor(RoutineRecord(segment)); }
  static PaSymbol* DynamicInitRoutine() {
    routine_entry* record = RoutineRecord();
    record->flags[0] |= rf0_static_init_routine;
    return FunctionSymbolFor(record);
  }

  RecordingOutput output;
};
