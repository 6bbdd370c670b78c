// One function as the code generator holds it: its trees in the blocks of its flow graph, its
// function information (which owns the variable table), the node maker, the driver setup and
// the transforms it supplies, the block liveness and the phase runner. The tree factory makes
// a forest per function; function generation runs it and deletes it.
#pragma once

#include "compiler_core/codegen/BeCvmForest.h"
#include "compiler_core/codegen/phases/CgRegalPhase.h"

#include <memory>
#include <vector>

class CgAsmCvm;
class CgBlockLiveness;
class CgInlineAsmArgInfo;
class CgInlineAsmInfo;
class InlineAsmOperandDescriptor;
class CgCseLiveRanges;
class CgParameterPrologue;
class CgCvmFactory;
class CgCvmMaker;
class CgDriverSetup;
class CgFlowGraph;
class CgForestPhaseRunner;
class CgFunctionInfo;
class CgInterface;
class CgTransformSet;
class CgVariableLocation;
class CgVariableTab;

class CgCvmForest final : public BeCvmForest {
 public:
  // Takes the function information and the driver setup.
  CgCvmForest(CgFunctionInfo* functionInfo, CgDriverSetup* setup, CgInterface& target, CgCvmFactory& factory);
  // The location sets, the function information with its table, the driver setup, the
  // transforms and the maker; then the runner and the blocks.
  ~CgCvmForest() override;
  CgCvmForest(const CgCvmForest&) = delete;
  CgCvmForest& operator=(const CgCvmForest&) = delete;

  PaSymbol* FunctionSymbol() override;
  BeFunctionInfo* FunctionInfo() override;
  bool Run() override;
  void AddAllocator(BeAutoStorageAllocator* allocator) override;
  void EnsureDefaultAllocators() override;

  // The steps before the allocation rounds: built-in calls, canonical form, parameter copies
  // placed, the block list built, liveness made and the trees labelled. False when the target
  // could not label a tree.
  bool Prepare();
  // The allocation rounds the last Run took.
  int32_t RoundsTaken() const { return rounds_; }

  CgFunctionInfo& Info() const { return *functionInfo_; }
  CgVariableTab& Table() const;
  CgCvmMaker& Maker() const { return *maker_; }
  CgDriverSetup& Setup() const { return *setup_; }
  CgInterface& Target() const { return target_; }
  CgCvmFactory& Factory() const { return factory_; }
  CgFlowGraph& Blocks() const { return *blocks_; }
  CgTransformSet& Transforms() const { return *transforms_; }
  CgForestPhaseRunner& Runner() const { return *runner_; }
  // Null until made from the block list.
  CgBlockLiveness* Liveness() const { return liveness_.get(); }
  void RemakeLiveness();
  // Every node that refers to `from` refers to `to` instead; the function's result location
  // moves along.
  void RedirectReferences(CgVariableLocation& from, CgVariableLocation& to);
  // The inline assembler information of the function's operands and statements, kept for the
  // function's life.
  CgInlineAsmArgInfo* NewAsmOperand(const InlineAsmOperandDescriptor& descriptor);
  CgInlineAsmInfo* NewAsmStatement(CgAsmCvm& statement);

 private:
  // Built-in calls lowered, canonical form, parameter copies placed, the block list and a
  // fresh liveness.
  void BuildBlocks();
  // True when the rounds settled; false when a tree could not be labelled or reduced.
  bool Rounds(CgParameterPrologue& prologue, CgCseLiveRanges& ranges);
  bool AllocationRound(CgParameterPrologue& prologue);
  bool FinalPass(int32_t checkMode);

  CgInterface& target_;
  std::unique_ptr<CgCvmMaker> maker_;
  std::unique_ptr<CgDriverSetup> setup_;
  CgCvmFactory& factory_;
  std::unique_ptr<CgBlockLiveness> liveness_;
  std::unique_ptr<CgFunctionInfo> functionInfo_;
  std::unique_ptr<CgFlowGraph> blocks_;
  std::unique_ptr<CgTransformSet> transforms_;
  std::unique_ptr<CgForestPhaseRunner> runner_;
  int32_t rounds_ = 0;
  // What the last allocation round's rules made, for the code pass to take rule by rule.
  CgRuleReplay ruleReplay_;
  std::vector<std::unique_ptr<CgInlineAsmArgInfo>> asmOperands_;
  std::vector<std::unique_ptr<CgInlineAsmInfo>> asmStatements_;
};
