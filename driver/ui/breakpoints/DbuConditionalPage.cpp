// The code and data breakpoint pages' shared settings: their template, the controls a
// category without sizes or a kernel without tasks hides, loading and saving.
#include "driver/ui/breakpoints/DbuConditionalPage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfHelpLauncher.h"

namespace Dbu {

namespace {

using platform::mfc::DialogUnits;

}  // namespace

// Carries one breakpoint's settings between a working copy and the controls of a property page.
// MakeTemplate places the shared size, action, condition and task controls ahead of a page's own.
// Load fills the page's members from copy_ or with defaults; DoDataExchange moves them to and from
// the controls and, when saving, on into copy_. LoadOwn, ExchangeOwn and SaveOwn let a derived
// page add its settings to these steps.
DialogTemplate ConditionalPage::MakeTemplate(const Layout& layout, std::vector<DialogTemplateControl> own) {
  std::vector<DialogTemplateControl> controls = SizeControls(layout.sizeGroup, layout.size);
  const std::vector<DialogTemplateControl> settings{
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
  };
  controls.insert(controls.end(), settings.begin(), settings.end());
  controls.insert(controls.end(), own.begin(), own.end());
  return PageTemplate(layout.templateName, 300, 174, "&Break at:", layout.location, std::move(controls));
}

ConditionalPage::ConditionalPage(const Layout& layout)
    : WorkingCopyPage(layout.templateName, layout.location), layout_(layout) {}

const AFX_MSGMAP* ConditionalPage::GetMessageMap() const {
  // A range entry covers every id from its first to its last, so the two radio buttons of a pair
  // need neighbouring ids in this order.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, kConditionTrue, kConditionChanged, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnChange)},
      {WM_COMMAND, BN_CLICKED, kAutoSize, kManualSize, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnSizeMode)},
      {WM_COMMAND, BN_CLICKED, kTask, kTask, AfxSigCmd_RANGE, AfxHandler(&ConditionalPage::OnTask)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&ConditionalPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  // Messages without an entry above go on to the map of WorkingCopyPage.
  static const AFX_MSGMAP map{WorkingCopyPage::GetMessageMap(), entries};
  return &map;
}

BOOL ConditionalPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The capability is asked each time the page opens, not when the layout is built.
  HideUnoffered(*this, layout_.hasSize(), layout_.sizeGroup, layout_.size);
  return TRUE;
}

void ConditionalPage::Load(bool fromSource) {
  // The cast throws std::bad_cast for a copy that is not a ConditionalSettings, so this page can
  // only show descriptors derived from it.
  auto& settings = dynamic_cast<ConditionalSettings&>(*copy_);
  if (fromSource) {
    size_ = LoadSize(*this, *copy_, settings.size);
    action_ = settings.action.GetExpression();
    condition_ = settings.condition.GetExpression();
    skipCount_ = settings.condition.GetSkipCount();
    // The radio index is 0 for condition true and 1 for condition changed; any nonzero kind
    // selects the second.
    conditionKind_ = settings.condition.GetKind() != 0 ? 1 : 0;
  } else {
    action_.clear();
    condition_.clear();
    size_ = SizeChoice{};
    skipCount_ = 0;
    conditionKind_ = 0;
  }
  LoadOwn(fromSource);
}

void ConditionalPage::DoDataExchange(CDataExchange* exchange) {
  const bool save = ExchangeLocation(exchange);
  DDX_Radio(exchange, kAutoSize, size_.mode);
  DDX_Text(exchange, layout_.size, size_.manual);
  DDX_Text(exchange, layout_.action, action_);
  DDX_Text(exchange, kCondition, condition_);
  DDX_Radio(exchange, kConditionTrue, conditionKind_);
  DDX_Text(exchange, kSkipCount, skipCount_);
  ExchangeOwn(exchange);
  // Stands before the early return, so the size edit follows the mode when loading as well as when
  // saving.
  EnableSizeEdit(*this, layout_.size);
  if (!save)
    return;
  auto& settings = dynamic_cast<ConditionalSettings&>(*copy_);
  // Only mode 1 keeps the number: a manual size of 4 is saved as 4 in mode 1 and as 0 otherwise.
  settings.size = size_.mode == 1 ? size_.manual : 0;
  settings.action.SetExpression(action_);
  settings.condition.SetExpression(condition_, conditionKind_);
  settings.condition.SetSkipCount(skipCount_);
  SaveOwn();
  // Comes last, when copy_ already holds both the shared and the page's own new values.
  Check(exchange);
}

void ConditionalPage::OnSizeMode(UINT id) {
  OnChange(id);
  EnableSizeEdit(*this, layout_.size);
}

void ConditionalPage::OnTask(UINT id) {
  // The page counts as changed only when EditTask returns true; without a working copy the button
  // does nothing.
  if (copy_ && EditTask(dynamic_cast<ConditionalSettings&>(*copy_)))
    OnChange(id);
}

LRESULT ConditionalPage::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup(layout_.helpKey);
  return TRUE;
}

}  // namespace Dbu
