// What the adapter makes of the lines the lexer reads: their texts as written, and the line
// numbering without the internal pre-include text.
#include "compiler_core/parser/tqf/lexical/raw_listing.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"
#include "compiler_core/parser/tqf_specific/PaRawLineTexts.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RawLineTexts : public LexerFixture {
protected:
  RawLineTexts() {
    Mode(ld_ansi_c);
    lexical_settings.trigraphs = true;
    pa_reset_raw_line_texts();
    pa_install_raw_line_texts();
    raw_listing_switch = true;
  }
  ~RawLineTexts() override {
    raw_listing_switch = false;
    gen_raw_listing_output_for_curr_line = nullptr;
    reset_raw_listing_outputs = nullptr;
    pa_reset_raw_line_texts();
  }

  // The kept texts of raw sequence numbers 1 to `count`, "-" for none.
  static std::vector<std::string> Kept(uint32_t count) {
    std::vector<std::string> texts;
    for (uint32_t seq = 1; seq <= count; ++seq) {
      const std::string* text = pa_raw_line_text(seq);
      texts.push_back(text ? *text : "-");
    }
    return texts;
  }
};

TEST_F(RawLineTexts, TrigraphsAndSplicesStandAsWritten) {
  Source(
      "int a ?\?/\n"          // a trigraph backslash splices: no backslash of its own
      "= 1; /* ?\?= ?\?( */\n"
      "int b \\\n"            // a plain splice keeps its backslash
      "= 2;\n"
      "#define F(x) x\n"
      "int c = F(\n"          // a macro invocation goes on over the next lines
      "3 \\\n"
      ");\n");
  Codes();
  EXPECT_EQ(Kept(8), (std::vector<std::string>{"int a ?\?/", "= 1; /* ?\?= ?\?( */", "int b \\", "= 2;",
                                               "#define F(x) x", "int c = F(", "3 \\", ");"}));
  source_position second = {2, 3, 0, 0, -1};
  EXPECT_EQ(pa_source_line_text(pa_source_position(&second)), "= 1; /* ?\?= ?\?( */");
}

// Each unit numbers its lines from the start: a second unit's lines are its own, and the lines
// of the first that it does not reach have no text.
TEST_F(RawLineTexts, EachUnitKeepsOnlyItsOwnLines) {
  Source("int a;\nint b;\nint c;\n");
  Codes();
  Source("int z;\n");
  Codes();
  EXPECT_EQ(Kept(3), (std::vector<std::string>{"int z;", "-", "-"}));
}

TEST_F(RawLineTexts, NothingIsKeptWithTheListingSwitchedOff) {
  raw_listing_switch = false;
  Source("int a;\n");
  Codes();
  EXPECT_EQ(pa_raw_line_text(1), nullptr);
}

// The pre-include text is read on top of the primary source: its lines have no line index, and
// the user's first line keeps index 1.
TEST_F(RawLineTexts, ThePreIncludeTextTakesNoLineIndexes) {
  pa_reset_pre_include_lines();
  Source("int a;\n");
  push_memory_source("internal preinclude.h", "int p;\n\nint q;\n", nullptr, pa_note_pre_include_line);
  std::vector<uint32_t> lines;
  while (get_token() != tok_end_of_source) lines.push_back(pa_source_position(&curr_token.start).Line());
  EXPECT_EQ(lines, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 1, 1, 1}));
  source_position first = {4, 1, 0, 0, -1};
  EXPECT_EQ(pa_source_position(&first).LineNumber(), 1u);
  pa_reset_pre_include_lines();
}

}  // namespace
