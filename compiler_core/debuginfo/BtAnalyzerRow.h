// The row the thread analyzer keeps at each code position: where each value the function had
// on entry now lives, and the state of each frame. A row is made from a calling convention,
// changed by transfer lists, and told to row builders as its difference from another row.
#pragma once

#include "compiler_core/debuginfo/BtCallingConvention.h"
#include "compiler_core/debuginfo/BtCellPool.h"
#include "compiler_core/debuginfo/BtStackUsageBuilder.h"
#include "compiler_core/debuginfo/BtTransferList.h"

#include <map>
#include <set>

class BtAnalyzerRow {
public:
  // The place holds the value plus the offset; a null value is nothing useful.
  struct Place {
    const BtCell* value = nullptr;
    int32_t offset = 0;
    bool operator==(const Place&) const = default;
  };
  struct FrameState {
    enum Flag : uint8_t { kValid = 1, kAddressHeld = 2, kStoredSign = 4, kExpressionCfa = 8, kUsed = 16 };
    int32_t size = 0;
    uint8_t flags = kValid | kStoredSign | kUsed;
    OgCfiResourceRef base;  // null: the frame's own base resource
    bool Has(uint8_t flag) const { return (flags & flag) != 0; }
    bool operator==(const FrameState&) const = default;
  };
  struct CellLess {
    bool operator()(const BtCell* a, const BtCell* b) const { return BtCellLess(*a, *b); }
  };
  using Locations = std::map<const BtCell*, Place, CellLess>;
  using Frames = std::map<OgCfiFrameRef, FrameState>;
  using FrameSet = std::set<OgCfiFrameRef>;

  static BtAnalyzerRow FromConvention(const BtCallingConvention& convention, BtCellPool& pool);

  const Locations& GetLocations() const { return locations_; }
  const Frames& GetFrames() const { return frames_; }
  // Null when the place is not tracked.
  const Place* Find(const BtCell* location) const;

  // The list's pairs as one parallel assignment, then its frame changes.
  void ApplyTransfer(const BtTransferList& list);
  void EmitDifference(const BtAnalyzerRow& previous, BtRowBuilder& builder, BtCellPool& pool) const;
  // What applying the list to this row changes, told while walking straight-line code.
  void EmitTransfer(const BtTransferList& list, BtRowBuilder& builder, BtCellPool& pool) const;
  void StackUsage(BtStackUsageBaseBuilder& builder) const;

  bool AllFramesValid() const;
  // The CFA's offset from the frame's base: +size or -size by the stored sign.
  int32_t FrameOffset(OgCfiFrameRef frame) const;
  bool FrameUsed(OgCfiFrameRef frame) const;

  friend bool operator==(const BtAnalyzerRow&, const BtAnalyzerRow&) = default;

private:
  class Converter;

  FrameState& StateOf(OgCfiFrameRef frame) { return frames_[frame]; }
  bool FrameCellUsed(const BtCell* cell) const;
  void TellPlace(const BtCell* location, Place place, BtRowBuilder& builder, BtCellPool& pool) const;
  void TellCfa(OgCfiFrameRef frame, BtRowBuilder& builder) const;
  void TellAddressCfas(const FrameSet& told, BtRowBuilder& builder) const;

  Locations locations_;
  Frames frames_;
};
