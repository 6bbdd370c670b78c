// The texts of STM8 assembler statement operands: registers by name, the kept memory and
// immediate inputs by the operand text the compiler writes for their value, and memory outputs
// by the virtual register that carries them.
#include "compiler_core/stm8/select/TaInlineAsmOperands.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"

namespace {

// The memory operand a value reads: a static's address or an automatic's frame slot; empty for
// any other value (a value already in a register has no memory to name).
TaOp MemoryOperand(const BeCvm& value) {
  if (value.Kind() != 48 || !value.Op1()) return {};
  const BeCvm& address = *value.Op1();
  const uint32_t bytes = uint32_t(value.Size());
  if (address.Kind() == 40 && address.Location()) return TaOp::MakeInd(0, TaAction::StaticAddressOperand(16, address), false);
  int32_t offset = 0;
  if (address.Kind() == 43 && address.Location() && address.Location()->FramePointerOffset(offset))
    return TaAction::StackOperand8(TaAction::MakeRelAddr(address), false, bytes > 0 ? bytes - 1 : 0);
  return {};
}

// A constant or a static's address, written as the number or the symbol the assembler takes
// after "#".
TaOp ImmediateOperand(const BeCvm& value) {
  if (value.Kind() == 39) return *TaOp::FromConstantNode(static_cast<const CgCvm&>(value));
  if (value.Kind() == 40 && value.Location()) return TaAction::StaticAddressOperand(16, value);
  return {};
}

void Unfit(const CgInlineAsmArgInfo& operand) {
  MsConsole::Instance().ReportStrings(MsConsole::Level(3), kBeAsmOperandConstraints, operand.SourceRange(),
                                      operand.Constraint(), "");
}

// A virtual register is memory: its bytes are the module's label of its name, which naming it
// here makes, so that the assembler knows the name even where no other code uses the register.
std::string RegisterText(const TaReg& reg) {
  TaOutput* output = reg.IsVirtual() ? TaOutput::Connected() : nullptr;
  return output ? output->ModuleLabelName(reg.Name()) : reg.Name();
}

}  // namespace

std::string TaAsmRegisterOperand::Text() const { return RegisterText(TaReg::FromRegalNumber(reg_)); }

std::string TaAsmRegisterOperand::Text(const std::string& modifiers) const {
  const TaReg reg = TaReg::FromRegalNumber(reg_);
  if (reg.HasParts() && modifiers == "l") return RegisterText(reg.Low());
  if (reg.HasParts() && modifiers == "h") return RegisterText(reg.High());
  return RegisterText(reg);
}

void TaGiveOperandsTexts(const CgAsmCvm& statement) {
  CgInlineAsmInfo& info = *statement.GetInlineAsmInfo();
  for (const CgCvm* node = statement.Op1(); node && node->Kind() == 90; node = node->Op1()) {
    CgInlineAsmArgInfo* operand = node->GetInlineAsmArgInfo();
    if (!operand || !node->Op2()) continue;
    TaOp text;
    if (operand->OperandClass() == TaAsmClass::kMemory) text = MemoryOperand(*node->Op2());
    else if (operand->OperandClass() == TaAsmClass::kImmediate) text = ImmediateOperand(*node->Op2());
    else continue;
    if (text.IsEmpty()) Unfit(*operand);
    operand->SetRegisterOperand(new TaAsmTextOperand(text.IsEmpty() ? std::string() : text.ToText()));
  }
  // An output in memory is written to a virtual register, which the statement's next tree
  // copies to the output's place; an output cannot be an immediate.
  for (uint32_t i = 0; i < info.OperandCount(); ++i) {
    CgInlineAsmArgInfo* operand = info.Operand(i);
    if (!operand || !operand->IsOutput() || operand->ClassBit4()) continue;
    auto located = statement.OperandLocations().find(int32_t(i));
    int32_t reg = -1;
    const bool placed = operand->OperandClass() == TaAsmClass::kMemory &&
                        located != statement.OperandLocations().end() && located->second->Register(reg);
    if (!placed) Unfit(*operand);
    operand->SetRegisterOperand(placed ? static_cast<InlineAsmRegisterOperand*>(new TaAsmRegisterOperand(reg))
                                       : new TaAsmTextOperand(""));
  }
}
