// The trace start and stop pages: their two templates, alike but for their names.
#include "driver/ui/breakpoints/DbuTraceTriggerBreakpointPage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfHelpLauncher.h"

namespace Dbu {

namespace {

// Gives trace start and trace stop breakpoints a page each with nothing but a location on it. The
// common base does the exchange, the kind test and the help, while each final class brings its
// template name, its runtime class and the descriptor made for a first location. Both templates
// are registered during static initialization.
constexpr char kStartTemplate[] = "IDD_BPU_TRACE_START_BP";
constexpr char kStopTemplate[] = "IDD_BPU_TRACE_STOP_BP";

// One layout with one location id serves both names, which lets the base class pass `kLocation` on
// without knowing which page it is.
DialogTemplate TriggerTemplate(const char* name) {
  return PageTemplate(name, 299, 46, "&Trigger at:", TraceTriggerBreakpointPage::kLocation, {});
}

const platform::mfc::DialogTemplateRegistration startTemplate(TriggerTemplate(kStartTemplate));
const platform::mfc::DialogTemplateRegistration stopTemplate(TriggerTemplate(kStopTemplate));

}  // namespace

TraceTriggerBreakpointPage::TraceTriggerBreakpointPage(const char* templateName) : InPlacePage(templateName, kLocation) {}

const AFX_MSGMAP* TraceTriggerBreakpointPage::GetMessageMap() const {
  // WM_HELP alone is answered here; other messages are left to InPlacePage's map.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&TraceTriggerBreakpointPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{InPlacePage::GetMessageMap(), entries};
  return &map;
}

// Either page shows a trace start or stop breakpoint's location.
BfUserBreakpointDescr* TraceTriggerBreakpointPage::OfKind(BfUserBreakpointDescr* descriptor) {
  // The cast to the common base accepts both kinds, and gives null for a null descriptor or one of
  // another kind.
  return dynamic_cast<TraceTriggerBreakpointDescr*>(descriptor);
}

void TraceTriggerBreakpointPage::DoDataExchange(CDataExchange* exchange) {
  // No settings remain to be written after the location, so Accept follows at once; on a load the
  // exchange is all that happens.
  if (ExchangeLocation(exchange))
    Accept(exchange);
}

LRESULT TraceTriggerBreakpointPage::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_PAGE_TRACE_START_STOP_BREAKPOINT");
  return TRUE;
}

// Lets code that holds only the CRuntimeClass create the page. The base has none, being abstract.
const CRuntimeClass TraceStartBreakpointPage::kRuntimeClass{"TraceStartBreakpointPage",
                                                             []() -> CWnd* { return new TraceStartBreakpointPage(); }};

TraceStartBreakpointPage::TraceStartBreakpointPage() : TraceTriggerBreakpointPage(kStartTemplate) {}

// Only a new descriptor takes its kind from the page; a trace stop breakpoint shown here stays
// one.
std::unique_ptr<BfUserBreakpointDescr> TraceStartBreakpointPage::NewDescriptor() {
  return std::make_unique<TraceStartBreakpointDescr>();
}

const CRuntimeClass TraceStopBreakpointPage::kRuntimeClass{"TraceStopBreakpointPage",
                                                            []() -> CWnd* { return new TraceStopBreakpointPage(); }};

TraceStopBreakpointPage::TraceStopBreakpointPage() : TraceTriggerBreakpointPage(kStopTemplate) {}

std::unique_ptr<BfUserBreakpointDescr> TraceStopBreakpointPage::NewDescriptor() {
  return std::make_unique<TraceStopBreakpointDescr>();
}

}  // namespace Dbu
