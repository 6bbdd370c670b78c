// Statement nodes (roots) of the tree IR: the circular list links of a block, expression
// statements, jumps, switches, the routine entry, labels, exception switches, leaves and the
// synchronisation points that carry debug statements.
#pragma once

#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/optimizer/ir/GoPragma.h"
#include "compiler_core/optimizer/ir/GoUseDef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class DiStatement;
class GoCallCvm;
class GoExprCvm;
class GoFunction;
class GoSwitchTable;
class GoVar;
class PaSymbol;
class PaType;

class GoRootCvm : public GoCvm {
public:
  explicit GoRootCvm(int32_t kind) : GoCvm(kind) {}
  // Leaves its list first.
  ~GoRootCvm() override;
  GO_ANSWERS_KIND(Root, GoRootCvm)

  bool IsInserted() const override { return next_ != this; }
  GoRootCvm* RootCvm() override { return this; }
  GoBasicBlock* Block() const override { return block_; }
  virtual GoRootCvm* Clone(GoMakerBase& maker) const = 0;
  // The ring of users when the root is a label; null for other roots.
  virtual GoLink* Users() { return nullptr; }

  GoRootCvm* Next() const { return next_; }
  GoRootCvm* Prev() const { return prev_; }
  void SetBlock(GoBasicBlock* block) { block_ = block; }

  // Links this node's chain directly after `r`, taking r's block.
  void InsertAfter(GoRootCvm* r);
  // Links this node's chain after the root of `n`; the block stays.
  void LinkAfter(GoCvm* n);
  // Links this node's chain directly before `r`, taking the block of r's predecessor.
  void InsertBefore(GoRootCvm* r);
  // Links the chain of n's root directly before this node.
  void SpliceBefore(GoCvm* n);
  void Unlink();
  void Remove(GoRootCvm** result);
  // Unlinks this node and puts r's chain in its place.
  void ReplaceWith(GoRootCvm* r);
  // The neighbour, or null when it is `head`.
  GoRootCvm* NextOrNull(const GoRootCvm* head) const { return next_ == head ? nullptr : next_; }
  GoRootCvm* PrevOrNull(const GoRootCvm* head) const { return prev_ == head ? nullptr : prev_; }

private:
  friend class GoCvmList;
  // Splices the chain that starts at `first` (up to its predecessor) between a and a->next_.
  static void SpliceChainAfter(GoRootCvm* a, GoRootCvm* first);

  GoRootCvm* next_ = this;
  GoRootCvm* prev_ = this;
  GoBasicBlock* block_ = nullptr;
};

class GoRootExprCvm : public GoRootCvm {
public:
  GoRootExprCvm(int32_t kind, GoExprCvm* expr);
  ~GoRootExprCvm() override;
  GO_ANSWERS_KIND(RootExpr, GoRootExprCvm)

  void PasteChild(GoExprCvm* child, int position, bool quiet) override;
  int CutChild(GoExprCvm* child) override;
  const GoExprCvm* Op1() const override { return expr_; }
  GoExprCvm* Op1() override { return expr_; }
  const GoExprCvm* FirstLeaf() const override;
  int32_t Weight() const override;
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Expr() const { return expr_; }

protected:
  int CompareExpressions(const GoRootExprCvm* other) const;

private:
  GoExprCvm* expr_;
};

// Expression statements (kind 50) and returns of a value (kind 49).
class GoRootExprConcreteCvm final : public GoRootExprCvm {
public:
  using GoRootExprCvm::GoRootExprCvm;
  GoRootCvm* Clone(GoMakerBase& maker) const override;
};

class GoPhiCvm final : public GoRootExprCvm {
public:
  GoPhiCvm(GoExprCvm* access, GoBasicBlock* block) : GoRootExprCvm(go_phi, access) { SetBlock(block); }
  GO_ANSWERS_PLAIN(Phi, GoPhiCvm)
  const GoExprCvm* FirstLeaf() const override { return nullptr; }
  int Compare(const GoCvm* other) const override;
  GoRootCvm* Clone(GoMakerBase& maker) const override;
  GoVar* Variable() const;
  int32_t VariableNumber() const;
  PaType* VariableType() const;
};

class GoJumpCvm final : public GoRootExprCvm {
public:
  GoJumpCvm(int32_t kind, GoRootCvm* target, GoExprCvm* condition);
  GO_ANSWERS_KIND(Jump, GoJumpCvm)
  int32_t Weight() const override;
  int Compare(const GoCvm* other) const override;
  GoRootCvm* Clone(GoMakerBase& maker) const override;
  GoRootCvm* Target() const { return targetLink_.Target(); }
  void SetTarget(GoRootCvm* target);
  const GoUseDef& TargetLink() const { return targetLink_; }

private:
  GoUseDef targetLink_;
};

class GoSwitchCvm final : public GoRootExprCvm {
public:
  GoSwitchCvm(GoRootCvm* defaultLabel, GoExprCvm* selector);
  ~GoSwitchCvm() override;
  GO_ANSWERS_PLAIN(Switch, GoSwitchCvm)
  int Compare(const GoCvm* other) const override;
  GoRootCvm* Clone(GoMakerBase& maker) const override;
  GoSwitchTable* Table() const { return table_.get(); }

private:
  std::unique_ptr<GoSwitchTable> table_;
};

// A record the entry node owns; what it holds belongs to the phases that set it.
struct GoEntryRecord {
  virtual ~GoEntryRecord() = default;
};

class GoSyncConcreteCvm;

class GoEnterCvm final : public GoRootCvm {
public:
  GoEnterCvm(GoFunction* function, GoSyncConcreteCvm* entrySync);
  ~GoEnterCvm() override;
  GO_ANSWERS_PLAIN(Enter, GoEnterCvm)
  int Compare(const GoCvm* other) const override { return KindDifference(other); }
  GoRootCvm* Clone(GoMakerBase& maker) const override;
  GoFunction* Function() const { return function_; }
  GoEntryRecord* EntryRecord() const { return entryRecord_.get(); }
  void SetEntryRecord(std::unique_ptr<GoEntryRecord> record) { entryRecord_ = std::move(record); }
  GoSyncConcreteCvm* EntrySync() const { return entrySync_; }

private:
  GoFunction* function_;
  std::unique_ptr<GoEntryRecord> entryRecord_;
  GoSyncConcreteCvm* entrySync_;
};

class GoLabelCvm final : public GoRootCvm {
public:
  explicit GoLabelCvm(uint8_t labelFlag) : GoRootCvm(go_label), labelFlag_(labelFlag & 1) {}
  // The users stay linked among themselves without the label and no longer name it.
  ~GoLabelCvm() override;
  GO_ANSWERS_PLAIN(Label, GoLabelCvm)
  int Compare(const GoCvm* other) const override;
  GoRootCvm* Clone(GoMakerBase& maker) const override;
  GoLink* Users() override { return &users_; }
  const GoLink& Uses() const { return users_; }
  GoPragma* Pragma() const { return pragma_.get(); }
  // Replaces the pragma the label held.
  void SetPragma(std::unique_ptr<GoPragma> pragma);
  uint8_t LabelFlag() const { return labelFlag_; }

private:
  GoLink users_;
  std::unique_ptr<GoPragma> pragma_;
  uint8_t labelFlag_;
};

class GoExceptionSwitchCvm final : public GoRootCvm {
public:
  struct Handler {
    std::unique_ptr<GoUseDef> target;
    PaSymbol* catchSymbol;
    uint8_t isReference;
  };

  GoExceptionSwitchCvm(bool tryStatement, bool fallThrough)
      : GoRootCvm(go_exception_switch), modeFlags_((tryStatement ? 1 : 0) | (fallThrough ? 2 : 0)), defaultLink_(this) {}
  GO_ANSWERS_PLAIN(ExceptionSwitch, GoExceptionSwitchCvm)
  int Compare(const GoCvm* other) const override;
  GoRootCvm* Clone(GoMakerBase& maker) const override;

  GoRootCvm* DefaultTarget() const { return defaultLink_.Target(); }
  const GoUseDef& DefaultLink() const { return defaultLink_; }
  void SetDefaultTarget(GoRootCvm* target);
  void AddHandler(PaSymbol* catchSymbol, uint8_t isReference, GoRootCvm* target);
  const std::vector<Handler>& Handlers() const { return handlers_; }
  bool IsTryStatement() const { return modeFlags_ & 1; }
  bool HasFallThrough() const { return modeFlags_ & 2; }

private:
  uint8_t modeFlags_;
  GoUseDef defaultLink_;
  std::vector<Handler> handlers_;
};

class GoLeaveCvm final : public GoRootCvm {
public:
  explicit GoLeaveCvm(int32_t leaveKind) : GoRootCvm(go_leave), leaveKind_(leaveKind) {}
  const GoLeaveCvm* AsLeave(int32_t leaveKind) const override {
    return leaveKind == go_any_leave || leaveKind == leaveKind_ ? this : nullptr;
  }
  GoLeaveCvm* AsLeave(int32_t leaveKind) override {
    return const_cast<GoLeaveCvm*>(std::as_const(*this).AsLeave(leaveKind));
  }
  int Compare(const GoCvm* other) const override;
  GoRootCvm* Clone(GoMakerBase& maker) const override;

  int32_t LeaveKind() const { return leaveKind_; }
  void SetLeaveKind(int32_t leaveKind) { leaveKind_ = leaveKind; }
  GoRootCvm* ExitTarget(uint8_t exit) const;
  // With a root links the exit to it (making the exit), with null deletes the exit.
  void SetExit(uint8_t exit, GoRootCvm* root);
  size_t ExitCount() const { return exits_.size(); }
  // Deletes the exits that no predecessor of the leave's block can arrive by: a predecessor
  // ending in a leave arrives by that leave's kind (1 counting as 7), any other by 7.
  void PruneExits();
  const std::map<uint8_t, std::unique_ptr<GoUseDef>>& Exits() const { return exits_; }

private:
  int32_t leaveKind_;
  std::map<uint8_t, std::unique_ptr<GoUseDef>> exits_;
};

class GoSyncInlineCallCvm;

class GoSyncCvm : public GoRootCvm {
public:
  // With an owner: a continuation becomes the owner's continuation, any other a member.
  GoSyncCvm(const DiStatement* step, GoSyncInlineCallCvm* inlineOwner);
  ~GoSyncCvm() override;
  GO_ANSWERS_PLAIN(Sync, GoSyncCvm)
  int Compare(const GoCvm* other) const override;
  const DiStatement* Step() const { return step_; }
  void SetStep(const DiStatement* step) { step_ = step; }
  GoSyncInlineCallCvm* InlineOwner() const { return inlineOwner_; }

private:
  friend class GoSyncInlineCallCvm;
  const DiStatement* step_;
  GoSyncInlineCallCvm* inlineOwner_;
};

class GoSyncConcreteCvm final : public GoSyncCvm {
public:
  using GoSyncCvm::GoSyncCvm;
  GoRootCvm* Clone(GoMakerBase& maker) const override;
};

// Orders nodes by their creation serial, never by address.
struct GoSerialLess {
  bool operator()(const GoCallCvm* a, const GoCallCvm* b) const;
  bool operator()(const GoSyncCvm* a, const GoSyncCvm* b) const;
};

class GoSyncInlineCallCvm final : public GoSyncCvm {
public:
  GoSyncInlineCallCvm(const DiStatement* step, GoSyncInlineCallCvm* inlineOwner);
  // Deletes its members and continuation; the calls inside lose their owner.
  ~GoSyncInlineCallCvm() override;
  GO_ANSWERS_PLAIN(SyncInlineCall, GoSyncInlineCallCvm)
  GoRootCvm* Clone(GoMakerBase& maker) const override;

  const std::set<GoCallCvm*, GoSerialLess>& Calls() const { return calls_; }
  const std::set<GoSyncCvm*, GoSerialLess>& Members() const { return members_; }
  GoSyncCvm* Continuation() const { return continuation_; }
  void SetInstance(uint32_t instance, uint32_t instanceEnd) {
    instance_ = instance;
    instanceEnd_ = instanceEnd;
  }
  uint32_t Instance() const { return instance_; }
  uint32_t InstanceEnd() const { return instanceEnd_; }

private:
  friend class GoSyncCvm;
  friend class GoCallCvm;
  std::set<GoCallCvm*, GoSerialLess> calls_;
  std::set<GoSyncCvm*, GoSerialLess> members_;
  uint32_t instance_ = 0;
  uint32_t instanceEnd_ = 0;
  GoSyncCvm* continuation_ = nullptr;
  bool dying_ = false;
};
