// The factory's core and the makers of machine instructions: insertion into the current
// sink, the exit-jump mark, and the call-frame records of instructions that move SP.
#include "compiler_core/stm8/emit/TaInstrFactory.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/stm8/emit/TaStackChange.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace {

TaInstr* Made(TaInstr* instruction) { return TaInstrFactory::Insert(instruction); }

// SP moves by `delta` bytes with the instruction just inserted.
TaInstr* Pushed(TaInstr* instruction, bool record, int32_t delta) {
  if (record) TaRecordStackChange(delta);
  return instruction;
}

// ADD and SUB record only what they do to SP; `sign` is +1 for ADD, -1 for SUB.
TaInstr* AddSub(const char* name, int32_t opcode, int32_t sign, const TaOp& first, const TaOp& second, bool record) {
  TaInstr* made = Made(TaInstr::Create(opcode, first, second));
  if (record && first.IsRegister(TaReg::kSP)) TaRecordStackChange(sign * TaCheckedStackAmount(name, second));
  return made;
}

}  // namespace

TaInstr* TaInstrFactory::Insert(TaInstr* instruction) {
  const bool exitJump = (instruction->HasOpcode(kJp) || instruction->HasOpcode(kJpf)) && instruction->IsCall();
  EbkTransceiver* sink = TaTransceiver::Current();
  if (!sink) {
    delete instruction;
    FatalGeneralError("TaInstrFactory::Insert: No current transceiver.");
  }
  EbkCodeNode* node = sink->EmitInstruction(instruction);
  if (node && exitJump) node->AddFlags(EbkCodeNode::kEndsFlow);
  return instruction;
}

EbkLabelNode* TaInstrFactory::Label(EbkLabel* label) {
  EbkTransceiver* sink = TaTransceiver::Current();
  return sink ? sink->EmitLabel(label) : nullptr;
}

void TaInstrFactory::CallPointSync(EbkSyncInfo* point) {
  if (EbkTransceiver* sink = TaTransceiver::Current()) sink->EmitCallPointSync(point, nullptr);
}

void TaInstrFactory::ReturnPointSync(EbkSyncInfo* point) {
  if (EbkTransceiver* sink = TaTransceiver::Current()) sink->EmitReturnPointSync(point, nullptr);
}

// The list goes to the code node just emitted; a sink that keeps no code keeps no records.
void TaInstrFactory::AttachTransfer(const BtTransferList& list, uint32_t index) {
  EbkTransceiver* sink = TaTransceiver::Current();
  if (!sink) FatalGeneralError("TaInstrFactory::AttachTransfer: No current transceiver.");
  if (!list.IsEmpty()) sink->AttachTransfer(list, index);
}

#define TA_MAKER_0(name, opcode) \
  TaInstr* TaInstrFactory::name() { return Made(TaInstr::Create(opcode)); }
#define TA_MAKER_1(name, opcode) \
  TaInstr* TaInstrFactory::name(const TaOp& operand) { return Made(TaInstr::Create(opcode, operand)); }
#define TA_MAKER_2(name, opcode)                                           \
  TaInstr* TaInstrFactory::name(const TaOp& first, const TaOp& second) {   \
    return Made(TaInstr::Create(opcode, first, second));                   \
  }
#define TA_MAKER_3(name, opcode)                                                             \
  TaInstr* TaInstrFactory::name(const TaOp& first, const TaOp& second, const TaOp& third) {  \
    return Made(TaInstr::Create(opcode, first, second, third));                              \
  }
#include "compiler_core/stm8/emit/TaInstrFactoryMakers.def"

TaInstr* TaInstrFactory::ADD(const TaOp& first, const TaOp& second, bool record) {
  return AddSub("ADD", kAdd, +1, first, second, record);
}

TaInstr* TaInstrFactory::SUB(const TaOp& first, const TaOp& second, bool record) {
  return AddSub("SUB", kSub, -1, first, second, record);
}

TaInstr* TaInstrFactory::PUSH(const TaOp& operand, bool record) {
  return Pushed(Made(TaInstr::Create(kPush, operand)), record, -1);
}
TaInstr* TaInstrFactory::PUSHW(const TaOp& operand, bool record) {
  return Pushed(Made(TaInstr::Create(kPushw, operand)), record, -2);
}
TaInstr* TaInstrFactory::POP(const TaOp& operand, bool record) {
  return Pushed(Made(TaInstr::Create(kPop, operand)), record, +1);
}
TaInstr* TaInstrFactory::POPW(const TaOp& operand, bool record) {
  return Pushed(Made(TaInstr::Create(kPopw, operand)), record, +2);
}

TaInstr* TaInstrFactory::JP(const TaOp& target) { return Made(TaInstr::Create(kJp, target)); }
TaInstr* TaInstrFactory::JPF(const TaOp& target) { return Made(TaInstr::Create(kJpf, target)); }
TaInstr* TaInstrFactory::JP(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined) {
  return Made(TaInstr::CreateCall(kJp, target, used, defined));
}
TaInstr* TaInstrFactory::JPF(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined) {
  return Made(TaInstr::CreateCall(kJpf, target, used, defined));
}
TaInstr* TaInstrFactory::CALL(const TaOp& target) { return CALL(target, {}, {}); }
TaInstr* TaInstrFactory::CALLF(const TaOp& target) { return CALLF(target, {}, {}); }
TaInstr* TaInstrFactory::CALL(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined) {
  return Made(TaInstr::CreateCall(kCall, target, used, defined));
}
TaInstr* TaInstrFactory::CALLF(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined) {
  return Made(TaInstr::CreateCall(kCallf, target, used, defined));
}
TaInstr* TaInstrFactory::JRcc(int32_t condition, const TaOp& target) {
  return Made(TaInstr::CreateBranch(kJrcc, condition, target));
}
TaInstr* TaInstrFactory::JRccF(int32_t condition, const TaOp& target) {
  return Made(TaInstr::CreateBranch(kJrccFar, condition, target));
}

TaInstr* TaInstrFactory::InlineAsm(const std::string& text, std::shared_ptr<const BeSourceMappedText> source) {
  return Made(TaInstr::CreateInlineAsm(text, std::move(source)));
}
