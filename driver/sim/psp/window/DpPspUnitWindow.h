// The window of a peripheral unit: a form window that follows the debugger, refreshing when its
// state changes and refreshing periodically while the target runs. The providers that bind its
// items to unit data, unit ports and target registers are in DpUnitProviders.h.
#pragma once

#include "driver/sim/psp/window/DpFormWindow.h"

class DpPspUnitWindow : public DpFormWindow, public DpQvueWindowMixin {
public:
  explicit DpPspUnitWindow(const char* templateName) : DpFormWindow(templateName), DpQvueWindowMixin(static_cast<DpGUIWindow&>(*this)) {}
  // Event 4 marks the window for update; event 1 (the target runs) starts the periodic
  // refresh, events 0 and 2 stop it.
  void Notify(uint8_t code) override;
};
