// The creation operations of the maker: kinds, default fields and the variable an access
// finds from its address.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"

namespace {

bool IsBitFieldKind(int32_t kind) {
  return kind == go_bit_store || kind == go_bit_load || (kind >= go_bit_post_inc && kind <= go_bit_last_assign) ||
         kind == go_sign_extend || kind == go_bit_of_value;
}

// A bit-field node of the class its kind needs, with the given access fields.
GoBitCvm* NewBit(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth, GoExprCvm* address,
                 GoExprCvm* value, const GoIndExprCvm* associated, const GoAccessDescriptor& access) {
  if (!IsBitFieldKind(kind)) GoInternalError("GoCvm::Create", "Illegal CVM");
  if (kind >= go_bit_post_inc && kind <= go_bit_pre_dec)
    return new GoBitIncDecCvm(kind, type, address, value, associated, access.variable, access.offset,
                              access.hasOffset, bitOffset, bitWidth);
  return new GoBitConcreteCvm(kind, type, address, value, associated, access.variable, access.offset,
                              access.hasOffset, bitOffset, bitWidth);
}

GoAccessDescriptor DescriptorOf(const GoIndExprCvm* model) {
  return {model->Variable(), model->HasOffset(), model->Offset()};
}

PaType* Unwrapped(PaType* type) { return type ? PaTypeToOther::Instance().Unwrapped(type) : type; }

}  // namespace

GoBitCvm* GoCvm::Create(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth, GoExprCvm* address,
                        GoExprCvm* value, const GoIndExprCvm* associated) {
  GoBitCvm* node = NewBit(kind, type, bitOffset, bitWidth, address, value, associated, {nullptr, false, 0});
  node->UpdateVariable();
  return node;
}

GoBitCvm* GoCvm::CreateBitAccess(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth,
                                 GoExprCvm* address, GoExprCvm* value, const GoIndExprCvm* model) {
  GoBitCvm* node = NewBit(kind, type, bitOffset, bitWidth, address, value, model->Associated(), DescriptorOf(model));
  if (model->Mark()) node->SetMark();
  return node;
}

GoBitCvm* GoMakerBase::CreateBitAccess(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth,
                                       GoExprCvm* address, GoExprCvm* value, const GoIndExprCvm* model) {
  return GoCvm::CreateBitAccess(kind, type, bitOffset, bitWidth, address, value, model);
}

GoBitCvm* GoMakerBase::CreateBit(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth,
                                 GoExprCvm* address, GoExprCvm* value, const GoIndExprCvm* associated) {
  return GoCvm::Create(kind, type, bitOffset, bitWidth, address, value, associated);
}

GoVar* GoMakerBase::LookupVariable(PaSymbol* symbol) {
  return function_->VarTab().CreateVariable(symbol);
}

GoVarAddrCvm* GoMaker::MakeTemporaryAddress(PaType* type, uint32_t, uint32_t) {
  // A routine made without a symbol (as the test tools make one) keeps its temporaries in the
  // type's own memory.
  PaFunctionSymbol* routine = function_->Symbol() ? function_->Symbol()->AsFunctionSymbol() : nullptr;
  PaType* qualified = routine ? type->WithMemoryAttribute(routine->MemoryForTemps()) : type;
  GoVar* temporary = function_->VarTab().NewTemporary(qualified);
  return new GoVarAddrCvm(qualified->PointerToAsIs(), temporary, nullptr, nullptr, 0, 1);
}

bool GoMaker::AllowRootCloning(bool) { return true; }

void GoMaker::SetInlineCall(GoSyncInlineCallCvm*) {
  GoInternalError("GoMaker::SetInlineCall", "Should not have been called!");
}

GoExprLeafConcreteCvm* GoMakerBase::MakeAsmListEnd() { return new GoExprLeafConcreteCvm(go_asm_arg_end, nullptr); }

GoAsmArgCvm* GoMakerBase::MakeAsmArg(PaType* type, GoExprCvm* next, GoExprCvm* value, const GoAsmOperand& operand) {
  return new GoAsmArgCvm(type, next, value, operand);
}

GoAsmCvm* GoMakerBase::MakeAsm(const GoAsmRecord* record, GoExprCvm* arguments) {
  return new GoAsmCvm(nullptr, record, arguments);
}

GoRootExprConcreteCvm* GoMakerBase::MakeRootExpr(GoExprCvm* expr) { return new GoRootExprConcreteCvm(go_root_expr, expr); }

GoRootExprConcreteCvm* GoMakerBase::MakeReturnValue(GoExprCvm* expr) {
  return new GoRootExprConcreteCvm(go_return_value, expr);
}

GoJumpCvm* GoMakerBase::MakeJumpOfKind(int32_t kind, GoRootCvm* target, GoExprCvm* condition) {
  return new GoJumpCvm(kind, target, condition);
}

GoSwitchCvm* GoMakerBase::MakeSwitch(GoRootCvm* defaultLabel, GoExprCvm* selector) {
  return new GoSwitchCvm(defaultLabel, selector);
}

GoExceptionSwitchCvm* GoMakerBase::MakeExceptionSwitch(bool tryStatement, bool fallThrough) {
  return new GoExceptionSwitchCvm(tryStatement, fallThrough);
}

GoLabelCvm* GoMakerBase::MakeLabel(uint8_t labelFlag) { return new GoLabelCvm(labelFlag); }

GoLeaveCvm* GoMakerBase::MakeLeave(int32_t leaveKind) { return new GoLeaveCvm(leaveKind); }

GoSyncConcreteCvm* GoMakerBase::MakeSync(const DiStatement* statement) { return new GoSyncConcreteCvm(statement, nullptr); }

GoSyncConcreteCvm* GoMakerBase::MakeOwnedSync(const DiStatement* statement, GoSyncInlineCallCvm* owner) {
  return new GoSyncConcreteCvm(statement, owner);
}

GoSyncInlineCallCvm* GoMakerBase::MakeInlineCallSync(const DiStatement* statement, GoSyncInlineCallCvm* owner) {
  return new GoSyncInlineCallCvm(statement, owner);
}

GoEnterCvm* GoMakerBase::MakeEnter(GoSyncConcreteCvm* entrySync) { return new GoEnterCvm(function_, entrySync); }

GoExprConcreteCvm* GoMakerBase::MakeBinary(int32_t kind, GoExprCvm* op1, GoExprCvm* op2) {
  GoExprCvm* typed = kind == go_sequence ? op2 : op1;
  return MakeBinaryTyped(kind, typed ? typed->Type() : nullptr, op1, op2);
}

GoExprConcreteCvm* GoMakerBase::MakeBinaryTyped(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2) {
  return new GoExprConcreteCvm(kind, type, op1, op2);
}

GoExprConcreteCvm* GoMakerBase::MakeBinary48(GoExprCvm* rest, GoExprCvm* argument) {
  return MakeBinaryTyped(go_arg, argument ? argument->Type() : nullptr, rest, argument);
}

GoExprConcreteCvm* GoMakerBase::MakeUnary(GoExprCvm* operand, PaType* type, uint8_t conversionFlag) {
  return new GoExprConcreteCvm(go_convert, type, operand, nullptr, conversionFlag);
}

GoStmtExprCvm* GoMakerBase::MakeStmtExpr(PaType* type, GoRootCvm* statement, GoExprCvm* value) {
  return new GoStmtExprCvm(type, statement, value);
}

GoExprLeafConcreteCvm* GoMakerBase::MakeLeaf() { return new GoExprLeafConcreteCvm(go_arg_end, nullptr); }

GoCmpCvm* GoMakerBase::MakeCompare(int32_t kind, uint8_t reversed, GoExprCvm* op1, GoExprCvm* op2) {
  return new GoCmpCvm(kind, op1 ? op1->Type() : nullptr, op1, op2, reversed);
}

GoCmpCvm* GoMakerBase::MakeCompareTyped(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2) {
  return new GoCmpCvm(kind, type, op1, op2, 0);
}

GoQMarkCvm* GoMakerBase::MakeQMark(int32_t selector, GoExprCvm* condition, GoExprCvm* pair) {
  return new GoQMarkCvm(pair ? pair->Type() : nullptr, condition, pair, selector);
}

GoConstCvm* GoMakerBase::MakeConst(int64_t value, PaType* type) {
  SsValue v = SsValue::Zero(*type->SsType());
  v.AssignS64(value);
  v.ClearFlags();
  return new GoConstCvm(type, v);
}

GoConstCvm* GoMakerBase::CreateConst(const SsValue& value, PaType* type) { return new GoConstCvm(type, value); }

GoVarAddrCvm* GoMakerBase::MakeVarAddr(GoVar* variable, PaType* type) {
  return new GoVarAddrCvm(type, variable, nullptr, variable->Symbol(), 0, variable->IsLocal() ? 1 : 0);
}

GoVarAddrCvm* GoMakerBase::MakeSymbolAddr(PaSymbol* symbol, PaType* type, uint8_t flag) {
  return new GoVarAddrCvm(type, LookupVariable(symbol), nullptr, symbol, 0, flag);
}

GoVarAddrCvm* GoMakerBase::MakeSubVarAddr(PaSymbol* symbol, PaType* type, GoVar* containing, int32_t offset) {
  if (!symbol->AsDataSymbol()) return nullptr;
  return new GoVarAddrCvm(type, LookupVariable(symbol), containing, symbol, offset, 0);
}

GoFuncAddrCvm* GoMakerBase::MakeFuncAddr(PaSymbol* function, PaType* type) { return new GoFuncAddrCvm(type, function); }

GoIndExprConcreteCvm* GoMakerBase::MakeAccessWidth(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2,
                                                   const GoIndExprCvm* associated, uint16_t bitWidth) {
  if (kind == go_store) type = Unwrapped(type);
  auto* node = new GoIndExprConcreteCvm(kind, type, address, op2, associated, nullptr, nullptr, 0, false, bitWidth);
  node->UpdateVariable();
  return node;
}

GoIndExprConcreteCvm* GoMakerBase::MakeAccess(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2,
                                              const GoIndExprCvm* associated) {
  return MakeAccessWidth(kind, type, address, op2, associated, 0);
}

GoIndExprConcreteCvm* GoMakerBase::MakeAccessLike(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2,
                                                  const GoIndExprCvm* model) {
  if (kind == go_store) type = Unwrapped(type);
  auto* node = new GoIndExprConcreteCvm(kind, type, address, op2, model->Associated(), model->Variable(), nullptr,
                                        model->Offset(), model->HasOffset(), model->AccessSize());
  if (model->Mark()) node->SetMark();
  return node;
}

GoIndExprConcreteCvm* GoMakerBase::MakeLoadWidth(PaType* type, GoExprCvm* address, const GoIndExprCvm* associated,
                                                 uint16_t bitWidth) {
  return MakeAccessWidth(go_load, Unwrapped(type), address, nullptr, associated, bitWidth);
}

GoIndExprConcreteCvm* GoMakerBase::CloneLoad(PaType* type, GoExprCvm* address, const GoIndExprCvm* model) {
  return MakeAccessLike(go_load, Unwrapped(type), address, nullptr, model);
}

GoIndExprConcreteCvm* GoMakerBase::MakeStoreWidth(PaType* type, GoExprCvm* address, GoExprCvm* value,
                                                  const GoIndExprCvm* associated, uint16_t bitWidth) {
  return MakeAccessWidth(go_store, type, address, value, associated, bitWidth);
}

GoIndExprConcreteCvm* GoMakerBase::CloneStore(PaType* type, GoExprCvm* address, GoExprCvm* value,
                                              const GoIndExprCvm* model) {
  return MakeAccessLike(go_store, type, address, value, model);
}

GoIncDecCvm* GoMakerBase::MakeIncDecLike(int32_t kind, PaType* type, GoExprCvm* address, int32_t step,
                                         const GoIndExprCvm* model) {
  auto* node = new GoIncDecCvm(kind, type, address, model->Associated(), model->Variable(), model->Offset(),
                               model->HasOffset(), step);
  if (model->Mark()) node->SetMark();
  return node;
}

GoIncDecCvm* GoMakerBase::MakeIncDec(int32_t kind, PaType* type, GoExprCvm* address, int32_t step,
                                     const GoIndExprCvm* associated) {
  auto* node = new GoIncDecCvm(kind, type, address, associated, nullptr, 0, false, step);
  node->UpdateVariable();
  return node;
}

GoDependentLoadCvm* GoMakerBase::MakeDependentLoad(int32_t kind, GoExprCvm* address, GoExprCvm* value) {
  const int32_t mode = kind == go_dependent_load || !function_->DirectDependentLoads() ? 9 : 1;
  PaType* type = value && value->AsConst() ? address->Type()->PointedToType()->Unqualified()
                                           : (value ? value->Type() : nullptr);
  return new GoDependentLoadCvm(kind, type, address, value, GoAddressedVariable(address), mode);
}

GoDependentStoreCvm* GoMakerBase::MakeDependentStore(int32_t kind, GoExprCvm* address, GoExprCvm* value) {
  return new GoDependentStoreCvm(kind, value ? value->Type() : nullptr, address, value, GoAddressedVariable(address));
}

GoICallCvm* GoMakerBase::MakeICall(PaType* type, GoExprCvm* arguments, int32_t intrinsicNumber,
                                   const GoIndExprCvm* associated, const std::string& name) {
  return new GoICallCvm(Unwrapped(type), arguments, associated, intrinsicNumber, name);
}

GoFCallCvm* GoMakerBase::MakeFCall(PaType* calleeType, PaType* resultType, GoExprCvm* functionAddress,
                                   GoExprCvm* arguments, const DiCallPoint* callPoint, DiCall* callees,
                                   const GoIndExprCvm* associated, GoExprCvm* extraExpr, uint8_t callFlag,
                                   GoRootCvm* landing, GoExceptionRecord* record) {
  const GoCallFields fields{calleeType, callPoint, callees, inlineCall_, callFlag, landing, extraExpr, record};
  return new GoFCallCvm(go_fcall, Unwrapped(resultType), functionAddress, arguments, associated, fields);
}

GoFCallCvm* GoMakerBase::MakeFCallPlain(PaType* calleeType, PaType* resultType, GoExprCvm* functionAddress,
                                        GoExprCvm* arguments, DiCall* callees) {
  GoCallFields fields;
  fields.calleeType = calleeType;
  fields.callees = callees;
  fields.callFlag = 1;
  return new GoFCallCvm(go_fcall, Unwrapped(resultType), functionAddress, arguments, nullptr, fields);
}

GoVCallCvm* GoMakerBase::MakeVCall(int32_t vptrOffset, PaType* vtableType, int32_t vtableIndex, PaType* calleeType,
                                   PaType* resultType, GoExprCvm* arguments, const DiCallPoint* callPoint,
                                   DiCall* callees, GoExprCvm* extraExpr, uint8_t callFlag, GoRootCvm* landing,
                                   GoExceptionRecord* record) {
  const GoCallFields fields{calleeType, callPoint, callees, inlineCall_, callFlag, landing, extraExpr, record};
  return new GoVCallCvm(Unwrapped(resultType), arguments, fields, vptrOffset, vtableIndex, vtableType);
}

GoThunkCallCvm* GoMakerBase::MakeThunkCall(PaType* calleeType, PaType* resultType, GoExprCvm* callee,
                                           GoExprCvm* arguments, const GoIndExprCvm* associated, uint8_t callFlag,
                                           GoRootCvm* landing) {
  GoCallFields fields;
  fields.calleeType = calleeType;
  fields.callFlag = callFlag;
  fields.landing = landing;
  return new GoThunkCallCvm(go_thunk_call, Unwrapped(resultType), callee, arguments, associated, fields);
}

GoPhiCvm* GoMakerBase::MakePhi(GoVar* variable, GoBasicBlock* block) {
  auto* access = new GoIndExprConcreteCvm(go_phi, variable->Type(), nullptr, nullptr, nullptr, variable, nullptr, 0,
                                          true, 0);
  return new GoPhiCvm(access, block);
}
