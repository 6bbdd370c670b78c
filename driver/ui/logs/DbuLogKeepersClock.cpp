// A new CPU clock for every keeper of the process.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/ui/logs/DbuDataLogKeeper.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"

void ResetCpuClock() {
  DbuCyclesAndTime::ClockChanged();
  if (DbuDataLogKeeper* keeper = GetDataLogKeeper())
    keeper->OnClockChanged();
  if (DbuInterruptLogKeeper* keeper = GetInterruptLogKeeper())
    keeper->OnClockChanged();
}
