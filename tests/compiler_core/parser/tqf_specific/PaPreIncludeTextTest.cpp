// Reading the pre-include text: characters in order, their lines left out of the numbering,
// and the end routine at the end.
#include "compiler_core/parser/tqf_specific/PaPreIncludeText.h"

#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

uint32_t endedAt = 0;

TEST(PaPreIncludeText, CharactersThenTheEndRoutine) {
  PaTQF::InitPreIncludeFile("ab\nc");
  pa_reset_pre_include_lines();
  pa_restart_pre_include();
  pa_set_pre_include_end_callback([](uint32_t seq) { endedAt = seq; });
  EXPECT_FALSE(pa_c_switch_pending());
  std::string read;
  curr_line_seq = 1;
  for (int i = 0; i < 3; ++i) read += char(pa_next_pre_include_char());
  curr_line_seq = 2;
  read += char(pa_next_pre_include_char());
  EXPECT_EQ(read, PaTQF::PreIncludeText());
  EXPECT_EQ(pa_next_pre_include_char(), -1);
  EXPECT_EQ(endedAt, 2u);
  // The user's first line follows the two lines of the text and keeps index 1.
  EXPECT_EQ(pa_line_index_of_raw(3), 1u);

  pa_restart_pre_include();
  pa_set_pre_include_end_callback(nullptr);
  EXPECT_TRUE(pa_c_switch_pending());
  for (size_t i = 0; i < PaTQF::PreIncludeText().size(); ++i) pa_next_pre_include_char();
  EXPECT_NE(StopReport([] { pa_next_pre_include_char(); }).find("pa_switch_to_c_after_pre_include: not built yet"),
            std::string::npos);
  pa_reset_pre_include_lines();
  curr_line_seq = 0;
}

}  // namespace
