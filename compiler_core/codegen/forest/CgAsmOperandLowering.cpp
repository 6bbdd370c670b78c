// Inline assembler operands moved into temporaries around their statement.
#include "compiler_core/codegen/forest/CgAsmOperandLowering.h"

#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// The operand nodes of the chain, in chain order, each detached from it; the chain end is
// deleted.
std::vector<CgCvm*> CutOperands(CgAsmCvm& statement) {
  std::vector<CgCvm*> operands;
  CgCvm* node = statement.RawOp1() ? statement.RawOp1()->Detach() : nullptr;
  while (node && node->Kind() != 92) {
    CgCvm* next = node->RawOp1() ? node->RawOp1()->Detach() : nullptr;
    operands.push_back(node);
    node = next;
  }
  delete node;
  return operands;
}

// An operand that the control gives a register: it lives in a register or is bound to one.
bool NeedsRegister(const CgInlineAsmArgInfo& operand) { return operand.ClassBit4(); }

}  // namespace

void CgLowerAsmOperands(CgAsmCvm& statement, CgCvmMaker& maker, CgInlineAsmControl& control, bool enabled) {
  std::vector<CgCvm*> operands = CutOperands(statement);
  if (!enabled) {
    for (CgCvm* operand : operands) delete operand;
    return;
  }
  std::vector<CgRootCvm*> before, after;
  std::vector<CgCvm*> kept;  // inputs that keep their value expression
  // Outputs first, then inputs, each in their order; clobbers carry no value.
  std::vector<CgCvm*> ordered;
  for (CgCvm* operand : operands)
    if (operand->Kind() == 91) ordered.push_back(operand);
  for (CgCvm* operand : operands)
    if (operand->Kind() == 90 && !operand->GetInlineAsmArgInfo()->IsClobber()) ordered.push_back(operand);
  for (CgCvm* operand : operands)
    if (operand->Kind() == 90 && operand->GetInlineAsmArgInfo()->IsClobber()) delete operand;

  CgAccessRef& access = statement.Access();
  for (CgCvm* operand : ordered) {
    CgInlineAsmArgInfo& info = *operand->GetInlineAsmArgInfo();
    CgCvm* value = operand->RawOp2() ? operand->RawOp2()->Detach() : nullptr;
    if (operand->Kind() == 91) {
      // The value is the output's address.
      PaType* type = operand->Type()->Unqualified();
      info.SetRegisterClass(control.RegisterClassForOperand(info.Constraint(), type));
      CgVariableLocation& temporary = *maker.MakeVarOfType(type, true, false, 0, &info)->VariableLocation();
      PaType* pointer = value->Type();
      if (info.IsInput()) {
        CgCvm* load = maker.MakeLoad(type, value->Clone(), pointer, operand->Access());
        before.push_back(maker.MakeQuitExpr(type, maker.MakeStoreTo(temporary, load)));
        access.AddRead(temporary);
      }
      access.AddSideEffect(temporary);
      CgCvm* store = maker.MakeStore(type, value, maker.MakeLoadOf(temporary), pointer, operand->Access());
      after.push_back(maker.MakeQuitExpr(type, store));
      statement.OperandLocations()[info.OperandIndex()] = &temporary;
      delete operand;
      continue;
    }
    if (!NeedsRegister(info)) {
      value->Paste(operand, 2);
      kept.push_back(operand);
      continue;
    }
    CgVariableLocation* temporary = nullptr;
    const InlineAsmOperandDescriptor& descriptor = info.Descriptor();
    if (descriptor.IsTied()) {
      auto tied = statement.OperandLocations().find(descriptor.TiedTo());
      if (tied != statement.OperandLocations().end()) temporary = tied->second;
    }
    if (!temporary) {
      info.SetRegisterClass(control.RegisterClassForOperand(info.Constraint(), value->Type()));
      temporary = maker.MakeLocation(value->Type(), true, nullptr, 0, false, 0, &info);
    }
    before.push_back(maker.MakeQuitExpr(value->Type(), maker.MakeStoreTo(*temporary, value)));
    statement.OperandLocations()[info.OperandIndex()] = temporary;
    access.AddRead(*temporary);
    delete operand;
  }

  // The kept inputs, then the chain end.
  CgCvm* chain = maker.MakeOperator(92, nullptr, nullptr, nullptr);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    chain->Paste(*it, 1);
    chain = *it;
  }
  chain->Paste(&statement, 1);

  // The first tree in front takes the statement's root record; the others get fresh ones.
  CgBasicBlock& block = *statement.Block();
  for (size_t i = 0; i < before.size(); ++i) {
    before[i]->SetDebug(i == 0 ? statement.ReleaseDebug() : new CgRootDebug);
    block.InsertBefore(&statement, before[i]);
  }
  if (!before.empty()) statement.SetDebug(new CgRootDebug);
  CgRootCvm* last = &statement;
  for (CgRootCvm* root : after) {
    root->SetDebug(new CgRootDebug);
    block.InsertAfter(last, root);
    last = root;
  }
  if (CgInlineAsmInfo* info = statement.GetInlineAsmInfo()) info->PrepareClobbers();
}
