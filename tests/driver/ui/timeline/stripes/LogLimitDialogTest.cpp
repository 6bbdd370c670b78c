// The viewing-range dialog as a user works it: the texts it opens with, which fields the
// limit choice opens, the custom range's check, the C runtime's reading of the numbers, and
// Cancel giving the request back.
#include "driver/ui/timeline/stripes/DbuLogLimitDlg.h"

#include <gtest/gtest.h>

using namespace platform::mfc;
using Dlg = DbuLogLimitDlg;

namespace {

// The message as it arrives on the standard error stream, line break included. The tests compare
// the whole captured text with it, which also counts how often the check spoke.
constexpr char kRefusal[] = "Warning: The maximum value must be larger than the minimum value.\n";

// Three ranges that differ in both ends, so a text built from the wrong range shows up. Limit mode
// and scale keep their defaults, which the tests below find to be 0 for both.
ViewingRangeRequest Request() {
  ViewingRangeRequest request;
  request.observedLow = -3;
  request.observedHigh = 40;
  request.factoryLow = 0;
  request.factoryHigh = 255;
  request.customLow = 1;
  request.customHigh = 9;
  request.caption = "Range for 'speed':";
  return request;
}

// The dialog run through the script, and its record.
ShownDialog Played(Dlg& dialog, std::vector<DialogAction> script) {
  // Clears the history first, then queues the script, because DoModal does not return until the
  // script has closed the dialog. The last history entry is then the run just made.
  ClearDialogs();
  ScriptDialog(std::move(script));
  dialog.DoModal();
  return DialogHistory().back();
}

}  // namespace

TEST(LogLimitDialogTest, ItOpensWithTheRangesAsTextsInTheEntrysBase) {
  ViewingRangeRequest request = Request();
  Dlg decimal(request);
  ShownDialog shown = Played(decimal, {});
  EXPECT_EQ(shown.templateName, "IDD_DBU_LOG_LIMITS");
  EXPECT_EQ(shown.texts[Dlg::kRangeGroup], "Range for 'speed':");
  EXPECT_EQ(shown.texts[Dlg::kObservedText], "(currently -3  -  40)");
  EXPECT_EQ(shown.texts[Dlg::kFactoryText], "(0  -  255)");
  EXPECT_EQ(shown.texts[Dlg::kLowEdit], "1");
  EXPECT_EQ(shown.texts[Dlg::kHighEdit], "9");

  // In hexadecimal the sign stands before the prefix and the magnitude follows: -26 becomes
  // "-0x1A", not a two's complement pattern.
  request.hexadecimal = true;
  request.customLow = -26;
  request.observedLow = request.observedHigh = 7;
  Dlg hex(request);
  shown = Played(hex, {});
  EXPECT_EQ(shown.texts[Dlg::kLowEdit], "-0x1A");
  EXPECT_EQ(shown.texts[Dlg::kFactoryText], "(0x0  -  0xFF)");
  EXPECT_EQ(shown.texts[Dlg::kObservedText], "") << "nothing observed beside Auto when the range is one value";
}

// With Auto chosen the edit fields are closed: typing is recorded as refused, OK still works, and
// the custom limits keep the request's 1 and 9. The second half chooses Custom and runs number
// pairs through the range check.
TEST(LogLimitDialogTest, OnlyCustomOpensTheFieldsAndChecksTheRange) {
  testing::internal::CaptureStderr();
  Dlg automatic(Request());
  ShownDialog shown = Played(automatic, {TypeText(Dlg::kLowEdit, "50"), PressButton(IDOK)});
  EXPECT_EQ(shown.refused, std::vector<int>{Dlg::kLowEdit});
  EXPECT_EQ(shown.result, IDOK);
  EXPECT_EQ(automatic.limitMode, 0);
  EXPECT_EQ(automatic.customLow, 1) << "the closed fields are not read";

  // The prefix picks the base: "0x10" is 16 and "010" is octal 8. Reading stops at the first
  // character that does not fit, so "12abc" is 12, while "x" and an empty field are 0. That makes
  // "12abc" over nothing 12 over 0, which is refused, and "x" with "3" a valid 0..3.
  struct Case {
    const char* low;
    const char* high;
    bool taken;
    int64_t customLow;
    int64_t customHigh;
  };
  for (const Case& c : {Case{"5", "5", false, 1, 9}, Case{"5", "6", true, 5, 6}, Case{"0x10", "010", false, 1, 9},
                        Case{"010", "0x10", true, 8, 16}, Case{"12abc", "", false, 1, 9}, Case{"x", "3", true, 0, 3},
                        Case{"1", "0x7FFFFFFFFFFFFFFF", true, 1, INT64_MAX}, Case{"1", "0x8000000000000000", false, 1, 9},
                        Case{"-99999999999999999999", "0", false, 1, 9}}) {
    Dlg custom(Request());
    shown = Played(custom, {CheckButton(Dlg::kCustom), TypeText(Dlg::kLowEdit, c.low),
                         TypeText(Dlg::kHighEdit, c.high), PressButton(IDOK)});
    // Custom has opened the fields, so no input is turned away by a control. A bad range is
    // refused later, at OK, and shows up as a result other than IDOK.
    EXPECT_TRUE(shown.refused.empty()) << c.low;
    EXPECT_EQ(shown.result == IDOK, c.taken) << c.low << " " << c.high;
    // A refused pair leaves nothing to compare, so its last two numbers in the table are not used.
    if (!c.taken)
      continue;
    EXPECT_EQ(custom.limitMode, 2);
    EXPECT_EQ(custom.customLow, c.customLow) << c.low;
    EXPECT_EQ(custom.customHigh, c.customHigh) << c.high;
  }
  // "0x10"/"010" is 16 over 8: refused like 5/5, "12abc" over nothing and the numbers past
  // 64 bits.
  std::string refusals;
  // Five of the nine pairs are refused, one message each. The capture began before the Auto
  // dialog, so this also shows that Auto gave no message.
  for (int i = 0; i < 5; ++i)
    refusals += kRefusal;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), refusals);
}

TEST(LogLimitDialogTest, ACustomRangeOpeningUnorderedIsRefusedAtOnce) {
  // The script is empty, so no button is pressed: the single message comes from the check made
  // while the dialog opens on 4 and 4.
  ViewingRangeRequest request = Request();
  request.limitMode = 2;
  request.customLow = request.customHigh = 4;
  testing::internal::CaptureStderr();
  Dlg dialog(request);
  Played(dialog, {});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), kRefusal);
}

// The request asks for scale 1 but forbids it, so the dialog opens with scale 0 and turns the
// click on Logarithmic away. OK must then return 0 and not the 1 that was asked for.
TEST(LogLimitDialogTest, ARowWithoutALogarithmicScaleOpensLinear) {
  ViewingRangeRequest request = Request();
  request.scale = 1;
  request.noLogScale = true;
  Dlg dialog(request);
  const ShownDialog shown = Played(dialog, {CheckButton(Dlg::kLogarithmic), PressButton(IDOK)});
  EXPECT_EQ(shown.refused, std::vector<int>{Dlg::kLogarithmic});
  EXPECT_EQ(dialog.scale, 0);

  // Now scale 1 is allowed and is the starting choice, so choosing Linear has to clear it for the
  // result to become 0.
  request.noLogScale = false;
  Dlg logarithmic(request);
  Played(logarithmic, {CheckButton(Dlg::kLinear), PressButton(IDOK)});
  EXPECT_EQ(logarithmic.scale, 0) << "the other button of the group is cleared";
}

TEST(LogLimitDialogTest, CancelGivesTheRequestBack) {
  // The script makes a valid range of 2..3, a logarithmic scale and at last the factory limits, so
  // OK would have changed the request. Cancel must undo the typed fields as well as the buttons.
  Dlg dialog(Request());
  const ShownDialog shown = Played(dialog, {CheckButton(Dlg::kCustom), TypeText(Dlg::kLowEdit, "2"),
                                         TypeText(Dlg::kHighEdit, "3"), CheckButton(Dlg::kLogarithmic),
                                         CheckButton(Dlg::kFactory), PressButton(IDCANCEL)});
  EXPECT_EQ(shown.result, IDCANCEL);
  EXPECT_EQ(dialog.limitMode, 0);
  EXPECT_EQ(dialog.scale, 0);
  EXPECT_EQ(dialog.customLow, 1);
  EXPECT_EQ(dialog.customHigh, 9);
}
