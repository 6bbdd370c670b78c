// The hardware family's breakpoint sheet with a category whose page is scripted by the test:
// its title, its buttons, the page's link to it, OK that waits for the page and applies a
// changed descriptor once, Cancel that applies nothing, where the next sheet opens, and the
// category's edit request that shows it.
#include "driver/ui/breakpoints/DbuBpDialog.h"

#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/hardware/bpwindow/BreakpointFamilyTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// What the page does when the sheet asks it to apply.
struct PageScript {
  // While false, OnApply fails before it touches any descriptor, so a refused OK leaves nothing
  // half done.
  bool accept = true;
  // For a new breakpoint: the code location the page hands over; empty: none.
  std::string newLocation;
  // For a breakpoint in edit: its new enabled state, marked modified.
  bool disable = false;
  // What the page found when it was initialised. Both stay null if the sheet never made a
  // ScriptedPage.
  BfDialogServer* server = nullptr;
  BfUserBreakpointDescr* editedAtStart = nullptr;
  int applies = 0;
  int oks = 0;
};
// The pages are made by a class record's function, which takes no arguments, so they reach the
// running test's script through this pointer. It is set only between SetUp and TearDown.
PageScript* script = nullptr;

class ScriptedPage final : public CPropertyPage, public BfDialogClient {
public:
  ScriptedPage() : CPropertyPage("IDD_TEST_BP_PAGE") {}
  // The sheet must have linked itself to the page before this call. A missing link is recorded as
  // null for the test to check instead of being followed.
  BOOL OnInitDialog() override {
    script->server = server;
    script->editedAtStart = server ? server->GetDescriptor() : nullptr;
    return TRUE;
  }
  BOOL OnApply() override {
    ++script->applies;
    if (!script->accept)
      return FALSE;
    // The test for made_ keeps a repeated apply from handing over a second descriptor.
    if (!script->newLocation.empty() && !made_) {
      made_ = std::make_unique<Dbu::CodeBreakpointDescr>();
      made_->location = script->newLocation;
      // The sheet gets a plain pointer while the page stays the owner, so the pointer is good only
      // until DetachDescriptor or the page's end.
      server->NotifyDescriptor(BfDialogServer::kNewDescriptor, made_.get());
    }
    // For a new breakpoint the sheet has no descriptor, so there is nothing to disable. In an edit
    // the page writes directly into the caller's descriptor, and the modified mark tells the sheet
    // that there is something to apply.
    if (script->disable && server->GetDescriptor()) {
      server->GetDescriptor()->enabled = false;
      server->GetDescriptor()->modified = true;
    }
    return TRUE;
  }
  // Destroys the descriptor that was handed over. From then on GetDescriptor answers with the
  // sheet's own one again.
  void DetachDescriptor() override { made_.reset(); }
  BfUserBreakpointDescr* GetDescriptor() override { return made_ ? made_.get() : server->GetDescriptor(); }

private:
  std::unique_ptr<Dbu::CodeBreakpointDescr> made_;
};

const CRuntimeClass kScriptedPageClass{"ScriptedPage", []() -> CWnd* { return new ScriptedPage(); }};
// A page that takes OK in OnOK alone, as most pages do.
class OkOnlyPage final : public CPropertyPage {
public:
  OkOnlyPage() : CPropertyPage("IDD_TEST_BP_PAGE") {}
  // OnApply is not overridden here, so the count shows how often the sheet passes OK itself on to
  // the page.
  void OnOK() override { ++script->oks; }
};
const CRuntimeClass kOkOnlyPageClass{"OkOnlyPage", []() -> CWnd* { return new OkOnlyPage(); }};
// A class that makes no page: the sheet shows none.
const CRuntimeClass kNotAPageClass{"NotAPage", []() -> CWnd* { return new CWnd(); }};

// Only the page class and the descriptor matter for the sheet. The remaining overrides refuse, as
// no test here saves, loads or deletes through this category.
class PagedCategory final : public BfUserBreakCategoryProvider {
public:
  // The class record is kept by reference and must outlive the category, which the constants above
  // do.
  explicit PagedCategory(const CRuntimeClass& pageClass) : pageClass_(pageClass) {}
  std::string GetName() override { return "TEST_PAGED"; }
  std::string GetDisplayName() override { return "Paged"; }
  bool SupportsBreakType(int32_t) override { return false; }
  bool DeleteBreakpoint(DkUserBreakpointBase*) override { return false; }
  const CRuntimeClass* GetPageClass() override { return &pageClass_; }
  // The family's code breakpoints stand for the category's own kind.
  std::unique_ptr<BfUserBreakpointDescr> CreateDescriptor(DkUserBreakpointBase* breakpoint) override {
    auto* code = dynamic_cast<Dbu::CodeBreakpoint*>(breakpoint);
    // A null breakpoint and one of another kind both fail the cast and give no descriptor. That is
    // how an edit request turns into a sheet for a new breakpoint.
    return code ? std::make_unique<Dbu::CodeBreakpointDescr>(*code) : nullptr;
  }
  bool SaveBreakpoint(IfPerOStream&, DkUserBreakpointBase*) override { return false; }
  bool LoadBreakpoint(IfPerIStream&) override { return false; }

private:
  const CRuntimeClass& pageClass_;
};

struct SheetSeen {
  std::string caption;
  // The start value of -1 tells a sheet that was never shown from one shown without pages, which
  // gives 0.
  int pages = -1;
  RECT rect{};
  // Per button OK, Cancel, Apply, Help: visible, and its left edge.
  std::vector<std::pair<bool, LONG>> buttons;
};

class DbuBpDialogTest : public BreakpointFamilyTest {
protected:
  void SetUp() override {
    BreakpointFamilyTest::SetUp();
    // A category registers with the bound kernel.
    paged = std::make_unique<PagedCategory>(kScriptedPageClass);
    script = &page;
  }
  // The category goes before the base fixture takes the kernel down, as it is registered there.
  // Scripts that were not used are dropped so that they cannot play in the next test.
  void TearDown() override {
    platform::mfc::ClearSheetScripts();
    script = nullptr;
    paged.reset();
    BreakpointFamilyTest::TearDown();
  }
  // Runs a sheet whose user looks at it, then presses the buttons in turn.
  INT_PTR Run(BfUserBreakpointDescr* descriptor, std::vector<int> presses, DkUserBreakCategoryProvider* category = nullptr) {
    // The script is only stored here and plays inside DoModal below. It records the sheet before
    // the first press, since a press may end it.
    platform::mfc::ScriptSheet([this, presses](CPropertySheet& sheet) {
      seen.caption = sheet.Caption();
      seen.pages = sheet.GetPageCount();
      sheet.GetWindowRect(&seen.rect);
      for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        RECT rect{};
        sheet.GetDlgItem(id)->GetWindowRect(&rect);
        // Entries are appended, so a second Run in the same test would add four more after the
        // first four.
        seen.buttons.emplace_back((sheet.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0, rect.left);
      }
      for (int id : presses) {
        sheet.PressButton(id);
        // Called after each press, which lets a test change the page's behaviour between two
        // presses.
        if (onPress)
          onPress(sheet);
      }
    });
    DbuBpDialog dialog(category ? category : paged.get(), descriptor, nullptr);
    return dialog.DoModal();
  }

  // Throws if there is no breakpoint or if the first one is not a code breakpoint.
  Dbu::CodeBreakpoint& FirstCode() { return dynamic_cast<Dbu::CodeBreakpoint&>(*ListAllBreakpoints().at(0)); }

  // Both page classes name this template, so it is registered for as long as the fixture lives.
  platform::mfc::DialogTemplateRegistration pageTemplate{{"IDD_TEST_BP_PAGE", 200, 100, {}}};
  std::unique_ptr<PagedCategory> paged;
  PageScript page;
  SheetSeen seen;
  std::function<void(CPropertySheet&)> onPress;
};

TEST_F(DbuBpDialogTest, ANewBreakpointIsMadeFromTheDescriptorThePageHandsOverOnOk) {
  page.newLocation = "main";
  // Taken before the sheet opens, so that the difference shows that OK asked the kernel for
  // exactly one thing, the refresh 9.
  const size_t requests = kernel.Requests().size();
  EXPECT_EQ(Run(nullptr, {IDOK}), IDOK);

  EXPECT_EQ(seen.caption, "New Breakpoint");
  EXPECT_EQ(seen.pages, 1);
  EXPECT_NE(page.server, nullptr) << "the page knows its sheet";
  EXPECT_EQ(page.editedAtStart, nullptr);
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_EQ(kernel.Requests().size(), requests + 1);
  EXPECT_EQ(kernel.Requests().back(), 9);
}

TEST_F(DbuBpDialogTest, OnlyOkAndCancelShowWhereApplyAndHelpWould) {
  Run(nullptr, {IDCANCEL});
  ASSERT_EQ(seen.buttons.size(), 4u);
  // The places are those of the hidden buttons: OK stands where Apply would be, and Cancel where
  // Help would be.
  const LONG applyPlace = 336;
  const LONG helpPlace = 416;
  EXPECT_EQ(seen.buttons[0], std::make_pair(true, applyPlace));
  EXPECT_EQ(seen.buttons[1], std::make_pair(true, helpPlace));
  EXPECT_FALSE(seen.buttons[2].first);
  EXPECT_FALSE(seen.buttons[3].first);
}

TEST_F(DbuBpDialogTest, ARefusingPageKeepsTheSheetOpenUntilItAccepts) {
  page.accept = false;
  page.newLocation = "main";
  // Runs after the first OK was refused, so the second one succeeds. The refused attempt made no
  // descriptor, which is why two applies still give one breakpoint.
  onPress = [this](CPropertySheet&) { page.accept = true; };
  EXPECT_EQ(Run(nullptr, {IDOK, IDOK}), IDOK);
  EXPECT_EQ(page.applies, 2);
  EXPECT_EQ(ListAllBreakpoints().size(), 1u);
}

TEST_F(DbuBpDialogTest, CancelAndAnUnchangedEditApplyNothing) {
  AddCode("main");
  Dbu::CodeBreakpointDescr descriptor(FirstCode());
  const size_t requests = kernel.Requests().size();

  // The page would change the descriptor if it were asked to apply. Cancel must not ask it, so the
  // descriptor stays unmodified and serves for the second run as well.
  page.disable = true;
  EXPECT_EQ(Run(&descriptor, {IDCANCEL}), IDCANCEL);
  EXPECT_EQ(seen.caption, "Edit Breakpoint");
  EXPECT_EQ(page.editedAtStart, &descriptor);

  page.disable = false;
  EXPECT_EQ(Run(&descriptor, {IDOK}), IDOK);
  EXPECT_TRUE(ListAllBreakpoints().at(0)->IsEnabled());
  EXPECT_EQ(kernel.Requests().size(), requests) << "nothing changed, nothing asked";
}

TEST_F(DbuBpDialogTest, AChangedEditIsAppliedOnceOnOk) {
  AddCode("main");
  Dbu::CodeBreakpointDescr descriptor(FirstCode());
  const size_t requests = kernel.Requests().size();
  page.disable = true;
  EXPECT_EQ(Run(&descriptor, {IDOK}), IDOK);
  EXPECT_FALSE(ListAllBreakpoints().at(0)->IsEnabled());
  // The sheet applies the changed descriptor once: a second time would show as another request.
  EXPECT_EQ(kernel.Requests().size(), requests + 1);
}

TEST_F(DbuBpDialogTest, APageThatTakesOkInOnOkAloneIsToldOncePerOk) {
  // Handed to Run in place of the fixture's category. As a local it is gone before TearDown takes
  // the kernel down.
  PagedCategory okOnly(kOkOnlyPageClass);
  EXPECT_EQ(Run(nullptr, {IDOK}, &okOnly), IDOK);
  EXPECT_EQ(page.oks, 1);
}

TEST_F(DbuBpDialogTest, TheNextSheetOpensWhereTheLastClosed) {
  // The dialog object is a temporary, so the position has to be kept outside it for the next sheet
  // to find.
  platform::mfc::ScriptSheet([](CPropertySheet& sheet) { sheet.MoveWindow({40, 30, 540, 430}); });
  DbuBpDialog(paged.get(), nullptr, nullptr).DoModal();
  Run(nullptr, {IDCANCEL});
  EXPECT_EQ(seen.rect.left, 40);
  EXPECT_EQ(seen.rect.top, 30);
  EXPECT_EQ(seen.rect.right - seen.rect.left, 500) << "its own size";
}

TEST_F(DbuBpDialogTest, ContextHelpLooksUpTheSheetsTopic) {
  platform::mfc::ScriptSheet([](CPropertySheet& sheet) {
    // The journal is emptied while the sheet is already open, so the topic found must come from
    // the message sent next.
    platform::JournalTake();
    sheet.SendMessage(0x0365);
    EXPECT_THAT(platform::JournalTake(), Contains(HasSubstr("DBU_DLG_BREAKPOINTS")));
  });
  DbuBpDialog(paged.get(), nullptr, nullptr).DoModal();
}

TEST_F(DbuBpDialogTest, AClassThatMakesNoPageLeavesTheSheetEmpty) {
  // The class record makes a plain window that is no property page. The sheet must still open and
  // take OK, and the script's server stays null because no page was initialised.
  PagedCategory notAPage(kNotAPageClass);
  Run(nullptr, {IDOK}, &notAPage);
  EXPECT_EQ(seen.pages, 0);
  EXPECT_EQ(page.server, nullptr);
}

}  // namespace

TEST_F(DbuBpDialogTest, TheKernelsEditRequestOpensTheSheetAndAnswersTrueWhateverTheUserDid) {
  AddCode("main");
  Dbu::DataBreakpointDescr data;
  data.location = "x";
  ASSERT_TRUE(data.Apply());
  std::vector<std::string> captions;
  // One script for each of the three requests below, each noting the title before it cancels.
  for (int sheet = 0; sheet < 3; ++sheet)
    platform::mfc::ScriptSheet([&captions](CPropertySheet& shown) {
      captions.push_back(shown.Caption());
      shown.PressButton(IDCANCEL);
    });
  // The first breakpoint is the code one, which the category can describe, so it is edited. The
  // second is a data breakpoint and the third is none, and for both CreateDescriptor gives null.
  // The answer is true although each sheet was cancelled.
  EXPECT_TRUE(paged->EditBreakpoint(ListAllBreakpoints().at(0)));
  EXPECT_TRUE(paged->EditBreakpoint(ListAllBreakpoints().at(1)));
  EXPECT_TRUE(paged->EditBreakpoint(nullptr));
  EXPECT_EQ(captions, (std::vector<std::string>{"Edit Breakpoint", "New Breakpoint", "New Breakpoint"}))
      << "a breakpoint of another category, or none, gives a new one";
  EXPECT_EQ(ListAllBreakpoints().size(), 2u) << "Cancel made nothing";
}
