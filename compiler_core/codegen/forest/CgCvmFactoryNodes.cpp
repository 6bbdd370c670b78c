// The factory's node makers: each checks the kind it is asked for and gives the node the
// access record of its location set.
#include "compiler_core/codegen/forest/CgCvmFactory.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

CgCvm* Node(BeCvm* node) { return static_cast<CgCvm*>(node); }

[[noreturn]] void IllegalKind(int32_t kind) { FatalGeneralErrorF("Illegal CVM (%d)", kind); }

CgLocationSet* SetOf(BeLocationSet* set) { return static_cast<CgLocationSet*>(set); }

CgAccessRef ReadOf(BeLocationSet* set) { return set ? CgAccessRef::Read(*SetOf(set)) : CgAccessRef(); }
CgAccessRef WriteOf(BeLocationSet* set) { return set ? CgAccessRef::Write(*SetOf(set)) : CgAccessRef(); }
CgAccessRef ReadWriteOf(BeLocationSet* set) { return set ? CgAccessRef::ReadWrite(*SetOf(set)) : CgAccessRef(); }

bool IsPlainOperator(int32_t kind) {
  return (kind >= 12 && kind <= 18) || kind == 24 || kind == 25 || (kind >= 28 && kind <= 30) ||
         BeIsCompareKind(kind) || kind == 57 || kind == 58 || kind == 61 || kind == 92;
}

bool IsModifyingAccess(int32_t kind) {
  return (kind >= 19 && kind <= 23) || kind == 26 || kind == 27 || (kind >= 31 && kind <= 33) || kind == 55 ||
         kind == 56;
}

}  // namespace

BeCvm* CgCvmFactory::Asm(const InlineAsmStatement& statement, BeCvm* operands) {
  CgAsmCvm* node = maker_->MakeAsm(&statement, Node(operands));
  if (pa_asm_option_set()) node->SetInlineAsmInfo(forest_->NewAsmStatement(*node));
  return node;
}

BeCvm* CgCvmFactory::ConstantNode(PaType* type, const SsValue& value) {
  return maker_->MakeConst(type, value, nullptr);
}

BeCvm* CgCvmFactory::CvmVariable(int32_t kind, PaType* type, BeLocation* location) {
  CgVariableLocation* variable = location ? static_cast<CgLocation*>(location)->AsVariableLocation() : nullptr;
  if (!variable) BeInternalError("CgCvmFactory::CvmVariable", "Illegal location");
  if (kind == 40)
    if (auto* constant = dynamic_cast<CgConstantLocation*>(variable))
      return maker_->MakeConst(type, constant->Value(), constant);
  if (kind != 40 && kind != 43) IllegalKind(kind);
  return maker_->MakeVar(kind, type, variable);
}

BeCvm* CgCvmFactory::FunctionRef(PaType* type, PaSymbol* function) { return maker_->MakeFunction(type, function); }

BeCvm* CgCvmFactory::LabelNode(int32_t labelKind) {
  CgLabelCvm* label = maker_->MakeLabel(uint32_t(labelKind));
  blocks_->AdoptLabel(label);
  return label;
}

BeCvm* CgCvmFactory::Jump(int32_t kind, BeCvm* target, BeCvm* condition) {
  if (kind != 6 && kind != 7 && kind != 8 && kind != 93) IllegalKind(kind);
  CgLabelCvm* label = target ? Node(target)->AsLabel() : nullptr;
  if (!label) IllegalKind(target ? target->Kind() : kind);
  return maker_->MakeJump(kind, label, Node(condition));
}

BeCvm* CgCvmFactory::VSwitch(PaType* type, BeCvm* selector, BeSwitchTableBuilder* table) {
  return maker_->MakeVSwitch(type, Node(selector), static_cast<CgSwitchTable*>(table));
}

BeSwitchTableBuilder* CgCvmFactory::SwitchTable(BeCvm* defaultLabel) {
  auto* table = new CgSwitchTable;
  table->SetDefault(defaultLabel);
  return table;
}

BeCvm* CgCvmFactory::ExceptionSwitch(BeExceptionSwitchTableBuilder* table) {
  return maker_->MakeExceptionSwitch(static_cast<CgExceptionSwitchTable*>(table));
}

BeExceptionSwitchTableBuilder* CgCvmFactory::ExceptionSwitchTable(BeCvm* elseLabel, uint8_t creationFlag,
                                                                  uint8_t elseKindFlag) {
  return new CgExceptionSwitchTable(elseLabel, creationFlag, elseKindFlag);
}

BeCvm* CgCvmFactory::Intrinsic(PaType* type, BeCvm* operand, PaType*, int32_t number, uintptr_t word,
                               BeLocationSet* reads, BeLocationSet* sideEffects) {
  CgAccessRef access = ReadOf(reads);
  if (sideEffects) access.AddSideEffects(SetOf(sideEffects)->Numbers());
  return maker_->MakeIntrinsic(type, Node(operand), number, word, 0, access, SetOf(reads));
}

BeCvm* CgCvmFactory::Cast(PaType* type, BeCvm* operand, PaType* sourceType) {
  return maker_->MakeCast(type, Node(operand), sourceType);
}

BeCvm* CgCvmFactory::Bit(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType,
                         uint32_t bitOffset, uint32_t bitWidth, BeLocationSet* locations) {
  if (kind == 41)
    return maker_->MakeBitStore(type, Node(address), Node(value), pointerType, bitOffset, bitWidth, WriteOf(locations));
  if (kind == 42)
    return maker_->MakeBitLoad(type, Node(address), pointerType, bitOffset, bitWidth, ReadOf(locations));
  IllegalKind(kind);
}

BeCvm* CgCvmFactory::SignExtend(PaType* type, BeCvm* operand, uint32_t bitCount) {
  return maker_->MakeSignExtend(type, Node(operand), bitCount);
}

BeCvm* CgCvmFactory::IncDec(int32_t kind, PaType* type, BeCvm* address, PaType* pointerType, int32_t amount,
                            BeLocationSet* locations) {
  if (kind < 50 || kind > 53) IllegalKind(kind);
  return maker_->MakeIncDec(kind, type, Node(address), pointerType, amount, ReadWriteOf(locations));
}

BeCvm* CgCvmFactory::Indirect(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType,
                              BeLocationSet* locations, uint32_t cseMask) {
  if (IsModifyingAccess(kind))
    return maker_->MakeInd(kind, type, Node(address), Node(value), pointerType, ReadWriteOf(locations));
  switch (kind) {
    case 48:
      return maker_->MakeLoad(type, Node(address), pointerType, ReadOf(locations));
    case 49:
      return maker_->MakeStore(type, Node(address), Node(value), pointerType, WriteOf(locations));
    case 63:
    case 65:
      return maker_->MakeCse(kind, type, Node(address), Node(value), pointerType, ReadOf(locations), cseMask);
    case 64:
    case 66:
      return maker_->MakeStoreCse(kind, type, Node(address), Node(value), pointerType, WriteOf(locations));
    case 67:
      return maker_->MakeInitAuto(type, Node(address), pointerType, WriteOf(locations));
    default:
      IllegalKind(kind);
  }
}

BeCvm* CgCvmFactory::QMark(PaType* type, BeCvm* condition, BeCvm* values, int32_t number) {
  return maker_->MakeQMark(type, Node(condition), Node(values), number);
}

// The chain runs through op1 and the operand's value is op2; an output carries the accesses.
BeCvm* CgCvmFactory::AsmArg(PaType* type, BeCvm* operand, BeCvm* rest, const InlineAsmOperandDescriptor& descriptor,
                            BeLocationSet* locations) {
  CgInlineAsmArgInfo* info = forest_->NewAsmOperand(descriptor);
  if (!descriptor.IsOutput()) return maker_->MakeAsmArg(type, Node(rest), Node(operand), info);
  const CgAccessRef access = descriptor.IsInput() ? ReadWriteOf(locations) : WriteOf(locations);
  return maker_->MakeAsmArgWithAccess(type, Node(rest), Node(operand), info, access);
}

BeCvm* CgCvmFactory::ExceptionLeave(int32_t number) { return maker_->MakeExceptionLeave(number); }

BeCvm* CgCvmFactory::Expression(int32_t kind, PaType* type, BeCvm* op1, BeCvm* op2) {
  CgCvm* first = Node(op1);
  if (IsPlainOperator(kind)) return maker_->MakeOperator(kind, type, first, Node(op2));
  switch (kind) {
    case 2:
      return maker_->MakeBeginCall(type);
    case 11:
      return maker_->MakeBareRoot(type);
    case 44: {
      PaType* parameter = type->PointedToType();
      return maker_->MakePara(parameter, first, Node(op2), parameter, 0, new CgFunctionArgument(parameter));
    }
    case 46: {
      if (first && first->Kind() == 5) return first;
      CgFunctionInfo& info = forest_->Info();
      CgVariableLocation* address = info.ReturnAddressLocation();
      if (!address || info.HiddenResult()) return maker_->MakeReturnValue(type, first);
      // The value goes through the hidden result pointer; the return itself is the exit.
      CgStoreIndCvm* store = maker_->MakeStore(type, maker_->MakeLoadOf(*address), first, address->Type(),
                                               CgAccessRef::Empty());
      return maker_->MakeQuitExpr(type, store);
    }
    case 47:
      if (first && first->Kind() == 5) return first;
      return maker_->MakeQuitExpr(type, first);
    default:
      IllegalKind(kind);
  }
}
