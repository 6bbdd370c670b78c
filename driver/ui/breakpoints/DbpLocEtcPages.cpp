// The code and data pages of the simulator family: a location with a size goes through the
// location expression both ways, so an automatic size is never written into the text.
#include "driver/ui/breakpoints/DbpLocEtcPages.h"

#include "driver/framework/DkUle.h"
#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"
#include "driver/ui/breakpoints/DbuDataBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/orvikcore/IfHelpLauncher.h"

namespace Dbp {

namespace {

DkUle LocationExpression(const std::string& text) { return MakeUle(text, false, 1); }

}  // namespace

const CRuntimeClass BpLocEtcPage::kRuntimeClass{"Dbp::BpLocEtcPage", []() -> CWnd* { return new BpLocEtcPage(); }};
const CRuntimeClass BpDataLocEtcPage::kRuntimeClass{"Dbp::BpDataLocEtcPage",
                                                    []() -> CWnd* { return new BpDataLocEtcPage(); }};

BpLocEtcPage::BpLocEtcPage() : BpLocEtcPage(Dbu::CodeBreakpointPage::kLayout) {}

BpLocEtcPage::BpLocEtcPage(const Dbu::ConditionalPage::Layout& layout)
    : LocationEditPage(layout.templateName, layout.location), layout_(layout) {}

const AFX_MSGMAP* BpLocEtcPage::GetMessageMap() const {
  using Page = Dbu::ConditionalPage;
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, Page::kAutoSize, Page::kManualSize, AfxSigCmd_RANGE,
       AfxHandler(&BpLocEtcPage::OnSizeMode)},
      {WM_COMMAND, EN_KILLFOCUS, 0, 0xFFFF, AfxSigCmd_RANGE, AfxHandler(&BpLocEtcPage::OnLocationLeft)},
      {WM_COMMAND, BN_CLICKED, Page::kTask, Page::kTask, AfxSigCmd_RANGE, AfxHandler(&BpLocEtcPage::OnTask)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&BpLocEtcPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{LocationEditPage::GetMessageMap(), entries};
  return &map;
}

BOOL BpLocEtcPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  LoadControls();
  Dbu::HideUnoffered(*this, hasSize_, layout_.sizeGroup, layout_.size);
  return TRUE;
}

void BpLocEtcPage::LoadFromDescriptor(LocEtcDescriptor& descriptor) {
  const DkUle ule = LocationExpression(descriptor.location);
  if (ule.GetHandle()) {
    location_ = ule.ToString();
    sizeMode_ = ule.IsAutoSize() ? 0 : 1;
    size_ = static_cast<UINT>(ule.IsAutoSize() ? ule.GetAutoSize() : ule.GetSize());
  } else {
    location_ = descriptor.location;
    sizeMode_ = 0;
    size_ = 1;
  }
  hasSize_ = descriptor.HasSize();
  condition_ = descriptor.condition;
  conditionKind_ = descriptor.conditionTrue ? 0 : 1;
  skipCount_ = descriptor.skipCount;
  action_ = descriptor.action;
  taskSpecific_ = descriptor.taskSpecific;
  task_ = descriptor.task;
}

bool BpLocEtcPage::StoreToDescriptor(LocEtcDescriptor& descriptor) {
  DkUle ule = LocationExpression(location_);
  if (ule.GetHandle()) {
    if (sizeMode_ == 1)
      ule.SetSize(static_cast<int32_t>(size_));
    else
      ule.ResetSize();
    descriptor.location = ule.ToStringAlt();
  } else {
    descriptor.location = location_;
  }
  descriptor.condition = condition_;
  descriptor.conditionTrue = conditionKind_ == 0;
  descriptor.skipCount = skipCount_;
  descriptor.action = action_;
  descriptor.taskSpecific = taskSpecific_;
  descriptor.task = task_;
  return true;
}

void BpLocEtcPage::DoDataExchange(CDataExchange* exchange) {
  // The first field that fails is the one the user is shown.
  ExchangeAccess(exchange);
  DDX_Radio(exchange, Dbu::kAutoSize, sizeMode_);
  DDX_Text(exchange, layout_.size, size_);
  DDX_Text(exchange, Dbu::ConditionalPage::kCondition, condition_);
  DDX_Text(exchange, Dbu::ConditionalPage::kSkipCount, skipCount_);
  DDX_Radio(exchange, Dbu::ConditionalPage::kConditionTrue, conditionKind_);
  DDX_Text(exchange, locationId_, location_);
  DDX_Text(exchange, layout_.action, action_);
  Dbu::EnableSizeEdit(*this, layout_.size);
}

void BpLocEtcPage::OnSizeMode(UINT) {
  Dbu::EnableSizeEdit(*this, layout_.size);
  if (!Dbu::IsChecked(*this, Dbu::kManualSize))
    ShowAutoSize(GetDlgItem(locationId_)->GetWindowText());
}

void BpLocEtcPage::OnLocationLeft(UINT id) {
  if (static_cast<int>(id) != locationId_ || Loading())
    return;
  location_ = GetDlgItem(locationId_)->GetWindowText();
  if (Dbu::IsChecked(*this, Dbu::kAutoSize))
    ShowAutoSize(location_);
}

void BpLocEtcPage::ShowAutoSize(const std::string& text) {
  const DkUle ule = LocationExpression(text);
  if (!ule.GetHandle())
    return;
  if (CWnd* size = GetDlgItem(layout_.size))
    size->SetWindowText(std::to_string(ule.GetAutoSize()));
}

void BpLocEtcPage::OnTask(UINT) {
  auto task = static_cast<int32_t>(task_);
  Dbu::EditTask(taskSpecific_, task);
  task_ = static_cast<uint32_t>(task);
}

LRESULT BpLocEtcPage::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup(layout_.helpKey);
  return FALSE;
}

BpDataLocEtcPage::BpDataLocEtcPage() : BpLocEtcPage(Dbu::DataBreakpointPage::kLayout) {}

void BpDataLocEtcPage::LoadFromDescriptor(DataLocEtcDescriptor& descriptor) {
  BpLocEtcPage::LoadFromDescriptor(descriptor);
  access_ = descriptor.access;
}

bool BpDataLocEtcPage::StoreToDescriptor(DataLocEtcDescriptor& descriptor) {
  descriptor.access = access_;
  return BpLocEtcPage::StoreToDescriptor(descriptor);
}

void BpDataLocEtcPage::ExchangeAccess(CDataExchange* exchange) {
  DDX_Radio(exchange, Dbu::DataBreakpointPage::kReadWrite, access_);
}

}  // namespace Dbp
