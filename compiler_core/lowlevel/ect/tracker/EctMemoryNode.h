// The memory of one instruction in one memory space: what its loads return and what it
// writes, kept with the instruction from evaluation to evaluation so that values stay stable.
// A plugged node tracks no contents: each load of an instruction is an unknown of its own,
// the same at every evaluation while its size stays the same. A real node maps its accesses
// to cells, keeps the bytes it stores, and answers a load with the bytes last stored to the
// same cells.
#pragma once

#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"
#include "compiler_core/lowlevel/ect/EctPool.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <vector>

class EctDataFlowNode;
class EctMemoryBlock;
class EctMemoryDefinerCache;
class EctMemoryGraph;

// What an instruction reads and writes of a space, as the graph sees it.
struct EctMemorySummary {
  enum : uint32_t { kFlush = 0x01, kImpreciseRead = 0x02, kImpreciseWrite = 0x04, kAliasedRead = 0x08,
                    kAliasedWrite = 0x10 };
  uint32_t flags = 0;
  SmallBitSet uses;
  SmallBitSet defs;
  // Cells whose stored byte differs from the one stored at the evaluation before.
  SmallBitSet changed;
  void Clear() {
    flags = 0;
    uses.Clear();
    defs.Clear();
    changed.Clear();
  }
};

class EctMemoryNode : public EctMemoryInterface {
public:
  class Plugged;
  class Real;

  EctMemoryNode(const EctMemoryNode&) = delete;
  EctMemoryNode& operator=(const EctMemoryNode&) = delete;
  // Its block unlinks it before deleting it.
  ~EctMemoryNode() override = default;

  EctDataFlowNode& DataFlow() const { return node_; }
  EctMemoryBlock& Block() const { return *block_; }
  EctMemoryNode* Next() const { return next_; }
  EctMemoryNode* Prev() const { return prev_; }
  bool Precise() const { return precise_; }

  // Around the evaluation of the instruction.
  virtual void BeginEvaluation() = 0;
  virtual void EndEvaluation() = 0;
  // Empty for a plugged node: it reads and writes nothing the graph could follow.
  virtual const EctMemorySummary& Summary() const = 0;
  // The replacement of an instruction takes over what its node tracked.
  virtual void AssignFrom(const EctMemoryNode& other) = 0;
  // Whether the node may write anything.
  bool Writes() const;

protected:
  EctMemoryNode(EctDataFlowNode& node, EctMemoryBlock& block, bool precise)
      : node_(node), block_(&block), precise_(precise) {}

private:
  friend class EctMemoryBlock;
  EctDataFlowNode& node_;
  EctMemoryBlock* block_;
  EctMemoryNode* prev_ = nullptr;
  EctMemoryNode* next_ = nullptr;
  bool precise_ = false;
};

class EctMemoryNode::Plugged final : public EctMemoryNode, public EctPooledObject<EctMemoryNode::Plugged, 127> {
public:
  Plugged(EctDataFlowNode& node, EctMemoryBlock& block) : EctMemoryNode(node, block, false) {}

  void BeginEvaluation() override { loadCount_ = 0; }
  void EndEvaluation() override {}
  const EctMemorySummary& Summary() const override;
  void AssignFrom(const EctMemoryNode&) override {}

  // The address and the flag do not matter: the k-th load of an evaluation is the k-th value.
  EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) override;
  void UseAliasedMemory() override {}
  void UseMemory(uint32_t, EctValueNumberRef) override {}
  void StoreInd(uint32_t, EctValueNumberRef, const EctValueNumberRef&, bool) override {}
  void DefAliasedMemory() override {}
  void DefMemory(uint32_t, EctValueNumberRef) override {}
  void FlushMemory() override {}

  // Pooled: the pool of the most derived class serves both bases.
  using EctPooledObject<EctMemoryNode::Plugged, 127>::operator new;
  using EctPooledObject<EctMemoryNode::Plugged, 127>::operator delete;

private:
  struct Load {
    EctValueNumberRef value;
    uint32_t bytes;
  };
  std::vector<Load> loads_;
  uint32_t loadCount_ = 0;
};

class EctMemoryNode::Real final : public EctMemoryNode, public EctPooledObject<EctMemoryNode::Real, 127> {
public:
  Real(EctDataFlowNode& node, EctMemoryBlock& block, EctMemoryGraph& graph)
      : EctMemoryNode(node, block, true), graph_(graph) {}

  void BeginEvaluation() override;
  // Bytes of cells no longer written are forgotten.
  void EndEvaluation() override;
  const EctMemorySummary& Summary() const override { return summary_; }
  void AssignFrom(const EctMemoryNode& other) override;
  // A pass starts: no cell changed yet.
  void ClearChanged() { summary_.changed.Clear(); }
  bool Recording() const { return recording_; }

  EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) override;
  void UseAliasedMemory() override { summary_.flags |= EctMemorySummary::kAliasedRead; }
  void UseMemory(uint32_t bytes, EctValueNumberRef address) override;
  void StoreInd(uint32_t bytes, EctValueNumberRef address, const EctValueNumberRef& value, bool flag) override;
  void DefAliasedMemory() override { summary_.flags |= EctMemorySummary::kAliasedWrite; }
  void DefMemory(uint32_t bytes, EctValueNumberRef address) override;
  void FlushMemory() override { summary_.flags |= EctMemorySummary::kFlush; }

  // The byte recorded for the cell, none when there is none.
  EctValueNumberRef GetCellValue(uint32_t cell, bool isolated) const;
  // Whether the value differs from what was recorded.
  bool SetCellValue(uint32_t cell, bool isolated, const EctValueNumberRef& value);
  // Maps the requested cells to the nodes of the block, from this one up, that last wrote
  // them; they leave the request. Whether none is left.
  // Searching from the node under evaluation of a block goes through the block's definer
  // cache, unless the load is imprecise.
  bool FindDefinersInBlock(SmallBitSet& cells, std::map<uint32_t, Real*>& definers, bool imprecise);

  // Byte k (from the least significant) of a value; byte k of the load's shared unknown of
  // 8n bits, made on first use.
  static EctValueNumberRef ByteOf(const EctValueNumberRef& value, uint32_t k);
  static EctValueNumberRef UnknownByte(EctValueNumberRef& unknown, uint32_t n, uint32_t k);
  // The value of a load of the cells `cells` (in address order) of a space of byte order
  // `order`: each byte from its cell's writer (which keeps the unknown byte it gives out for a
  // cell it holds no value of), else from `values`; with `isolated`, from that node's
  // isolated bytes.
  static EctValueNumberRef Compose(const std::vector<uint32_t>& cells, uint8_t order,
                                   const std::map<uint32_t, Real*>& writers,
                                   const std::map<uint32_t, EctValueNumberRef>& values, EctValueNumberRef& unknown,
                                   Real* isolated);

  using EctPooledObject<EctMemoryNode::Real, 127>::operator new;
  using EctPooledObject<EctMemoryNode::Real, 127>::operator delete;

private:
  // The cells this node's writes take (to it) by the search's rules; whether the search ends
  // here. `overlapped`: the cells an imprecise load may overlap.
  bool TakeDefiners(SmallBitSet& cells, std::map<uint32_t, Real*>& definers, const SmallBitSet* overlapped);
  void LookUpCached(const EctMemoryDefinerCache& cache, SmallBitSet& cells, std::map<uint32_t, Real*>& definers);

  EctMemoryGraph& graph_;
  EctMemorySummary summary_;
  EctMemorySummary saved_;
  std::map<uint32_t, EctValueNumberRef> current_;
  std::map<uint32_t, EctValueNumberRef> isolated_;
  bool recording_ = false;
};
