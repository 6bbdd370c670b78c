// The unit window's answer to kernel events.
#include "driver/sim/psp/window/DpPspUnitWindow.h"

void DpPspUnitWindow::Notify(uint8_t code) {
  DpQvueWindowMixin::Notify(code);
  if (code == kDkEventTargetStopped || code == kDkEventCountsReset)
    SetRefreshTimer(false);
  else if (code == kDkEventTargetStarted)
    SetRefreshTimer(true);
}
