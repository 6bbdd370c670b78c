// The test target's moves, and its spill code: a spilled value goes to the register of its
// reload, or onto the stack when the reload got none, and comes back into the register of its
// replacement, which the value word then names.
#include "tests/compiler_core/codegen/t8/T8Moves.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "tests/compiler_core/codegen/t8/T8Code.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

namespace {

namespace r = T8Registers;

bool IsPageZero(int32_t reg) { return reg >= r::B0 && reg < r::SP; }
// ?wN is ?b(2N) (high) and ?b(2N+1) (low).
int32_t HighByte(int32_t word) { return r::B0 + 2 * (word - r::W0); }

void EmitLine(const std::string& line) { T8CodeListing().Emit(line); }
std::string RegName(int32_t reg) { return T8RegisterName(reg); }
std::string OperandText(const T8Operand& operand) { return T8CodeListing().Text(operand); }

// Spill answers: where the value waits.
enum Spill : uintptr_t { kInReload = 0, kOnStack = 1 };

void Push(int32_t reg) {
  if (reg >= r::W0 && reg < r::SP) {
    EmitLine("PUSH " + RegName(HighByte(reg) + 1));
    EmitLine("PUSH " + RegName(HighByte(reg)));
  } else {
    EmitLine((T8IsWordRegister(reg) ? "PUSHW " : "PUSH ") + RegName(reg));
  }
  T8CodeListing().Pushed(T8IsWordRegister(reg) ? 2 : 1);
}

void Pop(int32_t reg) {
  if (reg >= r::W0 && reg < r::SP) {
    EmitLine("POP " + RegName(HighByte(reg)));
    EmitLine("POP " + RegName(HighByte(reg) + 1));
  } else {
    EmitLine((T8IsWordRegister(reg) ? "POPW " : "POP ") + RegName(reg));
  }
  T8CodeListing().Pushed(T8IsWordRegister(reg) ? -2 : -1);
}

}  // namespace

bool T8IsWordRegister(int32_t reg) { return reg == r::X || reg == r::Y || (reg >= r::W0 && reg < r::SP); }

void T8EmitMove(int32_t reg, const T8Operand& from) {
  const bool word = T8IsWordRegister(reg);
  if (from.kind == T8Operand::kRegister) {
    if (from.reg == reg) return;
    if (word && IsPageZero(reg) && IsPageZero(from.reg)) {
      EmitLine("MOV " + RegName(HighByte(reg)) + "," + RegName(HighByte(from.reg)));
      EmitLine("MOV " + RegName(HighByte(reg) + 1) + "," + RegName(HighByte(from.reg) + 1));
      return;
    }
    if (!word && IsPageZero(reg) && IsPageZero(from.reg)) return EmitLine("MOV " + RegName(reg) + "," + RegName(from.reg));
  }
  if (from.kind == T8Operand::kImmediate && from.value == 0) return EmitLine((word ? "CLRW " : "CLR ") + RegName(reg));
  if (from.kind == T8Operand::kImmediate && IsPageZero(reg) && !word) return EmitLine("MOV " + RegName(reg) + "," + OperandText(from));
  EmitLine((word ? "LDW " : "LD ") + RegName(reg) + "," + OperandText(from));
}

uintptr_t T8Interface::SpillRegister(int32_t, int32_t spilled, int32_t reload, int32_t, void*) {
  if (reload < 0) {
    Push(spilled);
    return kOnStack;
  }
  T8EmitMove(reload, T8Operand::Of(T8Operand::kRegister, spilled));
  return kInReload;
}

void T8Interface::UnSpillRegister(int32_t, uintptr_t spill, int32_t, int32_t reload, int32_t replacement,
                                  void* valueWord) {
  if (spill == kOnStack)
    Pop(replacement);
  else
    T8EmitMove(replacement, T8Operand::Of(T8Operand::kRegister, reload));
  if (!valueWord) return;
  // The word keeps what it was, an address in a register as well, now in the replacement.
  void*& word = *static_cast<void**>(valueWord);
  T8Operand moved = word ? *static_cast<T8Operand*>(word) : T8Operand{};
  moved.reg = replacement;
  word = T8CodeListing().Make(moved);
}

void T8UseAttributes(void* input) {
  BeCvmAttributes attributes;
  static_cast<const BeCvm*>(static_cast<CgSelectionRecord*>(input)->value)->PrimaryAttributes(attributes, true);
}
