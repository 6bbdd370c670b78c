// The in-place pages' location handling, acceptance and leaving.
#include "driver/ui/breakpoints/DbuInPlacePage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"

namespace Dbu {

InPlacePage::InPlacePage(const char* templateName, int locationId)
    : LocationPage(templateName, locationId) {}

const AFX_MSGMAP* InPlacePage::GetMessageMap() const {
  // The pages' own maps, searched first, take their other edits' changes; what reaches
  // this range is the location edit's.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, EN_CHANGE, 0, 0xFFFF, AfxSigCmd_RANGE, AfxHandler(&InPlacePage::OnLocationChange)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{LocationPage::GetMessageMap(), entries};
  return &map;
}

BOOL InPlacePage::OnSetActive() {
  current_ = OfKind(server ? server->GetDescriptor() : nullptr);
  location_ = current_ ? current_->location : std::string();
  Load();
  LoadControls();
  return CPropertyPage::OnSetActive();
}

void InPlacePage::OnLocationChange(UINT id) {
  CWnd* edit = GetDlgItem(locationId_);
  if (Loading() || static_cast<int>(id) != locationId_ || !edit)
    return;
  const std::string text = edit->GetWindowText();
  if (current_ && text.empty()) {
    // A breakpoint not made yet is given up so that the sheet applies nothing of it.
    if (current_->isNew)
      current_->RequestDelete();
    if (server)
      server->NotifyDescriptor(BfDialogServer::kRemovedDescriptor, current_);
    current_ = nullptr;
    return;
  }
  if (text.empty())
    return;
  const bool made = !current_;
  if (made) {
    made_.push_back(NewDescriptor());
    current_ = made_.back().get();
    TakeSettings();
  }
  SetLocation(*current_, text);
  current_->modified = true;
  if (server)
    server->NotifyDescriptor(made ? BfDialogServer::kNewDescriptor : BfDialogServer::kChangedDescriptor, current_);
}

void InPlacePage::Accept(CDataExchange* exchange) {
  if ((current_->Validate() || !current_->modified) && !location_.empty()) {
    current_ = nullptr;
    return;
  }
  RefuseBreakpoint(*this, exchange, *current_);
}

void InPlacePage::Changed() {
  if (Loading() || !current_)
    return;
  current_->modified = true;
  SetModified(TRUE);
  if (server)
    server->NotifyDescriptor(BfDialogServer::kChangedDescriptor, current_);
}

BOOL InPlacePage::OnKillActive() {
  if (!UpdateData(TRUE))
    return FALSE;
  location_.clear();
  return CPropertyPage::OnKillActive();
}

}  // namespace Dbu
