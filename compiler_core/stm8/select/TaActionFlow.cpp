// Labels, jumps, conditional and bit branches, the conditions comparisons leave, and the
// switch dispatch. Only a huge function may cross a 64 KiB boundary within itself, so only
// there do jumps take the far forms and labels 24 bits; far functions and the far code model
// keep JP, JRcc and 16-bit labels inside a function.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/BeSourceMappedText.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaInlineAsmOperands.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

bool InHugeFunction() {
  const TaTargetSettings* function = TaTargetSettings::Instance();
  return function && function->Traits().huge;
}

EbkLabel* LabelOf(const BeCvm& node) {
  EbkLabel* label = node.Label();
  if (!label) FatalGeneralError("TaAction::LabelOperand: node without a label");
  return label;
}

}  // namespace

namespace TaAction {

EbkLabel* NewLabel() { return new EbkLabel(0); }

TaOp LabelOperand(EbkLabel* label) { return TaOp::LabelImm(InHugeFunction() ? 24 : 16, label, 0); }
TaOp LabelOperand(const BeCvm& node) { return LabelOperand(LabelOf(node)); }
TaOp JumpTarget(EbkLabel* label) { return TaOp::MakeInd(0, LabelOperand(label), false); }
TaOp JumpTarget(const BeCvm& node) { return JumpTarget(LabelOf(node)); }

void EmitLabel(EbkLabel* label) { TaInstrFactory::Label(label); }
void EmitLabel(const BeCvm& node) { EmitLabel(LabelOf(node)); }

TaInstr* Jump(const TaOp& target) {
  return InHugeFunction() ? TaInstrFactory::JPF(target) : TaInstrFactory::JP(target);
}

TaInstr* JumpIf(int32_t condition, const TaOp& target) {
  return InHugeFunction() ? TaInstrFactory::JRccF(condition, target) : TaInstrFactory::JRcc(condition, target);
}

TaInstr* BitJump(bool whenSet, const TaOp& byte, uint32_t bit, const TaOp& target) {
  const TaOp number = TaOp::MakeImm(8, bit);
  if (InHugeFunction())
    return whenSet ? TaInstrFactory::BTJTF(byte, number, target) : TaInstrFactory::BTJFF(byte, number, target);
  return whenSet ? TaInstrFactory::BTJT(byte, number, target) : TaInstrFactory::BTJF(byte, number, target);
}

int32_t ConditionForCompare(const BeCvm& compare) {
  const BeCvm* operand = compare.Op1();
  const uint16_t code = operand ? operand->Parst() : compare.Parst();
  const bool valid = TcType::IsValidNumber(code);
  const bool isFloat = valid && TcType::Info(code).isFloat;
  const bool isSigned = valid && TcType::Info(code).isSigned && !isFloat;
  switch (compare.Kind()) {
    case 35: return isSigned ? TaCondition::kSlt : TaCondition::kC;
    case 36: return isSigned ? TaCondition::kSge : TaCondition::kNc;
    case 37: return TaCondition::kEq;
    case 38: return TaCondition::kNe;
    default: return TaCondition::kF;
  }
}

void Switch(const BeCvm& node, const TaOp& selector) {
  // Chosen when the node's terminal was asked for; the generator reads the value in its own
  // register, where a rule that leaves it elsewhere has it moved.
  TtSwitchGenerator& generator = TaSwitch::Get(node, nullptr);
  Transfer(TaOp::FromRegisterIndex(TaSwitch::SelectorRegister(generator)), selector);
  generator.GenerateCode();
}

void InlineAsm(const BeCvm& node) {
  // Without statement information (inline assembly not enabled) the text goes out as written.
  CgInlineAsmInfo* info = node.GetInlineAsmInfo();
  if (!info) {
    TaInstrFactory::InlineAsm(node.AsmString() ? node.AsmString() : "", nullptr);
    return;
  }
  TaGiveOperandsTexts(info->Node());
  info->AssignOperands();
  // The statement's text goes out as the user's: its labels stay its own and the assembler's
  // messages about it name the statement's place in the C source.
  std::string text = info->SubstitutedText().text.text;
  auto source = std::make_shared<const BeSourceMappedText>(text, info->Statement().SourceRange().Start());
  TaInstrFactory::InlineAsm(text, std::move(source));
}

}  // namespace TaAction
