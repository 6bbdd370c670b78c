// The form items over cells: what each control shows, what the user's input writes, and the
// beep and re-display of a refused value.
#include "tests/driver/sim/psp/window/FormFixture.h"

#include "platform/mfc/CDC.h"
#include "platform/orvikcore/IfIdleChore.h"

namespace formtest {
namespace {

using platform::mfc::ButtonDown;
using platform::mfc::ButtonUp;
using platform::mfc::Click;

const std::vector<std::string> kExclamation{"MessageBeep 48"};

TEST_F(FormTest, EditBoxesShowTheirBaseAndReadAnyBase) {
  struct Case {
    int base;
    int value;
    const char* shown;
  };
  for (const Case& c : std::initializer_list<Case>{
           {2, 255, "0xff"}, {1, 8, "010"}, {0, -1, "-1"}, {2, -1, "0xffffffff"}, {2, 0, "0x0"}, {7, 12, "12"}}) {
    Cell cell(c.value);
    TestForm window;
    DpFormEditBox edit(window, 100, Provide(cell));
    edit.SetBase(c.base);
    ASSERT_TRUE(window.CreateView(&frame, {0, 0, 300, 200}));
    window.OnInitialUpdate();
    IfRunIdleChores();
    EXPECT_EQ(c.shown, window.GetDlgItem(100)->GetWindowText()) << c.base << " " << c.value;
  }

  struct Input {
    const char* typed;
    int written;
  };
  Cell cell;
  DpFormEditBox edit(*form, 100, Provide(cell));
  edit.SetBase(0);
  Show();
  for (const Input& input : std::initializer_list<Input>{
           {"0x10", 16}, {"010", 8}, {"12abc", 12}, {"abc", 0}, {"99999999999", -1}, {"-2", -2}}) {
    cell.writes.clear();
    platform::mfc::Type(Control(100), input.typed);
    platform::mfc::Focus(nullptr);
    EXPECT_EQ(std::vector<int>{input.written}, cell.writes) << input.typed;
    EXPECT_EQ(std::to_string(input.written), Control(100).GetWindowText()) << "shown as stored";
  }
}

TEST_F(FormTest, LeavingAnUnchangedEditWritesNothingAndEnterWritesAgain) {
  Cell cell(5);
  DpFormEditBox edit(*form, 100, Provide(cell));
  edit.SetReadOnly(true);
  Show();
  EXPECT_TRUE(Control(100).GetStyle() & ES_READONLY);
  platform::mfc::Focus(&Control(100));
  platform::mfc::Focus(nullptr);
  EXPECT_TRUE(cell.writes.empty());
  platform::mfc::Focus(&Control(100));
  platform::mfc::PressKey(VK_RETURN);
  platform::mfc::PressKey(VK_RETURN);
  EXPECT_EQ((std::vector<int>{5, 5}), cell.writes);
  EXPECT_TRUE(form->UpdatePending()) << "a write marks the window for update";
}

TEST_F(FormTest, ARefusedValueBeepsAndTheControlShowsTheProvidersValue) {
  Cell boxCell(0, true);
  Cell editCell(3, true);
  Cell radioCell(0, true);
  DpFormCheckBox box(*form, 110, Provide(boxCell));
  DpFormEditBox edit(*form, 100, Provide(editCell));
  Show();
  Beeps();

  Click(Control(110));
  EXPECT_EQ(std::vector<int>{1}, boxCell.writes);
  EXPECT_FALSE(IsChecked(110));
  EXPECT_EQ(kExclamation, Beeps());

  platform::mfc::Type(Control(100), "9");
  platform::mfc::Focus(nullptr);
  EXPECT_EQ("0x3", Control(100).GetWindowText());
  EXPECT_EQ(kExclamation, Beeps());
}

TEST_F(FormTest, RadioGroupsShowAndChooseOnePosition) {
  Cell cell(7);
  DpFormRadioGroup radios(*form, 120, 3, Provide(cell));
  Show();
  for (int id : {120, 121, 122})
    EXPECT_FALSE(IsChecked(id)) << "a value out of range checks no button";

  Click(Control(121));
  EXPECT_EQ(std::vector<int>{1}, cell.writes);
  EXPECT_TRUE(IsChecked(121));
  Click(Control(122));
  EXPECT_EQ(2, cell.value);
  EXPECT_FALSE(IsChecked(121));
  EXPECT_EQ(2, radios.IndexOf(122));
  EXPECT_EQ(0, radios.IndexOf(999));

  // A refusal shows the stored choice again.
  cell.refuse = true;
  Beeps();
  Click(Control(120));
  EXPECT_TRUE(IsChecked(122));
  EXPECT_FALSE(IsChecked(120));
  EXPECT_EQ(kExclamation, Beeps());
}

TEST_F(FormTest, CheckBoxGroupsAndBitEditsHoldOneBitPerControl) {
  Cell checks(0b101);
  Cell bits(0b010);
  DpFormCheckBoxGroup group(*form, 110, 3, Provide(checks));
  DpFormBitsEditBox bitEdits(*form, 130, 3, Provide(bits));
  Show();
  EXPECT_TRUE(IsChecked(110));
  EXPECT_FALSE(IsChecked(111));
  EXPECT_TRUE(IsChecked(112));
  EXPECT_EQ("0", Control(130).GetWindowText());
  EXPECT_EQ("1", Control(131).GetWindowText());

  Click(Control(111));
  EXPECT_EQ(std::vector<int>{0b111}, checks.writes);

  // Enter reads every control of the group, whichever has the focus.
  Control(130).SetWindowText("1");
  Control(131).SetWindowText("0");
  platform::mfc::Type(Control(132), "1");
  platform::mfc::PressKey(VK_RETURN);
  EXPECT_EQ(std::vector<int>{5}, bits.writes);
  EXPECT_EQ("1", Control(132).GetWindowText());

  // Only "1" sets a bit; leaving a control writes only when its text changed.
  bits.writes.clear();
  platform::mfc::Type(Control(130), "01");
  platform::mfc::Focus(nullptr);
  EXPECT_EQ(std::vector<int>{4}, bits.writes);
  platform::mfc::Focus(&Control(131));
  platform::mfc::Focus(nullptr);
  EXPECT_EQ(std::vector<int>{4}, bits.writes);

  bitEdits.SetReadOnly(true);
  bitEdits.ApplyReadOnly();
  for (int id : {130, 131, 132})
    EXPECT_TRUE(Control(id).GetStyle() & ES_READONLY);
}

TEST_F(FormTest, SymbolicFieldsShowNamesAndMarkUnknownValues) {
  Cell cell(1);
  DpSymbolicFormEditBox field(*form, 100, Provide(cell));
  field.AddSymbol(1, "Idle");
  field.AddSymbol(1, "Running");
  Show();
  EXPECT_EQ("Running", Control(100).GetWindowText());
  EXPECT_TRUE(Control(100).GetStyle() & ES_READONLY);
  cell.value = 42;
  form->UpdateContents();
  EXPECT_EQ("? 0x2a", Control(100).GetWindowText());
}

TEST_F(FormTest, AMomentaryButtonHoldsOneWhileItIsDown) {
  Cell cell(0, true);
  DpFormButton button(*form, 140, Provide(cell));
  Show();
  Beeps();
  ButtonDown(Control(140));
  ButtonUp(Control(140));
  platform::mfc::DoubleClick(Control(140));
  EXPECT_EQ((std::vector<int>{1, 0, 1}), cell.writes);
  EXPECT_TRUE(Beeps().empty()) << "a button's refusal is not signalled";
}

class Gauge : public DpCustomDrawFormItem {
public:
  using DpCustomDrawFormItem::DpCustomDrawFormItem;
  void Draw(CDC* dc, const RECT& client, int value) override {
    painted = static_cast<CPaintDC*>(dc)->Window();
    area = client;
    shown = value;
  }
  CWnd* painted = nullptr;
  RECT area;
  int shown = -1;
};

TEST_F(FormTest, APaintedItemRepaintsOnRefreshAndDrawsTheValue) {
  Cell cell(33);
  Gauge gauge(*form, 150, Provide(cell));
  Show();
  EXPECT_EQ(1, platform::mfc::InvalidateCount(Control(150)));
  Control(150).SendMessage(WM_PAINT);
  EXPECT_EQ(&Control(150), gauge.painted);
  EXPECT_EQ((RECT{0, 0, 60, 20}), gauge.area);
  EXPECT_EQ(33, gauge.shown);
}

}  // namespace
}  // namespace formtest
