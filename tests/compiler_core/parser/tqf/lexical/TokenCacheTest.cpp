// Saved tokens and recovery: replaying reusable caches, recording and copying token ranges,
// peeking, splitting ">>", caching up to stop tokens, and the skips that resume a parse after
// a syntax error, with the stack misuse they refuse.
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens_as_text.h"
#include "tests/support/FoldedText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Most tests follow one pattern: cache some tokens, give a new text to Source, read its first
// token, then replay the cache in front of the rest of that text. The constructor pushes a lexical
// state because the tests need one entry on the stack to work in.
class TokenCache : public LexerFixture {
protected:
  TokenCache() {
    Mode(ld_ansi_c);
    push_lexical_state();
  }

  // The tokens of `text`, cached in a reusable cache.
  token_cache Cached(const std::string& text) {
    Source(text);
    // The third value makes the cache reusable. The loop stops before storing the end of the
    // source, so a test that needs an end token in the cache has to append one.
    token_cache cache = {nullptr, nullptr, true};
    while (get_token() != tok_end_of_source) cache_curr_token(&cache);
    return cache;
  }

  // Tokens other than identifiers go by their kind, so a number shows as "int constant" whatever
  // its value.
  static std::string Name() {
    return curr_token.code == tok_identifier ? curr_token.locator.identifier->spelling : token_names[curr_token.code];
  }
  // The next `count` tokens by name.
  static Strings Next(int count) {
    // Reads before it records, so the token that is current at the call is not in the result.
    Strings names;
    for (int i = 0; i < count; ++i) {
      get_token();
      names.push_back(Name());
    }
    return names;
  }
  // Walks the linked list without reading any input. In this class it hides the fixture's Names
  // without arguments.
  static Strings Names(const token_cache& cache) {
    Strings names;
    for (const cached_token* token = cache.first; token; token = token->next)
      names.push_back(token->code == tok_identifier ? token->payload.locator.identifier->spelling : token_names[token->code]);
    return names;
  }
};

// With no token to replay, the current token and its number must stay as they are, and "a" must
// not be delivered a second time.
TEST_F(TokenCache, RescanningAnEmptyCacheReadsNoToken) {
  Source("a b\n");
  get_token();
  uint32_t tsn = curr_token.tsn;
  token_cache empty = {nullptr, nullptr, true};
  rescan_saved_tokens(&empty);
  EXPECT_EQ(Name(), "a");
  EXPECT_EQ(curr_token.tsn, tsn);
  EXPECT_EQ(Next(2), (Strings{"b", "end of source"}));
}

TEST_F(TokenCache, AReplayedCacheComesFirstThenTheTokenThatWasCurrent) {
  token_cache saved = Cached("x + y\n");
  // The number is noted to show that a replayed token keeps the one from its first reading. Its
  // text pointer is null, since the token no longer lies in the line being scanned.
  uint32_t first_tsn = saved.first->tsn;
  Source("a b\n");
  get_token();
  rescan_saved_tokens(&saved);
  EXPECT_EQ(Name(), "x");
  EXPECT_EQ(curr_token.tsn, first_tsn);  // as first read
  EXPECT_EQ(curr_token.text_start, nullptr);
  EXPECT_EQ(curr_token.text_length, 0u);
  EXPECT_EQ(Next(4), (Strings{"+", "y", "a", "b"}));
  // A reusable cache can be replayed again.
  rescan_saved_tokens(&saved);
  EXPECT_EQ(Name(), "x");
  free_token_cache(&saved);
}

// Replay hands out a copy of the constant, so code that changes the current token's value, here
// from 5 to 9, affects neither the cache nor a later replay.
TEST_F(TokenCache, EachReplayOfALiteralGetsItsOwnConstant) {
  token_cache saved = Cached("5\n");
  Source("a\n");
  get_token();
  rescan_saved_tokens(&saved);
  EXPECT_EQ(curr_token.constant->integer.value, 5u);
  curr_token.constant->integer.value = 9;
  get_token();
  rescan_saved_tokens(&saved);
  EXPECT_EQ(curr_token.constant->integer.value, 5u);
  EXPECT_EQ(saved.first->payload.constant->integer.value, 5u);
  free_token_cache(&saved);
}

// Releasing empties the caller's cache at once, while the tokens live on until the running replay
// has delivered them. The caller must not reach for them through the cache afterwards.
TEST_F(TokenCache, ACacheReleasedDuringItsReplayKeepsItsTokensUntilTheEnd) {
  token_cache saved = Cached("x y z\n");
  Source("a\n");
  get_token();
  rescan_saved_tokens(&saved);
  release_token_cache(&saved);
  EXPECT_EQ(saved.first, nullptr);
  EXPECT_EQ(Next(3), (Strings{"y", "z", "a"}));
}

TEST_F(TokenCache, PeekingLeavesTheCurrentToken) {
  Source("a + b\n");
  get_token();
  uint32_t tsn = 0;
  EXPECT_EQ(peek_token_kind(&tsn), tok_plus);
  EXPECT_EQ(Name(), "a");
  // The token number of the peeked token is known already, one step of two ahead, although "a" is
  // still current.
  EXPECT_EQ(tsn, curr_token.tsn + 2);
  EXPECT_EQ(Next(2), (Strings{"+", "b"}));
  // Inside a directive the newline ends the line of tokens, so peeking from it returns the newline
  // itself and does not look into the next line.
  lexer_state.in_directive = true;
  curr_token.code = tok_newline;
  EXPECT_EQ(peek_token_kind(&tsn), tok_newline);
  lexer_state.in_directive = false;
}

TEST_F(TokenCache, ACopyEndingAtTheOddNumberAfterARightShiftEndsWithGreater) {
  Source("a >> b\n");
  get_token();
  uint32_t first = curr_token.tsn;
  // Recording starts while "a" is current and takes it in, which is why the copy can begin at its
  // number.
  start_recording(true);
  get_token();
  ASSERT_EQ(curr_token.code, tok_rshift);
  uint32_t shift = curr_token.tsn;
  // The current token becomes the first ">" and keeps the number of the ">>"; the second follows
  // with that number plus one. A range that ends at the odd number therefore has to include both
  // halves.
  split_right_shift_token();
  EXPECT_EQ(Name(), ">");
  get_token();
  EXPECT_EQ(Name(), ">");
  EXPECT_EQ(curr_token.tsn, shift + 1);
  token_cache copy = {};
  // The copy is taken before recording stops, and both ends of the range belong to it.
  copy_recorded_tokens(&copy, first, shift + 1);
  stop_recording();
  EXPECT_EQ(Names(copy), (Strings{"a", ">", ">"}));
  EXPECT_EQ(copy.last->tsn, shift + 1);
  EXPECT_EQ(Next(1), Strings{"b"});
  free_token_cache(&copy);
}

TEST_F(TokenCache, CachingStopsAtAStopTokenOutsideBrackets) {
  auto cache_until_semicolon = [this](const char* text, bool template_aware, token_cache* cache) {
    Source(text);
    get_token();
    // The set holds one counter for each token code, and a count above zero makes that token a
    // stop.
    stop_token_set stop = {};
    stop.counts[tok_semicolon] = 1;
    cache_tokens_until_stop(cache, stop, template_aware);
  };
  // The template-aware form reads through the name scanner and copies what it recorded.
  for (bool template_aware : {false, true}) {
    SCOPED_TRACE(template_aware);
    token_cache cache = {};
    cache_until_semicolon("a ( b ; c ) [ ; ] ; d\n", template_aware, &cache);
    // The semicolons inside the parentheses and square brackets are cached like other tokens. Only
    // the one outside them stops the caching, and it stays current and is not stored.
    EXPECT_EQ(Names(cache), (Strings{"a", "(", "b", ";", "c", ")", "[", ";", "]"}));
    EXPECT_EQ(Name(), ";");
    EXPECT_EQ(curr_token.diagnostic.column, curr_token.start.column);
    free_token_cache(&cache);
  }
  // Running into the end of the source, the template-aware copy keeps the end too.
  token_cache cache = {};
  cache_until_semicolon("a b\n", true, &cache);
  ASSERT_NE(cache.last, nullptr);
  EXPECT_EQ(cache.last->code, tok_end_of_source);
  EXPECT_EQ(cache.first->next->next, cache.last);
  free_token_cache(&cache);
}

// A "}" that no open brace inside the parentheses accounts for ends the stream: the result is
// false, and the brace stays current for the caller. Within braces a stray ")" is just cached, and
// after success the current token is the one behind the closing brace.
TEST_F(TokenCache, AStrayClosingBraceEndsAStreamUnclosed) {
  Source("( a } b )\n");
  get_token();
  token_cache cache = {};
  EXPECT_FALSE(cache_token_stream_until_matching_token(&cache));
  EXPECT_EQ(Name(), "}");
  free_token_cache(&cache);
  Source("{ a { ) } } b\n");
  get_token();
  EXPECT_TRUE(cache_token_stream_until_matching_token(&cache));
  EXPECT_EQ(Name(), "b");
  free_token_cache(&cache);
}


// Splitting at the number of "c" leaves "a b" plus an added end token in the first cache and moves
// "c d" to the second. Removing the last token of the first takes that end away again.
TEST_F(TokenCache, SplittingMovesTheTailAndEndsTheHeadWithEndOfSource) {
  token_cache first = Cached("a b c d\n");
  uint32_t c_tsn = first.first->next->next->tsn;
  token_cache second = {nullptr, nullptr, true};
  split_token_cache(&first, &second, c_tsn, false, false, false);
  EXPECT_EQ(Names(first), (Strings{"a", "b", "end of source"}));
  EXPECT_EQ(Names(second), (Strings{"c", "d"}));
  token_cache third = {nullptr, nullptr, true};
  // No token has this number. With the fifth argument true that is accepted and nothing moves;
  // with false it is an internal error.
  split_token_cache(&second, &third, 12345, false, true, false);
  EXPECT_EQ(third.first, nullptr);
  EXPECT_THROW(split_token_cache(&second, &third, 12345, false, false, false), MsConsoleException);
  TakePrinted();
  remove_last_token(&first);
  EXPECT_EQ(Names(first), (Strings{"a", "b"}));
  free_token_cache(&first);
  free_token_cache(&second);
}

TEST_F(TokenCache, AReplayIntoTheInputIsConsumedThenTheOldCurrentTokenFollows) {
  token_cache saved = Cached("x y\n");
  // Cached stores no end token, so one is appended here. It marks where the replay stops and is
  // not delivered itself: after "y" comes "a", the token that was current. The cache still holds
  // all three tokens afterwards.
  cached_token* end = alloc_cached_token(ctk_plain);
  end->code = tok_end_of_source;
  append_to_token_cache(&saved, end);
  Source("a b\n");
  get_token();
  replay_into_input(&saved);
  EXPECT_EQ(Name(), "x");
  EXPECT_EQ(Next(3), (Strings{"y", "a", "b"}));
  EXPECT_EQ(Names(saved), (Strings{"x", "y", "end of source"}));
  free_token_cache(&saved);
}

TEST_F(TokenCache, APackExpansionRestartsItsPattern) {
  token_cache pattern = Cached("p q\n");
  Source("after\n");
  get_token();
  rescan_saved_tokens(&pattern);
  enter_pack_expansion();
  EXPECT_EQ(Next(1), Strings{"q"});
  // The pattern is started over while "q" is still current. Reading one token further would have
  // left the replay and delivered "after".
  restart_replay(pattern.first);
  EXPECT_EQ(Name(), "p");
  EXPECT_EQ(Next(1), Strings{"q"});
  leave_pack_expansion();
  EXPECT_EQ(Next(1), Strings{"after"});
  free_token_cache(&pattern);
}

TEST_F(TokenCache, PeekingTwoTokensAhead) {
  Source("a = default ;\n");
  get_token();
  // A starting value that is neither expected result, so the test notices if the second code is
  // not written.
  uint16_t second = 99;
  EXPECT_EQ(peek_two(tok_assign, &second), tok_assign);
  EXPECT_EQ(second, tok_kw_default);
  EXPECT_EQ(Name(), "a");
  // The second token is looked at only if the first is the one asked for. Here it is "=" and not
  // ";", so the second code comes back as 0.
  EXPECT_EQ(peek_two(tok_semicolon, &second), tok_assign);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Next(3), (Strings{"=", "default", ";"}));
}

TEST_F(TokenCache, FunctionBodiesAreCachedThroughTheirHandlers) {
  Mode(ld_cplusplus);
  // A second state on top of the one from the constructor; the pop at the end takes it off again.
  push_lexical_state();
  struct Case {
    const char* text;
    bool complete;
    Strings cached;
    std::string after;
  };
  // A body takes in whatever belongs to it: each catch handler of a function try block, an
  // initializer list before the brace, or "= default" with its semicolon. The cache gets an end
  // token in each row, even when the brace is never closed and the result is false.
  const Case cases[] = {
      {"{ a { b } } next", true, {"{", "a", "{", "b", "}", "}", "end of source"}, "next"},
      {"try { a } catch ( int ) { b } catch ( ... ) { } next", true,
       {"try", "{", "a", "}", "catch", "(", "int", ")", "{", "b", "}", "catch", "(", "...", ")", "{", "}",
        "end of source"},
       "next"},
      {": m ( 1 ) { } next", true, {":", "m", "(", "int constant", ")", "{", "}", "end of source"}, "next"},
      {"= default ; next", true, {"=", "default", ";", "end of source"}, "next"},
      {"{ a ", false, {"{", "a", "end of source"}, "end of source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Source(c.text);
    get_token();
    token_cache body = {nullptr, nullptr, true};
    source_position start;
    source_position end;
    EXPECT_EQ(cache_function_body(&body, true, &start, &end), c.complete);
    EXPECT_EQ(Names(body), c.cached);
    EXPECT_EQ(Name(), c.after);
    free_token_cache(&body);
  }
  pop_lexical_state_stack(false);
}

TEST_F(TokenCache, CachedTokensAsSourceText) {
  Source("f ( a , b ) ;\n  g;\n");
  token_cache cache = {nullptr, nullptr, true};
  while (get_token() != tok_end_of_source) cache_curr_token(&cache);
  // Two zeros select the whole cache. Blanks before a comma or a semicolon are dropped, and a line
  // end becomes one blank. With the last argument true, the line end and the two blanks of
  // indentation are kept instead.
  EXPECT_STREQ(cached_tokens_as_text(&cache, 0, 0, false), "f ( a, b ); g;");
  EXPECT_STREQ(cached_tokens_as_text(&cache, 0, 0, true), "f ( a, b );\n  g;");
  // The range is given by token numbers and includes both ends, here the second and third tokens.
  EXPECT_STREQ(cached_tokens_as_text(&cache, cache.first->next->tsn, cache.first->next->next->tsn, false), "( a");
  free_token_cache(&cache);
  curr_token.code = tok_removed_default_arg;
  EXPECT_STREQ(curr_token_as_text(), "<placeholder error token>");
}

// The text is built from the constants and not from the source spelling: 0x10 comes out as 16 and
// 5u as 5U, while a character constant stays a character and the quote and newline in the string
// are escaped again.
TEST_F(TokenCache, LiteralsAreWrittenAsTheConstantsTheyHold) {
  Source("x = 0x10 + 'a' - 5u;\ns = \"a\\\"b\\n\";\n");
  token_cache cache = {nullptr, nullptr, true};
  while (get_token() != tok_end_of_source) cache_curr_token(&cache);
  EXPECT_STREQ(cached_tokens_as_text(&cache, 0, 0, false), "x = 16 + 'a' - 5U; s = \"a\\\"b\\n\";");
  free_token_cache(&cache);
}

class Recovery : public TokenCache {};

TEST_F(Recovery, ASkipOverMoreThanTwoLinesSaysWhereParsingRestarts) {
  struct Case {
    const char* text;
    bool quiet;
    std::string stop_at;
    Strings messages;
  };
  const Case cases[] = {
      {"x ( ; ) y\nz\n; w\n", false, ";", {}},
      {"x y\nz\nw\n; v\n", false, ";", {"4: Warning[Pe012]"}},
      {"x y\nz\nw\n; v\n", true, ";", {}},
      {"; x\n", false, ";", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Source(c.text);
    get_token();
    // Stops are counted, not flagged, so nested users can ask for the same token. Each increase
    // needs its decrease afterwards.
    ++curr_stop_tokens().counts[tok_semicolon];
    if (c.quiet) {
      skip_to_current_stop_tokens_quietly();
    } else {
      skip_to_current_stop_tokens();
    }
    --curr_stop_tokens().counts[tok_semicolon];
    EXPECT_EQ(Name(), c.stop_at);
    EXPECT_EQ(Reported(), c.messages);
  }
}

TEST_F(Recovery, AClassTemplatesArgumentListIsSkippedWhole) {
  Mode(ld_cplusplus);
  bool (*saved)(const id_locator*) = names_class_template;
  // Stands in for the lookup that tells class templates apart, so that "A" is one and "B" is not.
  names_class_template = [](const id_locator* locator) { return std::string(locator->identifier->spelling) == "A"; };
  // After "A" the skip passes over the whole "< b ; c >" and stops at the semicolon in column 15.
  // After "B" the "<" is an ordinary operator, and the semicolon in column 9 already stops it.
  for (const auto& [text, column] : {std::pair<const char*, int>{"x A < b ; c > ; d\n", 15}, {"x B < b ; c > ; d\n", 9}}) {
    SCOPED_TRACE(text);
    Source(text);
    get_token();
    ++curr_stop_tokens().counts[tok_semicolon];
    skip_to_current_stop_tokens();
    --curr_stop_tokens().counts[tok_semicolon];
    EXPECT_EQ(Name(), ";");
    EXPECT_EQ(curr_token.start.column, column);
  }
  names_class_template = saved;
  Mode(ld_ansi_c);
}

TEST_F(Recovery, FlushingGivesUpAfterTheGroupsLineLimit) {
  Source("( a\nb\nc\nd )\n");
  get_token();
  flush_until_matching_token();
  EXPECT_EQ(Name(), "d");
  std::string braces = "{\n";
  for (int line = 2; line <= 25; ++line) braces += line == 5 ? "{ }\n" : "x\n";
  Source(braces);
  get_token();
  flush_until_matching_token();
  EXPECT_EQ(curr_token.start.seq, 22u);
  Source("{ a { b } ( } ) }\nc\n");
  get_token();
  flush_until_matching_token();
  EXPECT_EQ(Name(), "}");
  // The "}" in column 13 lies inside parentheses and does not match; the one in column 17 does,
  // and it is left as the current token.
  EXPECT_EQ(curr_token.start.column, 17);
}

TEST_F(Recovery, ExpectingAPresentTokenConsumesItQuietly) {
  Source("( a ) ; b\n");
  get_token();
  EXPECT_TRUE(expect_token_or_diag(tok_lparen, ec_exp_lparen));
  EXPECT_EQ(Name(), "a");
  // A failed test leaves the current token alone, so the identifier can still be consumed by the
  // next line.
  EXPECT_FALSE(consume_token_if(tok_semicolon));
  EXPECT_TRUE(consume_token_if(tok_identifier));
  ++curr_stop_tokens().counts[tok_semicolon];
  // The comma is missing, so the given message is issued and the skip runs to the nearest stop
  // token, the semicolon. Without the count raised above, it would not be a stop.
  EXPECT_FALSE(expect_token_with_recovery(tok_comma, ec_exp_rparen));
  EXPECT_EQ(Name(), ";");
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe018]"});
  --curr_stop_tokens().counts[tok_semicolon];
  // Holds only if each raised count was lowered again.
  check_all_stop_token_entries_are_reset(curr_stop_tokens());
}

TEST_F(Recovery, StacksRefuseAWrongNumberOfPops) {
  EXPECT_THROW(pop_stop_token_stack(), MsConsoleException);
  EXPECT_NE(FoldedText(TakePrinted()).find("pop_stop_token_stack: wrong number of pops"), std::string::npos);
  // Both stacks are set up afresh after the refused pop, so the second half starts from a known
  // state.
  stop_tokens_init_for_compilation();
  token_replay_init_for_compilation();
  push_lexical_state();
  // The state pushed just after the set-up is the bottom entry, and popping that one is refused.
  // The function body test may pop because the constructor's entry lies underneath.
  EXPECT_THROW(pop_lexical_state_stack(false), MsConsoleException);
  EXPECT_NE(FoldedText(TakePrinted()).find("pop_lexical_state_stack: wrong number of pops"), std::string::npos);
}

}  // namespace
