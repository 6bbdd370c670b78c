// A type name followed by "(" is read ahead as a declaration; whichever way the trial ends,
// the statement is read again from its first token, so every token read ahead must be there
// again, in order, with nothing consumed or lost.
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DeclarationDisambiguation : public DeclFixture {
protected:
  DeclarationDisambiguation() {
    generalized_identifier_lookup.lookup_name = lookup_generalized_name;
    generalized_identifier_lookup.lookup_qualifier = lookup_generalized_qualifier;
  }
  ~DeclarationDisambiguation() override {
    generalized_identifier_lookup.lookup_name = nullptr;
    generalized_identifier_lookup.lookup_qualifier = nullptr;
    language_dialect = ld_ansi_c;
  }

  // The codes of the tokens from the current one to the end of the source.
  static std::vector<uint16_t> RemainingCodes() {
    std::vector<uint16_t> codes;
    for (; curr_token.code != tok_end_of_source; get_token()) codes.push_back(curr_token.code);
    return codes;
  }
};

TEST_F(DeclarationDisambiguation, TheTokensReadAheadAreReadAgainWhicheverWayTheTrialEnds) {
  struct Case {
    const char* text;
    bool declaration;
    std::vector<uint16_t> codes;
  } cases[] = {
      // The token after the declarator rejects the trial: an expression.
      {"T(x) + 1;",
       false,
       {tok_identifier, tok_lparen, tok_identifier, tok_rparen, tok_plus, tok_int_constant, tok_semicolon}},
      {"T(x).f();",
       false,
       {tok_identifier, tok_lparen, tok_identifier, tok_rparen, tok_dot, tok_identifier, tok_lparen, tok_rparen,
        tok_semicolon}},
      // Accepted: a declaration of x, of an array x and of a function taking a T.
      {"T(x);", true, {tok_identifier, tok_lparen, tok_identifier, tok_rparen, tok_semicolon}},
      {"T(x)[2];",
       true,
       {tok_identifier, tok_lparen, tok_identifier, tok_rparen, tok_lbracket, tok_int_constant, tok_rbracket,
        tok_semicolon}},
      {"T(x)(T);",
       true,
       {tok_identifier, tok_lparen, tok_identifier, tok_rparen, tok_lparen, tok_identifier, tok_rparen, tok_semicolon}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Mode(ld_cplusplus, false, false);
    Typedef("T", cached_integer_type(ik_int));
    Source(c.text);
    get_token();
    try {
      EXPECT_EQ(begins_declaration(bdo_statement), c.declaration);
    } catch (...) {
      ADD_FAILURE() << "stopped: " << TakePrinted();
      throw;
    }
    EXPECT_EQ(RemainingCodes(), c.codes);
  }
}

}  // namespace
