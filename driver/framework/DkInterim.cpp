// Interim bodies: each reports that its part is missing and answers failure.
#include "driver/framework/DkInterim.h"

#include "driver/framework/DbuReports.h"

int16_t BindZones() {
  ReportInternalError("BindZones: the zone table is not built in this driver yet");
  return -1;
}

// Nothing builds a zone table yet, so there is nothing to forget.
void ClearZoneTable() {}

bool StopTargetSynchronously(int) {
  ReportInternalError("StopTargetSynchronously: run control through the kernel is not built in this driver yet");
  return false;
}
