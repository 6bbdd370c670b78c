// The breakpoint pages' location edit: picking, writing and loading.
#include "driver/ui/breakpoints/DbuLocationPage.h"

#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"

namespace Dbu {

// Moves a page's location edit between the screen and `location_`, and routes the pick button to
// PickPageLocation. The change notices that arrive while controls are being filled are marked by a
// flag, and a save can copy the location and its display text into a descriptor.
LocationEditPage::LocationEditPage(const char* templateName, int locationId)
    : CPropertyPage(templateName), locationId_(locationId) {}

const AFX_MSGMAP* LocationEditPage::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, kPickLocation, kPickLocation, AfxSigCmd_RANGE,
       AfxHandler(&LocationEditPage::OnPickLocation)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertyPage::GetMessageMap(), entries};
  return &map;
}

void LocationEditPage::LoadControls() {
  // Filling the edits sends their change notices before UpdateData returns, so the flag has to
  // span the whole call.
  loading_ = true;
  UpdateData(FALSE);
  loading_ = false;
}

bool LocationPage::ExchangeLocationInto(CDataExchange* exchange, BfUserBreakpointDescr* target) {
  DDX_Text(exchange, locationId_, location_);
  // With no target a save still updates `location_`, but the answer is false.
  if (!exchange->m_bSaveAndValidate || !target) return false;
  SetLocation(*target, location_);
  return true;
}

void LocationEditPage::OnPickLocation(UINT) { PickPageLocation(*this, locationId_); }

void SetLocation(BfUserBreakpointDescr& descriptor, const std::string& location) {
  descriptor.location = location;
  descriptor.locationDisplay = LocationDisplayText(location);
}

}  // namespace Dbu
