// Interim bodies: each reports that its part is missing and answers failure.
#include "driver/framework/DkInterim.h"

#include "driver/framework/DbuReports.h"

bool StopTargetSynchronously(int) {
  ReportInternalError("StopTargetSynchronously: run control through the kernel is not built in this driver yet");
  return false;
}
