// The comparison of two argument matches of overload resolution: the match level first, then
// the tie-breaks between matches of one level (conversion to bool, derived-to-base steps, the
// qualifiers added, the memory of a bound object). Every pair is compared both ways: the
// verdicts must be opposite, so that no order of the candidates changes the choice. And the
// count of a call's arguments against the parameters, settled before any argument is matched.
#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"

#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/folding/builtin_queries.h"
#include "compiler_core/parser/tqf/il/cached_types.h"

namespace {

class ArgumentMatchRanking : public CplusplusClassFixture {
protected:
  static argument_match Match(uint8_t level) { return {level, false, false}; }
  static argument_match ToBase(type_entry* base) { return {aml_conversion, false, false, base}; }
  // A binding or pointer conversion to `type` with the cv-qualifiers `cv` there.
  static argument_match Adding(type_entry* type, uint32_t cv) {
    argument_match match = {aml_exact, false, true};
    match.referred = type;
    match.referred_cv = cv;
    return match;
  }
};

TEST_F(ArgumentMatchRanking, EveryPairComparesTheSameWayInEitherOrder) {
  CplusplusUnit("struct A { int a; }; struct B : A { int b; }; struct Other { int o; };");
  type_entry* a = Tag("A");
  type_entry* b = Tag("B");
  type_entry* other = Tag("Other");
  type_entry* int_type = cached_integer_type(ik_int);
  argument_match to_bool = {aml_conversion, true, false};
  argument_match unranked = Match(aml_exact);
  unranked.unranked = true;
  argument_match elsewhere = Match(aml_exact);
  elsewhere.memory_mismatch = true;
  symbol_entry* converter = a->header.symbol;
  argument_match through_exact = Match(aml_user_defined);
  through_exact.converter = converter;
  argument_match through_promotion = through_exact;
  through_promotion.second_level = aml_promotion;
  argument_match through_other = through_exact;
  through_other.converter = b->header.symbol;
  struct Case {
    const char* what;
    argument_match first;
    argument_match second;
    int verdict;
  };
  const Case cases[] = {
      {"exact beats promotion", Match(aml_exact), Match(aml_promotion), 1},
      {"conversion beats user-defined", Match(aml_conversion), Match(aml_user_defined), 1},
      {"user-defined beats the ellipsis", Match(aml_user_defined), Match(aml_ellipsis), 1},
      {"a pointer to bool loses", to_bool, Match(aml_conversion), -1},
      {"the nearer base wins", ToBase(b), ToBase(a), 1},
      {"a base beats no base (void *)", ToBase(a), Match(aml_conversion), 1},
      {"one base twice ties", ToBase(a), ToBase(a), 0},
      {"unrelated bases tie", ToBase(a), ToBase(other), 0},
      {"adding nothing beats adding const", Match(aml_exact), Adding(int_type, tq_const), 1},
      {"const beats const volatile", Adding(int_type, tq_const), Adding(int_type, tq_const | tq_volatile), 1},
      {"const and volatile tie", Adding(int_type, tq_const), Adding(int_type, tq_volatile), 0},
      {"qualifiers of two types tie", Adding(int_type, tq_const), Adding(a, tq_const | tq_volatile), 0},
      {"another memory loses", elsewhere, Match(aml_exact), -1},
      {"an unranked object ties", unranked, Match(aml_conversion), 0},
      {"one converter: the better second conversion", through_exact, through_promotion, 1},
      {"two converters tie", through_exact, through_other, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compare_argument_matches(c.first, c.second), c.verdict);
    EXPECT_EQ(compare_argument_matches(c.second, c.first), -c.verdict);
  }
}

TEST_F(ArgumentMatchRanking, TheArgumentCountIsSettledBeforeAnyArgumentIsMatched) {
  // (Default arguments need the scope code: the lit tests of overloaded calls show them.)
  CplusplusUnit("void one(int); void more(int, ...); void two(int, int);");
  operand value = {};
  make_operand_from_expr(make_type_argument_node(cached_integer_type(ik_int)), &value);
  struct Case {
    const char* routine;
    size_t arguments;
    bool viable;
  };
  const Case cases[] = {
      {"one", 1, true},  {"one", 2, false}, {"one", 0, false}, {"more", 3, true},
      {"more", 0, false}, {"two", 2, true},  {"two", 1, false}, {"two", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.routine) + " with " + std::to_string(c.arguments));
    std::vector<const operand*> arguments(c.arguments, &value);
    call_candidate candidate;
    candidate.matches.push_back(Match(aml_exact));
    EXPECT_EQ(viable_call_candidate(Visible(c.routine), nullptr, arguments, &candidate), c.viable);
    // A refused candidate has no match recorded: none was tried.
    EXPECT_EQ(candidate.matches.size(), c.viable ? c.arguments : 0u);
  }
}

}  // namespace
