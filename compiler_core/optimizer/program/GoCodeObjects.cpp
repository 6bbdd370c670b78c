// The code objects and the hooks of their generation.
#include "compiler_core/optimizer/program/GoCodeObjects.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>

namespace {

uint32_t codeObjectsMade = 0;

// The output generation installs the three at start-up; until then a generation names its hook.
void FunctionGenerationNotInstalled(GoFunctionObject&, BeBackend*) {
  FatalGeneralError("GoOutput::Run: hook not installed");
}
void DataGenerationNotInstalled(GoDataObject&, BeBackend*) {
  FatalGeneralError("BeInput::GenerateData: hook not installed");
}

std::unique_ptr<GoClusterBuilder> ClusterGenerationNotInstalled(BeBackend*) {
  FatalGeneralError("BeInput::ClusterGenerator: hook not installed");
}

GoFunctionGeneration functionGeneration = FunctionGenerationNotInstalled;
GoDataGeneration dataGeneration = DataGenerationNotInstalled;
GoClusterGeneration clusterGeneration = ClusterGenerationNotInstalled;

void Append(std::vector<PaSymbol*>& to, const std::vector<PaSymbol*>& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

namespace go_code_objects {

const PaDataSymbol* DataOf(const PaSymbol* symbol) { return symbol ? symbol->AsDataSymbol() : nullptr; }

}  // namespace go_code_objects

void GoSetCodeGeneration(GoFunctionGeneration function, GoDataGeneration data) {
  functionGeneration = function ? function : FunctionGenerationNotInstalled;
  dataGeneration = data ? data : DataGenerationNotInstalled;
}

void GoSetClusterGeneration(GoClusterGeneration cluster) {
  clusterGeneration = cluster ? cluster : ClusterGenerationNotInstalled;
}

std::unique_ptr<GoClusterBuilder> GoMakeClusterBuilder(BeBackend* backEnd) { return clusterGeneration(backEnd); }

GoCodeObject::GoCodeObject(PaSymbol* symbol) : symbol_(symbol), serial_(codeObjectsMade++) {}

GoFunctionObject::GoFunctionObject(std::unique_ptr<GoFunctionImpl> function,
                                   const std::vector<PaSymbol*>& extraReferences)
    : GoCodeObject(function->Symbol()), function_(std::move(function)), extraReferences_(extraReferences) {}

GoFunctionObject::~GoFunctionObject() = default;

void GoFunctionObject::Generate(BeBackend* backEnd) { functionGeneration(*this, backEnd); }

void GoFunctionObject::AddExtraReferences(const std::vector<PaSymbol*>& references) {
  Append(extraReferences_, references);
}

std::unique_ptr<GoFunctionImpl> GoFunctionObject::ReleaseFunction() { return std::move(function_); }

GoDataObject::GoDataObject(PaSymbol* symbol, uint32_t placementWord, const std::vector<PaSymbol*>& extraReferences)
    : GoCodeObject(symbol), placementWord_(placementWord), extraReferences_(extraReferences) {}

void GoDataObject::TakeSymbolLayout() {
  const PaDataSymbol* data = go_code_objects::DataOf(Symbol());
  if (!data || !Symbol()->Type()) return;
  size = static_cast<int32_t>(data->AllocatedSize());
  alignment = std::max<uint32_t>(data->Alignment(), 1);
}

void GoDataObject::Generate(BeBackend* backEnd) { dataGeneration(*this, backEnd); }

void GoDataObject::AddExtraReferences(const std::vector<PaSymbol*>& references) { Append(extraReferences_, references); }
