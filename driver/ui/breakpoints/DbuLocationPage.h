// What every breakpoint page of the hardware family does with its location edit, whichever
// way it edits the descriptor: the location picker behind "Edit&...", the location written
// with its display text, and the loading of the controls, which is not the user's change.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "platform/mfc/CPropertySheet.h"

#include <string>

class BfUserBreakpointDescr;

namespace Dbu {

class LocationPage : public CPropertyPage, public BfDialogClient {
public:
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  LocationPage(const char* templateName, int locationId);
  // The controls from the page's values; their change notices meanwhile are ignored.
  void LoadControls();
  // The page loading its controls, which is not the user changing anything.
  bool Loading() const { return loading_; }
  // Exchanges the location; when saving, writes it into `target`, if any, and answers
  // whether it did.
  bool ExchangeLocationInto(CDataExchange* exchange, BfUserBreakpointDescr* target);

  const int locationId_;
  std::string location_;

private:
  void OnPickLocation(UINT id);

  bool loading_ = false;
};

// The location typed, with its display text.
void SetLocation(BfUserBreakpointDescr& descriptor, const std::string& location);

}  // namespace Dbu
