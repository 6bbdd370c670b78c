// Run control through the kernel: executors that the kernel calls back when a
// request of theirs is served, the requests themselves, queries of the target's
// state, and the stop that waits until the target has stopped.
#pragma once

#include "driver/framework/DkLocation.h"

#include <cstdint>
#include <memory>
#include <vector>

class SourcePosition;

// The kernel calls an executor through plug-in callbacks 8 to 10 (slots 3, 1
// and 2). Each answers an executor result, 1 unless a subclass says otherwise.
class DkExecutor {
public:
  virtual ~DkExecutor() = default;
  virtual int Callback1() { return 1; }
  virtual int Callback2() { return 1; }
  virtual int Callback3() { return 1; }

  int16_t Request22(uint8_t flag);
  int16_t Request23(uint8_t flag);
  int16_t Request24(uint8_t flag);
  int16_t Request25(uint8_t flag);
  int16_t Request26();
  int16_t Request27();
  int16_t RequestStop();
};

// The kernel's code for an executor result: 0 1 2 3 4 5 6 7 give 0 1 3 4 5 6 7 8,
// anything else 1.
int32_t ExecutorResultToKernel(int result);

// The same requests for the executor that answers 1 to everything.
int16_t ExecutionRequest22(uint8_t flag);
int16_t ExecutionRequest23(uint8_t flag);
int16_t ExecutionRequest24(uint8_t flag);
int16_t ExecutionRequest25(uint8_t flag);
int16_t ExecutionRequest26();
int16_t ExecutionRequest27();
int16_t RequestStop();
int16_t ExecutionRequestAt(const DkLocation& location);
int16_t ExecutionRequestAt(const std::vector<DkLocation>& locations);
int16_t ExecutionRequestAtSource(const SourcePosition& position);
int64_t KernelCall21(intptr_t a, intptr_t b);
int32_t KernelCall31(intptr_t a, intptr_t b);
bool KernelIsTargetRunning();
bool KernelQuery33();
void GetExecutionCounter(uint64_t* counter);
uint64_t GetExecutionCounter2();

// Stops the target and waits for the kernel to report the stop. The kernel may
// report it long after the wait gave up, from any thread: what it reports to
// lives on the heap until then, so a late report never reaches a destroyed
// stopper.
class SyncronousStopper {
public:
  SyncronousStopper();
  ~SyncronousStopper();
  SyncronousStopper(const SyncronousStopper&) = delete;
  SyncronousStopper& operator=(const SyncronousStopper&) = delete;

  // 0 when the target stopped (or the kernel said at once that it need not wait),
  // -1 when timeoutMs passed first; waits in steps of 100 ms.
  int Stop(int timeoutMs);
  bool IsStopped() const;

  class Report;

private:
  std::shared_ptr<Report> report_;
};

int StopTargetAndWait(int seconds);
