// The simple code breakpoint page: its template and exchange.
#include "driver/ui/breakpoints/DbuSimpleCodeBreakpointPage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"

namespace Dbu {

namespace {

constexpr char kSimpleCodeTemplate[] = "IDD_BPU_SIMPLE_CODE_BP";

using platform::mfc::DialogUnits;
using platform::mfc::DialogUnitsAcross;
using platform::mfc::DialogUnitsDown;

const platform::mfc::DialogTemplateRegistration simpleCodeTemplate({
    kSimpleCodeTemplate,
    DialogUnitsAcross(299),
    DialogUnitsDown(46),
    {
        {-1, "Static", kShown, "&Break at:", DialogUnits(7, 7, 50, 8)},
        {SimpleCodeBreakpointPage::kLocation, "Edit", kEdit, "", DialogUnits(7, 17, 229, 13)},
        {kPickLocation, "Button", kButton, "Edit&...", DialogUnits(242, 16, 50, 14)},
    },
});

}  // namespace

const CRuntimeClass SimpleCodeBreakpointPage::kRuntimeClass{"SimpleCodeBreakpointPage",
                                                             []() -> CWnd* { return new SimpleCodeBreakpointPage(); }};

SimpleCodeBreakpointPage::SimpleCodeBreakpointPage() : PageOf(kSimpleCodeTemplate, kLocation) {}

void SimpleCodeBreakpointPage::DoDataExchange(CDataExchange* exchange) {
  if (ExchangeLocation(exchange))
    Check(exchange);
}

}  // namespace Dbu
