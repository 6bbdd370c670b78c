// The framework stand-in: run modes, code-page conversion, its message box, its string
// resources reached through the MFC resource chain, and the text form of its streams.
#include "platform/mfc/AfxModule.h"
#include "platform/orvikcore/IfListModel.h"
#include "platform/orvikcore/IfMessageBox.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"
#include "platform/win32/CallJournal.h"

#include <gmock/gmock.h>

using platform::orvikcore::UsingMode;
using testing::ElementsAre;

namespace {

// Exercises the framework's free functions and small classes one by one, with exact texts as the
// expected results. Much of the state behind them is global: the run mode, the journal, the
// scripted answer and the opened storage. So a test sets or drains what it needs first, and the
// mode test puts Batch back at its end.
TEST(IfRunMode, EachModeAnswersItsQueries) {
  const struct {
    UsingMode mode;
    bool ow, eclipse, gui, interactive;
  } cases[] = {
      {UsingMode::Batch, false, false, false, false},   {UsingMode::Interactive, false, false, false, true},
      {UsingMode::Gui, false, false, true, true},       {UsingMode::Ide, true, false, true, true},
      {UsingMode::Eclipse, false, true, true, true},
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
  // All the bytes, control character and 0xFF included, must map to one wide character each, hence
  // the equal sizes.
  std::string bytes = "caf\xe9 \x01\xff";
  EXPECT_EQ(IfU2M(IfM2U(bytes)), bytes);
  EXPECT_EQ(IfM2U(bytes).size(), bytes.size());
  // U+20AC has a byte of its own in Windows-1252, so the question mark shows that the narrow side
  // does not use that page.
  EXPECT_EQ(IfU2M(L"a\u20acb"), "a?b");
}

// Cells are copied into every row a model produces: a copy must not share its style.
TEST(ListCell, ACopyIsIndependentOfItsSource) {
  ListCell source{L"text", 80, 1, {}};
  source.style.marks = {1, 2};
  ListCell copy = source;
  copy.style.marks.push_back(3);
  copy.text += L"!";
  EXPECT_EQ(source.style.marks, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(source.text, L"text");
}

TEST(IfMessageBox, RecordsTheDontAskCategoryAndTakesTheScript) {
  // Drops entries left by earlier calls, since the whole journal is compared below.
  platform::JournalTake();
  IfDontAskMgr::Category category("Key", 1);
  // The answer must be queued before the call that takes it; IDCANCEL is the 2 at the end of the
  // journal line.
  platform::ScriptAnswer(IDCANCEL);
  EXPECT_EQ(IfMessageBox("Go on?", "Cap", MB_OKCANCEL, &category), IDCANCEL);
  EXPECT_THAT(platform::JournalTake(), ElementsAre("IfMessageBox [Cap] Go on? (0x1, don't ask again: Key) -> 2"));
}

TEST(IfResources, BindingTextsAreFoundAlongTheResourceChain) {
  CString text;
  EXPECT_TRUE(AfxLoadString(21659, text));
  EXPECT_EQ(text.Str(), "The entry \"%1%\" was not found in \"%2%\".");
  // A failed load also clears the text that the call before it put there.
  EXPECT_FALSE(AfxLoadString(1, text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST(IfPerStreams, TheTextFormReadsBackWordForWordAndRefusesAnythingElse) {
  IfPerOStream out;
  // Words are written in hex, and a string as its length followed by its bytes: "a b" gives 3 61
  // 20 62.
  out << true << uint32_t{0xFFFFFFFF} << std::string("a b");
  EXPECT_EQ(out.Get(), "1 ffffffff 3 61 20 62");
  IfPerIStream in;
  ASSERT_TRUE(in.Set(out.Get()));
  bool flag = false;
  uint32_t word = 0;
  std::string text;
  in >> flag >> word >> text;
  EXPECT_TRUE(flag);
  EXPECT_EQ(word, 0xFFFFFFFFu);
  EXPECT_EQ(text, "a b");
  EXPECT_FALSE(in.Failed());
  in >> word;
  EXPECT_TRUE(in.Failed());

  // Set starts afresh: the failure of the read past the end does not carry over.
  ASSERT_TRUE(in.Set("7"));
  // 100000000 has nine hex digits, one more than a 32-bit word holds.
  for (const char* bad : {"1 ", " 1", "1  2", "1,2", "g", "-1", "100000000", "0x1"})
    EXPECT_FALSE(in.Set(bad)) << bad;
  in >> word;
  EXPECT_EQ(word, 7u) << "a refused text leaves the stream alone";
  // Empty text is a valid stream of no words, so only the read fails.
  ASSERT_TRUE(in.Set(""));
  in >> word;
  EXPECT_TRUE(in.Failed());
}

TEST(IfPersistentStorage, TheFileFormReadsBackAndAMalformedLineChangesNothing) {
  IfPersistentStorage::SetAvailable(false);
  IfPersistentStorage::SetAvailable(true);
  IfPersistentStorage& storage = *IfPersistentStorage::Open("Debug");
  IfPerOStream stream;
  stream << std::string("ok");
  storage.WriteStream("Breakpoints2", "Bp0", stream);
  storage.WriteNumber("Breakpoints2", "Count", -3);
  const std::string text = storage.ToText();
  EXPECT_EQ(text, "Breakpoints2\tBp0\tstream\t2 6f 6b\nBreakpoints2\tCount\tnumber\t-3\n");

  IfPersistentStorage copy;
  ASSERT_TRUE(copy.FromText(text));
  EXPECT_EQ(copy.ToText(), text);
  // The last number does not fit in 64 bits.
  for (const char* bad : {"S\tK\tnumber\t1x\n", "S\tK\tnumber\t\n", "S\tK\tstream\t1  2\n", "S\tK\ttext\t1\n",
                          "S\tK\tnumber\n", "S\tK\tnumber\t1\t2\n", "S\tK\tnumber\t99999999999999999999\n"}) {
    EXPECT_FALSE(copy.FromText(text + bad)) << bad;
    EXPECT_EQ(copy.ToText(), text);
  }
  // Loading replaces the contents, so valid empty text empties the storage.
  ASSERT_TRUE(copy.FromText(""));
  EXPECT_EQ(copy.ToText(), "");
}

}  // namespace
