// The simple code breakpoint page: its template and exchange.
#include "driver/ui/breakpoints/DbuSimpleCodeBreakpointPage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"

namespace Dbu {

namespace {

// Builds the page from a location edit alone and, when its exchange answers true, goes on to
// Check.
constexpr char kSimpleCodeTemplate[] = "IDD_BPU_SIMPLE_CODE_BP";

// The constructor of this static object registers the template, so the page needs no call of its
// own to do it.
const platform::mfc::DialogTemplateRegistration simpleCodeTemplate(
    PageTemplate(kSimpleCodeTemplate, 299, 46, "&Break at:", SimpleCodeBreakpointPage::kLocation, {}));

}  // namespace

const CRuntimeClass SimpleCodeBreakpointPage::kRuntimeClass{"SimpleCodeBreakpointPage",
                                                             []() -> CWnd* { return new SimpleCodeBreakpointPage(); }};

SimpleCodeBreakpointPage::SimpleCodeBreakpointPage() : PageOf(kSimpleCodeTemplate, kLocation) {}

void SimpleCodeBreakpointPage::DoDataExchange(CDataExchange* exchange) {
  // When the exchange answers false, the location edit has been handled and nothing is checked.
  if (ExchangeLocation(exchange))
    Check(exchange);
}

}  // namespace Dbu
