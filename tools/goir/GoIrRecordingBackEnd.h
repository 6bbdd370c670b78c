// A back end for tests that records instead of generating: every call of the back end's input
// and of its tree factory becomes one line of text with its arguments in a stable form (nodes
// and locations by their number in the function, labels by their number, types by their
// text), so that the forests the optimizer's output builds can be read and compared.
#pragma once

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/BeInput.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class GoIrRecordedCvm;
class GoIrRecordedLocation;
class GoIrRecordedSet;
class GoIrRecordedTable;

class GoIrRecordingBackEnd final : public BeInput, public BeCvmFactory {
public:
  // Types print as the front end writes them, or as `typeText` names them.
  using TypeText = std::function<std::string(const PaType*)>;
  explicit GoIrRecordingBackEnd(std::ostream& out, TypeText typeText = nullptr);
  ~GoIrRecordingBackEnd() override;

  // BeInput.
  void BeginModule(std::shared_ptr<const BeModuleDescription> description) override;
  bool DataObject(PaSymbol* symbol, const SegmentPragmaState* pragmas, const std::vector<PaSymbol*>& aliases) override;
  std::unique_ptr<BeClusterGenerator> ClusterGenerator() override;
  BeCvmFactory& CvmFactory() override { return *this; }
  void Function(BeCvmForest* forest, uintptr_t functionHandle, const std::vector<PaSymbol*>& callees) override;
  void EndModule() override;
  std::optional<std::string> ConstantSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) override;
  std::optional<std::string> VariableSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) override;
  void VirtualCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) override;

  // BeCvmFactory.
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

private:
  class Forest;
  class ExtraPairs;

  // Starts the line of a new node and answers the node.
  BeCvm* Node(int32_t kind, BeCvm* op1, BeCvm* op2, const std::string& text);
  BeLocation* NewLocation(PaType* type, const std::string& text);
  std::string Text(const PaType* type) const;
  std::string Text(const BeCvm* node) const;
  std::string Text(const BeLocation* location) const;
  std::string Text(const BeLocationSet* set) const;

  std::ostream& out_;
  TypeText typeText_;
  // What the forests not yet received made; dropped when the back end has received them all
  // (a function split at a thunk call makes two before either is received).
  std::vector<std::unique_ptr<GoIrRecordedCvm>> nodes_;
  std::vector<std::unique_ptr<GoIrRecordedLocation>> locations_;
  std::vector<std::unique_ptr<GoIrRecordedSet>> sets_;
  std::vector<std::unique_ptr<GoIrRecordedTable>> tables_;
  std::vector<std::unique_ptr<Forest>> forests_;
  std::unique_ptr<ExtraPairs> extra_;
};
