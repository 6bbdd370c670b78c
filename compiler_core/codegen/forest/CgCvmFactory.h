// The tree factory: the one way the optimizer's output builds a function's code-generator
// trees. It holds the target interfaces (each with its calling convention or none) and picks,
// per function, the last one that accepts it; it begins the function's forest with its
// function information, variable table, driver setup and parameter copies, makes every node,
// location, location set and switch table through the forest's maker, and appends each
// finished root to the current block, starting a new block at a label and after a jump, a
// switch or an exit. One factory serves the module; the back end owns it.
#pragma once

#include "compiler_core/codegen/BeCvmFactory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BeCallingConvention;
class CgBasicBlock;
class CgCvm;
class CgCvmForest;
class CgCvmMaker;
class CgFlowGraph;
class CgInterface;
class CgRootCvm;
class CgVariableLocation;
struct CgRootDebug;

class CgCvmFactory final : public BeCvmFactory {
 public:
  // Registers the target's interface without a calling convention; `passAttributeWord` decides
  // whether a call node keeps the callee's attribute word. Takes the interface.
  CgCvmFactory(CgInterface* target, uint8_t passAttributeWord);
  // Deletes every registered convention and interface.
  ~CgCvmFactory() override;
  CgCvmFactory(const CgCvmFactory&) = delete;
  CgCvmFactory& operator=(const CgCvmFactory&) = delete;

  // Takes both; a later interface that accepts a function wins over an earlier one.
  void AddInterface(BeCallingConvention* convention, CgInterface* target);
  void AddInterface(CgInterface* target);

  BeCvmForest* BeginFunction(const BeFunctionDescription& description) override;
  BeCvm* Asm(const InlineAsmStatement& statement, BeCvm* operands) override;
  BeCvm* ConstantNode(PaType* type, const SsValue& value) override;
  BeCvm* CvmVariable(int32_t kind, PaType* type, BeLocation* location) override;
  BeCvm* FunctionRef(PaType* type, PaSymbol* function) override;
  BeCvm* LabelNode(int32_t labelKind) override;
  BeCvm* Jump(int32_t kind, BeCvm* target, BeCvm* condition) override;
  BeCvm* VSwitch(PaType* type, BeCvm* selector, BeSwitchTableBuilder* table) override;
  BeSwitchTableBuilder* SwitchTable(BeCvm* defaultLabel) override;
  BeCvm* ExceptionSwitch(BeExceptionSwitchTableBuilder* table) override;
  BeExceptionSwitchTableBuilder* ExceptionSwitchTable(BeCvm* elseLabel, uint8_t creationFlag,
                                                      uint8_t elseKindFlag) override;
  BeCvm* Call(const BeCallDescription& call) override;
  BeCvm* VirtualCall(const BeCallDescription& call) override;
  BeCvm* Intrinsic(PaType* type, BeCvm* operand, PaType* resultType, int32_t number, uintptr_t word,
                   BeLocationSet* reads, BeLocationSet* sideEffects) override;
  BeCvm* Cast(PaType* type, BeCvm* operand, PaType* sourceType) override;
  BeCvm* Bit(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType, uint32_t bitOffset,
             uint32_t bitWidth, BeLocationSet* locations) override;
  BeCvm* SignExtend(PaType* type, BeCvm* operand, uint32_t bitCount) override;
  BeCvm* IncDec(int32_t kind, PaType* type, BeCvm* address, PaType* pointerType, int32_t amount,
                BeLocationSet* locations) override;
  BeCvm* Indirect(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType,
                  BeLocationSet* locations, uint32_t cseMask) override;
  BeCvm* QMark(PaType* type, BeCvm* condition, BeCvm* values, int32_t number) override;
  BeCvm* AsmArg(PaType* type, BeCvm* operand, BeCvm* rest, const InlineAsmOperandDescriptor& descriptor,
                BeLocationSet* locations) override;
  BeCvm* ExceptionLeave(int32_t number) override;
  BeCvm* Expression(int32_t kind, PaType* type, BeCvm* op1, BeCvm* op2) override;
  void Annotate(const DiStep* word, BeLocationSet* locations) override;
  void AddRoot(BeCvm* tree, bool prologue) override;
  bool FinishFunction() override;
  BeLocation* NewVariableLocation(PaType* type, bool fresh, PaSymbol* symbol, uintptr_t word1, uintptr_t word2,
                                  bool mark, const void* info) override;
  BeLocation* ParameterVariable(PaType* variableType, PaSymbol* symbol, bool copyMode, bool makeVariable,
                                int32_t index, bool mark) override;
  void EmitDeferredConversions() override;
  BeLocation* Constant(PaType* type, const SsValue& value, bool inRegister, PaSymbol* symbol) override;
  BeLocationSet* NewLocationSet() override;
  BeLocationSet* LocationSetOf(BeLocation* location) override;
  void ModuleStart() override;
  void ModuleEnd() override;
  BeCvmFactoryExtraInfo* ExtraInfo(BeCvmForest* forest) override;

  // A copy root from one location into another (through a conversion when asked).
  void EmitCopy(PaType* sourceType, CgVariableLocation* source, PaType* destinationType,
                CgVariableLocation* destination, bool convert, bool prologue);
  CgCvmForest* CurrentForest() const { return forest_; }
  CgBasicBlock* CurrentBlock() const { return block_; }
  // Which callees come with a calling convention of their own; none until the front end's
  // adapter says so of a declaration.
  void SetOwnConventionQuery(std::function<bool(PaSymbol*)> query);

 private:
  struct Registered {
    std::unique_ptr<BeCallingConvention> convention;
    std::unique_ptr<CgInterface> target;
  };
  struct DeferredConversion {
    PaType* sourceType;
    CgVariableLocation* source;
    PaType* destinationType;
    CgVariableLocation* destination;
  };

  // Picks the interface and the convention of the function.
  void CreateForest(PaSymbol* function);
  bool ParametersPromoted(PaSymbol* function) const;
  // The type a parameter arrives in: its promoted form when the definition is old-style.
  static PaType* IncomingParameterType(PaType* declared, bool promoted);
  BeCvm* MakeCall(const BeCallDescription& call, bool isVirtual);
  BeCallingConvention* CallConvention(PaSymbol* callee, PaType* functionType);
  void AttachFixedFrame(CgCvm& call, CgCvm* arguments);

  CgCvmMaker* maker_ = nullptr;
  CgCvmForest* forest_ = nullptr;
  CgFlowGraph* blocks_ = nullptr;
  CgBasicBlock* block_ = nullptr;
  CgRootDebug* pending_ = nullptr;
  std::vector<Registered> registered_;
  BeCallingConvention* convention_ = nullptr;
  CgInterface* target_ = nullptr;
  uint8_t passAttributeWord_;
  std::vector<DeferredConversion> deferred_;
  // The argument index of the function's hidden result pointer, -1 without one.
  int32_t hiddenIndex_ = -1;
  std::function<bool(PaSymbol*)> ownConvention_ = [](PaSymbol*) { return false; };
  // The shared default convention of callees with a convention of their own; made once.
  std::unique_ptr<BeCallingConvention> ownConventionDefault_;
};
