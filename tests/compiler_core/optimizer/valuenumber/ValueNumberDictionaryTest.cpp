// The dictionary alone, without the rewrites of a run around it: which orders of the operands
// of a commutative operator it takes for one value. The run's rules move a constant second
// before they ask, so only here does a constant that came first show.
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"

#include <map>
#include <optional>

namespace {

class ValueNumberDictionaryOrder : public ValueNumberFixture {
protected:
  // Numbers the stored values of the first `count` statements in order, operands first; each
  // variable's loads share one fresh number, as a content nothing is known of gives them.
  void NumberStores(int32_t count) {
    numbers = ValueNumberDictionary();
    variables.clear();
    for (int32_t index = 1; index <= count; ++index) Numbered(const_cast<GoRootCvm&>(Statement(1, index)).Op1()->Op2());
  }
  uint32_t Numbered(GoExprCvm* node) {
    if (const GoIndExprCvm* load = node->AsIndExpr(go_load)) {
      auto [place, added] = variables.try_emplace(load->VariableNumber(), 0);
      if (added) place->second = numbers.NewNumber();
      numbers.SetNumber(node, place->second);
      return place->second;
    }
    if (node->Op1()) Numbered(node->Op1());
    if (node->Op2()) Numbered(node->Op2());
    return numbers.Lookup(node);
  }
  static uint32_t NumberOfStatement(const ValueNumberDictionary& numbers, int32_t index) {
    return numbers.NumberOf(Statement(1, index).Op1()->Op2());
  }

  ValueNumberDictionary numbers;
  std::map<int32_t, uint32_t> variables;
};

TEST_F(ValueNumberDictionaryOrder, SwapsOnlyAKnownNonConstantNumberToTheFront) {
  const std::string a = Load("int", 1), b = Load("int", 2), five = "(const int 5)";
  const std::string x = "(neg int " + a + ")", y = "(neg int " + b + ")";
  const std::string f = "(neg float " + Load("float", 40) + ")", g = "(neg float " + Load("float", 41) + ")";
  const struct {
    const char* what;
    std::string first;  // numbered before the two forms, so that its numbers are the smaller
    const char* kind;
    std::string left, right;
    bool one;
  } cases[] = {
      {"two values nothing is known of", "", "add int", a, b, false},
      {"the smaller operand is known", "", "add int", x, y, true},
      {"the smaller operand is fresh", b, "add int", x, b, false},
      {"x numbered before the constant", "", "add int", x, five, true},
      {"the constant numbered before x", five, "add int", x, five, false},
      {"a product", "", "mul int", x, y, true},
      {"an exclusive or", "", "xor int", x, y, true},
      {"an integer compare", "", "eq int", x, y, true},
      {"a floating compare", "", "ne int", f, g, false},
      {"a difference", "", "sub int", x, y, false},
  };
  for (const auto& c : cases) {
    const std::string kind = std::string("(") + c.kind + " ";
    Build("enter\n" + (c.first.empty() ? "" : Store("int", 3, c.first)) + Store("int", 4, kind + c.left + " " + c.right + ")") +
          Store("int", 5, kind + c.right + " " + c.left + ")") + "leave 2\n");
    const int32_t last = c.first.empty() ? 2 : 3;
    NumberStores(last);
    EXPECT_NE(NumberOfStatement(numbers, last), 0u) << c.what;
    EXPECT_EQ(NumberOfStatement(numbers, last - 1) == NumberOfStatement(numbers, last), c.one) << c.what;
  }
}

// The bits a value may have set, as a value of its type: what constants under ands, ors and
// integer conversions leave; nothing for an operand nothing is known of, an or with one, or
// any other operator.
TEST_F(ValueNumberDictionaryOrder, PossibleBitsComeFromTheConstantsOfAndsOrsAndConversions) {
  const std::string a = Load("int", 1), u = Load("uint", 30);
  const std::string low = "(and int " + a + " (const int 12))";
  const struct {
    std::string value;
    std::optional<int64_t> bits;
  } cases[] = {
      {low, 12},
      {"(and int (const int 12) " + a + ")", 12},
      {"(or int " + low + " (const int 1))", 13},
      {"(and int " + low + " (or int (and int " + Load("int", 2) + " (const int 3)) (const int 8)))", 8},
      {"(conv long (and int " + a + " (const int -16)))", -16},
      {"(conv long (and uint " + u + " (const uint 32768)))", 32768},
      {"(conv uchar (and int " + a + " (const int 496)))", 240},
      {"(or int " + a + " (const int 1))", std::nullopt},
      {"(neg int " + low + ")", std::nullopt},
      {a, std::nullopt},
  };
  for (const auto& c : cases) {
    Build("enter\n" + Store("int", 3, c.value) + "leave 2\n");
    NumberStores(1);
    int64_t bits = 0;
    const bool known = numbers.PossibleBits(NumberOfStatement(numbers, 1), bits);
    EXPECT_EQ(known ? std::optional(bits) : std::nullopt, c.bits) << c.value;
  }
  int64_t bits = 0;
  EXPECT_FALSE(numbers.PossibleBits(0, bits));
}

}  // namespace
