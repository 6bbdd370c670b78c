// Node makers: every node of the tree IR is made and copied through one. GoMakerBase is the
// maker of the IR builder and the passes; variants override its hooks to change how copies
// map attributes, variables, labels and debug steps (unrolling, inlining). A maker owns
// nothing it makes.
#pragma once

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <cstdint>
#include <string>
#include <tuple>

class DiInlineMapper;
class GoFunction;

// Shared with the reaching-definition scans; adds nothing of its own.
class GoVarFinder {
public:
  virtual ~GoVarFinder() = default;
};

// The access fields a copy takes: variable, whether the offset is valid, the offset.
struct GoAccessDescriptor {
  GoVar* variable;
  bool hasOffset;
  int32_t offset;
};

class GoMaker : public GoVarFinder {
public:
  explicit GoMaker(GoFunction* function) : function_(function) {}
  GoMaker(const GoMaker&) = delete;
  GoMaker& operator=(const GoMaker&) = delete;

  virtual bool AllowRootCloning(bool flag);
  virtual void SetInlineCall(GoSyncInlineCallCvm* sync);
  // The address of a new temporary of `type` in the routine's memory for temporaries.
  virtual GoVarAddrCvm* MakeTemporaryAddress(PaType* type, uint32_t word1, uint32_t word2);

  virtual GoExprCvm* Clone(const GoAsmCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoAsmArgCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoBitConcreteCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoBitIncDecCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoCmpCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoConstCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoDependentLoadCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoDependentStoreCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoEnterCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoExprConcreteCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoExprLeafConcreteCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoFCallCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoICallCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoThunkCallCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoIncDecCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoIndExprConcreteCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoJumpCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoLabelCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoPhiCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoQMarkCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoRootExprConcreteCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoSwitchCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoExceptionSwitchCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoLeaveCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoFuncAddrCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoSyncConcreteCvm* node) = 0;
  virtual GoRootCvm* Clone(const GoSyncInlineCallCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoVCallCvm* node) = 0;
  virtual GoExprCvm* Clone(const GoVarAddrCvm* node) = 0;

  GoFunction* Function() const { return function_; }
  GoSyncInlineCallCvm* InlineCall() const { return inlineCall_; }

protected:
  GoFunction* function_;
  GoSyncInlineCallCvm* inlineCall_ = nullptr;
};

class GoMakerBase : public GoMaker {
public:
  explicit GoMakerBase(GoFunction* function) : GoMaker(function) {}

  void SetInlineCall(GoSyncInlineCallCvm* sync) override { inlineCall_ = sync; }

  GoExprCvm* Clone(const GoAsmCvm* node) override;
  GoExprCvm* Clone(const GoAsmArgCvm* node) override;
  GoExprCvm* Clone(const GoBitConcreteCvm* node) override;
  GoExprCvm* Clone(const GoBitIncDecCvm* node) override;
  GoExprCvm* Clone(const GoCmpCvm* node) override;
  GoExprCvm* Clone(const GoConstCvm* node) override;
  GoExprCvm* Clone(const GoDependentLoadCvm* node) override;
  GoExprCvm* Clone(const GoDependentStoreCvm* node) override;
  GoRootCvm* Clone(const GoEnterCvm* node) override;
  GoExprCvm* Clone(const GoExprConcreteCvm* node) override;
  GoExprCvm* Clone(const GoExprLeafConcreteCvm* node) override;
  GoExprCvm* Clone(const GoFCallCvm* node) override;
  GoExprCvm* Clone(const GoICallCvm* node) override;
  GoExprCvm* Clone(const GoThunkCallCvm* node) override;
  GoExprCvm* Clone(const GoIncDecCvm* node) override;
  GoExprCvm* Clone(const GoIndExprConcreteCvm* node) override;
  GoRootCvm* Clone(const GoJumpCvm* node) override;
  GoRootCvm* Clone(const GoLabelCvm* node) override;
  GoRootCvm* Clone(const GoPhiCvm* node) override;
  GoExprCvm* Clone(const GoQMarkCvm* node) override;
  GoRootCvm* Clone(const GoRootExprConcreteCvm* node) override;
  GoRootCvm* Clone(const GoSwitchCvm* node) override;
  GoRootCvm* Clone(const GoExceptionSwitchCvm* node) override;
  GoRootCvm* Clone(const GoLeaveCvm* node) override;
  GoExprCvm* Clone(const GoFuncAddrCvm* node) override;
  GoRootCvm* Clone(const GoSyncConcreteCvm* node) override;
  GoRootCvm* Clone(const GoSyncInlineCallCvm* node) override;
  GoExprCvm* Clone(const GoVCallCvm* node) override;
  GoExprCvm* Clone(const GoVarAddrCvm* node) override;

  // The hooks of copying; the variants override them.
  virtual GoAccessDescriptor AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress);
  virtual GoAccessGroup* MapAccessGroup(GoAccessGroup* group) { return group; }
  virtual uint32_t MapAttributes(uint32_t attributes, const GoExprCvm*, const GoExprCvm*) { return attributes; }
  virtual GoExprCvm* CloneOp1(const GoExprCvm* node);
  virtual GoExprCvm* CloneExpr(const GoRootExprCvm* root);
  virtual GoExprCvm* CloneOp2(const GoExprCvm* node);
  virtual GoRootCvm* AfterClone(const GoRootCvm*, GoRootCvm* copy) { return copy; }
  virtual GoRootCvm* RemapLabel(GoRootCvm* root) { return root; }
  virtual const DiCallPoint* MapCallPoint(const DiCallPoint* callPoint);
  virtual const DiStatement* MapStatement(const DiStatement* statement);

  void SetMapper(DiInlineMapper* mapper) { mapper_ = mapper; }
  DiInlineMapper* Mapper() const { return mapper_; }
  void SetMapSteps(int32_t mapSteps) { mapSteps_ = mapSteps; }
  int32_t MapSteps() const { return mapSteps_; }

  // Creation: each answers a new detached node.
  GoExprLeafConcreteCvm* MakeAsmListEnd();
  GoAsmArgCvm* MakeAsmArg(PaType* type, GoExprCvm* next, GoExprCvm* value, const GoAsmOperand& operand);
  GoAsmCvm* MakeAsm(const GoAsmRecord* record, GoExprCvm* arguments);
  GoRootExprConcreteCvm* MakeRootExpr(GoExprCvm* expr);
  GoRootExprConcreteCvm* MakeReturnValue(GoExprCvm* expr);
  GoJumpCvm* MakeJumpOfKind(int32_t kind, GoRootCvm* target, GoExprCvm* condition);
  GoJumpCvm* MakeJump(GoRootCvm* target) { return MakeJumpOfKind(go_jump, target, nullptr); }
  GoSwitchCvm* MakeSwitch(GoRootCvm* defaultLabel, GoExprCvm* selector);
  GoExceptionSwitchCvm* MakeExceptionSwitch(bool tryStatement, bool fallThrough);
  GoLabelCvm* MakeLabel(uint8_t labelFlag);
  GoLabelCvm* MakeLabel(uint8_t labelFlag, uint32_t) { return MakeLabel(labelFlag); }
  GoLeaveCvm* MakeLeave(int32_t leaveKind);
  GoSyncConcreteCvm* MakeSync(const DiStatement* statement);
  GoSyncConcreteCvm* MakeOwnedSync(const DiStatement* statement, GoSyncInlineCallCvm* owner);
  GoSyncInlineCallCvm* MakeInlineCallSync(const DiStatement* statement, GoSyncInlineCallCvm* owner);
  GoEnterCvm* MakeEnter(GoSyncConcreteCvm* entrySync);
  // The type of op1; for a sequence (75) the type of op2.
  GoExprConcreteCvm* MakeBinary(int32_t kind, GoExprCvm* op1, GoExprCvm* op2);
  GoExprConcreteCvm* MakeBinaryTyped(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2);
  GoExprConcreteCvm* MakeUnary15(GoExprCvm* operand) { return MakeBinary(go_complement, operand, nullptr); }
  GoExprConcreteCvm* MakeBinary16(GoExprCvm* a, GoExprCvm* b) { return MakeBinary(go_add, a, b); }
  GoExprConcreteCvm* MakeBinary17(GoExprCvm* a, GoExprCvm* b) { return MakeBinary(go_sub, a, b); }
  GoExprConcreteCvm* MakeBinary26(GoExprCvm* a, GoExprCvm* b) { return MakeBinary(go_shr, a, b); }
  GoExprConcreteCvm* MakeBinary30(GoExprCvm* a, GoExprCvm* b) { return MakeBinary(go_and, a, b); }
  GoExprConcreteCvm* MakeBinary31(GoExprCvm* a, GoExprCvm* b) { return MakeBinary(go_or, a, b); }
  GoExprConcreteCvm* MakeBinary32(GoExprCvm* a, GoExprCvm* b) { return MakeBinary(go_xor, a, b); }
  GoExprConcreteCvm* MakeBinary59(GoExprCvm* a, GoExprCvm* b) { return MakeBinary(go_addr_add, a, b); }
  GoExprConcreteCvm* MakeBinary59Typed(PaType* type, GoExprCvm* a, GoExprCvm* b) {
    return MakeBinaryTyped(go_addr_add, type, a, b);
  }
  GoExprConcreteCvm* MakeBinary48(GoExprCvm* rest, GoExprCvm* argument);
  GoExprConcreteCvm* MakeUnary(GoExprCvm* operand, PaType* type, uint8_t conversionFlag);
  GoStmtExprCvm* MakeStmtExpr(PaType* type, GoRootCvm* statement, GoExprCvm* value);
  GoExprLeafConcreteCvm* MakeLeaf();
  GoCmpCvm* MakeCompare(int32_t kind, uint8_t reversed, GoExprCvm* op1, GoExprCvm* op2);
  GoCmpCvm* MakeCompareTyped(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2);
  GoQMarkCvm* MakeQMark(int32_t selector, GoExprCvm* condition, GoExprCvm* pair);
  GoConstCvm* MakeConst(int64_t value, PaType* type);
  GoConstCvm* CreateConst(const SsValue& value, PaType* type);
  GoVarAddrCvm* MakeVarAddr(GoVar* variable, PaType* type);
  GoVarAddrCvm* MakeSymbolAddr(PaSymbol* symbol, PaType* type, uint8_t flag);
  GoVarAddrCvm* MakeSubVarAddr(PaSymbol* symbol, PaType* type, GoVar* containing, int32_t offset);
  GoFuncAddrCvm* MakeFuncAddr(PaSymbol* function, PaType* type);
  GoIndExprConcreteCvm* MakeAccess(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2,
                                   const GoIndExprCvm* associated);
  GoIndExprConcreteCvm* MakeAccessWidth(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2,
                                        const GoIndExprCvm* associated, uint16_t bitWidth);
  GoIndExprConcreteCvm* MakeAccessLike(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2,
                                       const GoIndExprCvm* model);
  // Loads and stores take the type a single-field structure stands for.
  GoIndExprConcreteCvm* MakeLoad(PaType* type, GoExprCvm* address, const GoIndExprCvm* associated) {
    return MakeLoadWidth(type, address, associated, 0);
  }
  GoIndExprConcreteCvm* MakeLoadWidth(PaType* type, GoExprCvm* address, const GoIndExprCvm* associated,
                                      uint16_t bitWidth);
  GoIndExprConcreteCvm* CloneLoad(PaType* type, GoExprCvm* address, const GoIndExprCvm* model);
  GoIndExprConcreteCvm* MakeStore(PaType* type, GoExprCvm* address, GoExprCvm* value,
                                  const GoIndExprCvm* associated) {
    return MakeStoreWidth(type, address, value, associated, 0);
  }
  GoIndExprConcreteCvm* MakeStoreWidth(PaType* type, GoExprCvm* address, GoExprCvm* value,
                                       const GoIndExprCvm* associated, uint16_t bitWidth);
  GoIndExprConcreteCvm* CloneStore(PaType* type, GoExprCvm* address, GoExprCvm* value, const GoIndExprCvm* model);
  GoIncDecCvm* MakeIncDec(int32_t kind, PaType* type, GoExprCvm* address, int32_t step,
                          const GoIndExprCvm* associated);
  // The access fields and the mark copied from `model`.
  GoIncDecCvm* MakeIncDecLike(int32_t kind, PaType* type, GoExprCvm* address, int32_t step,
                              const GoIndExprCvm* model);
  GoDependentLoadCvm* MakeDependentLoad(int32_t kind, GoExprCvm* address, GoExprCvm* value);
  GoDependentStoreCvm* MakeDependentStore(int32_t kind, GoExprCvm* address, GoExprCvm* value);
  GoICallCvm* MakeICall(PaType* type, GoExprCvm* arguments, int32_t intrinsicNumber,
                        const GoIndExprCvm* associated, const std::string& name);
  GoFCallCvm* MakeFCall(PaType* calleeType, PaType* resultType, GoExprCvm* functionAddress, GoExprCvm* arguments,
                        const DiCallPoint* callPoint, DiCall* callees, const GoIndExprCvm* associated,
                        GoExprCvm* extraExpr, uint8_t callFlag, GoRootCvm* landing, GoExceptionRecord* record);
  GoFCallCvm* MakeFCallPlain(PaType* calleeType, PaType* resultType, GoExprCvm* functionAddress,
                             GoExprCvm* arguments, DiCall* callees);
  GoVCallCvm* MakeVCall(int32_t vptrOffset, PaType* vtableType, int32_t vtableIndex, PaType* calleeType,
                        PaType* resultType, GoExprCvm* arguments, const DiCallPoint* callPoint, DiCall* callees,
                        GoExprCvm* extraExpr, uint8_t callFlag, GoRootCvm* landing, GoExceptionRecord* record);
  GoThunkCallCvm* MakeThunkCall(PaType* calleeType, PaType* resultType, GoExprCvm* callee, GoExprCvm* arguments,
                                const GoIndExprCvm* associated, uint8_t callFlag, GoRootCvm* landing);
  GoPhiCvm* MakePhi(GoVar* variable, GoBasicBlock* block);
  // Bit-field accesses: kinds 45, 46, 65-74, 76, 87 and the increments 61-64.
  GoBitCvm* CreateBit(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth, GoExprCvm* address,
                      GoExprCvm* value, const GoIndExprCvm* associated);
  // The same with the access fields copied from `model`.
  GoBitCvm* CreateBitAccess(int32_t kind, PaType* type, uint16_t bitOffset, uint16_t bitWidth, GoExprCvm* address,
                            GoExprCvm* value, const GoIndExprCvm* model);

  // The routine's variable of a symbol, made on first request.
  GoVar* LookupVariable(PaSymbol* symbol);

private:
  DiInlineMapper* mapper_ = nullptr;
  int32_t mapSteps_ = 1;
};
