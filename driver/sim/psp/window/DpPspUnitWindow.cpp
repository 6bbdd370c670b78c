// The unit window's answer to kernel events.
#include "driver/sim/psp/window/DpPspUnitWindow.h"

void DpPspUnitWindow::Notify(uint8_t code) {
  DpQvueWindowMixin::Notify(code);
  if (code == 0 || code == 2)
    SetRefreshTimer(false);
  else if (code == 1)
    SetRefreshTimer(true);
}
