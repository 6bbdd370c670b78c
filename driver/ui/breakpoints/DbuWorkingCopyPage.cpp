// The working-copy pages' loading, refusal and commit, hand-over or give-up on leaving.
#include "driver/ui/breakpoints/DbuWorkingCopyPage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"

namespace Dbu {

WorkingCopyPage::WorkingCopyPage(const char* templateName, int locationId)
    : LocationPage(templateName, locationId) {}

const AFX_MSGMAP* WorkingCopyPage::GetMessageMap() const {
  // Every edit on the page holds a setting.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, EN_CHANGE, 0, 0xFFFF, AfxSigCmd_RANGE, AfxHandler(&WorkingCopyPage::OnChange)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{LocationPage::GetMessageMap(), entries};
  return &map;
}

BOOL WorkingCopyPage::OnSetActive() {
  changed_ = false;
  BfUserBreakpointDescr* const descriptor = server ? server->GetDescriptor() : nullptr;
  copy_ = CopyOf(descriptor);
  source_ = copy_ ? descriptor : nullptr;
  if (!copy_)
    copy_ = NewDescriptor();
  location_ = source_ ? copy_->location : std::string();
  Load(source_ != nullptr);
  LoadControls();
  return CPropertyPage::OnSetActive();
}

void WorkingCopyPage::Check(CDataExchange* exchange) {
  if (IsEmpty()) {
    changed_ = false;
    return;
  }
  // Only the user's changes are checked, and each marked the copy modified: a copy that
  // cannot be set is refused whatever it held before.
  if (!copy_->Validate() || location_.empty())
    RefuseBreakpoint(*this, exchange, *copy_);
}

BOOL WorkingCopyPage::OnKillActive() {
  if (!UpdateData(TRUE))
    return FALSE;
  if (!IsEmpty() && source_ && copy_) {
    Commit(*source_, *copy_);
  } else if (!IsEmpty() && copy_ && server) {
    handedOver_ = std::move(copy_);
    server->NotifyDescriptor(BfDialogServer::kNewDescriptor, handedOver_.get());
  } else if (IsEmpty() && source_ && copy_) {
    source_->RequestDelete();
    if (server)
      server->NotifyDescriptor(BfDialogServer::kRemovedDescriptor, source_);
    source_ = nullptr;
  }
  copy_.reset();
  location_.clear();
  return CPropertyPage::OnKillActive();
}

void WorkingCopyPage::OnChange(UINT) {
  if (Loading() || !copy_)
    return;
  changed_ = true;
  copy_->modified = true;
}

}  // namespace Dbu
