// What each statement of a function may read and write, by variable number, for the passes
// that move or merge statements; and the plain loads of one variable in a statement for the
// passes that substitute a value into them. One extra index past the variables stands for
// memory that no variable describes.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class GoBasicBlock;
class GoDataFlowImpl;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoVar;

struct GoAccessRecord {
  // Bit 0: a volatile access, inline assembly or a call; bit 1: a variable read directly is
  // also read through an alias.
  static constexpr uint8_t kOpaque = 1;
  static constexpr uint8_t kAliasedRead = 2;

  SmallBitSet reads;
  SmallBitSet writes;
  uint8_t flags = 0;
};

class GoAccessSets {
public:
  // The function's data flow must be current while the sets are computed.
  explicit GoAccessSets(GoFunction& function);

  // Adds the root's accesses to its record (made when absent).
  void ComputeRoot(const GoRootCvm& root);
  // ComputeRoot on the block's jumps, switches, returns, expression statements and assembly.
  void ComputeBlock(const GoBasicBlock& block);
  // The root's record, computed on first ask; null for the kinds ComputeBlock leaves out.
  const GoAccessRecord* ComputedRecord(const GoRootCvm& root);
  // The root's record; null before it was computed.
  const GoAccessRecord* Record(const GoRootCvm& root) const;
  // For a pass that rewrites the root and keeps its record true.
  GoAccessRecord* Record(const GoRootCvm& root) {
    return const_cast<GoAccessRecord*>(std::as_const(*this).Record(root));
  }
  uint32_t AnyMemory() const { return anyMemory_; }

private:
  void AddLoad(const GoIndExprCvm& load, GoAccessRecord& record, SmallBitSet& direct);
  void AddStore(const GoIndExprCvm& store, GoAccessRecord& record);

  GoDataFlowImpl& dataFlow_;
  uint32_t anyMemory_;
  // Looked up only, never walked.
  std::unordered_map<const GoRootCvm*, GoAccessRecord> records_;
};

// The loads that read v whole in the root's expression, in walk order; empty when v may be
// read otherwise (partly, through an alias the data flow allows, or its address handed to a
// call). With `store`, a partial read counts when its address is the same tree as the store's
// and the root's own.
void GoFindVariableLoads(GoDataFlowImpl& flow, const GoRootCvm& root, const GoVar& variable,
                         std::vector<const GoIndExprCvm*>& result, const GoRootCvm* store = nullptr);
// The one load of v in the root, or null.
const GoIndExprCvm* GoSingleVariableLoad(GoDataFlowImpl& flow, const GoRootCvm& root, const GoVar& variable);
