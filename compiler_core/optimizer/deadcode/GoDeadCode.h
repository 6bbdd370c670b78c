// Dead code elimination of one function: a mark-and-sweep over the reaching definitions.
// Statements with effects outside the function are live from the start, a live statement
// makes the definitions it reads live, and a branch becomes live when live code depends on
// its decision or when it controls a loop. Everything else goes; branches and switches
// nobody needs become constant decisions for the clean-up to fold.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"
#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/util/GeWordTable.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class GoExprCvm;
class GoFunction;
class GoSimpleMaker;

class GoDeadCode {
public:
  // Needs a current data flow and the block trees. Removed statements mark the function
  // changed; a decided branch or a block left with a label and a jump marks it changed all.
  static void Run(GoFunction& function);
};

class GoDeadCodeImpl final : public GoReachingDef {
public:
  // Detailed mode keeps every definition that may reach a read, simple mode only the last
  // full one (and then keeps every store to an indirect variable or a part of one).
  GoDeadCodeImpl(GoFunction& function, bool detailed);
  ~GoDeadCodeImpl() override;

  void Propagate();
  void RemoveInBlock(GoBasicBlock& block);

protected:
  void Visit(const GoRootCvm& root) override;

private:
  void MarkLive(const GoCvm* node);
  // Marks the node live; whether it was not yet.
  bool Insert(const GoCvm* node);
  // Marks live what defines the variable at the current point of the scan.
  void MarkDefinitionsLive(uint32_t number);
  void MarkDefinitionsLive(const SmallBitSet& numbers);
  void MarkDependenciesLive(const GoCvm* statement);
  bool IsLive(const GoCvm* node) const {
    return (live_.Find(node->CreationNumber() / 64) >> (node->CreationNumber() % 64)) & 1;
  }
  bool ContainsLive(const GoExprCvm* tree) const;
  // Records that the statement needs what defines the variable at the current point.
  void AddDependencies(const GoCvm* statement, uint32_t number);
  void AddDependencies(const GoCvm* statement, const SmallBitSet& numbers);
  void VisitExpression(const GoRootCvm& root);
  void VisitAccess(const GoRootCvm& root, const GoExprCvm& node);
  bool BranchNeeded(const GoBasicBlock& block) const;
  bool LoopThroughRegion(const GoBasicBlock& block, const GoBasicBlock& join) const;
  void DecideBranch(GoRootCvm& jump);
  void DecideSwitch(GoRootCvm& root);
  void RemoveStatement(GoRootCvm& root);
  void Discard(GoCvm* node) { discarded_.push_back(node); }

  GoFunction& function_;
  GoSimpleMaker& maker_;
  const SmallBitSet& liveAtReturn_;
  uint32_t universe_;
  bool detailed_;
  // Membership only: nothing walks these in pointer order.
  std::unordered_map<const GoCvm*, std::vector<const GoCvm*>> dependencies_;
  // The live nodes, a bit per creation number: a node of each set on the heap cost more than
  // the marking of a large function's statements itself.
  GeWordTable live_;
  std::vector<const GoCvm*> worklist_;
  // Removed nodes are deleted at the end, so that no address is reused while the live set
  // may still hold it.
  std::vector<GoCvm*> discarded_;
};
