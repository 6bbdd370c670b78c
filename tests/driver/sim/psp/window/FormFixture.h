// A form window over a test template, in a frame, with providers whose values and
// refusals the test sets.
#pragma once

#include "driver/sim/psp/window/DpFormItem.h"
#include "driver/sim/psp/window/DpFormWindow.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/win32/CallJournal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace formtest {

// A value cell: every write is recorded; writes are refused while `refuse` is set.
struct Cell {
  explicit Cell(int initial = 0, bool refusing = false) : value(initial), refuse(refusing) {}
  int value;
  bool refuse;
  std::vector<int> writes;
};

class CellProvider : public DpInfoProvider {
public:
  explicit CellProvider(Cell& cell) : cell_(cell) {}
  int Get() override { return cell_.value; }
  bool Set(int value) override {
    cell_.writes.push_back(value);
    if (cell_.refuse)
      return false;
    cell_.value = value;
    return true;
  }

private:
  Cell& cell_;
};

// Edits 100-102, check boxes 110-112 (one group), radio buttons 120-122 (one group), bit
// edits 130-132 (one group), a push button 140, a painted area 150, a plain check box 160,
// and many check boxes from 200 on.
inline constexpr char kTemplate[] = "IDD_FORM_TEST";
inline constexpr int kManyFirst = 200;
inline constexpr int kManyCount = 64;

DialogTemplate MakeTemplate();

class TestForm : public DpFormWindow {
public:
  TestForm() : DpFormWindow(kTemplate) {}
  std::vector<std::pair<int, int>> layouts;
  void Layout(int cx, int cy) override { layouts.emplace_back(cx, cy); }
  // The commands the view left to default processing, as their word parameter.
  std::vector<WPARAM> defaultCommands;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND)
      defaultCommands.push_back(wParam);
    return DpFormWindow::DefWindowProc(message, wParam, lParam);
  }
};

class FormTest : public ::testing::Test {
protected:
  FormTest();
  ~FormTest() override;
  // Creates the window in its frame and gives it the initial update.
  void Show();
  CWnd& Control(int id);
  bool IsChecked(int id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
  DpInfoProvider* Provide(Cell& cell) { return new CellProvider(cell); }
  std::vector<std::string> Beeps();

  platform::mfc::DialogTemplateRegistration registration{MakeTemplate()};
  CFrameWnd frame;
  std::unique_ptr<TestForm> form = std::make_unique<TestForm>();
};

}  // namespace formtest
