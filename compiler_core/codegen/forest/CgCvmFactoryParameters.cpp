// Parameters: the variable a parameter's value goes to, the prologue copy into it, and the
// conversions of promoted parameters, some of which wait until every parameter is copied.
#include "compiler_core/codegen/forest/CgCvmFactory.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

void CgCvmFactory::EmitCopy(PaType* sourceType, CgVariableLocation* source, PaType* destinationType,
                            CgVariableLocation* destination, bool convert, bool prologue) {
  CgVarCvm* from = maker_->MakeVar(43, maker_->AutomaticPointerType(sourceType), source);
  CgVarCvm* to = maker_->MakeVar(43, maker_->AutomaticPointerType(destinationType), destination);
  CgCvm* value = maker_->MakeLoad(sourceType, from, from->Type(), CgAccessRef::SingleRead(*source));
  if (convert) value = maker_->MakeCast(destinationType, value, sourceType);
  CgCvm* store = maker_->MakeStore(destinationType, to, value, to->Type(), CgAccessRef::SingleWrite(*destination));
  AddRoot(maker_->MakeQuitExpr(destinationType, store), prologue);
}

BeLocation* CgCvmFactory::ParameterVariable(PaType* variableType, PaSymbol* symbol, bool copyMode, bool makeVariable,
                                            int32_t index, bool mark) {
  CgFunctionInfo& info = forest_->Info();
  CgVariableTab& table = forest_->Table();
  uint32_t position = uint32_t(index);
  if (hiddenIndex_ >= 0 && index >= hiddenIndex_) ++position;
  CgFunctionArgument& argument = *info.Arguments().at(position);
  PaType* incomingType = argument.Type();
  int32_t reg = -1;
  const bool inRegister = argument.InRegister(reg);
  if (info.FunctionKind() == 1 && !inRegister) copyMode = false;

  bool conversion = false;
  uint32_t adjustment = 0;
  if (ParametersPromoted(info.FunctionSymbol()) && incomingType->Parst() != variableType->Parst()) {
    conversion = true;
    if (!inRegister && !target_->AcceptsParameterTypeInMemory(variableType->Parst())) {
      adjustment = uint32_t(target_->ParameterAdjustment(variableType->Size(), incomingType->Size()));
      conversion = false;
    }
  }
  CgVariableLocation* parameter = table.ParameterLocation(incomingType, symbol, position, argument, adjustment);
  if (!makeVariable) return nullptr;
  CgVariableLocation* variable =
      copyMode ? table.NewLocation(variableType, symbol, 0, 0) : table.VariableLocation(variableType, symbol, 0, 0);
  if (mark) variable->SetFlag();
  if (!inRegister) table.SetMaster(variable, parameter);
  if (conversion && target_->ConvertParameterLater(variableType->Parst())) {
    CgVariableLocation* temporary = table.NewLocation(incomingType, nullptr, 0, 0);
    EmitCopy(incomingType, parameter, incomingType, temporary, false, true);
    deferred_.push_back({incomingType, temporary, variableType, variable});
    return variable;
  }
  if (parameter != variable) EmitCopy(incomingType, parameter, variableType, variable, conversion, true);
  return variable;
}

void CgCvmFactory::EmitDeferredConversions() {
  for (const DeferredConversion& conversion : deferred_)
    EmitCopy(conversion.sourceType, conversion.source, conversion.destinationType, conversion.destination, true,
             false);
  deferred_.clear();
}
