// Branch and flag rewriting: a flag variable set to 1 on one arm of a branch and to 0 on the
// other becomes one assignment of the branch's truth value; chains of branches that && and ||
// leave behind become one test; two tests of bits of one load become one mask test; two
// bounds of one value become one unsigned range test. The per-function pipelines run rounds
// of it, alternating with forward substitution, while a round asks for another.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class GoBasicBlock;
class GoCmpCvm;
class GoConstCvm;
class GoDataFlowImpl;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoJumpCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;
class GoVar;
class PaType;

// A block that at most stores 0 or 1 into one variable.
struct GoFlagBlock {
  GoBasicBlock* block = nullptr;
  GoVar* variable = nullptr;
  // 0 or 1; -1 when the block stores nothing.
  int32_t value = -1;
  GoRootCvm* store = nullptr;
};

// A block closing with a conditional jump on a compare and a jump.
struct GoBranchRecord {
  GoBasicBlock* block = nullptr;
  GoJumpCvm* test = nullptr;
  GoJumpCvm* closing = nullptr;
  GoBasicBlock* taken = nullptr;
  GoBasicBlock* fallThrough = nullptr;
  // Nothing but the label (and debug markers above the low levels) before the test.
  bool branchOnly = false;
  bool bitTest = false;
  bool noConstant = false;
};

class GoRewriteRound {
public:
  explicit GoRewriteRound(GoFunction& function);
  // One round over the function; answers whether another round may find more.
  static bool Run(GoFunction& function);
  bool Round();

  // Whether the value is 0 or 1 whatever its operands hold.
  bool IsBooleanValued(const GoExprCvm& e);
  // A bool value, not yet placed, that is e itself (or, with zeroOnly, whether e is nonzero);
  // null when none can be built.
  GoExprCvm* BuildBoolean(const GoExprCvm& e, bool zeroOnly);
  // Whether c tests one bit: a bool value, or (m & x) != 0 or != m with one bit in m.
  static bool IsBitTest(const GoExprCvm& c);
  // The load that the test reads through shifts, masks and conversions; null for another shape.
  static GoIndExprCvm* TestedLoad(GoExprCvm* e);
  // Whether r may be evaluated where l is, without the branch between them.
  static bool IndependentOperands(const GoExprCvm& l, const GoExprCvm& r);

private:
  struct Mask {
    uint64_t mask = 0;
    uint64_t value = 0;
    bool valid = false;
  };

  void Scan();
  bool RecordFlagBlock(GoBasicBlock& block);
  void AnalyzeBranch(GoBasicBlock& block);
  // Exchanges the targets of the record's two jumps; the caller inverts the test.
  void Swap(GoBranchRecord& record);
  void Refresh(GoBranchRecord& record);
  GoExprCvm* BooleanOfCompare(const GoJumpCvm& jump, bool complement);
  GoExprCvm* Complement(GoExprCvm* value);
  GoExprCvm* BoolConversion(GoExprCvm* value);

  bool FoldBranchChains();
  bool FuseRangeTests();
  void MergeBitTests();
  bool MergeBitTestPair(GoBranchRecord& d, GoBranchRecord& e, int32_t side, bool invert);
  Mask TestMask(const GoIndExprCvm& load, const GoCmpCvm& compare, bool invert) const;
  // The and (30) or or (31) merge of d with the record of one of its targets.
  bool MergeBranchPair(GoBranchRecord& d, GoBranchRecord& q, int32_t op, int32_t side);
  bool MergeWithTargets(GoBranchRecord& d);
  // The record numbers, in order, as the walks start them: a walk may remove records.
  std::vector<int32_t> RecordOrder() const;
  // Whether d's two targets store 0 and 1 into one variable and go on to one block.
  bool FlagPair(const GoBranchRecord& d, const GoFlagBlock*& a, const GoFlagBlock*& b) const;
  bool ConvertDiamonds();
  void ConvertHalfDiamonds();
  // Puts b into the flag store, converted to the store's type.
  void StoreFlag(GoRootCvm& store, GoExprCvm* b);

  GoBranchRecord* RecordOf(const GoBasicBlock* block);
  const GoFlagBlock* FlagOf(const GoBasicBlock* block) const;
  void Forget(const GoBasicBlock* block);
  // Points the block's closing jump at its own label, so no path leads through it any more.
  static void Strand(GoBasicBlock& block);

  GoFunction& function_;
  GoTargetControlAdvanced* target_;
  GoSimpleMaker& maker_;
  GoDataFlowImpl* flow_;
  std::set<GoVar*> unproven_;
  std::set<GoVar*> converted_;
  std::map<int32_t, GoFlagBlock> flagBlocks_;
  std::map<int32_t, GoBranchRecord> branches_;
  PaType* boolType_;
  int32_t levelClass_;
  bool changed_ = false;
};
