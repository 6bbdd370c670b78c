// The framework stand-in: run modes, code-page conversion, its message box and
// its string resources reached through the MFC resource chain.
#include "platform/mfc/AfxModule.h"
#include "platform/orvikcore/IfMessageBox.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"
#include "platform/win32/CallJournal.h"

#include <gmock/gmock.h>

using platform::orvikcore::UsingMode;
using testing::ElementsAre;

namespace {

TEST(IfRunMode, EachModeAnswersItsQueries) {
  const struct {
    UsingMode mode;
    bool ow, eclipse, gui, interactive;
  } cases[] = {
      {UsingMode::Batch, false, false, false, false},   {UsingMode::Interactive, false, false, false, true},
      {UsingMode::Gui, false, false, true, true},       {UsingMode::Ide, true, false, true, true},
      {UsingMode::Eclipse, false, true, false, true},
  };
  for (const auto& c : cases) {
    platform::orvikcore::SetUsingMode(c.mode);
    EXPECT_EQ(IfUsingModeIsOW(), c.ow);
    EXPECT_EQ(IfUsingModeIsEclipse(), c.eclipse);
    EXPECT_EQ(IfUsingModeIsGUI(), c.gui);
    EXPECT_EQ(IfUsingModeIsInteractive(), c.interactive);
  }
  platform::orvikcore::SetUsingMode(UsingMode::Batch);
}

TEST(IfText, NarrowTextsSurviveTheRoundTripAndForeignCharactersBecomeQuestionMarks) {
  std::string bytes = "caf\xe9 \x01\xff";
  EXPECT_EQ(IfU2M(IfM2U(bytes)), bytes);
  EXPECT_EQ(IfM2U(bytes).size(), bytes.size());
  EXPECT_EQ(IfU2M(L"a\u20acb"), "a?b");
}

TEST(IfMessageBox, RecordsTheDontAskCategoryAndTakesTheScript) {
  platform::JournalTake();
  IfDontAskMgr::Category category("Key", 1);
  platform::ScriptAnswer(IDCANCEL);
  EXPECT_EQ(IfMessageBox("Go on?", "Cap", MB_OKCANCEL, &category), IDCANCEL);
  EXPECT_THAT(platform::JournalTake(), ElementsAre("IfMessageBox [Cap] Go on? (0x1, don't ask again: Key) -> 2"));
}

TEST(IfResources, BindingTextsAreFoundAlongTheResourceChain) {
  CString text;
  EXPECT_TRUE(AfxLoadString(21659, text));
  EXPECT_EQ(text.Str(), "The entry \"%1%\" was not found in \"%2%\".");
  EXPECT_FALSE(AfxLoadString(1, text));
  EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
