// The input reader: input symbols by case setting, lines read and pushed back, and the small
// conversions.
#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

// Exercises the input reader's symbol table, its line reading and its macro call nesting, together
// with the free helpers for blanks and ranges. Lines come from two places, those pushed back and
// the scan source singleton, and the pushed ones are read first.
TEST(AcInputReader, InputSymbolsAreNumberedFromOneAndNormalisedByTheCaseSetting) {
  AcInputReader sensitive(true);
  EXPECT_EQ(sensitive.InsertSymbol("mac", 5), 1);
  EXPECT_EQ(sensitive.InsertSymbol("MAC", 6), 2);
  EXPECT_EQ(sensitive.LookupSymbol("MAC").value, 6);
  // Number 0 means not found, which is why numbering starts at 1.
  EXPECT_EQ(sensitive.LookupSymbol("Mac").number, 0);

  AcInputReader insensitive(false);
  EXPECT_EQ(insensitive.InsertSymbol("mac", 5), 1);
  EXPECT_EQ(insensitive.LookupSymbol("Mac").number, 1);
  // Without case, MAC is the same symbol as mac; inserting it again is a fatal stop, not an
  // overwrite.
  EXPECT_EQ(StopReport([&] { insensitive.InsertSymbol("MAC", 6); }),
            "Internal error: [AcInputSymbol::InsertSymbol]: Input symbol MAC already inserted Fatal error detected, "
            "aborting.");
}

TEST(AcInputReader, LinesReadInOrderAfterBeingPushedBack) {
  AcInputBufferBuiltin buffer("tail", nullptr, DiSourcePosition(9, 1, nullptr));
  AcScanSource::Instance().SetInput(&buffer, DiSourcePosition(9, 1, nullptr));
  AcInputReader reader(true);
  AcInputReader::LineList lines;
  for (uint32_t line : {1u, 2u, 3u})
    AcInputReader::AddLine(lines, std::string(1, char('A' + line - 1)) + "\n",
                           DiSourceRange(DiSourcePosition(line, 1, nullptr)));
  AcInputReader::PushLines(lines);
  EXPECT_TRUE(lines.empty());
  std::string text;
  DiSourceRange range;
  // The buffer's "tail" comes after the pushed lines, with a blank in front and a line feed added.
  for (const char* expected : {"A\n", "B\n", "C\n", " tail\n"}) {
    ASSERT_TRUE(reader.ReadNextLine(text, range));
    EXPECT_EQ(text, expected);
  }
  EXPECT_EQ(reader.ReadLine(text, range), 0u);
  EXPECT_EQ(range, DiSourceRange());
  // `buffer` is local, so the singleton must let go of it before the test returns.
  AcScanSource::Instance().SetInput(nullptr, {});
}

TEST(AcInputReader, Conversions) {
  EXPECT_EQ(SkipBlanks(" \t x "), "x ");
  // Text of blanks alone comes back whole, not empty.
  EXPECT_EQ(SkipBlanks("   "), "   ");
  DiSourceRange a;
  DiSourceRange b(DiSourcePosition(2, 1, nullptr), DiSourcePosition(2, 5, nullptr));
  // An empty range takes over the other one; a filled range keeps its start and moves its end,
  // here to 4:2.
  ExtendRange(a, b);
  EXPECT_EQ(a, b);
  ExtendRange(a, DiSourceRange(DiSourcePosition(4, 2, nullptr)));
  EXPECT_EQ(a, DiSourceRange(DiSourcePosition(2, 1, nullptr), DiSourcePosition(4, 2, nullptr)));
  AcInputReader reader(false);
  reader.SetCurrentFile("Main.s");
  EXPECT_TRUE(reader.IsCurrentFile("MAIN.S"));
  EXPECT_FALSE(reader.InMacroExpansion());
  reader.EnterMacroCall(b);
  reader.EnterMacroCall(DiSourceRange(DiSourcePosition(7, 1, nullptr)));
  EXPECT_EQ(reader.OutermostMacroCall(), b);
}

}  // namespace
