// A sheet's pages hear when they become active and are asked before they go: a page that
// refuses keeps its place, on a change of page and on PSM_APPLY, which then applies nothing.
#include "platform/mfc/CPropertySheet.h"
#include "platform/mfc/DialogTemplate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const platform::mfc::DialogTemplateRegistration pageTemplate({"IDD_TEST_ACTIVATION", 100, 50, {}});

class LoggingPage final : public CPropertyPage {
public:
  LoggingPage(std::string& log, char name) : CPropertyPage("IDD_TEST_ACTIVATION"), log_(log), name_(name) {}
  bool letGo = true;

  BOOL OnSetActive() override {
    log_ += std::string("+") + name_;
    return TRUE;
  }
  BOOL OnKillActive() override {
    log_ += std::string("-") + name_;
    return letGo ? TRUE : FALSE;
  }
  BOOL OnApply() override {
    log_ += std::string("a") + name_;
    return TRUE;
  }

private:
  std::string& log_;
  char name_;
};

struct TwoPages {
  std::string log;
  LoggingPage first{log, '1'};
  LoggingPage second{log, '2'};
  CPropertySheet sheet{"Pages", nullptr, 0};
  TwoPages() {
    sheet.AddPage(&first);
    sheet.AddPage(&second);
  }
  // Runs the sheet with the script; the pages' log.
  std::string Run(std::function<void(CPropertySheet&)> user) {
    platform::mfc::ScriptSheet(std::move(user));
    sheet.DoModal();
    return log;
  }
};

TEST(PropertyPageActivation, PagesAreToldAsTheyComeAndGo) {
  TwoPages pages;
  std::string log = pages.Run([](CPropertySheet& sheet) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_TRUE(sheet.SetActivePage(1));  // already active: nothing to tell
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_TRUE(sheet.SendMessage(PSM_APPLY));
  });
  // The applying pages are those made, in the sheet's order, after the active one let go.
  EXPECT_EQ(log, "+1-1+2-2+1-1a1a2");
}

TEST(PropertyPageActivation, ARefusingPageStaysActiveAndNothingIsApplied) {
  TwoPages pages;
  pages.first.letGo = false;
  std::string log = pages.Run([&](CPropertySheet& sheet) {
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActivePage(), &pages.first);
    EXPECT_FALSE(sheet.GetPage(1)->GetSafeHwnd());
    EXPECT_FALSE(sheet.SendMessage(PSM_APPLY));
    pages.first.letGo = true;
    EXPECT_TRUE(sheet.SendMessage(PSM_APPLY));
  });
  EXPECT_EQ(log, "+1-1-1-1a1");
}

}  // namespace
