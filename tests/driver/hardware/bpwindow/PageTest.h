// A breakpoint category's sheet with the user typing and clicking on its page, over the
// family's fixture.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "driver/ui/breakpoints/DbuBpDialog.h"
#include "tests/driver/hardware/bpwindow/BreakpointFamilyTest.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The sheet's side of a page's link, recording the notices: it tells the page `given`, or
// stands between the page and the sheet `inner` and passes everything on.
struct RecordingServer : BfDialogServer {
  void NotifyDescriptor(int32_t kind, BfUserBreakpointDescr* descriptor) override {
    notices.emplace_back(kind, descriptor);
    if (inner)
      inner->NotifyDescriptor(kind, descriptor);
  }
  BfUserBreakpointDescr* GetDescriptor() override { return inner ? inner->GetDescriptor() : given; }

  BfUserBreakpointDescr* given = nullptr;
  BfDialogServer* inner = nullptr;
  std::vector<std::pair<int32_t, BfUserBreakpointDescr*>> notices;
};

class PageTest : public BreakpointFamilyTest {
protected:
  void TearDown() override {
    platform::mfc::ClearSheetScripts();
    BreakpointFamilyTest::TearDown();
  }
  // Runs the category's sheet with the user's doings on its page.
  static INT_PTR Run(BfUserBreakCategoryProvider* category, BfUserBreakpointDescr* descriptor,
                     std::function<void(CPropertySheet&, CPropertyPage&)> user) {
    platform::mfc::ScriptSheet([user](CPropertySheet& sheet) { user(sheet, *sheet.GetActivePage()); });
    DbuBpDialog dialog(category, descriptor, nullptr);
    return dialog.DoModal();
  }
  static void Type(CPropertyPage& page, int id, const std::string& text) { platform::mfc::Type(*page.GetDlgItem(id), text); }
  static void Click(CPropertyPage& page, int id) { platform::mfc::Click(*page.GetDlgItem(id)); }
  static std::string Text(CPropertyPage& page, int id) { return page.GetDlgItem(id)->GetWindowText(); }
  static bool Shown(CPropertyPage& page, int id) { return (page.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  static bool Checked(CPropertyPage& page, int id) { return page.GetDlgItem(id)->SendMessage(BM_GETCHECK) == BST_CHECKED; }

  long Refreshes() const { return std::count(kernel.Requests().begin(), kernel.Requests().end(), 9); }
};
