/*
 * Checks how the tokens of template defaults and default arguments are cached, hashed and
 * replayed. Caching consumes tokens from the current one onwards and leaves the delimiter current.
 * The cached tokens are then turned into text, hashed, or put back into the input for a later
 * scan.
 */
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/lexical/tokens_as_text.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"
#include "compiler_core/parser/tqf/templates/pending_default_arguments.h"
#include "compiler_core/parser/tqf/templates/token_hash.h"

#include "tests/support/ConsoleStop.h"

namespace {

class TemplateTokensTest : public TemplateFixture {
protected:
  // The tokens of a template parameter's default at the current token, as text.
  std::string DefaultTokens(token_cache* cache) {
    cache_template_default_tokens(cache);
    return cached_tokens_as_text(cache, 0, UINT32_MAX, false);
  }

  uint32_t HashOf(const std::string& text) {
    ReadCplusplus(text);
    token_cache cache{};
    cache_template_default_tokens(&cache);
    return template_tokens_hash(cache.first);
  }
};

TEST_F(TemplateTokensTest, ATemplateDefaultEndsAtTheFirstGreaterOutsideParentheses) {
  ReadCplusplus("Pick<(a > b)> > rest");
  token_cache cache{};
  std::string text = DefaultTokens(&cache);
  EXPECT_EQ(curr_token.code, tok_greater);
  EXPECT_EQ(text.find("rest"), std::string::npos) << text;
  // The greater sign inside the parentheses is part of the default and does not end it.
  EXPECT_NE(text.find("( a > b )"), std::string::npos) << text;
  // An end-of-source token closes the cache, which gives a later reader of it a place to stop.
  EXPECT_EQ(cache.last->code, tok_end_of_source);
}

TEST_F(TemplateTokensTest, TheTokenHashFollowsEveryTokenButNoPosition) {
  uint32_t base = HashOf("n + 1 ;");
  EXPECT_EQ(HashOf("  n\n  +   1 ;"), base);
  // These vary the number, the name, the operator, the token count and the kind of a token in
  // turn.
  for (const char* changed : {"n + 2 ;", "m + 1 ;", "n - 1 ;", "n + 1 + 0 ;", "n + \"1\" ;"})
    EXPECT_NE(HashOf(changed), base) << changed;
  // For "ab" this is 97 * 33 + 98 = 3299.
  EXPECT_EQ(string_hash("ab"), uint32_t('a') * 33 + 'b');
}

TEST_F(TemplateTokensTest, ExtraTokensInACachedDefaultArgumentAreReportedOnceAndSkipped) {
  InOwnProcess([&] {
    ReadCplusplus("1 2 3 , next");
    param_type_entry* parameter = alloc_param_type(Int());
    // Sets aside what is already pending, so that the list taken below starts with this test's
    // parameter. Both lists are put back at the end, the inner one first.
    pending_default_arguments outer = take_pending_default_arguments();
    save_template_default_argument(parameter);
    EXPECT_EQ(curr_token.code, tok_comma);
    pending_default_arguments saved = take_pending_default_arguments();
    ASSERT_NE(saved.first, nullptr);
    EXPECT_EQ(saved.first->parameter, parameter);
    push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
    // Puts 1 2 3 back in front of the waiting comma. The scan uses 1 as the default, reports the
    // rest with a single error and skips it, so the comma is current again afterwards.
    insert_token_cache_into_input(&saved.first->tokens, false);
    scan_cached_default_argument(parameter, nullptr);
    pop_scope();
    EXPECT_EQ(Reported(), (std::vector<std::string>{"1: Error[Pe807]"}));
    EXPECT_NE(parameter->default_arg, nullptr);
    EXPECT_EQ(curr_token.code, tok_comma);
    restore_pending_default_arguments(saved);
    restore_pending_default_arguments(outer);
  });
}

}  // namespace
