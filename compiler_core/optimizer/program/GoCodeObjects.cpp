// The code objects and the hooks of their generation.
#include "compiler_core/optimizer/program/GoCodeObjects.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

namespace {

uint32_t codeObjectsMade = 0;

void FunctionGenerationNotBuilt(GoFunctionObject&, BeBackend*) { FatalGeneralError("GoOutput::Run: not built yet"); }
void DataGenerationNotBuilt(GoDataObject&, BeBackend*) { FatalGeneralError("BeInput::GenerateData: not built yet"); }

GoFunctionGeneration functionGeneration = FunctionGenerationNotBuilt;
GoDataGeneration dataGeneration = DataGenerationNotBuilt;

void Append(std::vector<PaSymbol*>& to, const std::vector<PaSymbol*>& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

void GoSetCodeGeneration(GoFunctionGeneration function, GoDataGeneration data) {
  functionGeneration = function ? function : FunctionGenerationNotBuilt;
  dataGeneration = data ? data : DataGenerationNotBuilt;
}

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

void GoDataObject::Generate(BeBackend* backEnd) { dataGeneration(*this, backEnd); }

void GoDataObject::AddExtraReferences(const std::vector<PaSymbol*>& references) { Append(extraReferences_, references); }
