// The probe library's driver object, its clock and its menu.
#include "driver/hardware/probe/TdProbeDriver.h"

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/hardware/common/TdDriverHooks.h"
#include "driver/hardware/common/TdDriverMenu.h"
#include "driver/hardware/plugin/DpLibrary.h"

namespace {

constexpr uint64_t kAssumedClock = 16000000;

const TdDriverMenuItem kProbeMenu[] = {
    {2004, "&Breakpoint Usage..."}, {0, nullptr},
    {37458, "&Data Sample Setup"},  {37456, "&Data Sample"}, {37457, "&Sampled Graphs"},
    {0, nullptr},                   {2005, "&Option Bytes..."},
};

}  // namespace

int16_t TdDriver::OnSessionStarted() {
  const int16_t result = TdStCommonDriver::OnSessionStarted();
  CreateOnChipDataCategory();
  return result;
}

void TdDriver::OnSessionStopping() {
  TdStCommonDriver::OnSessionStopping();
  DestroyOnChipDataCategory();
}

DpPlugin* DpCreateDriverObject() { return new TdDriver(); }

// The probe cannot measure the clock: every question is answered with a guess, and says so.
uint64_t TdDriver::CpuClock() {
  KernelWarning("Unknown CPU clock frequency; assuming 16 MHz");
  return kAssumedClock;
}

HMENU TdBuildDriverMenu() { return TdBuildMenuFromTable("&ST-LINK", kProbeMenu); }
