// The tree factory as the optimizer's output sees it: the only way code-generator trees are
// built. Per function the output begins a forest with the function's description, makes nodes,
// locations, location sets and switch tables, adds every finished tree as a root, finishes the
// function and hands the forest to the back end (BeInput::Function). One factory serves the
// module; the back end owns it. The operations stand in the order of the interface.
#pragma once

#include "compiler_core/codegen/BeCvmConstants.h"

#include <cstdint>
#include <string>
#include <vector>

class BeCvm;
class BeCvmForest;
class BeExceptionSwitchTableBuilder;
class BeLocation;
class BeLocationSet;
class BeSwitchTableBuilder;
class DiCall;
class DiCallPoint;
class DiStep;
class InlineAsmOperandDescriptor;
class InlineAsmStatement;
class PaSymbol;
class PaType;
class SsValue;

// One function as the optimizer's output describes it when it begins the function's forest.
struct BeFunctionDescription {
  // 0: the function (a wrapper symbol for the continuation of a thunk call).
  PaSymbol* function = nullptr;
  // 1: the debug records annotated to the entry root.
  std::vector<const DiStep*> entryAnnotations;
  // 2, 3: the function's own optimization level class (0-3) and goal (0 size, 1 balanced,
  // 2 speed), after its #pragma optimize.
  int32_t levelClass = 0;
  int32_t goal = 0;
  // 4, 5: the continuation temporary of a kind-3 function and its type; none otherwise.
  uintptr_t continuationTemporary = 0;
  PaType* continuationType = nullptr;
  // 6: the target words of the function's #pragma optimize ("no_crossjump", "no_crosscall",
  // "no_relays" among them).
  std::vector<std::string> options;
  // 7, 8: the optimizer's settings flags 3 and 35 (the loop-block layout); 9: flag 34.
  uint8_t loopLayout = 0;
  uint8_t secondLoopLayout = 0;
  uint8_t flag34 = 0;
  // 10: BeFunctionKind::Kind.
  int32_t kind = BeFunctionKind::kPlainFunction;
  // 11, 12: whether the function can throw and whether it can return.
  uint8_t canThrow = 0;
  uint8_t canReturn = 1;
  // 13: set for a function entered other than by a call.
  uint8_t specialEntry = 0;
  // 14, 15: always zero.
  uint8_t reserved14 = 0;
  uint32_t reserved15 = 0;
  // 16: the label node a kind-3 function continues at.
  BeCvm* kindLabel = nullptr;
};

// A call as the optimizer's output hands it over; the virtual-call fields only for VirtualCall.
struct BeCallDescription {
  int32_t kind = 3;
  PaType* resultType = nullptr;
  BeCvm* callee = nullptr;
  PaType* functionType = nullptr;
  // The callee's attribute word and the call node's flag byte.
  uint32_t attributeWord = 0;
  uint8_t flags = 0;
  // The argument chain (kind-44 links ending in a kind-2 node).
  BeCvm* arguments = nullptr;
  // The locations the call may change besides its result, and those it may read.
  BeLocationSet* sideEffects = nullptr;
  BeLocationSet* reads = nullptr;
  const DiCallPoint* callPoint = nullptr;
  uint32_t callPointNumber = 0;
  std::vector<DiCall*> debugCalls;
  // The visible variables at the call point.
  BeLocationSet* stepLocations = nullptr;
  int64_t vptrOffset = 0;
  PaType* vptrType = nullptr;
  int32_t vtableIndex = 0;
};

// Pairs of location sets whose members the allocators should place alike (values a loop
// transformation promoted from one set into the other).
class BeCvmFactoryExtraInfo {
 public:
  virtual ~BeCvmFactoryExtraInfo() = default;
  virtual void Add(BeLocationSet* first, BeLocationSet* second) = 0;
};

class BeCvmFactory : public BeCvmConstants, public BeFunctionKind {
 public:
  virtual ~BeCvmFactory() = default;

  virtual BeCvmForest* BeginFunction(const BeFunctionDescription& description) = 0;
  // `operands` is the chain of the statement's AsmArg nodes (null when it has none).
  virtual BeCvm* Asm(const InlineAsmStatement& statement, BeCvm* operands) = 0;
  virtual BeCvm* ConstantNode(PaType* type, const SsValue& value) = 0;
  // Kinds 40 and 43; a null location is "Illegal location".
  virtual BeCvm* CvmVariable(int32_t kind, PaType* type, BeLocation* location) = 0;
  virtual BeCvm* FunctionRef(PaType* type, PaSymbol* function) = 0;
  // Label kind 0 is a normal label, 1 an exception label.
  virtual BeCvm* LabelNode(int32_t labelKind) = 0;
  // Kinds 6, 7, 8 and 93; `target` is a label node.
  virtual BeCvm* Jump(int32_t kind, BeCvm* target, BeCvm* condition) = 0;
  virtual BeCvm* VSwitch(PaType* type, BeCvm* selector, BeSwitchTableBuilder* table) = 0;
  virtual BeSwitchTableBuilder* SwitchTable(BeCvm* defaultLabel) = 0;
  virtual BeCvm* ExceptionSwitch(BeExceptionSwitchTableBuilder* table) = 0;
  virtual BeExceptionSwitchTableBuilder* ExceptionSwitchTable(BeCvm* elseLabel, uint8_t creationFlag,
                                                              uint8_t elseKindFlag) = 0;
  virtual BeCvm* Call(const BeCallDescription& call) = 0;
  virtual BeCvm* VirtualCall(const BeCallDescription& call) = 0;
  virtual BeCvm* Intrinsic(PaType* type, BeCvm* operand, PaType* resultType, int32_t number, uintptr_t word,
                           BeLocationSet* reads, BeLocationSet* sideEffects) = 0;
  virtual BeCvm* Cast(PaType* type, BeCvm* operand, PaType* sourceType) = 0;
  // Kinds 41 (store, with `value`) and 42 (load).
  virtual BeCvm* Bit(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType, uint32_t bitOffset,
                     uint32_t bitWidth, BeLocationSet* locations) = 0;
  virtual BeCvm* SignExtend(PaType* type, BeCvm* operand, uint32_t bitCount) = 0;
  // Kinds 50 to 53.
  virtual BeCvm* IncDec(int32_t kind, PaType* type, BeCvm* address, PaType* pointerType, int32_t amount,
                        BeLocationSet* locations) = 0;
  // Kinds 19-23, 26, 27, 31-33, 48, 49, 55, 56, 63-67; `cseMask` is the mark word of a
  // dependent load (kinds 63 and 65), which tells the code generator whether the read may be
  // computed again instead of holding its temporary; 0 for every other kind.
  virtual BeCvm* Indirect(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType,
                          BeLocationSet* locations, uint32_t cseMask) = 0;
  virtual BeCvm* QMark(PaType* type, BeCvm* condition, BeCvm* values, int32_t number) = 0;
  // `rest` is the remainder of the operand chain.
  virtual BeCvm* AsmArg(PaType* type, BeCvm* operand, BeCvm* rest, const InlineAsmOperandDescriptor& descriptor,
                        BeLocationSet* locations) = 0;
  virtual BeCvm* ExceptionLeave(int32_t number) = 0;
  virtual BeCvm* Expression(int32_t kind, PaType* type, BeCvm* op1, BeCvm* op2) = 0;
  // Collects a debug record (and its visible locations, when any) for the next root.
  virtual void Annotate(const DiStep* word, BeLocationSet* locations) = 0;
  virtual void AddRoot(BeCvm* tree, bool prologue) = 0;
  virtual bool FinishFunction() = 0;
  virtual BeLocation* NewVariableLocation(PaType* type, bool fresh, PaSymbol* symbol, uintptr_t word1, uintptr_t word2,
                                          bool mark, const void* info) = 0;
  virtual BeLocation* ParameterVariable(PaType* variableType, PaSymbol* symbol, bool copyMode, bool makeVariable,
                                        int32_t index, bool mark) = 0;
  virtual void EmitDeferredConversions() = 0;
  // A register constant is refused.
  virtual BeLocation* Constant(PaType* type, const SsValue& value, bool inRegister, PaSymbol* symbol) = 0;
  virtual BeLocationSet* NewLocationSet() = 0;
  virtual BeLocationSet* LocationSetOf(BeLocation* location) = 0;
  virtual void ModuleStart() = 0;
  virtual void ModuleEnd() = 0;
  // Of the current forest only.
  virtual BeCvmFactoryExtraInfo* ExtraInfo(BeCvmForest* forest) = 0;
};
