// The base of the scans that need, at each statement, the statement that last defined each
// variable: a walk over the blocks in dominator-tree order that keeps, per variable, the
// definitions reaching the current point along the dominator path, and calls the hooks its
// subclasses override. Merge definitions stand for what arrives over several paths.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class BlockTree;
class GoBasicBlock;
class GoCvm;
class GoDataFlowImpl;
class GoMergeTable;
class GoRootCvm;
class GoVar;

class GoReachingDef {
public:
  // The definitions of one point: per variable number, what last defined it whole and what
  // may have written it since.
  class Context {
  public:
    virtual ~Context() = default;
    // The last full definition followed by every later possible write.
    virtual const std::deque<const GoCvm*>& DefinitionList(uint32_t number) const = 0;
    virtual const GoRootCvm* LastFullDefinition(uint32_t number) const = 0;
    // The latest possible write after the last full definition, or null.
    virtual const GoRootCvm* LatestClobber(uint32_t number) const = 0;
    virtual void Define(uint32_t number, const GoCvm* node) = 0;
    virtual void Clobber(const SmallBitSet& set, const GoCvm* node) = 0;
    // A point of the history, and the return to it: every change since is undone.
    virtual size_t Mark() const = 0;
    virtual void UndoTo(size_t mark) = 0;
  };

  // The data flow must be current and stay so while the scan runs; `detailed` keeps every
  // possible write, not only the last.
  GoReachingDef(GoDataFlowImpl& dataFlow, uint32_t variableCount, bool detailed);
  virtual ~GoReachingDef();
  GoReachingDef(const GoReachingDef&) = delete;
  GoReachingDef& operator=(const GoReachingDef&) = delete;

  // Scans the blocks of the dominator tree under `root`.
  void Scan(BlockTree* root);

protected:
  virtual void BlockBegin(const GoBasicBlock&) {}
  virtual void BlockEnd(const GoBasicBlock&) {}
  // A statement before its own definitions are recorded, or a merge definition of a
  // successor at the end of the block it is entered from.
  virtual void Visit(const GoRootCvm& root) = 0;

  // The queries and updates of the hooks; they act on the current point.
  const GoRootCvm* LastFullDefinition(const GoVar& variable) const;
  const GoRootCvm* LastFullDefinitionByNumber(uint32_t number) const;
  const GoRootCvm* LatestClobber(const GoVar& variable) const;
  // What reaches the point last: the latest clobber, else the last full definition.
  const GoRootCvm* ReachingDefinition(const GoVar& variable) const;
  const std::deque<const GoCvm*>& DefinitionList(uint32_t number) const { return context_->DefinitionList(number); }
  int32_t Position() const { return position_; }
  void Define(const GoCvm* node, uint32_t number) { context_->Define(number, node); }
  void Clobber(const SmallBitSet& set, const GoCvm* node) { context_->Clobber(set, node); }
  void DefineEach(const GoCvm* node, const SmallBitSet& set);
  // The definitions above are those of the variables live at the point. A merge of a dead
  // variable has no merge definition, so a question about one (has it changed since a
  // definition?) asks this too: the nearest block on the dominator path from the current point
  // up to the definition's block (left out; the root when null) that merges the variable
  // without a merge definition, or null.
  const GoBasicBlock* DeadMergeSince(const GoVar& variable, const GoCvm* definition) const;
  GoDataFlowImpl& DataFlow() const { return dataFlow_; }

private:
  void ScanBlock(const GoBasicBlock& block);
  void RecordRoot(const GoRootCvm& root);
  void RecordStore(const GoRootCvm& root, const class GoIndExprCvm& store);
  void RecordAsmOutputs(const GoRootCvm& root, const class GoAsmCvm& assembly);
  // The variables sharing storage with the variable, itself left out.
  SmallBitSet Overlap(const GoVar& variable) const;

  GoDataFlowImpl& dataFlow_;
  const GoMergeTable& mergeTable_;
  uint32_t variableCount_;
  bool detailed_;
  const GoBasicBlock* block_ = nullptr;
  int32_t position_ = 0;
  std::unique_ptr<Context> context_;
};
