// The code breakpoint page: loading a copy of the sheet's descriptor, refusing a breakpoint
// that cannot be set, and committing, handing over or giving up the breakpoint on leaving.
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"

#include "driver/framework/DkTasks.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32MessageBox.h"

#include <stdexcept>
#include <vector>

namespace Dbu {

namespace {

constexpr char kTemplate[] = "IDD_BPU_CODE_BP";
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

using Page = CodeBreakpointPage;

const platform::mfc::DialogTemplateRegistration codeTemplate({
    kTemplate,
    300 * 3 / 2,
    174 * 13 / 8,
    {
        {-1, "Static", kShown, "&Break at:", DialogUnits(7, 7, 50, 8)},
        {Page::kLocation, "Edit", kEdit, "", DialogUnits(7, 17, 230, 13)},
        {Page::kPickLocation, "Button", kButton, "Edit&...", DialogUnits(243, 16, 50, 14)},
        {Page::kSizeGroup, "Button", kGroupBox, "Size", DialogUnits(7, 35, 286, 28)},
        {Page::kAutoSize, "Button", kFirstRadio, "A&uto", DialogUnits(13, 46, 70, 10)},
        {Page::kManualSize, "Button", kRadio, "&Manual", DialogUnits(90, 46, 50, 10)},
        {Page::kSize, "Edit", kEdit | WS_GROUP, "", DialogUnits(143, 45, 40, 13)},
        {-1, "Button", kGroupBox, "Action", DialogUnits(7, 67, 286, 28)},
        {-1, "Static", kShown, "Expression:", DialogUnits(13, 80, 45, 8)},
        {Page::kAction, "Edit", kEdit, "", DialogUnits(60, 78, 227, 13)},
        {-1, "Button", kGroupBox, "Condition", DialogUnits(7, 99, 286, 56)},
        {-1, "Static", kShown, "E&xpression:", DialogUnits(13, 112, 45, 8)},
        {Page::kCondition, "Edit", kEdit, "", DialogUnits(60, 110, 227, 13)},
        {Page::kConditionTrue, "Button", kFirstRadio, "C&ondition true", DialogUnits(13, 127, 70, 10)},
        {Page::kConditionChanged, "Button", kRadio, "Condition c&hanged", DialogUnits(90, 127, 80, 10)},
        {-1, "Static", kShown | WS_GROUP, "Skip &count:", DialogUnits(13, 141, 45, 8)},
        {Page::kSkipCount, "Edit", kEdit, "", DialogUnits(60, 139, 40, 13)},
        {Page::kTask, "Button", kButton, "&Task...", DialogUnits(243, 157, 50, 14)},
    },
});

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

const CRuntimeClass CodeBreakpointPage::kRuntimeClass{"CodeBreakpointPage", []() -> CWnd* { return new Page(); }};

CodeBreakpointPage::CodeBreakpointPage() : CPropertyPage(kTemplate) {}

const AFX_MSGMAP* CodeBreakpointPage::GetMessageMap() const {
  auto changed = [](UINT code, UINT first, UINT last) {
    return AFX_MSGMAP_ENTRY{WM_COMMAND, code, first, last, AfxSigCmd_RANGE, AfxHandler(&Page::OnChange)};
  };
  static const AFX_MSGMAP_ENTRY entries[] = {
      changed(EN_CHANGE, kLocation, kLocation),
      changed(EN_CHANGE, kSize, kSize),
      changed(EN_CHANGE, kAction, kAction),
      changed(EN_CHANGE, kCondition, kCondition),
      changed(EN_CHANGE, kSkipCount, kSkipCount),
      changed(BN_CLICKED, kConditionTrue, kConditionChanged),
      {WM_COMMAND, BN_CLICKED, kAutoSize, kManualSize, AfxSigCmd_RANGE, AfxHandler(&Page::OnSizeMode)},
      {WM_COMMAND, BN_CLICKED, kPickLocation, kPickLocation, AfxSigCmd_RANGE, AfxHandler(&Page::OnPickLocation)},
      {WM_COMMAND, BN_CLICKED, kTask, kTask, AfxSigCmd_RANGE, AfxHandler(&Page::OnTask)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&Page::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertyPage::GetMessageMap(), entries};
  return &map;
}

BOOL CodeBreakpointPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (!CodeBpCategory::HasSize())
    for (int id : {kSizeGroup, kAutoSize, kManualSize, kSize})
      Hide(GetDlgItem(id));
  if (!KernelHasTasks())
    Hide(GetDlgItem(kTask));
  return TRUE;
}

BOOL CodeBreakpointPage::OnSetActive() {
  changed_ = false;
  source_ = server ? dynamic_cast<CodeBreakpointDescr*>(server->GetDescriptor()) : nullptr;
  if (source_) {
    copy_ = std::make_unique<CodeBreakpointDescr>(*source_);
    location_ = copy_->location;
    const DkUle ule = copy_->GetUle();
    autoSize_ = ule.GetHandle() ? static_cast<UINT>(ule.GetSize()) : 0;
    sizeMode_ = copy_->size != 0 ? 1 : 0;
    manualSize_ = copy_->size != 0 ? copy_->size : autoSize_;
    if (autoSize_ != 0)
      if (CWnd* autoButton = GetDlgItem(kAutoSize))
        autoButton->SetWindowText((MessageFormat(kAutoCaption) % autoSize_).Str());
    action_ = copy_->action.GetExpression();
    condition_ = copy_->condition.GetExpression();
    skipCount_ = copy_->condition.GetSkipCount();
    conditionKind_ = copy_->condition.GetKind() != 0 ? 1 : 0;
  } else {
    copy_ = std::make_unique<CodeBreakpointDescr>();
    location_.clear();
    action_.clear();
    condition_.clear();
    manualSize_ = 1;
    sizeMode_ = 0;
    skipCount_ = 0;
    conditionKind_ = 0;
  }
  // The edits notify their new texts; that is not the user changing anything.
  loading_ = true;
  UpdateData(FALSE);
  loading_ = false;
  return CPropertyPage::OnSetActive();
}

void CodeBreakpointPage::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, kLocation, location_);
  DDX_Radio(exchange, kAutoSize, sizeMode_);
  DDX_Text(exchange, kSize, manualSize_);
  DDX_Text(exchange, kAction, action_);
  DDX_Text(exchange, kCondition, condition_);
  DDX_Radio(exchange, kConditionTrue, conditionKind_);
  DDX_Text(exchange, kSkipCount, skipCount_);
  EnableSizeEdit();
  if (!exchange->m_bSaveAndValidate || !changed_ || !copy_)
    return;
  copy_->location = location_;
  copy_->locationDisplay = LocationDisplayText(location_);
  copy_->size = sizeMode_ == 1 ? manualSize_ : 0;
  copy_->action.SetExpression(action_);
  copy_->condition.SetExpression(condition_, conditionKind_);
  copy_->condition.SetSkipCount(skipCount_);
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

BOOL CodeBreakpointPage::OnKillActive() {
  if (!UpdateData(TRUE))
    return FALSE;
  if (!IsEmpty() && source_) {
    *source_ = *copy_;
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
  location_.clear();
  return CPropertyPage::OnKillActive();
}

void CodeBreakpointPage::OnChange(UINT) {
  if (loading_ || !copy_)
    return;
  changed_ = true;
  copy_->modified = true;
}

void CodeBreakpointPage::OnSizeMode(UINT id) {
  OnChange(id);
  EnableSizeEdit();
}

void CodeBreakpointPage::EnableSizeEdit() {
  CWnd* manual = GetDlgItem(kManualSize);
  if (CWnd* size = GetDlgItem(kSize); size && manual && (manual->GetStyle() & WS_VISIBLE))
    size->EnableWindow(manual->SendMessage(BM_GETCHECK) == BST_CHECKED);
}

// The location picker and the task dialog are not built; the task button only shows when
// the kernel has tasks.
void CodeBreakpointPage::OnPickLocation(UINT) { throw std::logic_error("PickLocation: not built yet"); }
void CodeBreakpointPage::OnTask(UINT) { throw std::logic_error("CDbuTaskSpecificDlg: not built yet"); }

LRESULT CodeBreakpointPage::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_PAGE_CODE_BREAKPOINT");
  return TRUE;
}

}  // namespace Dbu
