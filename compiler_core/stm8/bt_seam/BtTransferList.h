// A stand-in for the call-frame analysis's transfer lists, under their own names, until the
// analysis lands: what one instruction does to the call frame, as frame size changes and as
// pairs of cells (a location receives the value of another cell as it was before the
// instruction). Cells are resources of the names table, frame cells, and machine registers
// that the names table spells in parts. The list keeps what it is told for its readers; the
// keeper of the lists of emitted code is installed by whoever reads them.
#pragma once

#include "compiler_core/output/cfi/names/OgCfiNames.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BtCell {
public:
  enum Kind : uint8_t { kResource, kFrameCell, kRegister };

  // The value a resource of the names table has.
  static BtCell Resource(OgCfiResourceRef resource);
  // The `bits` wide cell at `offset` from the frame's canonical address.
  static BtCell FrameCell(OgCfiFrameRef frame, int32_t offset, uint32_t bits);
  // A target register by its own number, for registers the names table spells in parts.
  static BtCell Register(uint32_t number, uint32_t bits);

  Kind GetKind() const { return kind_; }
  OgCfiResourceRef GetResource() const { return resource_; }
  OgCfiFrameRef Frame() const { return frame_; }
  int32_t Offset() const { return offset_; }
  uint32_t Number() const { return number_; }
  uint32_t Bits() const { return bits_; }
  // "PCL", "cfa-2:24", "r29:16".
  std::string Text() const;
  bool operator==(const BtCell& other) const;

private:
  Kind kind_ = kResource;
  OgCfiResourceRef resource_;
  OgCfiFrameRef frame_;
  int32_t offset_ = 0;
  uint32_t number_ = 0;
  uint32_t bits_ = 0;
};

class EbkNode;
class BtTransferList;

// Where the transfer lists of emitted code go, with the code node each belongs to, until the
// call-frame analysis keeps them with the nodes.
class BtTransferKeeper {
public:
  virtual ~BtTransferKeeper() = default;
  virtual void Keep(const EbkNode& node, uint32_t index, const BtTransferList& list) = 0;

  static void Install(BtTransferKeeper* keeper);
  // Null when none is installed.
  static BtTransferKeeper* Installed();
};

class BtTransferList {
public:
  struct Pair {
    BtCell value;
    BtCell location;
  };

  bool IsEmpty() const { return pairs_.empty() && frameSizes_.empty(); }
  void Clear();
  // Nothing for 0; an entry that sums to 0 goes.
  void AdjustFrameSize(OgCfiFrameRef frame, int32_t delta);
  int32_t FrameSizeChange(OgCfiFrameRef frame) const;
  void AddPair(const BtCell& value, const BtCell& location);
  size_t PairCount() const { return pairs_.size(); }
  const Pair& PairAt(size_t index) const { return pairs_.at(index); }
  // "[value->location, ..., fsize += n]".
  std::string Text() const;

private:
  std::vector<Pair> pairs_;
  std::map<uint32_t, std::pair<OgCfiFrameRef, int32_t>> frameSizes_;
};
