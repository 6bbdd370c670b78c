// The routine's effect bytes as "#pragma function_effects" filled them: byte A holds the
// parameters not read in bits 5 to 7 (and the library mark in bit 4), byte B the parameters not
// written in bits 0 to 2, no errno, no state and the returned parameter's number in bits 5 to 7.
#include "compiler_core/parser/tqf_specific/objects/PaFunctionEffects.h"

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/objects/PaRoutineMarks.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRoutinePragmas.h"

#include <string>

namespace {

// Byte B's bits below the returned parameter's number; byte A's below its not-read bits hold
// the library mark, which says nothing of effects.
constexpr uint8_t kNotWrittenAndStateBits = (1u << pa_effect_returns_shift) - 1;
constexpr uint8_t kFirstByteEffects = pa_effect_not_read(0);

bool Says(PaFunctionEffects effects, size_t byte, uint8_t bits) {
  return effects.present && (effects.bytes[byte] & bits) == bits;
}

}  // namespace

std::array<uint8_t, 2> PaFunctionSymbolTQF::EffectBytes() const { return {routine_->effects[0], routine_->effects[1]}; }

PaFunctionEffects FunctionEffects(const PaSymbol* symbol) {
  const PaFunctionSymbol* function = symbol ? symbol->AsFunctionSymbol() : nullptr;
  if (!function) return {};
  const std::array<uint8_t, 2> bytes = function->EffectBytes();
  if ((bytes[1] & kNotWrittenAndStateBits) || bytes[0] >= kFirstByteEffects) return {true, bytes};
  return {};
}

bool MayRead(PaFunctionEffects effects, uint32_t parameter) {
  return parameter >= pa_effect_parameters || !Says(effects, 0, pa_effect_not_read(parameter));
}

bool MayWrite(PaFunctionEffects effects, uint32_t parameter) {
  return parameter >= pa_effect_parameters || !Says(effects, 1, pa_effect_not_written(parameter));
}

bool MayTouchStateOrErrno(PaFunctionEffects effects) {
  return !Says(effects, 1, pa_effect_no_state | pa_effect_no_errno);
}

bool MayTouchState(PaFunctionEffects effects) { return !Says(effects, 1, pa_effect_no_state); }

bool ReturnsFirstParameter(const PaSymbol* symbol) {
  const routine_entry* routine = RoutineOfFunctionSymbol(symbol);
  if (symbol->AsFunctionSymbol()->ReturnsThis()) return true;
  return routine->special_kind == rsk_constructor || routine->special_kind == rsk_destructor;
}

bool PaFunctionSymbol::ReturnsThis() const { return (EffectBytes()[1] >> pa_effect_returns_shift) == 1; }

bool IsCxaThrowRoutine(const PaSymbol* symbol) {
  if (!symbol->AsFunctionSymbol() || !symbol->HasCLinkage()) return false;
  const std::string name = symbol->Name();
  return name == "__cxa_throw" || name == "__cxa_rethrow";
}
