// Pragma binding: pragmas of the wrong place rejected with the kind's severity or dropped,
// directive pragmas run once, the target's pragma slots, and the language, message and error
// pragmas reading their arguments.
#include "compiler_core/parser/tqf/lexical/tokens_as_text.h"
#include "tests/compiler_core/parser/tqf/pragma/PragmaFixture.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

enum pragma_kind_number : uint8_t {
  argsused = 3,
  warnings = 29,
  language = 28,
  optimize = 39,
  message = 47,
  error_kind = 48,
  unroll = 65,
  requirement_override = 69,
  stdc = 16,
};

TEST_F(Pragmas, MisplacedPragmasAreRejectedByWhatTheyMayPrecede) {
  queue_curr_token_pragma(Pragma(optimize, 2));
  ASSERT_TRUE(select_curr_construct_pragmas(false));
  process_bound_pragmas(nullptr, AStatement());
  queue_curr_token_pragma(Pragma(unroll, 4));
  select_curr_construct_pragmas(false);
  process_bound_pragmas(AnEntity(), nullptr);
  queue_curr_token_pragma(Pragma(requirement_override, 6));
  process_curr_token_pragmas();
  EXPECT_EQ(Reported(), (Strings{"2: Warning[Pe606]", "4: Warning[Pe607]", "6: Warning[Pe608]"}));
}

TEST_F(Pragmas, ABoundPragmaThatNothingHandlesMayNotBeUsedThere) {
  queue_curr_token_pragma(Pragma(optimize, 3));
  select_curr_construct_pragmas(false);
  process_bound_pragmas(AnEntity(), nullptr);
  EXPECT_EQ(Reported(), Strings{"3: Warning[Pe609]"});
  queue_curr_token_pragma(Pragma(optimize, 3));
  select_curr_construct_pragmas(false);
  process_bound_pragmas_quietly(AnEntity(), nullptr);
  EXPECT_TRUE(Reported().empty());
  queue_curr_token_pragma(Pragma(optimize, 5));
  select_curr_construct_pragmas(false);
  reject_pending_pragmas();
  EXPECT_EQ(Reported(), Strings{"5: Warning[Pe609]"});
}

TEST_F(Pragmas, KindsOfSeverityTwoAreDroppedSilently) {
  queue_comment_pragma(argsused, {2, 1, 2, 1, -1}, 0);
  process_curr_token_pragmas();
  queue_comment_pragma(argsused, {3, 1, 3, 1, -1}, 0);
  select_curr_construct_pragmas(false);
  process_bound_pragmas(nullptr, AStatement());
  EXPECT_TRUE(Reported().empty());
  EXPECT_EQ(curr_token_pragmas, nullptr);
}

TEST_F(Pragmas, ADirectivePragmaRunsOnceThoughItWaitsForTheToken) {
  queue_curr_token_pragma(Pragma(warnings, 7));
  process_directive_pragmas();
  EXPECT_NE(curr_token_pragmas, nullptr);
  process_directive_pragmas();
  process_curr_token_pragmas();
  EXPECT_EQ(Reported(), Strings{"7: Warning[Pa006]"});
}

TEST_F(Pragmas, TheTenthTargetPragmaIsTheLast) {
  for (int i = 0; i < 10; ++i) {
    std::string name = "target_pragma_" + std::to_string(i);
    ASSERT_TRUE(register_target_object_pragma(name.c_str(), false, false, false));
  }
  EXPECT_STREQ(pragma_kind_names[74], "target_pragma_0");
  EXPECT_STREQ(pragma_kind_names[83], "target_pragma_9");
  EXPECT_EQ(pragma_descriptions[83]->binding, pb_next_construct);
  EXPECT_FALSE(register_target_object_pragma("eleventh", false, false, false));
  EXPECT_FALSE(register_target_immediate_pragma("eleventh", false));
  EXPECT_STREQ(pragma_kind_names[pragma_kind_count], "last");
}

TEST_F(Pragmas, RegistrationRefusesInconsistentKinds) {
  EXPECT_THROW(register_pragma_kind(language, pb_preprocessor_immediate, nullptr, pf_fetch_pp_tokens, 0, 2),
               MsConsoleException);
  EXPECT_NE(FoldedText(TakePrinted()).find("add_pragma_kind_description: duplicate pragma kind"), std::string::npos);
  pragma_descriptions[9] = nullptr;
  EXPECT_THROW(register_pragma_kind(9, pb_next_construct, nullptr, 0, 0, 4), MsConsoleException);
  EXPECT_NE(FoldedText(TakePrinted()).find("add_pragma_kind_description: bad next_construct binding"), std::string::npos);
}

TEST_F(Pragmas, LanguageSaveAndRestore) {
  extension_mode = 0;
  for (const char* text : {"=extended", "=save"}) {
    pending_pragma* pragma = TextPragma(language, 2, text);
    pragma->description->handler(pragma, nullptr, nullptr);
    free_pending_pragma(pragma);
  }
  EXPECT_EQ(extension_mode, 1);
  pending_pragma* second_save = TextPragma(language, 4, "= save");
  second_save->description->handler(second_save, nullptr, nullptr);
  EXPECT_EQ(Reported(), Strings{"2: Error[Pa074]"});
  extension_mode = 0;
  pending_pragma* restore = TextPragma(language, 6, "=restore");
  restore->description->handler(restore, nullptr, nullptr);
  EXPECT_EQ(extension_mode, 1);
  restore->description->handler(restore, nullptr, nullptr);
  EXPECT_EQ(Reported(), Strings{"6: Error[Pa075]"});
  pending_pragma* bogus = TextPragma(language, 8, "=bogus");
  bogus->description->handler(bogus, nullptr, nullptr);
  pending_pragma* no_equals = TextPragma(language, 9, "extended");
  no_equals->description->handler(no_equals, nullptr, nullptr);
  EXPECT_EQ(Reported(), (Strings{"8: Warning[Pa007]", "9: Error[Pe702]"}));
  for (pending_pragma* pragma : {second_save, restore, bogus, no_equals}) free_pending_pragma(pragma);
}

TEST_F(Pragmas, ASaveLeftOpenIsReportedAtTheEndOfTheFile) {
  pending_pragma* save = TextPragma(language, 3, "=save");
  save->description->handler(save, nullptr, nullptr);
  free_pending_pragma(save);
  Source(Padded("x"));
  while (get_token() != tok_end_of_source) {
  }
  EXPECT_EQ(Reported(), Strings{"3: Error[Pa074]"});
}

TEST_F(Pragmas, MessageAndErrorNeedAString) {
  pending_pragma* pragma = Pragma(message, 3, "( 5 )\n");
  Source(Padded("next"));
  get_token();
  pragma->description->handler(pragma, nullptr, nullptr);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pa040]"});
  pending_pragma* error = Pragma(error_kind, 5, "(\"stop here\")\n");
  Source(Padded("next"));
  get_token();
  error->description->handler(error, nullptr, nullptr);
  EXPECT_EQ(Reported(), Strings{"5: Error[Pa111]"});
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "next");
  free_pending_pragma(pragma);
  free_pending_pragma(error);
}

// The STDC pragmas exist from C99 on.
class StdcPragmas : public Pragmas {
protected:
  StdcPragmas() {
    Mode(ld_ansi_c, true);
    pragma_init_for_compilation();
    add_pragma_kind_description();
  }
  // Takes up "#pragma STDC <arguments>" written on line 4 with the next token waiting.
  pending_pragma* Take(const std::string& arguments) {
    pending_pragma* pragma = Pragma(stdc, 4, arguments + "\n");
    Source(Padded("next"));
    get_token();
    stdc_pragma(pragma);
    return pragma;
  }
};

TEST_F(StdcPragmas, SettingsAreTakenUpRefusedOrReported) {
  struct Case {
    const char* arguments;
    Strings reported;
    stdc_pragma_state_record states; /* fp_contract, fenv_access, cx_limited_range after it */
  };
  const Case cases[] = {
      {"FENV_ACCESS OFF", {}, {3, 1, 3}},
      {"CX_LIMITED_RANGE ON", {}, {3, 3, 2}},
      {"FP_CONTRACT ON", {}, {2, 3, 3}},
      {"FENV_ACCESS ON", {"4: Error[Pa106]"}, {3, 3, 3}},
      {"FP_CONTRACT OFF", {"4: Error[Pa106]"}, {3, 3, 3}},
      {"fenv_access ON", {"1: Warning[Pe1039]"}, {3, 3, 3}},
      {"FENV_ACCESS maybe", {"1: Warning[Pe1040]"}, {3, 3, 3}},
      {"FENV_ACCESS", {"4: Warning[Pe1040]"}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    stdc_pragmas_init_for_compilation();
    pending_pragma* pragma = Take(c.arguments);
    EXPECT_EQ(Reported(), c.reported);
    EXPECT_EQ(stdc_pragma_states.fp_contract, c.states.fp_contract);
    EXPECT_EQ(stdc_pragma_states.fenv_access, c.states.fenv_access);
    EXPECT_EQ(stdc_pragma_states.cx_limited_range, c.states.cx_limited_range);
    EXPECT_STREQ(curr_token.locator.identifier->spelling, "next");
    free_pending_pragma(pragma);
  }
}

TEST_F(StdcPragmas, TheILEntryRecordsSelectorAndValue) {
  pending_pragma* pragma = Take("FENV_ACCESS OFF");
  ASSERT_NE(pragma->il_entry, nullptr);
  EXPECT_EQ(pragma->il_entry->kind, stdc);
  EXPECT_EQ(pragma->il_entry->bytes[1], 2);
  EXPECT_EQ(pragma->il_entry->data.byte, stdc_off);
  free_pending_pragma(pragma);
  pragma = Take("FENV_ACCESS ON");
  EXPECT_EQ(pragma->il_entry, nullptr);
  free_pending_pragma(pragma);
}

TEST_F(StdcPragmas, DeclarationStartsTakeThemUpAndOtherPlacesRefuseThem) {
  pending_pragma* placed = Pragma(stdc, 3, "CX_LIMITED_RANGE ON\n");
  pending_pragma* other = Pragma(warnings, 5);
  Source(Padded("next"));
  get_token();
  queue_curr_token_pragma(placed);
  queue_curr_token_pragma(other);
  process_pending_stdc_pragmas();
  EXPECT_EQ(stdc_pragma_states.cx_limited_range, stdc_on);
  ASSERT_EQ(curr_token_pragmas, other);
  EXPECT_EQ(other->next, nullptr);
  process_curr_token_pragmas();
  EXPECT_EQ(Reported(), Strings{"5: Warning[Pa006]"});

  queue_curr_token_pragma(Pragma(stdc, 7, "FENV_ACCESS OFF\n"));
  process_curr_token_pragmas();
  EXPECT_EQ(Reported(), Strings{"7: Warning[Pe1041]"});
  EXPECT_EQ(stdc_pragma_states.fenv_access, stdc_default);
}

}  // namespace

// Pragmas waiting in front of a token travel with it when it is cached: looking ahead, joining
// string literals and replaying saved tokens leave each pragma in front of its own token.
class PendingPragmas : public Pragmas {
protected:
  static constexpr uint8_t notreached = 5;
  static std::vector<uint8_t> PendingKinds() {
    std::vector<uint8_t> kinds;
    for (const pending_pragma* pragma = curr_token_pragmas; pragma; pragma = pragma->next)
      kinds.push_back(pragma->description->kind);
    return kinds;
  }
  static void DropPending() {
    free_pragma_list(curr_token_pragmas);
    curr_token_pragmas = nullptr;
  }
};

TEST_F(PendingPragmas, LookingAheadLeavesThePragmaInFrontOfTheNextToken) {
  Source(Padded("a /*NOTREACHED*/ b /*ARGSUSED*/ c"));
  get_token();
  uint32_t tsn = 0;
  EXPECT_EQ(peek_token_kind(&tsn), tok_identifier);
  EXPECT_TRUE(PendingKinds().empty());
  get_token();
  EXPECT_EQ(std::string(curr_token.locator.identifier->spelling), "b");
  EXPECT_EQ(PendingKinds(), (std::vector<uint8_t>{notreached}));
  EXPECT_EQ(peek_token_kind(&tsn), tok_identifier);
  // The pragma of "b" is still pending; the one of "c" waits in the input.
  EXPECT_EQ(PendingKinds(), (std::vector<uint8_t>{notreached}));
  DropPending();
  get_token();
  EXPECT_EQ(PendingKinds(), (std::vector<uint8_t>{argsused}));
  DropPending();
}

TEST_F(PendingPragmas, APragmaBetweenJoinedLiteralsWaitsForTheTokenAfterThem) {
  Source(Padded("\"a\" /*NOTREACHED*/ \"b\" ;"));
  EXPECT_EQ(get_token(), tok_string_literal);
  EXPECT_EQ(std::string(curr_token.constant->string.bytes), "ab");
  EXPECT_TRUE(PendingKinds().empty());
  EXPECT_EQ(get_token(), tok_semicolon);
  EXPECT_EQ(PendingKinds(), (std::vector<uint8_t>{notreached}));
  DropPending();
}

TEST_F(PendingPragmas, AReusableCacheGivesItsPragmasAgainAtEachReplay) {
  Source(Padded("x /*NOTREACHED*/ y"));
  token_cache saved = {nullptr, nullptr, true};
  for (get_token(); curr_token.code != tok_end_of_source; get_token()) cache_curr_token(&saved);
  EXPECT_TRUE(PendingKinds().empty());
  Source(Padded("z"));
  get_token();
  for (int replay = 0; replay < 2; ++replay) {
    rescan_saved_tokens(&saved);
    EXPECT_TRUE(PendingKinds().empty()) << replay;
    get_token();
    EXPECT_EQ(std::string(curr_token.locator.identifier->spelling), "y");
    EXPECT_EQ(PendingKinds(), (std::vector<uint8_t>{notreached})) << replay;
    DropPending();
    get_token();
    EXPECT_EQ(std::string(curr_token.locator.identifier->spelling), "z");
  }
  free_token_cache(&saved);
}

TEST_F(PendingPragmas, CachedPragmasAreWrittenBackAsDirectivesOperatorsAndComments) {
  constexpr uint8_t unroll = 65;
  constexpr uint8_t weak = 11;
  pending_pragma* directive = Pragma(unroll, 1, "= 4");
  pending_pragma* from_operator = TextPragma(weak, 1, "w");
  from_operator->flags |= ppf_from_operator;
  Source(Padded("a /*NOTREACHED*/ b c"));
  token_cache cache = {nullptr, nullptr, false};
  for (get_token(); curr_token.code != tok_end_of_source; get_token()) {
    if (curr_token.code == tok_identifier && std::string(curr_token.locator.identifier->spelling) == "c") {
      queue_curr_token_pragma(directive);
      queue_curr_token_pragma(from_operator);
    }
    cache_curr_token(&cache);
  }
  EXPECT_STREQ(cached_tokens_as_text(&cache, 0, 0, false), "a /*NOTREACHED*/ b #pragma unroll = 4 __pragma(weak w) c");
  EXPECT_TRUE(PendingKinds().empty());
  free_token_cache(&cache);
}
