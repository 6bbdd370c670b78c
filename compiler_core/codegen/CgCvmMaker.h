// The one maker of a function's tree nodes, locations and location sets: each Make allocates
// one node and constructs it; an access record given to a maker is stored into the node after
// construction. The tree factory owns the maker of the function it builds.
#pragma once

#include "compiler_core/codegen/CgAccessInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class BeArgLayoutConcrete;
class BeCallInfo;
class CgAsmArgCvm;
class CgAsmCvm;
class CgBeginCallCvm;
class CgBitCvm;
class CgCallCvm;
class CgCastCvm;
class CgConstCvm;
class CgCseCvm;
class CgCvm;
class CgEnterCvm;
class CgExceptionLeaveCvm;
class CgExceptionSwitchCvm;
class CgExceptionSwitchTable;
class CgFunctionArgument;
class CgFunctionCvm;
class CgFunctionInfo;
class CgIncDecCvm;
class CgIndCvm;
class CgInitAutoCvm;
class CgInlineAsmArgInfo;
class CgIntrinsicCvm;
class CgJumpCvm;
class CgLabelCvm;
class CgLocationSet;
class CgLongFargCvm;
class CgMoveLongCvm;
class CgParaCvm;
class CgQMarkCvm;
class CgQuitExprCvm;
class CgRootCvm;
class CgSignExtendCvm;
class CgSpillCvm;
class CgStoreCseCvm;
class CgStoreIndCvm;
class CgSwitchTable;
class CgVCallCvm;
class CgVSwitchCvm;
class CgVarCvm;
class CgVariableLocation;
class CgVariableTab;
class InlineAsmStatement;
class PaPointerType;
class PaSymbol;
class PaType;
class SsValue;

class CgCvmMaker {
 public:
  // `frameMemory` is the memory attribute of the function's frame.
  CgCvmMaker(CgFunctionInfo* functionInfo, CgVariableTab& table, uint8_t frameMemory);
  ~CgCvmMaker();
  CgCvmMaker(const CgCvmMaker&) = delete;
  CgCvmMaker& operator=(const CgCvmMaker&) = delete;

  CgEnterCvm* MakeEnter(CgFunctionInfo* functionInfo, uint16_t returnTypeCode);
  CgLabelCvm* MakeLabel(uint32_t labelKind);
  CgQuitExprCvm* MakeQuitExpr(PaType* type, CgCvm* op1);
  CgJumpCvm* MakeGoto(CgLabelCvm* label);
  CgJumpCvm* MakeJump(int32_t kind, CgLabelCvm* label, CgCvm* op1);
  CgVSwitchCvm* MakeVSwitch(PaType* type, CgCvm* op1, CgSwitchTable* table);
  CgExceptionSwitchCvm* MakeExceptionSwitch(CgExceptionSwitchTable* table);
  CgExceptionLeaveCvm* MakeExceptionLeave(int32_t leaveKind);
  CgAsmCvm* MakeAsm(const InlineAsmStatement* statement, CgCvm* operands);
  CgAsmArgCvm* MakeAsmArg(PaType* type, CgCvm* op1, CgCvm* op2, CgInlineAsmArgInfo* info);
  CgAsmArgCvm* MakeAsmArgWithAccess(PaType* type, CgCvm* op1, CgCvm* op2, CgInlineAsmArgInfo* info,
                                    const CgAccessRef& access);
  CgCvm* MakeOperator(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2);
  CgRootCvm* MakeReturnValue(PaType* type, CgCvm* op1);
  CgRootCvm* MakeBareRoot(PaType* type);
  CgSpillCvm* MakeSpill(PaType* type, CgCvm* op1, CgCvm* op2);
  CgSpillCvm* MakeUnspill(PaType* type, CgCvm* op1, CgCvm* op2);
  CgConstCvm* MakeConst(PaType* type, const SsValue& value, CgVariableLocation* location);
  CgVarCvm* MakeVar(int32_t kind, PaType* type, CgVariableLocation* location);
  CgFunctionCvm* MakeFunction(PaType* type, PaSymbol* function);
  CgCastCvm* MakeCast(PaType* type, CgCvm* op1, PaType* fromType);
  CgBitCvm* MakeBitLoad(PaType* type, CgCvm* op1, PaType* pointerType, uint32_t bitOffset, uint32_t bitWidth,
                        const CgAccessRef& access);
  CgBitCvm* MakeBitStore(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, uint32_t bitOffset,
                         uint32_t bitWidth, const CgAccessRef& access);
  CgSignExtendCvm* MakeSignExtend(PaType* type, CgCvm* op1, uint32_t bitWidth);
  // Kinds 50 to 53.
  CgIncDecCvm* MakeIncDec(int32_t kind, PaType* type, CgCvm* op1, PaType* pointerType, int32_t amount,
                          const CgAccessRef& access);
  CgInitAutoCvm* MakeInitAuto(PaType* type, CgCvm* op1, PaType* pointerType, const CgAccessRef& access);
  // Kinds 63 and 65.
  CgCseCvm* MakeCse(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                    const CgAccessRef& access, uint32_t mask);
  CgIndCvm* MakeLoad(PaType* type, CgCvm* op1, PaType* pointerType, const CgAccessRef& access);
  CgIndCvm* MakeInd(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                    const CgAccessRef& access);
  CgStoreIndCvm* MakeStore(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, const CgAccessRef& access);
  // Kinds 64 and 66.
  CgStoreCseCvm* MakeStoreCse(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                              const CgAccessRef& access);
  CgBeginCallCvm* MakeBeginCall(PaType* type);
  CgParaCvm* MakePara(PaType* type, CgCvm* op1, CgCvm* op2, PaType* parameterType, uintptr_t word,
                      CgFunctionArgument* argument);
  CgLongFargCvm* MakeLongFarg(PaType* parameterType, CgCvm* op1, CgCvm* op2, PaType* pointerType,
                              const CgAccessRef& access, uint64_t size, uint32_t alignment, uint64_t storageSize,
                              uint32_t storageAlignment, CgFunctionArgument* argument);
  CgQMarkCvm* MakeQMark(PaType* type, CgCvm* op1, CgCvm* op2, int32_t number);
  CgCallCvm* MakeCall(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* functionType, PaSymbol* callee,
                      uint8_t flag1, uint8_t flag2, BeArgLayoutConcrete* layout, uintptr_t data, uintptr_t word,
                      uint32_t returnPointWord, const BeCallInfo* callInformation, const CgAccessRef& access,
                      CgLocationSet* locationSet, bool thunk);
  CgVCallCvm* MakeVCall(PaType* type, CgCvm* op1, int32_t vptrOffset, PaType* vptrType, int32_t vfunIndex,
                        PaType* functionType, PaSymbol* callee, uint8_t flag1, uint8_t flag2,
                        BeArgLayoutConcrete* layout, uintptr_t data, uintptr_t word, uint32_t returnPointWord,
                        const BeCallInfo* callInformation, const CgAccessRef& access, CgLocationSet* locationSet);
  CgIntrinsicCvm* MakeIntrinsic(PaType* type, CgCvm* op1, int32_t number, uintptr_t word, uint32_t returnPointWord,
                                const CgAccessRef& access, CgLocationSet* locationSet);
  CgMoveLongCvm* MakeMoveLong(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, PaType* sourcePointerType,
                              const CgAccessRef& access);

  // Automatic variables get new locations; a read-only static object its own static location;
  // anything else the table's location of (symbol, offset).
  CgVariableLocation* MakeLocation(PaType* type, bool isAutomatic, PaSymbol* symbol, int32_t offset, bool flag,
                                   uint32_t alignment, CgInlineAsmArgInfo* asmBinding);
  // A new symbol-less location for a value of the type in the frame's memory, and a kind-43
  // node on it.
  CgVarCvm* MakeVarOfType(PaType* type, bool isAutomatic, bool flag, uint32_t alignment, CgInlineAsmArgInfo* asmBinding);
  CgVarCvm* MakeVarOf(CgVariableLocation& location);
  // The address of a symbol-less automatic location as a pointer to its type.
  CgCvm* MakeAutomaticAddress(CgVariableLocation& location);
  CgIndCvm* MakeLoadOf(CgVariableLocation& location);
  CgStoreIndCvm* MakeStoreTo(CgVariableLocation& location, CgCvm* value);
  CgLocationSet* MakeLocationSet();
  CgLocationSet* MakeLocationSet(CgVariableLocation& location);
  CgLocationSet* CopyLocationSet(const CgLocationSet* set);

  CgFunctionInfo* FunctionInfo() const { return functionInfo_; }
  // The location holding the address a result is returned through, or null.
  CgVariableLocation* ResultAddressLocation() const;
  PaPointerType* FramePointerType(PaType* type) const;
  // The pointer type an automatic's own reads and writes go through.
  PaPointerType* AutomaticPointerType(PaType* type) const;
  CgVariableTab& Table() const { return table_; }

 private:
  CgVarCvm* AddressOf(CgVariableLocation& location);
  CgLocationSet* Keep(CgLocationSet* set);

  CgFunctionInfo* functionInfo_;
  CgVariableTab& table_;
  uint8_t frameMemory_;
  std::vector<std::unique_ptr<CgLocationSet>> sets_;
};
