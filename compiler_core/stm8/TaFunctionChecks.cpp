// The STM8 rules for functions and calls: __no_div_workaround and interrupt vectors (1 to 31)
// belong to interrupt functions only; __ramfunc code may take in only __ramfunc code, and its
// calls that may leave RAM are warned about; a declared function the intrinsics recognise
// answers its intrinsic number; an assembler statement operand takes the constraints the code
// generator places.
#include "compiler_core/stm8/cgen/TaInlineAsmControl.h"
#include "compiler_core/stm8/data/TaMessages.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TBeTargetControl.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"

namespace {

constexpr uint32_t kLowestVector = 1;
constexpr uint32_t kHighestVector = 31;

bool IsRamfunc(PaSymbol* routine) {
  PaFunctionSymbol* function = routine ? routine->AsFunctionSymbol() : nullptr;
  return function && function->HasTargetAttribute(kTaRamfunc);
}

}  // namespace

bool TBeTargetControl::CheckFunction(PaFunctionSymbol& function, const DiSourceRange& range) {
  if (!BeTargetControl::CheckFunction(function, range)) return false;
  // Refused without a message of its own: the front end reports the declaration.
  return !function.HasTargetAttribute(kTaNoDivWorkaround) || IsInterruptType(function.Type());
}

void TBeTargetControl::CheckVector(PaFunctionSymbol& function, const DiSourceRange& range) {
  if (function.IsVectorized()) {
    if (!IsInterruptType(function.Type())) Reject(kTaVectorNotAllowed, range);
    for (const auto& [vector, unused] : function.Vectors())
      if (vector - kLowestVector > kHighestVector - kLowestVector) Reject(kTaIllegalVector, range);
  }
  BeTargetControl::CheckVector(function, range);
}

PaType* TBeTargetControl::ApplySecondDefaultAttribute(PaType* type) {
  return type->AsFunction() ? BeTargetControl::ApplySecondDefaultAttribute(type) : nullptr;
}

bool TBeTargetControl::CheckCallThroughType(PaSymbol* caller, PaType* functionType, const DiSourceRange& range,
                                            PaSymbol* called) {
  if (IsRamfunc(caller) && !IsRamfunc(called))
    ReportGroupMessage(kTaRamfuncCallsNonRamfunc, range, called->Name(), "");
  return BeTargetControl::CheckCallThroughType(caller, functionType, range, called);
}

bool TBeTargetControl::CheckCallOfType(PaSymbol* caller, PaType* functionType, const DiSourceRange& range) {
  if (IsRamfunc(caller)) ReportGroupMessage(kTaRamfuncRomAccess, range, "<ptr>", "");
  return BeTargetControl::CheckCallOfType(caller, functionType, range);
}

bool TBeTargetControl::RoutinePairTest(PaSymbol* callee, PaSymbol* caller, uint32_t context) {
  if (IsRamfunc(caller) && !IsRamfunc(callee)) return false;
  return BeTargetControl::RoutinePairTest(callee, caller, context);
}

uint32_t TBeTargetControl::SymbolValueTest(PaSymbol* routine, uint32_t value) {
  int32_t number = 0;
  if (intrinsics_ && intrinsics_->IntrinsicNumberOf(routine, &number)) return uint32_t(number);
  return BeTargetControl::SymbolValueTest(routine, value);
}

std::vector<std::string> TBeTargetControl::LibraryNames(uint32_t) { return {""}; }

bool TBeTargetControl::CheckAsmArgument(const char* text, PaType* type, PaSymbol*, const DiSourceRange&,
                                        bool clobber) {
  return clobber || TaInlineAsmControl::Accepts(text ? text : "", type ? type->Size() : 0);
}
