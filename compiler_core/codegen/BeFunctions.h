// Function generation: one function's forest of code-generator trees from the back end into the
// target's low-level graph. The generic class fixes the order of the steps, the handling of
// dynamic-initialisation functions, the choice of the function's segment (the target's default,
// or a segment the function names) and the connection between the forest and the storage
// allocators; the target supplies the module hooks, the default segment, the dynamic-
// initialisation entry and GenerateFunction, which builds the graph and calls back
// RunCodeGeneration.
#pragma once

#include "compiler_core/codegen/base/BeSegment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BeAutoStorageAllocator;
class BeCvmForest;
class BeFunctionInfo;
class BeModuleDescription;
class OgAsmLabelConcrete;
class OgOutput;
class OgSegmentPart;
class PaSymbol;

class BeFunctions {
 public:
  using Labels = std::vector<OgAsmLabelConcrete*>;

  BeFunctions() = default;
  virtual ~BeFunctions();

  void SetOutputGenerator(OgOutput* output) { output_ = output; }
  // The module being generated; its two dynamic-initialisation flags are read.
  void SetModuleDescription(const BeModuleDescription* description) { module_ = description; }

  virtual void ModuleStart() {}
  // The target runs the module's low-level passes here.
  virtual void ModuleEnd() {}
  // Generates the forest and deletes it; the callee labels go on to the target.
  virtual void Generate(BeCvmForest* forest, uintptr_t functionHandle, const Labels& callees);
  virtual void GenerateFunction(BeFunctionInfo& info, const BeSegment& segment, const Labels& callees);
  virtual void GenerateInSegment(BeFunctionInfo& info, uintptr_t functionHandle, const Labels& callees);
  // Runs the current forest; true when code was generated.
  virtual bool RunCodeGeneration();
  // `special`: the function is a rewritten static initialisation, which needs a target's own
  // entry; `entry` is the label "?dyninit" or null.
  virtual void GenerateDynamicInitEntry(PaSymbol& symbol, bool rewrite, bool special, OgAsmLabelConcrete* entry);
  virtual void GenerateDynamicInitEntry(PaSymbol& symbol, bool rewrite, OgAsmLabelConcrete* entry);
  // The segment the function goes into: a segment of its own name, else the target's default.
  virtual const BeSegment& FunctionSegment(PaSymbol& symbol, uintptr_t functionHandle);
  virtual const BeSegment& GetFunctionSegment(PaSymbol& symbol, uintptr_t functionHandle);

  // Gives the allocator to the current forest.
  void AddAutoStorageAllocator(BeAutoStorageAllocator* allocator);
  OgOutput& GetOutputGenerator() const;
  // A part of the segment for code or data; with an address the part is placed there (and
  // takes flag word 0).
  OgSegmentPart* OpenSegmentPart(const BeSegment& segment, bool code, std::optional<uint32_t> address);

 private:
  OgOutput* output_ = nullptr;
  std::map<std::string, std::unique_ptr<BeSegment>> namedSegments_;
  BeCvmForest* currentForest_ = nullptr;
  const BeModuleDescription* module_ = nullptr;
};
