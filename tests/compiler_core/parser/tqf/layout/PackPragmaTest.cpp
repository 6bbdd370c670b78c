// `#pragma pack`: values, push and pop with names, show, the messages for bad values and
// stack misuse in plain and GNU modes, and the state saved around a function body.
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr uint8_t pack_kind = 10;

class PackPragma : public LexerFixture {
protected:
  PackPragma() {
    Mode(ld_ansi_c);
    target_config.targ_minimum_pack_alignment = 1;
    target_config.targ_maximum_pack_alignment = 128;
    scope_stack_one_time_init();
    il_header.file_scope = new_il_region(file_scope_kind, 1, nullptr);
    push_file_scope(false);
    stop_tokens_init_for_compilation();
    token_replay_init_for_compilation();
    push_lexical_state();
    pragma_settings = {};
    pragma_settings.pack_pragma_enabled = true;
    pragma_init_for_compilation();
    add_pragma_kind_description();
    pragma_handlers.pack = pack_pragma_handler;
    // Cleared here and not in the destructor, so a default alignment set by one test is gone
    // before the next one starts.
    layout_config = {};
    layout_init();
    reset_layout_for_unit();
  }
  ~PackPragma() override {
    pragma_settings = {};
    target_config = {};
  }

  // Runs `#pragma pack` with the text after "pack", before the word "next"; the messages.
  Strings Pack(const std::string& arguments) {
    Execute(arguments);
    return Messages();
  }
  // The same, with the printed text.
  std::string Run(const std::string& arguments) {
    Execute(arguments);
    return FoldedText(TakePrinted());
  }

private:
  void Execute(const std::string& arguments) {
    pending_pragma* pragma = alloc_pending_pragma(pragma_descriptions[pack_kind]);
    pragma->position = pragma->end_position = {1, 9, 1, 9, -1};
    Source(arguments + "\n");
    while (get_token() != tok_end_of_source) cache_curr_token(&pragma->tokens);
    // The handler runs with a live token waiting behind the cached ones, so a handler that read
    // too far or stopped too early would leave something other than "next" current.
    Source("next\n");
    get_token();
    pragma->description->handler(pragma, nullptr, nullptr);
    free_pending_pragma(pragma);
  }
};

TEST_F(PackPragma, ValuesAndTheStack) {
  struct Step {
    const char* arguments;
    uint8_t value;
    Strings messages;
  };
  // The steps run in order on one stack, and 0 means no value is set. After "(2)", "(push, r1, 4)"
  // saves 2, "(push, 8)" saves 4 and "(push, r2)" saves 8 while keeping it; popping to r1 drops
  // all three entries and brings back 2. "(0)" follows "(16)" to show that a rejected value still
  // clears the setting.
  const Step steps[] = {
      {"(2)", 2, {}},
      {"(push, 1)", 1, {}},
      {"(pop)", 2, {}},
      {"(push, r1, 4)", 4, {}},
      {"(push, 8)", 8, {}},
      {"(push, r2)", 8, {}},
      {"(pop, r1)", 2, {}},      // everything above r1, then r1 itself
      {"(show)", 2, {"Warning[Pe1258]"}},
      {"()", 0, {}},
      {"(3)", 0, {"Error[Pe660]"}},
      {"(16)", 16, {}},
      {"(0)", 0, {"Error[Pe660]"}},
      {"(pop)", 0, {"Error[Pe689]"}},
      {"(push, a, 2)", 2, {}},
      {"(pop, nosuch)", 2, {"Error[Pe688]"}},  // nothing popped
      {"(pop)", 0, {}},
      {"(x)", 0, {"Error[Pe661]"}},
      {"(4", 4, {"Error[Pe018]"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.arguments);
    EXPECT_EQ(Pack(step.arguments), step.messages);
    EXPECT_EQ(current_pack_value(), step.value);
    EXPECT_STREQ(curr_token.locator.identifier->spelling, "next");
  }
  // Pushes and pops balance over the table, so the nameless search finds an empty stack.
  EXPECT_EQ(find_pack_entry(nullptr), nullptr);
}

TEST_F(PackPragma, GnuModesWarnAndStillPop) {
  type_language.gnu_c_mode = true;
  EXPECT_EQ(Pack("(push, a, 2)"), Strings{});
  // Unlike in plain mode, the unmatched name still removes the entry for a: the value falls from 2
  // to 0, and the later "(pop)" meets an empty stack.
  EXPECT_EQ(Pack("(pop, nosuch)"), Strings{"Warning[Pe688]"});
  EXPECT_EQ(current_pack_value(), 0);
  EXPECT_EQ(Pack("(4)"), Strings{});
  EXPECT_EQ(Pack("(0)"), Strings{});  // clears the value
  EXPECT_EQ(current_pack_value(), 0);
  EXPECT_EQ(Pack("(pop)"), Strings{"Warning[Pe689]"});
  // Missing parentheses cost two warnings, but the value is still taken.
  EXPECT_EQ(Pack("2"), (Strings{"Warning[Pe125]", "Warning[Pe018]"}));
  EXPECT_EQ(current_pack_value(), 2);
}

TEST_F(PackPragma, ShowPrintsTheValue) {
  EXPECT_NE((Run("(show)")).find("current value of pragma pack is not set"), std::string::npos);
  Pack("(8)");
  EXPECT_NE((Run("(show)")).find("current value of pragma pack is 8"), std::string::npos);
}

TEST_F(PackPragma, FunctionBodiesKeepTheirOwnState) {
  layout_config.default_packing_alignment = 4;
  EXPECT_EQ(curr_pack_alignment(), 4);
  Pack("(push, 2)");
  saved_pack_state saved;
  // Saving also starts a new state: the value becomes the 1 passed in, and the stack is empty. The
  // "(8)" that follows must therefore leave no trace after the restore.
  save_pack_state(1, &saved);
  EXPECT_EQ(current_pack_value(), 1);
  EXPECT_EQ(find_pack_entry(nullptr), nullptr);
  Pack("(8)");
  restore_pack_state(saved);
  EXPECT_EQ(current_pack_value(), 2);
  EXPECT_EQ(curr_pack_alignment(), 2);
  ASSERT_NE(find_pack_entry(nullptr), nullptr);
  // The restored entry holds 0, the value in force before "(push, 2)".
  EXPECT_EQ(pack_entry_value(find_pack_entry(nullptr)), 0);
}

}  // namespace
