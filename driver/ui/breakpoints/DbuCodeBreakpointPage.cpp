// The code breakpoint page: its controls' ids, template and help topic.
#include "driver/ui/breakpoints/DbuCodeBreakpointPage.h"

#include "driver/ui/breakpoints/DbuCategories.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"

namespace Dbu {

// Binds the shared conditional page to the code breakpoint's control ids, and to
// CodeBpCategory::HasSize for deciding whether the size controls show.
const ConditionalPage::Layout CodeBreakpointPage::kLayout{
    "IDD_BPU_CODE_BP", CodeBreakpointPage::kLocation, CodeBreakpointPage::kSizeGroup, CodeBreakpointPage::kSize, CodeBreakpointPage::kAction, "DBU_PAGE_CODE_BREAKPOINT",
    &CodeBpCategory::HasSize,
};

namespace {

// Must stay below kLayout: objects in one source file are initialized in order, and the template
// is built from that layout.
const platform::mfc::DialogTemplateRegistration codeTemplate(ConditionalPage::MakeTemplate(CodeBreakpointPage::kLayout, {}));

}  // namespace

const CRuntimeClass CodeBreakpointPage::kRuntimeClass{"CodeBreakpointPage", []() -> CWnd* { return new CodeBreakpointPage(); }};

CodeBreakpointPage::CodeBreakpointPage() : ConditionalPageOf<CodeBreakpointDescr>(kLayout) {}

}  // namespace Dbu
