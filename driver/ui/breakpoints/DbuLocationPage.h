// What every breakpoint page does with its location edit, whichever family's descriptor it
// edits and however: the location picker behind "Edit&..." and the loading of the controls,
// which is not the user's change; for the hardware family, the location written with its
// display text.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "platform/mfc/CPropertySheet.h"

#include <string>

class BfUserBreakpointDescr;

namespace Dbu {

// A page with a location edit and "Edit&..." beside it, whatever it edits.
class LocationEditPage : public CPropertyPage {
public:
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  LocationEditPage(const char* templateName, int locationId);
  // The controls from the page's values; their change notices meanwhile are ignored.
  void LoadControls();
  // The page loading its controls, which is not the user changing anything.
  bool Loading() const { return loading_; }

  const int locationId_;
  std::string location_;

private:
  void OnPickLocation(UINT id);

  bool loading_ = false;
};

class LocationPage : public LocationEditPage, public BfDialogClient {
protected:
  using LocationEditPage::LocationEditPage;
  // Exchanges the location; when saving, writes it into `target`, if any, and answers
  // whether it did.
  bool ExchangeLocationInto(CDataExchange* exchange, BfUserBreakpointDescr* target);
};

// The location typed, with its display text.
void SetLocation(BfUserBreakpointDescr& descriptor, const std::string& location);

}  // namespace Dbu
