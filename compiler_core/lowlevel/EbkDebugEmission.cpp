// Linking the steps of sync records in the output block, and the stand-in writer of the
// sync points of a block.
#include "compiler_core/lowlevel/EbkDebugEmission.h"

#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/util/FatalGeneralError.h"

void EbkDebugReceiver::LinkStatements(const DiSourceStep& from, const EbkSyncInfo& to) {
  for (const DiSourceStep* step : to.Continuations())
    if (step) LinkStatements(from, *step);
}

void EbkDebugReceiver::LinkStatements(const DiSourceStep& from, const DiSourceStep& to) { block_.AddFlowEdge(from, to); }

void EbkDebugReceiver::MarkExit(const EbkSyncInfo& record) {
  for (const DiSourceStep* step : record.Continuations())
    if (step) block_.AddExit(*step);
}

void EmitSyncDebugRecord(const EbkSyncInfo& record, OgSegmentPart& block, int32_t overlay,
                         EbkDebugReceiver& receiver) {
  const DiSourceStep* previous = nullptr;
  for (const DiSourceStep* step : record.Continuations()) {
    if (!step) continue;
    block.AddStatement(*step, overlay);
    if (previous) receiver.LinkStatements(*previous, *step);
    previous = step;
  }
}

void EbkBlockSyncWriter::NotBuilt() const {
  if (debugInformation_) FatalGeneralError("EbkSyncDebugWriter: not built yet");
}

void EbkBlockSyncWriter::Step(const DiSourceStep*, int32_t) { NotBuilt(); }
void EbkBlockSyncWriter::Gate(const DiSourceOverlayGate&, int32_t) { NotBuilt(); }
void EbkBlockSyncWriter::FrameSlot(const BeStackKey&, uint32_t) { NotBuilt(); }
void EbkBlockSyncWriter::Variable(const DiVariable*, int32_t, const EbkSyncLocation&, int32_t) { NotBuilt(); }
