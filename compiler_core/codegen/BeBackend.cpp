// The module order of the back end and the segment names the optimizer asks for.
#include "compiler_core/codegen/BeBackend.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/BeFunctions.h"
#include "compiler_core/codegen/BeModuleDescription.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/codegen/data/BeVariables.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/GePhaseTimer.h"

namespace {

const char* OwnSegmentName(const PaSymbol& symbol) {
  if (const PaVariableSymbol* variable = symbol.AsVariableSymbol()) return variable->SegmentName();
  if (const PaFunctionSymbol* function = symbol.AsFunctionSymbol()) return function->SegmentName();
  return nullptr;
}

// The symbol's own segment name, else the name of the pragma's record when it applies to the
// symbol's memory.
std::optional<std::string> SegmentNameOf(const PaSymbol& symbol, const SegmentRecord* pragma, bool constant) {
  if (const char* own = OwnSegmentName(symbol)) return own;
  if (!pragma || pragma->constant != constant) return std::nullopt;
  const PaType* type = symbol.Type();
  if (!type || !type->HasMemoryAttribute() || type->MemoryAttribute() != pragma->memoryAttribute) return std::nullopt;
  return pragma->name;
}

}  // namespace

BeBackend::BeBackend(std::unique_ptr<BeFunctions> functions, std::unique_ptr<BeVariables> variables,
                     std::unique_ptr<BeCvmFactory> factory)
    : functions_(std::move(functions)),
      variables_(std::move(variables)),
      factory_(std::move(factory)),
      segments_(std::make_unique<BeAllSegments>()) {
  RegisterBeMessages();
}

BeBackend::~BeBackend() {
  variables_.reset();
  functions_.reset();
  factory_.reset();
  segments_.reset();
  settings_.reset();
}

void BeBackend::SetOutputObject(OgOutput* output) {
  output_ = output;
  ConnectOutputGenerator(output);
  // Value numbers name the locations they hold in the instructions' text.
  EctValueNumber::SetOutputGenerator(output ? &CgLocationLabels() : nullptr);
  variables_->SetOutputGenerator(output);
  functions_->SetOutputGenerator(output);
}

void BeBackend::SetSettings(const BeSettings& settings) { settings_ = std::make_unique<BeSettings>(settings); }

void BeBackend::BeginModule(std::shared_ptr<const BeModuleDescription> description) {
  module_ = std::move(description);
  GetOutputGenerator().BeginModule(module_);
  functions_->SetModuleDescription(module_.get());
  functions_->ModuleStart();
  variables_->ModuleStart();
  if (factory_) factory_->ModuleStart();
}

bool BeBackend::DataObject(PaSymbol* symbol, const SegmentPragmaState* pragmas, const std::vector<PaSymbol*>& aliases) {
  if (!symbol || !symbol->AsDataSymbol()) BeInternalError("BeInputConcrete - DataObject", "Not data object");
  return variables_->Generate(*symbol, pragmas, aliases);
}

std::unique_ptr<BeClusterGenerator> BeBackend::ClusterGenerator() { return variables_->CreateClusterGenerator(); }

BeCvmFactory& BeBackend::CvmFactory() {
  if (!factory_) FatalGeneralError("BeBackend::CvmFactory: no tree factory given");
  return *factory_;
}

void BeBackend::Function(BeCvmForest* forest, uintptr_t functionHandle, const std::vector<PaSymbol*>& callees) {
  BeFunctions::Labels labels;
  labels.reserve(callees.size());
  for (PaSymbol* callee : callees) labels.push_back(GetOutputGenerator().LabelForSymbol(*callee));
  functions_->Generate(forest, functionHandle, labels);
}

void BeBackend::EndModule() {
  if (factory_) factory_->ModuleEnd();
  variables_->ModuleEnd();
  {
    GePhaseTimer timer("Module Lowlevel Optimizations");
    functions_->ModuleEnd();
  }
  GePhaseTimer timer("Output Generator");
  GetOutputGenerator().EndModule(true, true);
}

std::optional<std::string> BeBackend::ConstantSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) {
  return SegmentNameOf(symbol, pragmas ? pragmas->constseg : nullptr, true);
}

std::optional<std::string> BeBackend::VariableSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) {
  return SegmentNameOf(symbol, pragmas ? pragmas->dataseg : nullptr, false);
}

void BeBackend::VirtualCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) {
  GetOutputGenerator().VfeCallInfo(classSymbol, calls);
}
