// A hardware driver base over a scripted target: each operation answers what the test set
// and counts its calls; a run takes its stops from a queue.
#pragma once

#include "driver/hardware/plugin/DpDriver.h"

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedDriver : public DpDriver {
public:
  struct RunStop {
    int16_t status = 0;
    DpHitList hits;
    bool demandStop = false;
  };

  // Answers of the scripted operations.
  int16_t resetAnswer = 0;
  int16_t readMemoryAnswer = 0;
  std::deque<RunStop> stops;
  // Called inside DoGo, while the base counts the target as running.
  std::function<void()> duringRun;
  int calls = 0;
  std::vector<DbuMachineBreak> added;
  std::vector<DkKernelLocation> pcsWritten;

  using DpDriver::SetPc;

protected:
  bool OpenTarget() override { return true; }
  bool CloseTarget() override { return true; }
  int16_t ResetTarget() override { return Called(resetAnswer); }
  int16_t ReadRegisterFile() override { return Called(0); }
  int16_t WriteRegisterFile() override { return Called(0); }
  int16_t ReadMemory(const DkKernelLocation&, uint32_t, uint8_t*, uint8_t*) override { return Called(readMemoryAnswer); }
  int16_t WriteMemory(const DkKernelLocation&, uint32_t, const uint8_t*, uint8_t*) override { return Called(0); }
  int16_t ReadPc(DkKernelLocation& out) override {
    out = {0, 0, 0x8000};
    return Called(0);
  }
  int16_t WritePc(const DkKernelLocation& record) override {
    pcsWritten.push_back(record);
    return Called(0);
  }
  void SyncPcToRegisterFile() override {}
  void SyncPcFromRegisterFile(uint64_t, uint32_t) override {}
  int16_t DoGo(DpHitList& hits, DpStopRequestList& requests) override { return Run(hits, requests); }
  int16_t DoStep(DpHitList& hits, DpStopRequestList& requests) override { return Run(hits, requests); }
  int16_t AddBreakpoint(const DbuMachineBreak& request) override {
    added.push_back(request);
    return Called(0);
  }
  int16_t RemoveBreakpoint(const DbuMachineBreak&) override { return Called(0); }
  int16_t DescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>&) override { return Called(0); }
  bool SameBreakpoint(uint32_t placed, uint32_t requested) override { return placed == requested; }

private:
  struct Demand : DpStopRequest {
    bool DemandsStop() const override { return true; }
  };
  int16_t Called(int16_t answer) {
    ++calls;
    return answer;
  }
  int16_t Run(DpHitList& hits, DpStopRequestList& requests) {
    ++calls;
    if (duringRun)
      duringRun();
    if (stops.empty())
      return 0;
    RunStop stop = stops.front();
    stops.pop_front();
    hits = stop.hits;
    if (stop.demandStop)
      requests.push_back(std::make_shared<Demand>());
    return stop.status;
  }
};
