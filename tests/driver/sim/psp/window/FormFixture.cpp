// The test form's template and fixture.
#include "tests/driver/sim/psp/window/FormFixture.h"

#include "platform/orvikcore/IfIdleChore.h"

namespace formtest {

DialogTemplate MakeTemplate() {
  DialogTemplate form{kTemplate, 300, 200, {}};
  auto add = [&](int id, const char* kind, DWORD style) {
    form.controls.push_back({id, kind, style | WS_TABSTOP, "", RECT{0, 0, 40, 12}});
  };
  // Only the first control of each run carries WS_GROUP. A group lasts until the next control with
  // that style, so each run of three forms one group.
  for (int id = 100; id < 103; ++id)
    add(id, "Edit", WS_BORDER | (id == 100 ? WS_GROUP : 0));
  for (int id = 110; id < 113; ++id)
    add(id, "Button", BS_AUTOCHECKBOX | (id == 110 ? WS_GROUP : 0));
  for (int id = 120; id < 123; ++id)
    add(id, "Button", BS_AUTORADIOBUTTON | (id == 120 ? WS_GROUP : 0));
  for (int id = 130; id < 133; ++id)
    add(id, "Edit", id == 130 ? WS_GROUP : 0);
  add(140, "Button", BS_PUSHBUTTON | WS_GROUP);
  // Added without the helper because it must not be a tab stop and needs a rectangle of its own,
  // 60 by 20.
  form.controls.push_back({150, "Static", WS_GROUP, "", RECT{10, 10, 70, 30}});
  add(160, "Button", BS_AUTOCHECKBOX | WS_GROUP);
  // Every one of these starts a new group, so each box stands alone.
  for (int id = kManyFirst; id < kManyFirst + kManyCount; ++id)
    add(id, "Button", BS_AUTOCHECKBOX | WS_GROUP);
  return form;
}

FormTest::FormTest() {
  EXPECT_TRUE(frame.Create("Frame", "", 0, {0, 0, 400, 300}, nullptr, 0));
  // Drops the calls made by creating the frame, so a test reads only its own.
  platform::JournalTake();
}

FormTest::~FormTest() {
  // The form goes first, while its parent frame still exists.
  form.reset();
  platform::mfc::SetTimersFail(false);
}

void FormTest::Show() {
  ASSERT_TRUE(form->CreateView(&frame, {0, 0, 300, 200}));
  form->OnInitialUpdate();
  // Finishes work the initial update put off until idle time, before the test looks at the
  // controls.
  IfRunIdleChores();
}

CWnd& FormTest::Control(int id) {
  CWnd* control = form->GetDlgItem(id);
  if (!control)
    ADD_FAILURE() << "no control " << id;
  return *control;
}

std::vector<std::string> FormTest::Beeps() {
  std::vector<std::string> beeps;
  // Taking the journal empties it, so lines other than beeps are lost to later readers.
  for (std::string& line : platform::JournalTake())
    if (line.rfind("MessageBeep", 0) == 0)
      beeps.push_back(std::move(line));
  return beeps;
}

}  // namespace formtest
