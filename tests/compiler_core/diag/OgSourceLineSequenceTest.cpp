// The table-based line sequence: how the builder numbers line indexes across inclusions,
// returns and line directives, what the lookups answer, and that a replay rebuilds it.
#include "compiler_core/diag/OgSourceLineSequence.h"

#include "compiler_core/diag/DiSourcePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = OgSourceLineSequence::Step;

GeRcPtr<DiFile> File(const std::string& name, uint32_t lines) { return GeRcPtr<DiFile>(new DiFile(name, 0, lines)); }

// The primary file of 10 lines includes a file of 5 lines on its line 3.
struct Inclusion {
  GeRcPtr<DiFile> primary = File("m.c", 10);
  GeRcPtr<DiFile> included = File("h.h", 5);
  OgSourceLineSequence sequence;
  Inclusion() {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, primary.Get());
    builder.EnterFile(3, 0, included.Get());
    builder.LeaveFile();
    builder.LeaveFile();
  }
};

TEST(OgSourceLineSequence, AnInclusionSplitsItsParentIntoStretches) {
  Inclusion x;
  EXPECT_EQ(x.sequence.Steps(), (std::vector<Step>{{1, x.primary, 1, 0, 1},
                                                   {4, x.included, 1, 0, 2},
                                                   {9, x.primary, 4, 0, 1},
                                                   {16, GeRcPtr<DiFile>(), 1, 0, 0}}));
  struct Expected {
    uint32_t index;
    const DiFile* file;
    uint32_t line;
    uint32_t depth;
  };
  for (const Expected& e : {Expected{0, x.primary.Get(), 0, 1}, Expected{1, x.primary.Get(), 1, 1},
                            Expected{3, x.primary.Get(), 3, 1}, Expected{4, x.included.Get(), 1, 2},
                            Expected{8, x.included.Get(), 5, 2}, Expected{9, x.primary.Get(), 4, 1},
                            Expected{15, x.primary.Get(), 10, 1}, Expected{16, nullptr, 1, 0}}) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(x.sequence.File(e.index), e.file);
    EXPECT_EQ(x.sequence.Line(e.index), e.line);  // index 0 counts back from the first step
    EXPECT_EQ(x.sequence.Depth(e.index), e.depth);
    EXPECT_EQ(x.sequence.IsOutsideFiles(e.index), e.file == nullptr);
  }
  EXPECT_EQ(x.sequence.RegionEnd(2), 4u);
  EXPECT_EQ(x.sequence.RegionEnd(9), 16u);
}

TEST(OgSourceLineSequence, AnEmptySequenceIsOutsideFilesEverywhereAndReplaysNothing) {
  OgSourceLineSequence sequence;
  for (uint32_t index : {0u, 1u, 1000u}) EXPECT_TRUE(sequence.IsOutsideFiles(index));
  struct Counter : DiSourceLineSequence::Builder {
    int calls = 0;
    void EnterFile(uint32_t, uint32_t, DiFile*) override { ++calls; }
    void LeaveFile() override { ++calls; }
    void LineDirective(uint32_t, DiFile*, uint32_t) override { ++calls; }
  } counter;
  sequence.Replay(counter);
  EXPECT_EQ(counter.calls, 0);
}

TEST(OgSourceLineSequence, LateInclusionsAndShortFilesMoveOnByOneLine) {
  GeRcPtr<DiFile> primary = File("m.c", 10), first = File("a.h", 2), second = File("b.h", 0);
  OgSourceLineSequence sequence;
  OgSourceLineSequence::Builder builder(sequence);
  builder.EnterFile(0, 0, primary.Get());
  builder.EnterFile(5, 0, first.Get());  // lines 1-5 at 1-5, a.h at 6-7
  builder.LeaveFile();                    // m.c 6 at 8
  builder.EnterFile(2, 0, second.Get());  // below m.c's line 5 already read: one line on
  EXPECT_EQ(sequence.Steps().back().index, 9u);
  builder.LineDirective(0, second.Get(), 3);  // b.h has 0 lines, 2 read: leaving moves on by one
  builder.LeaveFile();
  EXPECT_EQ(sequence.Steps().back().index, 10u);
}

TEST(OgSourceLineSequence, AResumeColumnBelongsOnlyToTheStepThatReturns) {
  GeRcPtr<DiFile> line = File("cmd", 3), nested = File("opts.xcl", 2);
  OgSourceLineSequence sequence;
  OgSourceLineSequence::Builder builder(sequence);
  builder.EnterFile(0, 0, line.Get());
  builder.EnterFile(2, 7, nested.Get());  // named on line 2 before column 7
  builder.LeaveFile();
  EXPECT_EQ(sequence.Steps().back(), (Step{5, line, 2, 7, 1}));  // line 2 again, at column 7
  EXPECT_EQ(builder.IndexOfLine(3), 6u);
  EXPECT_EQ(sequence.ResumeColumn(5), 7u);
  EXPECT_EQ(sequence.ResumeColumn(6), 0u);
  EXPECT_EQ(sequence.ResumeColumn(2), 0u);
  EXPECT_EQ(DiSourcePosition(5, 3, &sequence).Column(), 7u);
}

TEST(OgSourceLineSequence, AReplayIntoAFreshBuilderGivesTheSameSteps) {
  GeRcPtr<DiFile> primary = File("m.c", 20), a = File("a.h", 4), b = File("b.h", 6), renamed = File("r.c", 50);
  OgSourceLineSequence original;
  {
    OgSourceLineSequence::Builder builder(original);
    builder.EnterFile(0, 0, primary.Get());
    builder.EnterFile(2, 0, a.Get());
    builder.EnterFile(1, 4, b.Get());
    builder.LeaveFile();
    builder.LeaveFile();
    builder.LineDirective(6, renamed.Get(), 40);
    builder.EnterFile(42, 0, a.Get());
    builder.LeaveFile();
    builder.LeaveFile();
  }
  OgSourceLineSequence copy;
  {
    OgSourceLineSequence::Builder builder(copy);
    original.Replay(builder);
  }
  EXPECT_EQ(copy.Steps(), original.Steps());
}

TEST(OgSourceLineSequence, StandardInputIsTheFileNamedDash) {
  GeRcPtr<DiFile> input = File("-", 3);
  OgSourceLineSequence sequence;
  OgSourceLineSequence::Builder builder(sequence);
  builder.EnterFile(0, 0, input.Get());
  for (uint32_t index : {1u, 2u, 3u}) EXPECT_TRUE(sequence.IsStandardInput(index));
  builder.LeaveFile();
  EXPECT_FALSE(sequence.IsStandardInput(4));
}

}  // namespace
