// Functions that end in a thunk call, through the recording back end: which are made whole and
// which are split into their own part and a wrapper, what each part holds, how the wrappers
// are numbered, and the call's arguments that are first stored where the parameters lie.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

#include <gmock/gmock.h>

#include <regex>
#include <vector>

namespace {

class OutputThunks : public OutputFixture {
protected:
  OutputThunks() {
    // Two parameters, v1 and v2; v3 holds the target's address.
    GoFunctionImpl& function = universe.Function();
    GoVar* first = function.VarTab().NewTemporary(universe.TypeNamed("int"));
    GoVar* second = function.VarTab().NewTemporary(universe.TypeNamed("int"));
    function.SetEntryInfo(nullptr, {first, second}, GoOptimizeSettings(), nullptr, {}, 0, {});
    function.VarTab().NewTemporary(universe.TypeNamed("int*"));
  }
  void Clear() {
    GoCvmList& roots = universe.Function().RootList();
    while (roots.First()->Next() != roots.First()) delete roots.First()->Next();
  }
  // The forests of the listing, each from its BeginFunction line.
  static std::vector<std::string> Forests(const std::string& listing) {
    std::vector<std::string> forests;
    for (size_t at = listing.find("BeginFunction"); at != std::string::npos;) {
      const size_t next = listing.find("BeginFunction", at + 1);
      forests.push_back(listing.substr(at, next == std::string::npos ? std::string::npos : next - at));
      at = next;
    }
    return forests;
  }
  static int WrapperNumber(const std::string& forest) {
    std::smatch match;
    const std::regex name("BeginFunction cvr wrapper ([0-9]+) ");
    return std::regex_search(forest, match, name) ? std::stoi(match[1]) : -1;
  }
};

const std::string kLoad1 = "(load int var=v1 off=0 (varaddr int* v1))";
const std::string kLoad2 = "(load int var=v2 off=0 (varaddr int* v2))";
const std::string kTarget = "(load int* var=v3 off=0 (varaddr int** v3))";

std::string Thunk(const std::string& first, const std::string& second, const std::string& fields = "") {
  return "(thunk int" + fields + " " + kTarget + " (arg int (arg int (argend void) " + second + ") " + first + "))";
}

TEST_F(OutputThunks, OnlyAThunkCallAtTheEndOfWorkOfItsOwnIsMadeInPlace) {
  struct Case {
    const char* what;
    std::string statements;
    // The function kinds of the forests, in order.
    std::vector<std::string> kinds;
  };
  const Case cases[] = {
      {"a call after two statements",
       "expr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\n"
       "expr (store int var=v2 off=0 (varaddr int* v2) (const int 2))\nreturn " + Thunk(kLoad1, kLoad2) + "\nleave 0\n",
       {"kind=1"}},
      {"a first call with a computed argument", "return " + Thunk(kLoad1, "(const int 5)") + "\nleave 0\n", {"kind=1"}},
      {"a first call passing the parameters", "return " + Thunk(kLoad1, kLoad2) + "\nleave 0\n", {"kind=1", "kind=1"}},
      {"a call whose result the function goes on with",
       "expr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\n"
       "expr (store int var=v2 off=0 (varaddr int* v2) " + Thunk(kLoad1, kLoad2) + ")\n"
       "return (add int " + kLoad2 + " (const int 1))\nleave 0\n",
       {"kind=1", "kind=3"}},
      {"a function without a thunk call", "return " + kLoad1 + "\nleave 0\n", {"kind=0"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> forests = Forests(Listing(c.statements));
    ASSERT_EQ(forests.size(), c.kinds.size()) << c.what;
    for (size_t i = 0; i < forests.size(); ++i)
      EXPECT_THAT(forests[i], testing::HasSubstr(" " + c.kinds[i] + " ")) << c.what << ":\n" << forests[i];
    for (size_t i = 1; i < forests.size(); ++i) EXPECT_GE(WrapperNumber(forests[i]), 0) << c.what << ":\n" << forests[i];
    Clear();
  }
}

// The function's own part jumps to the wrapper with the call's arguments; the wrapper takes
// the function's parameters where they came and makes the call itself. Wrappers are numbered
// through the compilation.
TEST_F(OutputThunks, AnEarlyTailCallGoesThroughAWrapperThatMakesIt) {
  const std::string statements = "return " + Thunk(kLoad1, kLoad2) + "\nleave 0\n";
  const std::string listing = Listing(statements);
  const std::vector<std::string> forests = Forests(listing);
  ASSERT_EQ(forests.size(), 2u);
  const int number = WrapperNumber(forests[1]);
  const std::string wrapper = "cvr wrapper " + std::to_string(number);
  EXPECT_THAT(forests[0], testing::ContainsRegex("= FunctionRef .*" + wrapper + "\n"));
  // The wrapper is the target the function's own part jumps to.
  EXPECT_THAT(listing, testing::HasSubstr("Function - " + wrapper + "\nFunction " + wrapper + "\n"));
  EXPECT_THAT(forests[0], testing::Not(testing::HasSubstr("Indirect 48 int* ")));
  EXPECT_THAT(forests[1], testing::HasSubstr("Indirect 48 int* "));
  EXPECT_THAT(forests[1], testing::HasSubstr("= ParameterVariable int - copy=1 variable=1 1 "));
  Clear();

  const std::vector<std::string> next = Forests(Listing(statements));
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(WrapperNumber(next[1]), number + 1);
}

// The wrapper of a call the function goes on after receives the call's result as its parameter
// 0 and starts with the statement that held the call, which now reads that parameter.
TEST_F(OutputThunks, AWrapperThatGoesOnTakesTheResultAsItsFirstParameter) {
  const std::vector<std::string> forests =
      Forests(Listing("expr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\n"
                      "expr (store int var=v2 off=0 (varaddr int* v2) " + Thunk(kLoad1, kLoad2, " unwind=L1") + ")\n"
                      "return (add int " + kLoad2 + " (const int 1))\nleave 0\nlabel L1\nleave 3\n"));
  ASSERT_EQ(forests.size(), 2u);
  const std::string& wrapper = forests[1];
  EXPECT_THAT(wrapper, testing::HasSubstr(" kind=3 "));
  // It continues at the call's landing.
  EXPECT_TRUE(std::regex_search(wrapper, std::regex("continuation=int (n[0-9]+)\n[^]*AddRoot \\1 "))) << wrapper;
  // Its first statement stores the parameter where the call's result went.
  EXPECT_TRUE(std::regex_search(wrapper, std::regex("(l[0-9]+) = ParameterVariable int - copy=1 variable=1 0 .*\n"
                                                    "EmitDeferredConversions\n"
                                                    "n[0-9]+ = CvmVariable 43 int\\* l2\n"
                                                    "n[0-9]+ = CvmVariable 43 int\\* \\1\n")))
      << wrapper;
  EXPECT_THAT(wrapper, testing::Not(testing::HasSubstr("Call 5")));
  EXPECT_THAT(forests[0], testing::HasSubstr("Call 5"));
}

// An argument that is not a plain load is stored into its parameter before the call, which then
// passes the parameter.
TEST_F(OutputThunks, AComputedArgumentIsStoredIntoItsParameterFirst) {
  Read("return " + Thunk(kLoad1, "(add int " + kLoad2 + " (const int 3))") + "\nleave 0\n");
  Listing();
  EXPECT_THAT(Statements(), testing::HasSubstr("expr (store int var=v2 off=0 (varaddr int* v2) (add int " + kLoad2 +
                                               " (const int 3)))\nreturn " + Thunk(kLoad1, kLoad2)));
}

TEST_F(OutputThunks, AStatementWithoutAThunkCallHasNoneToReplace) {
  GoRootCvm* root = Read("return " + kLoad1 + "\n");
  GoExprCvm* replacement = universe.Maker().MakeConst(1, universe.TypeNamed("int"));
  EXPECT_THAT(StopReport([&] { GoOutput::ReplaceThunkCall(*root, replacement); }),
              testing::AllOf(testing::HasSubstr("GoOutput - ReplaceThunkCall:"), testing::HasSubstr("Missing ThunkCall cvm")));
}

}  // namespace
