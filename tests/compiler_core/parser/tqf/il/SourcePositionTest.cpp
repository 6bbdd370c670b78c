// The map from source sequence numbers to files and lines, built the way the include
// handling and the line directives build it, and checked through every lookup path.
#include "compiler_core/parser/tqf/il/source_position.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Expected {
  uint32_t seq;
  const char* file;  // null: no file
  uint32_t line;
  bool at_end;
};

enum class Lookup { kCachedTable, kTable, kTree };

class SourceSequence : public IlMemoryFixture {
protected:
  SourceSequence() { source_position_init_for_compilation(); }

  source_file_entry* file(source_file_entry* parent, uint32_t seq, uint32_t line, const char* name, bool physical) {
    source_file_entry* record = nullptr;
    make_source_file_entry(parent, seq, line, name, physical ? name : nullptr, nullptr, &record, false, false, false,
                           false, false, false, false);
    return record;
  }

  // Checks every case through the cache, the run table, and the record tree.
  void check(const Expected* cases, size_t count, seq_lookup_mode mode) {
    for (Lookup lookup : {Lookup::kCachedTable, Lookup::kTable, Lookup::kTree}) {
      if (lookup == Lookup::kTree) invalidate_seq_lookup_table();
      for (size_t i = 0; i < count; ++i) {
        const Expected& c = cases[i];
        if (lookup == Lookup::kTable) invalidate_seq_lookup_table(), rebuild_seq_lookup_table();
        uint32_t line = 99;
        bool at_end = true;
        source_file_entry* found = conv_seq_to_file_and_line(c.seq, &line, &at_end, mode);
        std::string where = "seq " + std::to_string(c.seq) + " lookup " + std::to_string(int(lookup));
        EXPECT_EQ(std::string(found ? found->file_name : "(none)"), c.file ? c.file : "(none)") << where;
        EXPECT_EQ(line, c.line) << where;
        EXPECT_EQ(at_end, c.at_end) << where;
      }
      rebuild_seq_lookup_table();
    }
  }
};

TEST_F(SourceSequence, AnIncludedFileIsNotCountedInTheIncludersLines) {
  // main.c: lines 1-3 (line 3 includes inc.h), inc.h: two lines, main.c: lines 4-6.
  source_file_entry* main = file(nullptr, 1, 1, "main.c", true);
  source_file_entry* inc = file(main, 4, 1, "inc.h", true);
  close_source_file(inc, 5);
  resume_source_file_lines(main, 6, 4);
  close_source_file(main, 8);
  const Expected cases[] = {
      {0, nullptr, 0, false}, {1, "main.c", 1, false}, {3, "main.c", 3, false}, {4, "inc.h", 1, false},
      {5, "inc.h", 2, false}, {6, "main.c", 4, false}, {8, "main.c", 6, false},
      {9, "main.c", 6, true},  // one past the last line is the last line
  };
  check(cases, std::size(cases), slm_presumed);
  check(cases, std::size(cases), slm_physical);
  EXPECT_EQ(top_level_file_of_seq(9), main);
  EXPECT_EQ(top_level_file_of_seq(0), nullptr);
}

TEST_F(SourceSequence, LineDirectivesRenumberOnlyThePresumedLines) {
  // main.c line 2 is '#line 100 "foo.c"'; presumed line 101 (physical 4) includes inc.h.
  source_file_entry* main = file(nullptr, 1, 1, "main.c", true);
  source_file_entry* segment = file(main, 3, 100, "foo.c", false);
  source_file_entry* inc = file(segment, 5, 1, "inc.h", true);
  close_source_file(inc, 5);
  resume_source_file_lines(segment, 6, 102);
  close_source_file(segment, 7);
  close_source_file(main, 7);
  const Expected presumed[] = {
      {2, "main.c", 2, false}, {3, "foo.c", 100, false}, {4, "foo.c", 101, false},
      {5, "inc.h", 1, false},  {6, "foo.c", 102, false}, {7, "foo.c", 103, false},
  };
  check(presumed, std::size(presumed), slm_presumed);
  const Expected physical[] = {
      {2, "main.c", 2, false}, {3, "main.c", 3, false}, {4, "main.c", 4, false},
      {5, "inc.h", 1, false},  {6, "main.c", 5, false}, {7, "main.c", 6, false},
  };
  check(physical, std::size(physical), slm_physical);
}

TEST_F(SourceSequence, ALineMarkerOnTheFirstLineNamesThePrimarySource) {
  struct Case {
    uint32_t marker_seq;
    uint32_t marker_line;
    const char* primary;
  };
  const Case cases[] = {{2, 1, "x.c"}, {2, 7, "main.c"}, {5, 1, "main.c"}};
  for (const Case& c : cases) {
    source_position_init_for_compilation();
    source_file_entry* main = file(nullptr, 1, 1, "main.c", true);
    file(main, c.marker_seq, c.marker_line, "x.c", false);
    EXPECT_STREQ(primary_source_file()->file_name, c.primary) << c.marker_seq << "/" << c.marker_line;
    // A segment named like the primary source is not secondary source; another name is.
    EXPECT_EQ(seq_in_secondary_source(c.marker_seq), std::string(c.primary) != "x.c");
  }
}

TEST_F(SourceSequence, NoFileGivesNullOrTheCommandLine) {
  uint32_t line = 5;
  bool at_end = true;
  EXPECT_EQ(conv_seq_to_file_and_line(3, &line, &at_end, slm_presumed), nullptr);
  EXPECT_EQ(line, 0u);
  EXPECT_FALSE(at_end);
  const char* name = nullptr;
  const char* full_name = nullptr;
  seq_to_file_name_and_line(0, &name, &full_name, &line, &at_end);
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(full_name, "");
  source_file_info info;
  EXPECT_FALSE(source_file_name_for_seq(0, &info));
  EXPECT_STREQ(info.name, "<Command Line>");
  EXPECT_EQ(info.line, 0u);
  EXPECT_EQ(info.file, nullptr);
}

TEST_F(SourceSequence, FileAttributesComeFromTheSevenFlags) {
  source_file_entry* record = nullptr;
  make_source_file_entry(nullptr, 1, 1, "a.c", "a.c", nullptr, &record, true, false, false, false, false, true, true);
  EXPECT_EQ(record->attributes, 0x04 | 0x02 | 0x80);
  EXPECT_EQ(record->top_level, 1);
  EXPECT_TRUE(seq_in_flagged_source_file(1));
  EXPECT_TRUE(seq_in_secondary_source(1));  // bit 2: not the primary source
}

TEST(SourcePositions, OrderBySequenceThenColumn) {
  source_position a{3, 5, 9, 9, 4};
  source_position b{3, 6, 1, 1, -1};
  source_position c{4, 1, 0, 0, -1};
  EXPECT_EQ(compare_source_positions(a, b), -1);
  EXPECT_EQ(compare_source_positions(c, b), 1);
  source_position same{3, 5, 0, 0, -1};  // the origin takes no part
  EXPECT_EQ(compare_source_positions(a, same), 0);
}

}  // namespace
