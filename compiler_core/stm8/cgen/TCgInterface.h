// The STM8 answers to the code generator: the calling convention, the registers the
// allocator must leave alone and those a call clobbers, the terminal of every tree node, the
// register-variable terminals, spills, statement syncs, the call-frame resources of a
// register, the order operands are evaluated in and the weights of loop levels. One object
// serves the module; it also keeps, per function already generated, the registers that
// function's code really defines, which calls to it clobber instead of the full set.
#pragma once

#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/SmallBitSet.h"

#include <map>
#include <string>

class TaIntrinsic;

class TCgInterface final : public CgInterface {
 public:
  explicit TCgInterface(const TaIntrinsic* intrinsics);
  ~TCgInterface() override;

  BeCallingConvention* GetCallingConvention(int32_t kind) override;
  CgInlineAsmControl* CreateInlineAsmControl() override;
  void ReservedRegisters(std::vector<int32_t>& registers) override;
  // Only for calls (kinds 3 and 5): the cg numbers of the clobbered registers among A, XL, XH,
  // YL, YH and ?b0 to ?b15, in that order.
  void GetDynamicRegisters(std::vector<int32_t>& registers, const BeCvm& node) override;
  int32_t GetDynamicRegisterClass(const BeCvm& node, int32_t n) override;
  int32_t Terminal(BeCvm& node, const DiSourceRange& context) override;
  // The register-variable terminal of a scalar of 8 to 32 bits; 0 for no register variable.
  int32_t RegisterClassForVariable(uint16_t typeCode, PaSymbol* symbol, bool use,
                                   const CgVariableLocation& location) override;
  // Pushes the spilled register (1) or moves it into the scratch register (2), whichever the
  // transfer costs favour; a scratch register of 48 always pushes.
  uintptr_t SpillRegister(int32_t registerClass, int32_t spilled, int32_t scratch, int32_t target,
                          void* valueWord) override;
  void UnSpillRegister(int32_t registerClass, uintptr_t how, int32_t spilled, int32_t scratch, int32_t target,
                       void* valueWord) override;
  void EmitStatementSync(EbkSyncInfo& record) override;
  void RegisterTuple(std::vector<int32_t>& resources, int32_t reg) override;
  // 1 when the second operand is to be evaluated first, else 2.
  int32_t OperandOrder(int32_t label, const BeCvm& node) override;
  uint16_t MixedOperationType(uint16_t a, uint16_t result, uint16_t b, bool& pointer) override;
  bool ForceNewAutoLayout() override { return true; }
  bool ParametersByTarget(PaType* functionType, bool promoted) override;
  bool AllowEmptyRegisterClasses() override;
  bool ShareValuesOfAllNodes() override { return true; }
  bool UseFrequencyWeights() override;
  uint32_t FrequencyWeight(int32_t level) override;
  bool IntrinsicNumberOf(PaSymbol& declaration, int32_t& number) override;
  // A landing receives the exception's control block where a call leaves a pointer: in X.
  int32_t RegisterClassForUnwindControlBlock() override;

  // Once per function of the module, from its prologue; the function's symbol keeps the set
  // for the object writers.
  void NoteScratchRegistersDefined(PaSymbol* function, const SmallBitSet& registers);
  // What the call may destroy: what its callee noted when it was compiled first, else what
  // its type allows.
  SmallBitSet ClobberedBy(const BeCvm& call) const;
  // How SpillRegister saves R with scratch S for target T (register numbers).
  static int32_t SpillWay(uint32_t spilled, uint32_t scratch, uint32_t target, bool speed);
  // The source range of the last statement entered, for messages about what follows.
  const DiSourceRange& StatementRange() const { return statementRange_; }

 private:
  const TaIntrinsic* intrinsics_;
  // By the functions' unique names: looked up, never walked.
  std::map<std::string, SmallBitSet> scratchDefined_;
  DiSourceRange statementRange_;
};
