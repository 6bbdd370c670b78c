// The data breakpoint page: its layout and the access radio buttons, read/write first.
#include "driver/ui/breakpoints/DbuDataBreakpointPage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"

namespace Dbu {

namespace {

using platform::mfc::DialogUnits;

// The access codes of the radio buttons in their order.
constexpr int32_t kAccessOfChoice[] = {3, 1, 2};

}  // namespace

// Adds the access choice to the conditional page the code and data kinds share. The base loads,
// exchanges and saves its own settings and calls the three hooks here. LoadOwn turns an access
// code into a button index, ExchangeOwn moves that index to or from the buttons, and SaveOwn turns
// it back into a code in the working copy.
const ConditionalPage::Layout DataBreakpointPage::kLayout{
    "IDD_BPU_DATA_BP", DataBreakpointPage::kLocation, DataBreakpointPage::kSizeGroup, DataBreakpointPage::kSize, DataBreakpointPage::kAction, "DBU_PAGE_DATA_BREAKPOINT",
    &DataBpCategory::HasSize,
};

namespace {

// The buttons' order here sets the index DDX_Radio yields, so it must match kAccessOfChoice.
const platform::mfc::DialogTemplateRegistration dataTemplate(ConditionalPage::MakeTemplate(
    DataBreakpointPage::kLayout, {
                 {-1, "Static", kShown | WS_GROUP, "Access:", DialogUnits(13, 159, 30, 8)},
                 {DataBreakpointPage::kReadWrite, "Button", kFirstRadio, "R&ead/write", DialogUnits(45, 158, 60, 10)},
                 {DataBreakpointPage::kRead, "Button", kRadio, "Rea&d", DialogUnits(110, 158, 40, 10)},
                 {DataBreakpointPage::kWrite, "Button", kRadio, "&Write", DialogUnits(155, 158, 40, 10)},
             }));

}  // namespace

const CRuntimeClass DataBreakpointPage::kRuntimeClass{"DataBreakpointPage", []() -> CWnd* { return new DataBreakpointPage(); }};

DataBreakpointPage::DataBreakpointPage() : ConditionalPageOf<DataBreakpointDescr>(kLayout) {}

const AFX_MSGMAP* DataBreakpointPage::GetMessageMap() const {
  // The read/write id, 11531, lies apart from 11526 and 11527, so it needs its own entry.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, kReadWrite, kReadWrite, AfxSigCmd_RANGE, AfxHandler(&DataBreakpointPage::OnChange)},
      {WM_COMMAND, BN_CLICKED, kRead, kWrite, AfxSigCmd_RANGE, AfxHandler(&DataBreakpointPage::OnChange)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{ConditionalPage::GetMessageMap(), entries};
  return &map;
}

void DataBreakpointPage::LoadOwn(bool fromSource) {
  // A new breakpoint starts as read/write (3), whatever the descriptor's default of 1 says.
  const int32_t access = fromSource ? Copy().access : 3;
  // Inverts kAccessOfChoice: code 2 selects index 2, and codes other than 1 and 2 show as
  // read/write.
  accessChoice_ = access == 1 ? 1 : access == 2 ? 2 : 0;
}

void DataBreakpointPage::ExchangeOwn(CDataExchange* exchange) { DDX_Radio(exchange, kReadWrite, accessChoice_); }

void DataBreakpointPage::SaveOwn() { Copy().access = kAccessOfChoice[accessChoice_]; }

}  // namespace Dbu
