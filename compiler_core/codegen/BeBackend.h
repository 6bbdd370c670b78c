// The back end of one module as the optimizer's output drives it: data generation, function
// generation, the tree factory and the module's segment set, with the module order (begin;
// data; functions; the module-level low-level passes and the module write at the end). The
// target derives its back end from it. The output generator it is connected to is the run's
// one output generator.
#pragma once

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/BeInput.h"
#include "compiler_core/codegen/BeSetup.h"

#include <memory>

class BeAllSegments;
class BeFunctions;
class BeVariables;
class OgOutput;

class BeBackend : public BeInput {
 public:
  // The factory may be null while the target has no code-generator interface; asking for it then
  // ends the run.
  BeBackend(std::unique_ptr<BeFunctions> functions, std::unique_ptr<BeVariables> variables,
            std::unique_ptr<BeCvmFactory> factory);
  ~BeBackend() override;

  // Connects the output generator of the run (process-wide) to data and function generation.
  void SetOutputObject(OgOutput* output);
  // Keeps a copy of both words.
  void SetSettings(const BeSettings& settings);
  OgOutput* OutputObject() const { return output_; }
  const BeSettings* Settings() const { return settings_.get(); }
  BeFunctions& Functions() { return *functions_; }
  BeVariables& Variables() { return *variables_; }
  const BeAllSegments& Segments() const { return *segments_; }

  void BeginModule(std::shared_ptr<const BeModuleDescription> description) override;
  bool DataObject(PaSymbol* symbol, const SegmentPragmaState* pragmas, const std::vector<PaSymbol*>& aliases) override;
  std::unique_ptr<BeClusterGenerator> ClusterGenerator() override;
  BeCvmFactory& CvmFactory() override;
  void Function(BeCvmForest* forest, uintptr_t functionHandle, const std::vector<PaSymbol*>& callees) override;
  void EndModule() override;
  std::optional<std::string> ConstantSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) override;
  std::optional<std::string> VariableSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) override;
  void VirtualCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) override;

 private:
  std::unique_ptr<BeFunctions> functions_;
  std::unique_ptr<BeVariables> variables_;
  std::unique_ptr<BeCvmFactory> factory_;
  std::unique_ptr<BeAllSegments> segments_;
  std::unique_ptr<BeSettings> settings_;
  OgOutput* output_ = nullptr;
  // The description of the module being generated, which function generation reads.
  std::shared_ptr<const BeModuleDescription> module_;
};
