// The pages of the simulator family whose location may carry a size.
#include "driver/ui/breakpoints/DbpLocEtcPages.h"

#include "driver/framework/DkUle.h"
#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"
#include "driver/ui/breakpoints/DbuDataBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/DialogTemplate.h"

namespace Dbp {

namespace {

using Dbu::DataBreakpointPage;
using platform::mfc::DialogUnits;

constexpr char kDataLogTemplate[] = "IDD_BPU_DATA_LOG_BP";

// A namespace-scope object, so the template is registered during static initialisation. The list
// starts with the shared size controls, and the access group is appended to them.
const platform::mfc::DialogTemplateRegistration dataLogTemplate(Dbu::PageTemplate(
    kDataLogTemplate, 300, 90, "&Trigger at:", BpDataLogPage::kLocation, [] {
      std::vector<DialogTemplateControl> controls = Dbu::SizeControls(BpDataLogPage::kSizeGroup, BpDataLogPage::kSize);
      // The radio buttons must stand in the order of the descriptor's access values, 0 read/write,
      // 1 read, 2 write, because DDX_Radio exchanges the index within the group.
      const std::vector<DialogTemplateControl> access{
          {-1, "Static", Dbu::kShown | WS_GROUP, "Access:", DialogUnits(13, 71, 30, 8)},
          {DataBreakpointPage::kReadWrite, "Button", Dbu::kFirstRadio, "R&ead/write", DialogUnits(45, 70, 60, 10)},
          {DataBreakpointPage::kRead, "Button", Dbu::kRadio, "Rea&d", DialogUnits(110, 70, 40, 10)},
          {DataBreakpointPage::kWrite, "Button", Dbu::kRadio, "&Write", DialogUnits(155, 70, 40, 10)},
      };
      controls.insert(controls.end(), access.begin(), access.end());
      return controls;
    }()));

// The one place that fixes how a location text is parsed, so that loading, storing and the size
// display all read it alike.
DkUle LocationExpression(const std::string& text) { return MakeUle(text, false, 1); }

}  // namespace

// The runtime classes let a page be made without naming its type; each creator uses the default
// constructor and returns an object from new.
const CRuntimeClass BpLocEtcPage::kRuntimeClass{"Dbp::BpLocEtcPage", []() -> CWnd* { return new BpLocEtcPage(); }};
const CRuntimeClass BpDataLocEtcPage::kRuntimeClass{"Dbp::BpDataLocEtcPage",
                                                    []() -> CWnd* { return new BpDataLocEtcPage(); }};
const CRuntimeClass BpDataLogPage::kRuntimeClass{"Dbp::BpDataLogPage", []() -> CWnd* { return new BpDataLogPage(); }};

// The control ids differ from template to template, so the derived page passes its own in; the
// automatic and manual buttons have the same ids on all of them.
BpSizedLocationPage::BpSizedLocationPage(const char* templateName, int locationId, int sizeGroupId, int sizeId)
    : BpPage(templateName, locationId), sizeGroupId_(sizeGroupId), sizeId_(sizeId) {}

const AFX_MSGMAP* BpSizedLocationPage::GetMessageMap() const {
  // The table is static and shared by pages with different location ids, so it catches the loss of
  // focus for every id, and OnLocationLeft sorts out the right one.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, Dbu::kAutoSize, Dbu::kManualSize, AfxSigCmd_RANGE,
       AfxHandler(&BpSizedLocationPage::OnSizeMode)},
      {WM_COMMAND, EN_KILLFOCUS, 0, 0xFFFF, AfxSigCmd_RANGE, AfxHandler(&BpSizedLocationPage::OnLocationLeft)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  // The base's map is asked for with a qualified call; a plain virtual call would come back to
  // this function.
  static const AFX_MSGMAP map{BpPage::GetMessageMap(), entries};
  return &map;
}

BOOL BpSizedLocationPage::OnInitDialog() {
  BpPage::OnInitDialog();
  // The controls exist only after the base's initialisation. hasSize_ comes from LoadLocation, so
  // the descriptor has to be loaded before the window is created.
  Dbu::HideUnoffered(*this, hasSize_, sizeGroupId_, sizeId_);
  return TRUE;
}

void BpSizedLocationPage::LoadLocation(const std::string& text, bool hasSize) {
  hasSize_ = hasSize;
  const DkUle ule = LocationExpression(text);
  // Text that does not parse is kept as it is, with automatic size and a 1 in the size field, so
  // the user can still correct it.
  if (!ule.GetHandle()) {
    location_ = text;
    sizeMode_ = 0;
    size_ = 1;
    return;
  }
  location_ = ule.ToString();
  // The mode is the radio index: 0 automatic, 1 manual. An expression with a size of 4 set on it
  // loads as mode 1 with size 4.
  sizeMode_ = ule.IsAutoSize() ? 0 : 1;
  size_ = static_cast<UINT>(ule.IsAutoSize() ? ule.GetAutoSize() : ule.GetSize());
}

// The descriptor has no size field, so a manual size is put into the expression and travels in its
// text. In automatic mode size_ is for display and is not stored.
std::string BpSizedLocationPage::StoredLocation() const {
  DkUle ule = LocationExpression(location_);
  // Text that does not parse is stored unchanged and not refused.
  if (!ule.GetHandle())
    return location_;
  if (sizeMode_ == 1)
    ule.SetSize(static_cast<int32_t>(size_));
  else
    ule.ResetSize();
  return ule.ToStringAlt();
}

void BpSizedLocationPage::ExchangeSize(CDataExchange* exchange) {
  DDX_Radio(exchange, Dbu::kAutoSize, sizeMode_);
  DDX_Text(exchange, sizeId_, size_);
}

void BpSizedLocationPage::EnableSize() { Dbu::EnableSizeEdit(*this, sizeId_); }

void BpSizedLocationPage::OnSizeMode(UINT) {
  EnableSize();
  // Going back to automatic replaces the typed number. The text is taken from the control, because
  // location_ may be older than what the user has just typed.
  if (!Dbu::IsChecked(*this, Dbu::kManualSize))
    ShowAutoSize(GetDlgItem(locationId_)->GetWindowText());
}

void BpSizedLocationPage::OnLocationLeft(UINT id) {
  // Any edit field that loses the focus arrives here, and filling the page can cause such messages
  // too; both are ignored.
  if (static_cast<int>(id) != locationId_ || Loading())
    return;
  location_ = GetDlgItem(locationId_)->GetWindowText();
  // In manual mode the size the user typed is left alone when the location changes.
  if (Dbu::IsChecked(*this, Dbu::kAutoSize))
    ShowAutoSize(location_);
}

void BpSizedLocationPage::ShowAutoSize(const std::string& text) {
  const DkUle ule = LocationExpression(text);
  // While the text does not parse, the last size shown stays in place.
  if (!ule.GetHandle())
    return;
  if (CWnd* size = GetDlgItem(sizeId_))
    size->SetWindowText(std::to_string(ule.GetAutoSize()));
}

// The default page is the code one; BpDataLocEtcPage passes the data layout to the other
// constructor and reuses everything else.
BpLocEtcPage::BpLocEtcPage() : BpLocEtcPage(Dbu::CodeBreakpointPage::kLayout) {}

BpLocEtcPage::BpLocEtcPage(const Dbu::ConditionalPage::Layout& layout)
    : BpSizedLocationPage(layout.templateName, layout.location, layout.sizeGroup, layout.size), layout_(layout) {}

const AFX_MSGMAP* BpLocEtcPage::GetMessageMap() const {
  // Just what this page adds; clicks on the size mode and the location's loss of focus are found
  // through the base's map.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, Dbu::kTask, Dbu::kTask, AfxSigCmd_RANGE, AfxHandler(&BpLocEtcPage::OnTask)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&BpLocEtcPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{BpSizedLocationPage::GetMessageMap(), entries};
  return &map;
}

void BpLocEtcPage::LoadFromDescriptor(LocEtcDescriptor& descriptor) {
  LoadLocation(descriptor.location, descriptor.HasSize());
  condition_ = descriptor.condition;
  // The radio index is the reverse of the flag: true is button 0, "changed" is button 1.
  // StoreToDescriptor turns it back.
  conditionKind_ = descriptor.conditionTrue ? 0 : 1;
  skipCount_ = descriptor.skipCount;
  action_ = descriptor.action;
  taskSpecific_ = descriptor.taskSpecific;
  task_ = descriptor.task;
}

// Copies the members and not the controls, so a saving data exchange has to run first or older
// values are stored.
bool BpLocEtcPage::StoreToDescriptor(LocEtcDescriptor& descriptor) {
  descriptor.location = StoredLocation();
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
  ExchangeSize(exchange);
  DDX_Text(exchange, Dbu::ConditionalPage::kCondition, condition_);
  DDX_Text(exchange, Dbu::ConditionalPage::kSkipCount, skipCount_);
  DDX_Radio(exchange, Dbu::ConditionalPage::kConditionTrue, conditionKind_);
  DDX_Text(exchange, locationId_, location_);
  DDX_Text(exchange, layout_.action, action_);
  // Has to follow the exchange, since the size field's state depends on the radio button that
  // ExchangeSize has just set.
  EnableSize();
}

// The task and its flag have no entry in DoDataExchange; this button is where the user edits them.
void BpLocEtcPage::OnTask(UINT) {
  Dbu::EditTask(taskSpecific_, task_);
}

// The key comes from the layout, so the data page gets its own help without a handler of its own.
LRESULT BpLocEtcPage::OnHelp() { return Dbu::LookUpPageHelp(layout_.helpKey); }

BpDataLocEtcPage::BpDataLocEtcPage() : BpLocEtcPage(DataBreakpointPage::kLayout) {}

void BpDataLocEtcPage::LoadFromDescriptor(DataLocEtcDescriptor& descriptor) {
  // Fills the shared fields; HasSize is virtual, so the size controls still follow the
  // descriptor's actual type.
  BpLocEtcPage::LoadFromDescriptor(descriptor);
  access_ = descriptor.access;
}

bool BpDataLocEtcPage::StoreToDescriptor(DataLocEtcDescriptor& descriptor) {
  descriptor.access = access_;
  return BpLocEtcPage::StoreToDescriptor(descriptor);
}

// Called first in BpLocEtcPage::DoDataExchange. The index counted from kReadWrite is the
// descriptor's access value itself, so it needs no conversion.
void BpDataLocEtcPage::ExchangeAccess(CDataExchange* exchange) {
  DDX_Radio(exchange, DataBreakpointPage::kReadWrite, access_);
}

// Derives from the sized base directly, as a data log has no condition, skip count, action or task
// to edit.
BpDataLogPage::BpDataLogPage() : BpSizedLocationPage(kDataLogTemplate, kLocation, kSizeGroup, kSize) {}

const AFX_MSGMAP* BpDataLogPage::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&BpDataLogPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{BpSizedLocationPage::GetMessageMap(), entries};
  return &map;
}

void BpDataLogPage::LoadFromDescriptor(DataLogDescriptor& descriptor) {
  // HasSize is false for this descriptor, although the template carries size controls. The size
  // mode still follows the loaded text, so LoadLocation and StoredLocation treat a size in it as
  // on the other pages.
  LoadLocation(descriptor.location, descriptor.HasSize());
  access_ = descriptor.access;
}

bool BpDataLogPage::StoreToDescriptor(DataLogDescriptor& descriptor) {
  descriptor.location = StoredLocation();
  descriptor.access = access_;
  return true;
}

// Same order as on the conditional pages: access, size, location, and the size field's state last.
void BpDataLogPage::DoDataExchange(CDataExchange* exchange) {
  DDX_Radio(exchange, DataBreakpointPage::kReadWrite, access_);
  ExchangeSize(exchange);
  DDX_Text(exchange, locationId_, location_);
  EnableSize();
}

LRESULT BpDataLogPage::OnHelp() { return Dbu::LookUpPageHelp("DBU_PAGE_DATA_LOG_BREAKPOINT"); }

}  // namespace Dbp
