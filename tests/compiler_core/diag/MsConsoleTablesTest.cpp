// The console's tables: tags, tag parsing, the table dump, and the level of a message under
// global and per-range overrides.
#include "tests/compiler_core/diag/ConsoleFixture.h"
#include "tests/compiler_core/diag/TestLineSequence.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

// The "Pe" table has 200 messages; past the first six none has a text.
const char* const kPeTexts[200] = {"unknown error", "one", "two", "[internal]hidden", nullptr, "five"};
// The entries without an initializer are zero, so message 2 is the only one flagged.
const uint8_t kPeFlags[200] = {0, 0, 1, 0, 0, 0};

// Registers the same texts twice, as "Pe" with a flag table and as "Ms" without one, so that tests
// can compare how each kind of table marks a message as internal. The "Zz" table of the base
// fixture is already in place by then.
class MsConsoleTables : public ConsoleFixture {
protected:
  MsConsoleTables() {
    console.AddSubSystem('P' | 'e' << 8, kPeTexts, kPeFlags, 0, 200, "Pe", nullptr);
    console.AddSubSystemWithoutFlags('M' | 's' << 8, kPeTexts, 1, 5, "Ms", nullptr);
  }

  // Rebuilds the effective level from the console's two answers. IsShown is asked first because a
  // hidden message has no further level. A discretionary error comes back as kError, and whatever
  // is shown but is no error comes back as the reported level, so an override to another such
  // level would not be visible here.
  MsConsole::Level LevelAt(MsgId id, uint32_t line, uint32_t column, MsConsole::Level reported = MsConsole::kWarning) {
    DiSourcePosition at(line, column, &lines);
    if (!console.IsShown(reported, id, DiSourceRange(at))) return MsConsole::kSuppressed;
    return console.IsError(reported, id, DiSourceRange(at)) ? MsConsole::kError : reported;
  }

  // Shared by the overrides and the queries, since positions of different sequences cannot be
  // compared.
  TestLineSequence lines;
};

TEST_F(MsConsoleTables, TagTexts) {
  // Numbers are padded to three digits but never cut: 1 gives 001, and 1373 stays whole although
  // the table is shorter. An unregistered prefix is left out, so Qq with 42 gives just 042.
  EXPECT_EQ(console.TagText(MsgId('M', 's', 1), false), "Ms001");
  EXPECT_EQ(console.TagText(MsgId('P', 'e', 1373), false), "Pe1373");
  EXPECT_EQ(console.TagText(MsgId('Q', 'q', 42), false), "042");
}

TEST_F(MsConsoleTables, ParseTag) {
  struct Case {
    const char* text;
    bool found;
    uint32_t number;
  };
  // The prefix matches in either letter case, and at least one digit and nothing else must follow
  // it. Pe117 is found although it has no text.
  for (Case c : {Case{"pe117", true, 117}, Case{"PE117", true, 117}, Case{"Pe000", true, 0}, Case{"Pe200", true, 200},
                 Case{"Pe201", false, 0}, Case{"Pe", false, 0}, Case{"117", false, 0}, Case{"Pe11x", false, 0},
                 Case{"Xy1", false, 0}, Case{"P1", false, 0}}) {
    MsgId id;
    EXPECT_EQ(console.ParseTag(c.text, id), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(id, MsgId('P', 'e', uint16_t(c.number))) << c.text;
    }
  }
}

TEST_F(MsConsoleTables, MessageTextDropsTheInternalMark) {
  EXPECT_STREQ(console.MessageText(MsgId('M', 's', 3)), "hidden");
}

TEST_F(MsConsoleTables, DumpLeavesOutInternalAndMissingTexts) {
  std::ostringstream dump;
  console.DumpDiagnosticTables(dump);
  std::string text = dump.str();
  EXPECT_NE(text.find("Ms001:  one\n"), std::string::npos);
  EXPECT_EQ(text.find("Ms003:"), std::string::npos);  // "[internal]" text in a table without flags
  EXPECT_EQ(text.find("Pe002:"), std::string::npos);  // flag byte set
  EXPECT_NE(text.find("Pe003:  [internal]hidden\n"), std::string::npos);  // with flags, the text mark is not read
  EXPECT_EQ(text.find("Ms004:"), std::string::npos);  // no text
  // The tables were registered as Zz, Pe, Ms, so the order found here comes from the dump itself.
  EXPECT_LT(text.find("Ms001"), text.find("Pe000"));   // tables in prefix order
  EXPECT_LT(text.find("Pe000"), text.find("Zz001"));
}

TEST_F(MsConsoleTables, FixedLevelsRefuseChanges) {
  MsgId fixed('P', 'e', 5);
  // This first change is accepted, but it gives the tag a fixed level, so the global and the
  // per-range change after it both return false.
  EXPECT_TRUE(console.SetTagLevel(fixed, MsConsole::kError));
  EXPECT_FALSE(console.SetTagLevel(fixed, MsConsole::kWarning));
  EXPECT_FALSE(console.SetTagLevelInRange(fixed, MsConsole::kSuppressed, DiSourcePosition(1, 1, &lines)));
  // A message reported at a fixed level keeps it whatever the overrides say.
  EXPECT_TRUE(console.SetTagLevel(Zz(1), MsConsole::kSuppressed));
  EXPECT_TRUE(console.IsShown(MsConsole::kError, Zz(1), {}));
}

TEST_F(MsConsoleTables, WarningsAreErrorsAfterOverrides) {
  console.SetWarningsAreErrors(true);
  console.SetTagLevel(Zz(2), MsConsole::kWarning);
  // The remark is first overridden to a warning and then raised to an error. In the opposite order
  // the switch would meet a remark, and the result would be a plain warning.
  EXPECT_TRUE(console.IsError(MsConsole::kRemark, Zz(2), {}));
}

TEST_F(MsConsoleTables, DisabledWarningsAndRemarks) {
  EXPECT_FALSE(console.IsShown(MsConsole::kRemark, Zz(1), {}));
  console.SetRemarksEnabled(true);
  EXPECT_TRUE(console.IsShown(MsConsole::kRemark, Zz(1), {}));
  // Switching warnings off hides remarks as well, although they were enabled just before;
  // discretionary errors stay visible.
  console.SetWarningsEnabled(false);
  EXPECT_FALSE(console.IsShown(MsConsole::kRemark, Zz(1), {}));
  EXPECT_FALSE(console.IsShown(MsConsole::kWarning, Zz(1), {}));
  EXPECT_TRUE(console.IsShown(MsConsole::kDiscretionaryError, Zz(1), {}));
}

TEST_F(MsConsoleTables, SuppressThenDefaultCoversTheStretchBetween) {
  // A suppressing pragma at 10:5 and a restoring one at 20:3.
  EXPECT_TRUE(console.SetTagLevelInRange(Zz(1), MsConsole::kSuppressed, DiSourcePosition(10, 5, &lines)));
  console.RestoreTagLevelAt(Zz(1), DiSourcePosition(20, 3, &lines));
  EXPECT_EQ(LevelAt(Zz(1), 10, 4), MsConsole::kWarning);
  // Suppression includes its own position, while restoring works from the next column: 10:5 and
  // 20:3 are both suppressed, and 20:4 is a warning again.
  EXPECT_EQ(LevelAt(Zz(1), 10, 5), MsConsole::kSuppressed);
  EXPECT_EQ(LevelAt(Zz(1), 20, 3), MsConsole::kSuppressed);
  EXPECT_EQ(LevelAt(Zz(1), 20, 4), MsConsole::kWarning);
  EXPECT_EQ(LevelAt(Zz(2), 15, 1), MsConsole::kWarning);  // other tags are untouched
}

TEST_F(MsConsoleTables, ANewLevelAppliesFromTheNextColumn) {
  console.SetTagLevelInRange(Zz(1), MsConsole::kSuppressed, DiSourcePosition(10, 5, &lines));
  console.SetTagLevelInRange(Zz(1), MsConsole::kDiscretionaryError, DiSourcePosition(30, 1, &lines));
  EXPECT_EQ(LevelAt(Zz(1), 30, 1), MsConsole::kSuppressed);
  EXPECT_EQ(LevelAt(Zz(1), 30, 2), MsConsole::kError);
  // The last override runs on with no end, so 90:1 is still an error. This has to be asked before
  // the restore at 40:1 is recorded, which closes the stretch.
  EXPECT_EQ(LevelAt(Zz(1), 90, 1), MsConsole::kError);
  console.RestoreAllTagLevelsAt(DiSourcePosition(40, 1, &lines));
  EXPECT_EQ(LevelAt(Zz(1), 40, 2), MsConsole::kWarning);
}

TEST_F(MsConsoleTables, RegistrationAfterOutputStartedIsAnInternalError) {
  // Tables can be added only until output starts; the fixtures register theirs in their
  // constructors, ahead of this call.
  console.BeginImmediateOutput();
  EXPECT_THAT(StopReport([&] { console.AddSubSystemWithoutFlags('Y' | 'y' << 8, kTestTexts, 1, 3, "Yy", nullptr); }),
              testing::HasSubstr(InternalErrorReport("SubSystem inserted into the console too late")));
}

}  // namespace
