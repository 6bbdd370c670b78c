// The maker that copies loop bodies for unrolling. Copied roots go into the target block;
// variables are mapped (a caller's map first, then the routine's variable of the symbol
// under its sub-key, an automatic one's mapped through the instance table, then the
// renamer, which gives temporaries fresh copies); the syncs of an inlined call are copied
// under a mapper of its own, made when the call's sync is met and dropped at its
// continuation.
#pragma once

#include "compiler_core/optimizer/ir/GoMaker.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Source variable to its copy; looked up only, never walked.
using GoVariableMap = std::map<const GoVar*, GoVar*>;

class GoVariableRenamer {
public:
  GoVariableRenamer(GoMakerBase& maker, bool renameAll) : maker_(maker), renameAll_(renameAll) {}
  // A variable met before answers its copy; one that is no temporary keeps itself unless
  // everything is renamed; any other gets a new temporary of its type.
  GoVar* Rename(GoVar* variable);
  void Record(const GoVar* from, GoVar* to) { copies_[from] = to; }
  // The copy recorded for the variable; null when it has none yet.
  GoVar* Copied(const GoVar* variable) const;

private:
  GoMakerBase& maker_;
  bool renameAll_;
  GoVariableMap copies_;
};

class GoUnrollMaker : public GoMakerBase {
public:
  static std::unique_ptr<GoUnrollMaker> New(GoFunction* function, GoBasicBlock* targetBlock,
                                            const std::vector<uint32_t>& instanceTable);
  ~GoUnrollMaker() override;

  GoVarAddrCvm* MakeTemporaryAddress(PaType* type, uint32_t word1, uint32_t word2) override;
  GoExprCvm* Clone(const GoDependentStoreCvm* node) override;
  GoExprCvm* Clone(const GoVarAddrCvm* node) override;
  GoRootCvm* Clone(const GoSyncConcreteCvm* node) override;
  GoRootCvm* Clone(const GoSyncInlineCallCvm* node) override;
  using GoMakerBase::Clone;
  GoRootCvm* AfterClone(const GoRootCvm* source, GoRootCvm* copy) override;
  GoAccessDescriptor AccessDescriptor(const GoIndExprCvm* node, const GoExprCvm* copiedAddress) override;
  // Unless the new variable already has a linked node, it takes the source's.
  virtual void MapVariable(GoVar* copy, const GoVar* source);

protected:
  GoUnrollMaker(GoFunction* function, GoBasicBlock* targetBlock, const std::vector<uint32_t>& instanceTable,
                const GoVariableMap* variableMap, bool renameAll);
  // The renamer answers the variable itself, however it renames the others.
  void KeepVariable(GoVar* variable) { renamer_.Record(variable, variable); }
  // The copy the caller's map or the renamer holds for a source variable; null when neither has one.
  GoVar* MappedVariable(const GoVar* source) const;

private:
  // The instance word the table gives for `word`; a word beyond the table stays.
  uint32_t MappedInstance(uint32_t word) const;
  // The sub-key of the variable a copy of the address names.
  uint32_t CopiedSubKey(const GoVarAddrCvm& node) const;

  GoBasicBlock* targetBlock_;
  const GoSyncCvm* pendingContinuation_ = nullptr;
  std::vector<uint32_t> instanceTable_;
  const GoVariableMap* variableMap_;
  GoVariableRenamer renamer_;
  // The mapper made for an inlined call met without one, until its continuation is copied.
  std::unique_ptr<DiInlineMapper> ownMapper_;
};
