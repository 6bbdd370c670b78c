// The code and data breakpoint pages' shared part: loading a copy of the sheet's
// descriptor, refusing a breakpoint that cannot be set, and committing, handing over or
// giving up the breakpoint on leaving.
#include "driver/ui/breakpoints/DbuConditionalPage.h"

#include "driver/framework/DkTasks.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32MessageBox.h"

#include <stdexcept>

namespace Dbu {

namespace {

constexpr unsigned kCannotSet = 25611;
constexpr unsigned kInvalidCaption = 25612;
constexpr unsigned kAutoCaption = 25613;

using platform::mfc::DialogUnits;

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kButton = kShown | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kFirstRadio = kShown | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = kShown | BS_AUTORADIOBUTTON;
constexpr DWORD kGroupBox = kShown | 0x7 | WS_GROUP;

bool KernelHasTasks() {
  std::vector<int32_t> tasks;
  return DkGetTaskList(tasks) == 0 && !tasks.empty();
}

void Hide(CWnd* control) {
  if (!control)
    return;
  control->EnableWindow(FALSE);
  control->ModifyStyle(WS_VISIBLE, 0);
}

}  // namespace

DialogTemplate ConditionalPage::MakeTemplate(const Layout& layout, std::vector<DialogTemplateControl> own) {
  DialogTemplate page{
      layout.templateName,
      300 * 3 / 2,
      174 * 13 / 8,
      {
          {-1, "Static", kShown, "&Break at:", DialogUnits(7, 7, 50, 8)},
          {layout.location, "Edit", kEdit, "", DialogUnits(7, 17, 230, 13)},
          {kPickLocation, "Button", kButton, "Edit&...", DialogUnits(243, 16, 50, 14)},
          {layout.sizeGroup, "Button", kGroupBox, "Size", DialogUnits(7, 35, 286, 28)},
          {kAutoSize, "Button", kFirstRadio, "A&uto", DialogUnits(13, 46, 70, 10)},
          {kManualSize, "Button", kRadio, "&Manual", DialogUnits(90, 46, 50, 10)},
          {layout.size, "Edit", kEdit | WS_GROUP, "", DialogUnits(143, 45, 40, 13)},
          {-1, "Button", kGroupBox, "Action", DialogUnits(7, 67, 286, 28)},
          {-1, "Static", kShown, "Expression:", DialogUnits(13, 80, 45, 8)},
          {layout.action, "Edit", kEdit, "", DialogUnits(60, 78, 227, 13)},
          {-1, "Button", kGroupBox, "Condition", DialogUnits(7, 99, 286, 56)},
          {-1, "Static", kShown, "E&xpression:", DialogUnits(13, 112, 45, 8)},
          {kCondition, "Edit", kEdit, "", DialogUnits(60, 110, 227, 13)},
          {kConditionTrue, "Button", kFirstRadio, "C&ondition true", DialogUnits(13, 127, 70, 10)},
          {kConditionChanged, "Button", kRadio, "Condition c&hanged", DialogUnits(90, 127, 80, 10)},
          {-1, "Static", kShown | WS_GROUP, "Skip &count:", DialogUnits(13, 141, 45, 8)},
          {kSkipCount, "Edit", kEdit, "", DialogUnits(60, 139, 40, 13)},
          {kTask, "Button", kButton, "&Task...", DialogUnits(243, 157, 50, 14)},
      },
  };
  page.controls.insert(page.controls.end(), own.begin(), own.end());
  return page;
}

ConditionalPage::ConditionalPage(const Layout& layout) : CPropertyPage(layout.templateName), layout_(layout) {}

const AFX_MSGMAP* ConditionalPage::GetMessageMap() const {
  // Every edit on the page holds a setting.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, EN_CHANGE, 0, 0xFFFF, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnChange)},
      {WM_COMMAND, BN_CLICKED, kConditionTrue, kConditionChanged, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnChange)},
      {WM_COMMAND, BN_CLICKED, kAutoSize, kManualSize, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnSizeMode)},
      {WM_COMMAND, BN_CLICKED, kPickLocation, kPickLocation, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnPickLocation)},
      {WM_COMMAND, BN_CLICKED, kTask, kTask, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnTask)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&ConditionalPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertyPage::GetMessageMap(), entries};
  return &map;
}

BOOL ConditionalPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!layout_.hasSize())
    for (int id : {layout_.sizeGroup, kAutoSize, kManualSize, layout_.size})
      Hide(GetDlgItem(id));
  if (!KernelHasTasks())
    Hide(GetDlgItem(kTask));
  return TRUE;
}

BOOL ConditionalPage::OnSetActive() {
  changed_ = false;
  BfUserBreakpointDescr* const descriptor = server ? server->GetDescriptor() : nullptr;
  copy_ = CopyOf(descriptor);
  source_ = copy_ ? descriptor : nullptr;
  if (!copy_)
    copy_ = NewDescriptor();
  settings_ = dynamic_cast<ConditionalSettings*>(copy_.get());
  if (source_) {
    location_ = copy_->location;
    const DkUle ule = copy_->GetUle();
    autoSize_ = ule.GetHandle() ? static_cast<UINT>(ule.GetSize()) : 0;
    sizeMode_ = settings_->size != 0 ? 1 : 0;
    manualSize_ = settings_->size != 0 ? settings_->size : autoSize_;
    if (autoSize_ != 0)
      if (CWnd* autoButton = GetDlgItem(kAutoSize))
        autoButton->SetWindowText((MessageFormat(kAutoCaption) % autoSize_).Str());
    action_ = settings_->action.GetExpression();
    condition_ = settings_->condition.GetExpression();
    skipCount_ = settings_->condition.GetSkipCount();
    conditionKind_ = settings_->condition.GetKind() != 0 ? 1 : 0;
  } else {
    location_.clear();
    action_.clear();
    condition_.clear();
    manualSize_ = 1;
    sizeMode_ = 0;
    skipCount_ = 0;
    conditionKind_ = 0;
  }
  LoadOwn(source_ != nullptr);
  // The edits notify their new texts; that is not the user changing anything.
  loading_ = true;
  UpdateData(FALSE);
  loading_ = false;
  return CPropertyPage::OnSetActive();
}

void ConditionalPage::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, layout_.location, location_);
  DDX_Radio(exchange, kAutoSize, sizeMode_);
  DDX_Text(exchange, layout_.size, manualSize_);
  DDX_Text(exchange, layout_.action, action_);
  DDX_Text(exchange, kCondition, condition_);
  DDX_Radio(exchange, kConditionTrue, conditionKind_);
  DDX_Text(exchange, kSkipCount, skipCount_);
  ExchangeOwn(exchange);
  EnableSizeEdit();
  if (!exchange->m_bSaveAndValidate || !changed_ || !copy_)
    return;
  copy_->location = location_;
  copy_->locationDisplay = LocationDisplayText(location_);
  settings_->size = sizeMode_ == 1 ? manualSize_ : 0;
  settings_->action.SetExpression(action_);
  settings_->condition.SetExpression(condition_, conditionKind_);
  settings_->condition.SetSkipCount(skipCount_);
  SaveOwn();
  if (IsEmpty()) {
    changed_ = false;
    return;
  }
  if ((!copy_->Validate() && copy_->modified) || location_.empty()) {
    const std::string text = (MessageFormat(kCannotSet) % copy_->GetText()).Str();
    MessageBeep(0xFFFFFFFF);
    MessageBoxA(m_hWnd, text.c_str(), MessageFormat(kInvalidCaption).Str().c_str(), MB_ICONINFORMATION);
    exchange->Fail();
  }
}

BOOL ConditionalPage::OnKillActive() {
  if (!UpdateData(TRUE))
    return FALSE;
  if (!IsEmpty() && source_) {
    Commit(*source_, *copy_);
  } else if (!IsEmpty() && copy_ && server) {
    handedOver_ = std::move(copy_);
    server->NotifyDescriptor(BfDialogServer::kNewDescriptor, handedOver_.get());
  } else if (IsEmpty() && source_) {
    source_->modified = !source_->isNew;
    source_->deleteRequested = true;
    source_->OnDeleteRequested();
    if (server)
      server->NotifyDescriptor(BfDialogServer::kRemovedDescriptor, source_);
    source_ = nullptr;
  }
  copy_.reset();
  settings_ = nullptr;
  location_.clear();
  return CPropertyPage::OnKillActive();
}

void ConditionalPage::OnChange(UINT) {
  if (loading_ || !copy_)
    return;
  changed_ = true;
  copy_->modified = true;
}

void ConditionalPage::OnSizeMode(UINT id) {
  OnChange(id);
  EnableSizeEdit();
}

void ConditionalPage::EnableSizeEdit() {
  CWnd* manual = GetDlgItem(kManualSize);
  if (CWnd* size = GetDlgItem(layout_.size); size && manual && (manual->GetStyle() & WS_VISIBLE))
    size->EnableWindow(manual->SendMessage(BM_GETCHECK) == BST_CHECKED);
}

// The location picker and the task dialog are not built; the task button only shows when
// the kernel has tasks.
void ConditionalPage::OnPickLocation(UINT) { throw std::logic_error("PickLocation: not built yet"); }
void ConditionalPage::OnTask(UINT) { throw std::logic_error("CDbuTaskSpecificDlg: not built yet"); }

LRESULT ConditionalPage::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup(layout_.helpKey);
  return TRUE;
}

}  // namespace Dbu
