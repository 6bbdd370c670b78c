// The run control of the hardware driver base: the register-file and program-counter
// caches written back before a run, and the loops of Go and Step over the low-level break
// registry.
#include "driver/hardware/plugin/DpDriver.h"

#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"

bool DpDriver::IsRunning() {
  std::lock_guard<std::mutex> lock(runStateLock_);
  return running_;
}

void DpDriver::SetRunning(bool on) {
  std::lock_guard<std::mutex> lock(runStateLock_);
  running_ = on;
}

int16_t DpDriver::FetchRegisterFile() {
  if (registerFileValid_)
    return 0;
  DpCriticalSectionLock lock(targetLock_);
  const int16_t result = ReadRegisterFile();
  if (result == 0) {
    registerFileValid_ = true;
    registerFileDirty_ = false;
  }
  return result;
}

int16_t DpDriver::GetPc(DkKernelLocation& out) {
  if (!pcValid_) {
    if (const int16_t result = ReadPc(pcRecord_); result != 0)
      return result;
    pcValid_ = true;
    pcDirty_ = false;
  }
  out = pcRecord_;
  return 0;
}

int16_t DpDriver::SetPc(const DkKernelLocation& record) {
  pcRecord_ = record;
  pcValid_ = true;
  pcDirty_ = true;
  return 0;
}

// A write-back that fails is a hard failure: it reaches the adapter's catch-all.
void DpDriver::WriteBackCaches() {
  if (registerFileDirty_) {
    DpCriticalSectionLock lock(targetLock_);
    if (WriteRegisterFile() != 0)
      throw int16_t(-2);
    registerFileDirty_ = false;
  }
  registerFileValid_ = false;
  if (pcDirty_) {
    DpCriticalSectionLock lock(targetLock_);
    if (WritePc(pcRecord_) != 0)
      throw int16_t(-2);
    pcDirty_ = false;
  }
  pcValid_ = false;
}

int16_t DpDriver::RunOnce(bool step) {
  SetRunning(true);
  {
    std::lock_guard<std::recursive_mutex> registry(TargetLock());
    LowLevelBreakRegistry().ClearLowLevelBreaks();
  }
  DpHitList hits;
  DpStopRequestList stops;
  int16_t status = 0;
  try {
    WriteBackCaches();
    status = step ? DoStep(hits, stops) : DoGo(hits, stops);
  } catch (...) {
    SetRunning(false);
    throw;
  }
  ++runCount_;
  SetRunning(false);
  {
    std::lock_guard<std::recursive_mutex> registry(TargetLock());
    for (const TduBreakEvent& hit : hits)
      LowLevelBreakRegistry().DispatchBreak(hit);
  }
  for (const std::shared_ptr<DpStopRequest>& stop : stops)
    if (stop && stop->DemandsStop())
      status = 2;
  lastRunHadHits_ = !hits.empty();
  return status;
}

int16_t DpDriver::Finish(int16_t verdict, int32_t& hitCount) {
  std::lock_guard<std::recursive_mutex> registry(TargetLock());
  hitCount = LowLevelBreakRegistry().GetHitSystemBreakCount();
  return verdict == 2 ? 2 : 0;
}

// The target resumes only after a stop whose hits every handler declined: a stop without
// a hit (a reset of the chip, a halt, an unexplained stop) ends the run.
int16_t DpDriver::Go(int32_t& hitCount) {
  for (;;) {
    const int16_t status = RunOnce(false);
    if (status == 2)
      return Finish(2, hitCount);
    int verdict = 0;
    {
      std::lock_guard<std::recursive_mutex> registry(TargetLock());
      verdict = LowLevelBreakRegistry().GetVerdict();
    }
    if (status != 0 || verdict != 0 || !lastRunHadHits_)
      return Finish(static_cast<int16_t>(verdict), hitCount);
  }
}

int16_t DpDriver::Step(int32_t& hitCount) {
  const int16_t status = RunOnce(true);
  if (status == 2)
    return Finish(2, hitCount);
  std::lock_guard<std::recursive_mutex> registry(TargetLock());
  return Finish(static_cast<int16_t>(LowLevelBreakRegistry().GetVerdict()), hitCount);
}
