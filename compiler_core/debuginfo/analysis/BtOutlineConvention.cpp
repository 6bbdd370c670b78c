#include "compiler_core/debuginfo/analysis/BtOutlineConvention.h"

#include "compiler_core/debuginfo/analysis/BtThreadAnalyzer.h"

std::unique_ptr<BtCallingConvention> BtDeriveOutlineConvention(const EbkNode& start, const EbkBtThread& thread,
                                                               const BtCallingConvention& own, BtCellPool& pool) {
  const BtThreadAnalyzer probe(&start, &thread, 1, own, pool);
  BtNullTableBuilder nowhere;
  BtAnalyzerRow final = BtAnalyzerRow::FromConvention(own, pool);
  probe.Run(probe.Start(), BtPosition(), own, nowhere, nullptr, BtTransferList(), &final);
  const BtAnalyzerRow initial = BtAnalyzerRow::FromConvention(own, pool);
  auto derived = std::make_unique<BtCallingConvention>(own.Description());
  own.Replay(*derived);
  const OgCfiNamesRef& names = own.Description().names;
  for (uint32_t index = 0; index < names.FrameCount(); ++index) {
    const OgCfiFrameRef frame = names.Frame(index);
    if (!frame.IsStackFrame() || !final.FrameUsed(frame)) continue;
    const int32_t moved = final.FrameOffset(frame);
    if (initial.FrameOffset(frame) == 0 && moved != 0) derived->CfaOffset(frame, frame.BaseResource(), -moved);
  }
  return derived;
}
