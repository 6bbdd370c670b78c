// The code generator's one target interface: calling conventions, reserved and dynamic
// registers, register classes of variables, spills and reloads, the labelling of terminal
// nodes for instruction selection and the evaluation order, frame and parameter policies,
// loop weights and policy switches. It carries the selection table and the call-frame names
// table. Every operation has a complete default except the few only a target can answer.
// CgInlineAsmControl is the companion that inline-assembler operands ask about constraints.
#pragma once

#include "compiler_core/output/cfi/names/OgCfiNames.h"

#include <cstdint>
#include <string>
#include <vector>

class BeCallingConvention;
class BeCvm;
class CgCvm;
class CgDriverSetup;
class CgFunctionInfo;
class CgInlineAsmArgInfo;
class InlineAsmRegisterOperand;
class CgRegisterChooser;
class CgTable;
class CgVariableLocation;
class DiSourceRange;
class EbkSyncInfo;
class PaSymbol;
class PaType;

class CgInlineAsmControl {
 public:
  virtual ~CgInlineAsmControl() = default;
  // The register operand for an allocated register (owned by the caller); null for none.
  virtual InlineAsmRegisterOperand* OperandForRegister(int32_t reg, CgInlineAsmArgInfo& operand);
  virtual int32_t RegisterClassForOperand(const std::string& constraint, PaType* type);
  virtual int32_t RegisterClassForConstraint(const std::string& constraint);
  // 16: the operand's register comes from the allocator's queue.
  virtual int32_t ConstraintKind(const std::string& constraint);
  virtual int32_t RegisterClassOf(const std::string& constraint);
  // 17: the operand is bound to its variable's register location.
  virtual int32_t OutputConstraintKind(const std::string& constraint);
  virtual std::string& Name(std::string& name);
};

class CgInterface {
 public:
  // What Terminal throws for a node the target cannot label.
  struct Failure {};

  CgInterface(const CgTable* table, const OgCfiNamesRef& cfiNames) : table_(table), cfiNames_(cfiNames) {}
  CgInterface(const CgInterface&) = delete;
  CgInterface& operator=(const CgInterface&) = delete;
  virtual ~CgInterface() = default;

  virtual BeCallingConvention* GetCallingConvention(int32_t kind);
  virtual BeCallingConvention* CallingConventionFor(int32_t kind, PaType* functionType);
  virtual bool HasTargetCallingConvention(PaType* functionType);
  virtual CgDriverSetup* CreateDriverSetup(PaSymbol* function, PaType* functionType, int32_t optimisationLevel,
                                           int32_t optimisationWord);
  virtual CgInlineAsmControl* CreateInlineAsmControl();
  virtual bool AcceptsFunction(PaSymbol* function);
  virtual bool UsesFixedArgumentFrame();
  // The slot sizes of the stack arguments of a call.
  virtual uint32_t ArgumentFrameSize(uintptr_t a, uintptr_t b, const BeCvm& call);
  virtual void ReservedRegisters(std::vector<int32_t>& registers);
  virtual std::vector<int32_t>& ReservedRegistersFor(std::vector<int32_t>& registers, const CgFunctionInfo& function);
  virtual void GetDynamicRegisters(std::vector<int32_t>& registers, const BeCvm& node);
  virtual int32_t GetDynamicRegisterClass(const BeCvm& node, int32_t n);
  virtual CgRegisterChooser* CreateRegisterChooser(PaSymbol* function, int32_t optimisationLevel,
                                                   int32_t optimisationWord);
  // The terminal label of a node for selection; may throw Failure.
  virtual int32_t Terminal(BeCvm& node, const DiSourceRange& context) = 0;
  virtual int32_t RegisterClassForVariable(uint16_t typeCode, PaSymbol* symbol, bool use,
                                           const CgVariableLocation& location);
  virtual bool IsAddressOperand(const BeCvm& node);
  virtual uintptr_t SpillRegister(int32_t registerClass, int32_t spilled, int32_t reload, int32_t replacement,
                                  void* valueWord);
  // A spill placed in a fixed frame slot is refused before any spill code is made.
  virtual uintptr_t SpillRegisterChecked(int32_t registerClass, int32_t spilled, int32_t reload, int32_t replacement,
                                         CgVariableLocation* fixedFrame, void* valueWord);
  virtual void UnSpillRegister(int32_t registerClass, uintptr_t spill, int32_t spilled, int32_t reload,
                               int32_t replacement, void* valueWord);
  virtual void UnSpillRegisterChecked(int32_t registerClass, uintptr_t spill, int32_t spilled, int32_t reload,
                                      int32_t replacement, CgVariableLocation* fixedFrame, void* valueWord);
  virtual bool UsesFixedSpillSlots();
  virtual bool PlaceSpilledPair(int32_t spilled, int32_t replacement, uint64_t& size, uint32_t& alignment,
                                int32_t& offset, std::vector<int32_t>& registers);
  virtual void EmitStatementSync(EbkSyncInfo& record) = 0;
  // The resources a register occupies.
  virtual void RegisterTuple(std::vector<int32_t>& resources, int32_t reg) = 0;
  virtual int32_t SpillWeight(int32_t registerClass);
  // 1: the node's second operand is evaluated first.
  virtual int32_t OperandOrder(int32_t label, const BeCvm& node);
  virtual uint16_t MixedOperationType(uint16_t source, uint16_t suggested, uint16_t target, bool& conversion);
  virtual bool AcceptsParameterTypeInMemory(uint16_t typeCode);
  virtual int32_t ParameterAdjustment(uint64_t size, uint64_t slotSize);
  virtual bool ConvertParameterLater(uint16_t typeCode);
  virtual bool DistinguishVariableOffsets();
  virtual bool ShareAutoSlots();
  virtual bool MergeAutoSlotGroups();
  virtual bool ForceNewAutoLayout();
  virtual bool ParametersByTarget(PaType* functionType, bool promoted);
  virtual bool AllowEmptyRegisterClasses();
  virtual bool ShareValuesOfAllNodes();
  virtual bool UseFrequencyWeights();
  // 8 to the power of the loop nesting level, 2^24 from level 9 on.
  virtual uint32_t FrequencyWeight(int32_t level);
  virtual int32_t AttributeCheckMode();
  virtual int32_t RegisterClassForUnwindControlBlock();
  // Whether the declaration is one of the target's intrinsic functions, and its number; a
  // target without intrinsics knows none.
  virtual bool IntrinsicNumberOf(PaSymbol& /*declaration*/, int32_t& /*number*/) { return false; }
  virtual bool ReorderMarkedBlocks();

  const CgTable* SelectionTable() const { return table_; }
  const OgCfiNamesRef& CfiNames() const { return cfiNames_; }
  // Terminal with the node as the current terminal for its duration.
  int32_t LabelTerminal(CgCvm& node, const DiSourceRange& context);
  // Only inside Terminal, and only on the current terminal's tree.
  void SetNodeLabel(BeCvm& node, int32_t label);
  int32_t NodeLabel(const BeCvm& node);
  // Labels a tree that is to be thrown away; a volatile access in it is fatal.
  void LabelKilledTree(BeCvm& node, int32_t leafLabel, int32_t unaryLabel, int32_t binaryLabel);
  // A weight as the allocator uses it: within 1 and 2^24.
  static uint32_t ClampFrequencyWeight(int64_t weight);

 private:
  CgCvm& CheckedDescendant(const BeCvm& node) const;

  const CgTable* table_;
  OgCfiNamesRef cfiNames_;
  CgCvm* currentTerminal_ = nullptr;
};
