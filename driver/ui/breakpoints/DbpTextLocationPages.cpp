// The location-only, immediate and log pages of the simulator family.
#include "driver/ui/breakpoints/DbpTextLocationPages.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "driver/ui/breakpoints/DbuImmBreakpointPage.h"
#include "driver/ui/breakpoints/DbuTraceBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/DialogTemplate.h"

namespace Dbp {

namespace {

using Imm = Dbu::ImmBreakpointPage;
using Log = Dbu::TraceBreakpointPage;

constexpr char kLocOnlyTemplate[] = "IDD_BPU_LOC_ONLY_BP";

const platform::mfc::DialogTemplateRegistration locOnlyTemplate(
    Dbu::PageTemplate(kLocOnlyTemplate, 300, 40, "&Location:", BpLocOnlyPage::kLocation, {}));

}  // namespace

const CRuntimeClass BpLocOnlyPage::kRuntimeClass{"Dbp::BpLocOnlyPage", []() -> CWnd* { return new BpLocOnlyPage(); }};
const CRuntimeClass BpDataImmPage::kRuntimeClass{"Dbp::BpDataImmPage", []() -> CWnd* { return new BpDataImmPage(); }};
const CRuntimeClass BpLogPage::kRuntimeClass{"Dbp::BpLogPage", []() -> CWnd* { return new BpLogPage(); }};

BpLocOnlyPage::BpLocOnlyPage() : BpPage(kLocOnlyTemplate, kLocation) {}

void BpLocOnlyPage::DoDataExchange(CDataExchange* exchange) { DDX_Text(exchange, locationId_, location_); }

BpDataImmPage::BpDataImmPage() : BpPage(Imm::kTemplate, Imm::kLocation) {}

const AFX_MSGMAP* BpDataImmPage::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&BpDataImmPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{BpPage::GetMessageMap(), entries};
  return &map;
}

void BpDataImmPage::LoadFromDescriptor(DataImmDescriptor& descriptor) {
  location_ = descriptor.location;
  access_ = descriptor.access;
  action_ = descriptor.action;
}

bool BpDataImmPage::StoreToDescriptor(DataImmDescriptor& descriptor) {
  descriptor.location = location_;
  descriptor.access = access_;
  descriptor.action = action_;
  return true;
}

void BpDataImmPage::DoDataExchange(CDataExchange* exchange) {
  DDX_Radio(exchange, Imm::kRead, access_);
  DDX_Text(exchange, locationId_, location_);
  DDX_Text(exchange, Imm::kAction, action_);
}

LRESULT BpDataImmPage::OnHelp() { return Dbu::LookUpPageHelp(Dbu::ImmBreakpointPage::kHelpTopic); }

BpLogPage::BpLogPage() : BpPage(Log::kTemplate, Log::kLocation) {}

const AFX_MSGMAP* BpLogPage::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, Log::kTask, Log::kTask, AfxSigCmd_RANGE, AfxHandler(&BpLogPage::OnTask)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&BpLogPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{BpPage::GetMessageMap(), entries};
  return &map;
}

BOOL BpLogPage::OnInitDialog() {
  BpPage::OnInitDialog();
  // A log breakpoint has no size.
  Dbu::HideUnoffered(*this, false, Log::kSizeGroup, Log::kSize);
  return TRUE;
}

void BpLogPage::LoadFromDescriptor(LogDescriptor& descriptor) {
  location_ = descriptor.location;
  condition_ = descriptor.condition;
  conditionKind_ = descriptor.conditionTrue ? 0 : 1;
  message_ = descriptor.message;
  macroStyle_ = descriptor.macroStyle ? 1 : 0;
  taskSpecific_ = descriptor.taskSpecific;
  task_ = descriptor.task;
}

bool BpLogPage::StoreToDescriptor(LogDescriptor& descriptor) {
  descriptor.location = location_;
  descriptor.condition = condition_;
  descriptor.conditionTrue = conditionKind_ == 0;
  descriptor.message = message_;
  descriptor.macroStyle = macroStyle_ != 0;
  descriptor.taskSpecific = taskSpecific_;
  descriptor.task = task_;
  return true;
}

void BpLogPage::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, locationId_, location_);
  DDX_Text(exchange, Log::kCondition, condition_);
  DDX_Radio(exchange, Log::kConditionTrue, conditionKind_);
  DDX_Text(exchange, Log::kMessage, message_);
  DDX_Check(exchange, Log::kMessageStyle, macroStyle_);
}

void BpLogPage::OnTask(UINT) {
  Dbu::EditTask(taskSpecific_, task_);
}

LRESULT BpLogPage::OnHelp() { return Dbu::LookUpPageHelp(Dbu::TraceBreakpointPage::kHelpTopic); }

}  // namespace Dbp
