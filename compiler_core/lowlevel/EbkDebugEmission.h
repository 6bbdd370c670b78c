// The debug records of a graph as it is written: the receiver that links the steps of sync
// records in the output block's statement records, the emission of one record at a code
// position, and the writer that turns the sync points of a block into the block's statement
// and variable-location records.
#pragma once

#include "compiler_core/lowlevel/EbkSyncInfo.h"

#include <cstdint>
#include <set>

class OgOutput;
class OgSegmentPart;

// The output block's debug interface for the function being written.
class EbkDebugReceiver {
public:
  explicit EbkDebugReceiver(OgSegmentPart& block) : block_(block) {}

  // The step goes on to every step of the record, or to the one step.
  void LinkStatements(const DiSourceStep& from, const EbkSyncInfo& to);
  void LinkStatements(const DiSourceStep& from, const DiSourceStep& to);
  // Every step of the record reaches an exit.
  void MarkExit(const EbkSyncInfo& record);

private:
  OgSegmentPart& block_;
};

// The record's steps stand at the block's next line, each one linked to the next.
void EmitSyncDebugRecord(const EbkSyncInfo& record, OgSegmentPart& block, int32_t overlay, EbkDebugReceiver& receiver);

// The writer of the sync points of one block: every step and gate starts at the block's next
// line in its outline, and a variable's location holds from there on. A compilation without
// debug information writes nothing.
class EbkBlockSyncWriter final : public EbkSyncDebugWriter {
public:
  // Without a block nothing is written.
  EbkBlockSyncWriter(OgSegmentPart* block, OgOutput& output) : block_(block), output_(output) {}

  void Step(const DiSourceStep* continuation, int32_t outline) override;
  void Gate(const DiSourceOverlayGate& gate, int32_t outline) override;
  void FrameSlot(const BeStackKey& stackKey, uint32_t size) override;
  void Variable(const DiVariable* variable, int32_t part, const EbkSyncLocation& location, int32_t outline) override;

private:
  OgSegmentPart* block_;
  OgOutput& output_;
  // The statements placed in the block, by creation number.
  std::set<uint64_t> placed_;
};
