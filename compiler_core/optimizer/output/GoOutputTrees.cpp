// How one optimizer statement and one expression become a code-generator tree: the factory
// operation of each node kind, the operator number and the attributes that travel with it.
// Kinds the code generator has no tree for stop the compiler.
#include "compiler_core/optimizer/output/GoOutput.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/entry/GoCseGroup.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

[[noreturn]] void IllegalCvm(int32_t kind) { FatalGeneralErrorF("Illegal CVM (%d)", int(kind)); }

PaType* AddressPointerType(const GoExprCvm* address) { return address ? address->Type() : nullptr; }

bool IsFloatingType(PaType* type) { return type && type->AsFloat(); }

// A floating compare still reversed is output only where the program allows it (flag 23).
void CheckReversedTest(const GoCmpCvm& compare, const GoFunctionImpl& function) {
  if (GoIsReversedFloatingCompare(compare) && !GoFlagTest(function.TargetSettings().Flags(), 23))
    FatalGeneralError("Unexpected reversed test found.");
}

BeSwitchTableBuilder* SwitchTableOf(GoOutput& output, BeCvmFactory& factory, const GoSwitchTable& table) {
  BeSwitchTableBuilder* builder = factory.SwitchTable(output.LabelFor(table.Target()));
  for (const auto& entry : table.Cases()) builder->AddCase(output.LabelFor(entry->Target()), entry->Value());
  return builder;
}

// A handler without a type (a catch of any type, or the way on to the enclosing landing)
// takes every exception the handlers before it leave: it is the table's else label, and no
// handler after it is ever chosen.
BeExceptionSwitchTableBuilder* ExceptionTableOf(GoOutput& output, BeCvmFactory& factory,
                                                const GoExceptionSwitchCvm& node) {
  std::vector<const GoExceptionSwitchCvm::Handler*> typed;
  const GoExceptionSwitchCvm::Handler* untyped = nullptr;
  for (const GoExceptionSwitchCvm::Handler& handler : node.Handlers()) {
    if (!handler.catchSymbol) {
      untyped = &handler;
      break;
    }
    typed.push_back(&handler);
  }
  GoRootCvm* elseTarget = untyped ? untyped->target->Target() : node.DefaultTarget();
  BeCvm* elseLabel = elseTarget ? output.LabelFor(elseTarget) : nullptr;
  BeExceptionSwitchTableBuilder* builder =
      factory.ExceptionSwitchTable(elseLabel, node.IsTryStatement() ? 1 : 0, node.HasFallThrough() ? 1 : 0);
  for (const GoExceptionSwitchCvm::Handler* handler : typed)
    builder->AddEntry(output.LabelFor(handler->target->Target()), handler->isReference, handler->isReference != 0,
                      handler->catchSymbol);
  return builder;
}

}  // namespace

// The storage of a sub-variable is the part of its whole's at its offset: no location of
// its own holds its value.
BeCvm* GoOutput::VariableAddress(const GoVarAddrCvm& address, int32_t op) {
  GoVar* base = address.ParentVar() ? address.ParentVar() : address.Variable();
  int32_t offset = address.ParentVar() ? address.Offset() : 0;
  for (const GoVar::Sub* part = base ? base->AsSub() : nullptr; part; part = base->AsSub()) {
    offset += part->Offset();
    base = part->EnclosingVariable();
  }
  PaType* type = address.Type();
  BeCvm* whole = factory_.CvmVariable(op, type, LocationFor(base));
  if (offset == 0) return whole;
  PaIntegerType* index = type->PointerIndexType();
  if (!index) FatalGeneralError("GoOutput::BuildExpr - part address at an offset without an index type");
  BeCvm* distance = factory_.ConstantNode(index, SsValue::FromInt(*index->SsType(), offset));
  return factory_.Expression(GoKindToCvmOperator(go_addr_add), type, whole, distance);
}

bool GoOutputMapsExpressionKind(int32_t kind) {
  switch (kind) {
  case 1: case 2: case 3: case 4: case 5: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21:
  case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31: case 32: case 33:
  case 34: case 35: case 36: case 38: case 39: case 41: case 42: case 43: case 44: case 45: case 46: case 47:
  case 48: case 51: case 52: case 53: case 54: case 55: case 56: case 57: case 58: case 59: case 60: case 76:
  case 77: case 78: case 79: case 83: case 84: case 88: case 90: case 94: case 95: return true;
  default: return false;
  }
}

bool GoIsReversedFloatingCompare(const GoExprCvm& node) {
  const GoCmpCvm* compare = node.AsCmp(go_any_kind);
  return compare && compare->Flag() && IsFloatingType(compare->Op1() ? compare->Op1()->Type() : compare->Type());
}

BeCvm* GoOutput::LabelFor(GoRootCvm* label) {
  if (!label) return nullptr;
  if (auto found = labels_.find(label); found != labels_.end()) return found->second;
  // What the code generator keeps of the label is its kind: an exception label (bit 0 of the
  // flag: the conversion's unwind landings and handler entries, and what is inlined into them)
  // starts code that only exceptions reach.
  const GoLabelCvm* own = label->AsLabel();
  BeCvm* made = factory_.LabelNode(own && (own->LabelFlag() & 1) ? 1 : 0);
  labels_.emplace(label, made);
  return made;
}

BeCvm* GoOutput::BuildTree(GoRootCvm& root) {
  BeCvm* first = BuildExpr(root.Op1());
  BeCvm* second = BuildExpr(root.Op2());
  switch (root.Kind()) {
  case go_label: return LabelFor(&root);
  case go_jump:
  case go_jump_if_false:
  case go_jump_if_true:
  case go_call_with_exit:
    return factory_.Jump(GoCvmOperatorOf(root), LabelFor(root.AsJump(go_any_kind)->Target()), first);
  case go_switch:
    return factory_.VSwitch(root.Op1()->Type(), first, SwitchTableOf(*this, factory_, *root.AsSwitch()->Table()));
  case go_leave:
    switch (root.AsLeave(go_any_leave)->LeaveKind()) {
    case 0: return factory_.Expression(11, nullptr, nullptr, nullptr);
    case 2: return nullptr;
    case 3: return factory_.ExceptionLeave(0);
    case 4: return factory_.ExceptionLeave(1);
    case 5: return factory_.ExceptionLeave(2);
    default: FatalGeneralError("GoOutput::BuildTree - cannot handle leave kind");
    }
  case go_return_value:
  case go_root_expr:
    if (root.Op1() && root.Op1()->Kind() == go_asm) return first;
    return factory_.Expression(GoCvmOperatorOf(root), root.Op1() ? root.Op1()->Type() : nullptr, first, second);
  case go_exception_switch: return factory_.ExceptionSwitch(ExceptionTableOf(*this, factory_, *root.AsExceptionSwitch()));
  default: IllegalCvm(root.Kind());
  }
}

BeCvm* GoOutput::BuildExpr(GoExprCvm* node) {
  if (!node) return nullptr;
  const int32_t kind = node->Kind();
  // Argument lists are chains as long as the call's arguments: they are walked link by link,
  // so only the depth of real expressions recurses (which the IR bounds).
  if (kind == go_arg) {
    std::vector<GoExprCvm*> links;
    GoExprCvm* link = node;
    for (; link && link->Kind() == go_arg; link = link->Op1()) links.push_back(link);
    // A cell has its argument's type; the code generator's argument node reads the argument's
    // type through a pointer to it.
    BeCvm* tree = BuildExpr(link);
    for (auto it = links.rbegin(); it != links.rend(); ++it)
      tree = factory_.Expression(GoKindToCvmOperator(go_arg), (*it)->Type()->PointerToAsIs(), tree,
                                 BuildExpr((*it)->Op2()));
    return tree;
  }
  if (kind == go_func_addr) {
    GoFuncAddrCvm* address = node->AsFuncAddr();
    return address->Function() ? factory_.FunctionRef(node->Type(), address->Function()) : nullptr;
  }
  if (kind == go_asm) return BuildAsm(*node->AsAsm());
  // Operands are built with their statement only.
  if (kind == go_asm_arg) IllegalCvm(kind);
  // An address plus nothing is the address itself.
  if (kind == go_addr_add && node->Op2() && node->Op2()->AsConstValue(0) && GoSameType(node->Type(), node->Op1()->Type()))
    return BuildExpr(node->Op1());
  BeCvm* first = BuildExpr(node->Op1());
  BeCvm* second = BuildExpr(node->Op2());
  const int32_t op = GoCvmOperatorOf(*node);
  PaType* type = node->Type();
  switch (kind) {
  case go_icall: {
    GoICallCvm* call = node->AsICall();
    return factory_.Intrinsic(type, first, type, call->IntrinsicNumber(), 0, ReachableLocations(), ReachableLocations());
  }
  case go_arg_end:
  case go_negate:
  case go_complement:
  case go_add:
  case go_sub:
  case go_mul:
  case go_div:
  case go_rem:
  case go_shr:
  case go_shl:
  case go_and:
  case go_or:
  case go_xor:
  case go_addr_sub:
  case go_alternatives:
  case go_asm_arg_end: return factory_.Expression(op, type, first, second);
  case go_fcall:
  case go_thunk_call:
  case go_vcall: return BuildCall(*node->AsCall(go_any_kind), first, second);
  case go_add_assign:
  case 22:
  case 23:
  case 24:
  case go_rem_assign:
  case go_shr_assign:
  case go_shl_assign:
  case go_and_assign:
  case 34:
  case go_xor_assign:
  case go_load:
  case go_store:
  case go_addr_add_assign:
  case go_addr_sub_assign:
    return factory_.Indirect(op, type, first, second, AddressPointerType(node->Op1()),
                             AccessLocations(*node->AsIndExpr(go_any_kind)), 0);
  case go_convert: return factory_.Cast(type, first, node->Op1()->Type());
  case go_lt:
  case go_ge:
  case go_eq:
  case go_ne:
    CheckReversedTest(*node->AsCmp(go_any_kind), function_);
    return factory_.Expression(op, type, first, second);
  case go_const: return factory_.ConstantNode(type, node->AsConst()->ValueStorage());
  case go_bit_store:
  case go_bit_load: {
    GoBitCvm* bit = node->AsBit(go_any_kind);
    return factory_.Bit(op, type, first, second, AddressPointerType(node->Op1()), bit->BitOffset(), bit->AccessSize(),
                        AccessLocations(*bit));
  }
  case go_var_addr: return VariableAddress(*node->AsVarAddr(), op);
  case go_post_inc:
  case go_pre_inc:
  case go_post_dec:
  case go_pre_dec: {
    GoIncDecCvm* step = node->AsIncDec(go_any_kind);
    const int32_t amount = kind == go_post_dec || kind == go_pre_dec ? -step->Step() : step->Step();
    return factory_.IncDec(op, type, first, AddressPointerType(node->Op1()), amount, AccessLocations(*step));
  }
  case go_addr_add: return factory_.Expression(op, type, first, second);
  case go_sign_extend:
    return factory_.SignExtend(type, first, node->AsBit(go_any_kind) ? node->AsBit(go_any_kind)->AccessSize() : 0);
  case go_qmark: return factory_.QMark(type, first, second, node->AsQMark()->Selector());
  case go_dependent_load:
  case go_dependent_load_paired:
  case go_dependent_store:
  case go_volatile_use: {
    // A dependent access names its own variable when it has one.
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    GoVar* variable = access ? access->Variable() : nullptr;
    BeLocationSet* locations = variable ? factory_.LocationSetOf(LocationFor(variable)) : LocationSet(SmallBitSet());
    const GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind);
    return factory_.Indirect(op, type, first, second, AddressPointerType(node->Op1()), locations,
                             load ? GoCseGroup::GetMask(load) : 0);
  }
  default: IllegalCvm(kind);
  }
}
