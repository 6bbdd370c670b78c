// The rewrites of value numbering on one expression of a variable x: each case gives the
// text before and after, and the two compute the same for every x, exhaustively for 8 bits
// and by Z3's proof for wider ones.
#include "tests/compiler_core/optimizer/canonical/ExpressionSemantics.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>

namespace {

struct Rule {
  std::string type;  // the type of x and of the value: uchar, int, uint, long, float, int* or bool
  const char* in;
  const char* out;
  bool dividesByX = false;  // x == 0 is left out: dividing by it is undefined
  int32_t mode = 1;
};

class ValueNumberRules : public ValueNumberFixture {
protected:
  ValueNumberRules() {
    PaSetShiftCountType(Universe().TypeNamed("uchar"));
    // v70 and v71 are bools.
    GoVarTab& table = Shared().VarTab();
    while (table.ByCreation().size() < 71) table.NewTemporary(Universe().TypeNamed("bool"));
  }
  ~ValueNumberRules() override { PaSetShiftCountType(nullptr); }

  static int VariableOf(const std::string& type) {
    return type == "uchar" ? 20 : type == "long" ? 50 : type == "float" ? 40 : type == "uint" ? 30 : type == "int*" ? 60 : type == "bool" ? 70 : 1;
  }
  // The text with each word `name` replaced.
  static std::string Replaced(const std::string& text, char name, const std::string& by) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
      const bool word = text[i] == name && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '(') &&
                        (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == ')');
      result += word ? by : std::string(1, text[i]);
    }
    return result;
  }
  // The text with each word x a load of the type's variable, and each word y a load of a
  // third variable of the type.
  static std::string WithX(const std::string& text, const std::string& type) {
    return Replaced(Replaced(text, 'x', Load(type, VariableOf(type))), 'y', Load(type, VariableOf(type) + 2));
  }

  // With `held`, a statement before the value stores it into y: the value is checked against
  // itself with `held` in y's place.
  void Check(const Rule& rule, const std::string& held = "") {
    // The value goes into a second variable of its type.
    const std::string& type = rule.type;
    auto text = [&](const std::string& in) {
      const std::string before = held.empty() ? "" : Store(type, VariableOf(type) + 2, WithX(held, type));
      return "enter\n" + before + Store(type, VariableOf(type) + 1, WithX(in, type)) + "leave 2\n";
    };
    const int32_t index = held.empty() ? 1 : 2;
    auto value = [index] { return Statement(1, index).Op1()->Op2(); };
    Build(text(Replaced(rule.in, 'y', held)));
    const std::unique_ptr<GoExprCvm> original(value()->Clone(Universe().Maker()));
    Build(text(rule.in));
    GoValueNumbering::Run(Shared(), rule.mode);
    EXPECT_EQ(GoIrPrintExpr(value(), GoIrNamerOf(Universe())), WithX(rule.out, type)) << rule.in;
    // What still reads y is the value unchanged.
    if (type == "float" || Replaced(rule.out, 'y', "") != rule.out) return;
    if (VariableWidth(original.get()) == 8) {
      // A bool holds 0 or 1.
      for (uint64_t x = rule.dividesByX ? 1 : 0; x < (type == "bool" ? 2 : 256); ++x)
        ASSERT_EQ(ValueAt(value(), x), ValueAt(original.get(), x)) << rule.in << " at x = " << x;
    } else {
      const std::optional<uint64_t> differs = Counterexample(original.get(), value(), rule.dividesByX);
      EXPECT_FALSE(differs) << rule.in << " differs at x = " << *differs;
    }
  }
};

TEST_F(ValueNumberRules, RewritesKeepTheValue) {
  const Rule rules[] = {
      {"int", "(sub int x x)", "(const int 0)"},
      {"uchar", "(sub uchar x x)", "(const uchar 0)"},
      {"float", "(sub float x x)", "(sub float x x)"},
      {"int", "(xor int x x)", "(const int 0)"},
      {"uchar", "(and uchar x x)", "x"},
      {"long", "(or long x x)", "x"},
      {"int", "(eq int x x)", "(const int 1)"},
      {"uchar", "(ge uchar x x)", "(const uchar 1)"},
      {"int", "(lt int x x)", "(const int 0)"},
      {"long", "(ne long x x)", "(const long 0)"},
      {"float", "(eq float x x)", "(eq float x x)"},
      {"int", "(eq int (add int x (const int 1)) x)", "(const int 0)"},
      {"uchar", "(ne uchar (add uchar x (const uchar 1)) (add uchar x (const uchar 2)))", "(const uchar 1)"},
      {"uchar", "(eq uchar (add uchar x (const uchar 1)) (add uchar x (const uchar 1)))", "(const uchar 1)"},
      {"uchar", "(eq uchar (add uchar x (const uchar 0)) x)", "(const uchar 1)"},
      {"int", "(eq int (const int 3) (const int 4))", "(const int 0)"},
      {"int", "(sub int (add int x (const int 5)) (add int (const int 5) x))", "(const int 0)"},
      {"int", "(sub int (mul int x x) (mul int x x))", "(const int 0)"},
      {"int", "(mul int x (const int 8))", "(shl int x (const uchar 3))"},
      {"uchar", "(mul uchar x (const uchar 128))", "(shl uchar x (const uchar 7))"},
      {"int", "(mul int x (const int 6))", "(mul int x (const int 6))"},
      {"uint", "(rem uint x (const uint 8))", "(and uint x (const uint 7))"},
      {"int", "(rem int x (const int 8))", "(rem int x (const int 8))"},
      {"int", "(add int (const int 3) (const int 4))", "(const int 7)"},
      // A constant operand at the edge: the operand alone, a constant, a negation or a shift.
      {"uchar", "(add uchar x (const uchar 0))", "x"},
      {"int", "(shl int x (const uchar 0))", "x"},
      {"int", "(mul int x (const int 0))", "(const int 0)"},
      {"long", "(mul long x (const long 1))", "x"},
      {"uchar", "(mul uchar x (const uchar 255))", "(neg uchar x)"},
      {"int", "(div int x (const int -1))", "(neg int x)"},
      {"uint", "(div uint x (const uint 65535))", "(div uint x (const uint 65535))"},
      {"uint", "(div uint x (const uint 1))", "x"},
      {"int", "(rem int x (const int 1))", "(const int 0)"},
      {"uint", "(and uint x (const uint 65535))", "x"},
      {"int", "(or int x (const int -1))", "(const int -1)"},
      {"int", "(mul int x (const int -8))", "(neg int (shl int x (const uchar 3)))"},
      {"long", "(mul long x (const long -1024))", "(neg long (shl long x (const uchar 10)))"},
      {"uint", "(div uint x (const uint 16))", "(shr uint x (const uchar 4))"},
      {"int", "(div int x (const int 16))", "(div int x (const int 16))"},
      // A constant at the edge of the compared operand's range decides the compare or makes it
      // an equality; a constant first operand goes second, one further on, and may then meet
      // an edge.
      {"uchar", "(ge uchar (const uchar 5) x)", "(lt uchar x (const uchar 6))"},
      {"uchar", "(ge uchar (const uchar 255) x)", "(const uchar 1)"},
      {"uchar", "(lt uchar (const uchar 255) x)", "(const uchar 0)"},
      {"int", "(lt int (const int -3) x)", "(ge int x (const int -2))"},
      {"uchar", "(lt uchar (const uchar 0) x)", "(ne uchar x (const uchar 0))"},
      {"uchar", "(ge uchar (const uchar 0) x)", "(eq uchar x (const uchar 0))"},
      {"uchar", "(lt uchar (const uchar 254) x)", "(eq uchar x (const uchar 255))"},
      {"int", "(ge int (const int -32768) x)", "(eq int x (const int -32768))"},
      {"long", "(lt long (const long -1) x)", "(ge long x (const long 0))"},
      {"uchar", "(ge uchar x (const uchar 255))", "(eq uchar x (const uchar 255))"},
      {"uchar", "(lt uchar x (const uchar 1))", "(eq uchar x (const uchar 0))"},
      {"uchar", "(ge uchar x (const uchar 0))", "(const uchar 1)"},
      {"int", "(ge int x (const int -32768))", "(const int 1)"},
      {"int", "(lt int x (const int -32767))", "(eq int x (const int -32768))"},
      {"uint", "(ge uint x (const uint 1))", "(ne uint x (const uint 0))"},
      {"long", "(lt long x (const long 2147483647))", "(ne long x (const long 2147483647))"},
      {"long", "(ge long (const long 2147483647) x)", "(const long 1)"},
      {"int", "(ge int x (const int 7))", "(ge int x (const int 7))"},
      // Terms with one number on both sides cancel when their factors do.
      {"int", "(sub int (add int x (const int 5)) x)", "(const int 5)"},
      {"uchar", "(sub uchar (add uchar (mul uchar x (const uchar 3)) (const uchar 1)) (mul uchar x (const uchar 3)))",
       "(const uchar 1)"},
      {"long", "(sub long (shl long x (const uchar 2)) (add long (mul long x (const long 4)) (const long 9)))",
       "(const long -9)"},
      {"int", "(eq int (add int x (const int 7)) (sub int (const int 9) (neg int x)))", "(const int 0)"},
      // Factors that do not cancel: in a sum the two occurrences meet once with their combined
      // factor when the target agrees (it refuses two shifts); across a compare the right one
      // moves to the left.
      {"int", "(sub int (add int x (const int 1)) (neg int x))", "(add int (const int 1) (mul int x (const int 2)))"},
      {"int", "(add int x x)", "(add int (const int 0) (mul int x (const int 2)))"},
      {"uchar", "(sub uchar (mul uchar x (const uchar 3)) x)", "(add uchar (const uchar 0) (mul uchar x (const uchar 2)))"},
      {"int", "(add int (shl int x (const uchar 1)) (shl int x (const uchar 2)))",
       "(add int (shl int x (const uchar 1)) (shl int x (const uchar 2)))"},
      {"uint", "(eq uint (add uint x (const uint 7)) (add uint (neg uint x) (const uint 7)))",
       "(eq uint (sub uint (add uint x (const uint 7)) (mul uint x (const uint 65535))) (const uint 7))"},
      {"long", "(ne long (mul long x (const long 3)) x)", "(ne long (sub long (mul long x (const long 3)) (mul long x (const long 1))) (const long 0))"},
      {"float", "(sub float (add float x x) x)", "(sub float (add float x x) x)"},
      // Dividing zero or the operand itself, where the division is defined.
      {"uchar", "(div uchar (const uchar 0) x)", "(const uchar 0)", true},
      {"int", "(rem int (const int 0) x)", "(const int 0)", true},
      {"int", "(div int x x)", "(const int 1)", true},
      {"long", "(rem long x x)", "(const long 0)", true},
      {"uint", "(div uint x x)", "(const uint 1)", true},
      {"uchar", "(rem uchar x x)", "(const uchar 0)", true},
      {"int", "(div int (const int 0) (add int x (const int 0)))", "(const int 0)", true},
      {"int", "(div int x (add int x (const int 1)))", "(div int x (add int x (const int 1)))"},
      // An operand against its complement.
      {"uchar", "(and uchar x (not uchar x))", "(const uchar 0)"},
      {"int", "(or int (not int x) x)", "(const int -1)"},
      {"long", "(and long (not long x) x)", "(const long 0)"},
      {"uint", "(or uint x (not uint x))", "(const uint 65535)"},
      {"int", "(and int x (not int (add int x (const int 1))))", "(and int x (not int (add int x (const int 1))))"},
      {"uchar", "(neg uchar (neg uchar x))", "x"},
      {"int", "(not int (not int x))", "x"},
      {"long", "(conv long (const int -1))", "(const long -1)"},
      // A constant first operand of an operator that commutes goes second; a subtracted
      // constant is added negated.
      {"int", "(add int (const int 3) x)", "(add int x (const int 3))"},
      {"uchar", "(and uchar (const uchar 0) x)", "(const uchar 0)"},
      {"long", "(eq long (const long 7) x)", "(eq long x (const long 7))"},
      {"int", "(sub int x (const int 5))", "(add int x (const int -5))"},
      {"uchar", "(sub uchar x (const uchar 1))", "(add uchar x (const uchar 255))"},
      {"long", "(sub long x (const long -2147483648))", "(add long x (const long -2147483648))"},
      // An and or an or that holds the other operand already, and complements on both sides.
      {"int", "(and int x (and int x (add int x (const int 1))))", "(and int x (add int x (const int 1)))"},
      {"uchar", "(and uchar (or uchar x (mul uchar x (const uchar 3))) x)", "x"},
      {"long", "(or long (or long x (mul long x (const long 3))) x)", "(or long x (mul long x (const long 3)))"},
      {"uint", "(or uint x (and uint x (const uint 12)))", "x"},
      {"int", "(and int x (or int (add int x (const int 1)) (const int 4)))",
       "(and int x (or int (add int x (const int 1)) (const int 4)))"},
      {"int", "(and int (not int x) (not int (add int x (const int 1))))", "(not int (or int x (add int x (const int 1))))"},
      {"uchar", "(or uchar (not uchar x) (not uchar (mul uchar x (const uchar 3))))",
       "(not uchar (and uchar x (mul uchar x (const uchar 3))))"},
      {"uint", "(or uint (not uint x) (not uint x))", "(not uint x)"},
      // A factor common to two products is taken out once; one that is not stays in both.
      {"int", "(add int (mul int x (add int x (const int 1))) (mul int x (add int x (const int 2))))",
       "(mul int x (add int (add int x (const int 1)) (add int x (const int 2))))"},
      {"uchar", "(sub uchar (mul uchar (add uchar x (const uchar 3)) x) (mul uchar (not uchar x) x))",
       "(mul uchar x (sub uchar (add uchar x (const uchar 3)) (not uchar x)))"},
      {"long", "(add long (mul long (not long x) (neg long x)) (mul long (neg long x) (add long x (const long 5))))",
       "(mul long (neg long x) (add long (not long x) (add long x (const long 5))))"},
      {"int", "(add int (mul int (add int x (const int 1)) (not int x)) (mul int x (not int (add int x (const int 2)))))",
       "(add int (mul int (add int x (const int 1)) (not int x)) (mul int x (not int (add int x (const int 2)))))"},
      // The second product under a sum of the first: the inner sign carried over.
      {"int", "(add int (sub int (neg int x) (mul int x (add int x (const int 1)))) (mul int x (not int x)))",
       "(sub int (neg int x) (mul int x (sub int (add int x (const int 1)) (not int x))))"},
      {"long", "(sub long (add long (not long x) (mul long (neg long x) x)) (mul long x (add long x (const long 9))))",
       "(add long (not long x) (mul long x (sub long (neg long x) (add long x (const long 9)))))"},
      {"uchar", "(sub uchar (sub uchar (neg uchar x) (shl uchar x (const uchar 2))) (shl uchar (not uchar x) (const uchar 2)))",
       "(sub uchar (neg uchar x) (shl uchar (add uchar x (not uchar x)) (const uchar 2)))"},
      // Ands under an or or an exclusive or, ors under an and, and two shifts by one count.
      {"uint", "(or uint (and uint x (add uint x (const uint 1))) (and uint (add uint x (const uint 2)) x))",
       "(and uint x (or uint (add uint x (const uint 1)) (add uint x (const uint 2))))"},
      {"uchar", "(xor uchar (and uchar (neg uchar x) x) (and uchar x (add uchar x (const uchar 3))))",
       "(and uchar x (xor uchar (neg uchar x) (add uchar x (const uchar 3))))"},
      {"int", "(and int (or int x (neg int x)) (or int (add int x (const int 5)) x))",
       "(or int x (and int (neg int x) (add int x (const int 5))))"},
      {"uchar", "(sub uchar (shl uchar x (const uchar 3)) (shl uchar (not uchar x) (const uchar 3)))",
       "(shl uchar (sub uchar x (not uchar x)) (const uchar 3))"},
      {"int", "(xor int (shr int x (const uchar 2)) (shr int (neg int x) (const uchar 2)))",
       "(shr int (xor int x (neg int x)) (const uchar 2))"},
      {"int", "(add int (shr int x (const uchar 2)) (shr int (neg int x) (const uchar 2)))",
       "(add int (shr int x (const uchar 2)) (shr int (neg int x) (const uchar 2)))"},
      {"uchar", "(or uchar (shl uchar x (const uchar 1)) (shl uchar x (const uchar 2)))",
       "(or uchar (shl uchar x (const uchar 1)) (shl uchar x (const uchar 2)))"},
      {"int", "(or int (and int x (neg int x)) (or int x (add int x (const int 1))))",
       "(or int (and int x (neg int x)) (or int x (add int x (const int 1))))"},
      // A conversion that keeps every bit is non-zero when its operand is; a narrowing one
      // is not, and a bool stays widened, as the code generator compares it.
      {"int", "(ne uint (conv uint x) (const uint 0))", "(ne int x (const int 0))"},
      {"uchar", "(ne int (conv int x) (const int 0))", "(ne uchar x (const uchar 0))"},
      {"int", "(ne uchar (conv uchar x) (const uchar 0))", "(ne uchar (conv uchar x) (const uchar 0))"},
      {"bool", "(ne int (conv int x) (const int 0))", "(ne int (conv int x) (const int 0))"},
      // A complemented bool compared for equality is the bool compared for inequality; for
      // inequality only a jump can take the sense round (below).
      {"bool", "(eq bool (not bool x) (const bool 1))", "(ne bool x (const bool 1))"},
      {"bool", "(ne bool (not bool x) (const bool 1))", "(ne bool (not bool x) (const bool 1))"},
      {"uchar", "(eq uchar (not uchar x) (const uchar 1))", "(eq uchar (not uchar x) (const uchar 1))"},
      // Compared with zero: a negation is its operand, a remainder by 2^k the low k bits
      // shifted to the top (an unsigned one is a mask already).
      {"int", "(eq int (neg int x) (const int 0))", "(eq int x (const int 0))"},
      {"uchar", "(ne uchar (neg uchar (add uchar x (const uchar 3))) (const uchar 0))",
       "(ne uchar (add uchar x (const uchar 3)) (const uchar 0))"},
      {"uchar", "(eq uchar (rem uchar x (const uchar 4)) (const uchar 0))", "(eq uchar (and uchar x (const uchar 3)) (const uchar 0))"},
      {"int", "(eq int (rem int x (const int 8)) (const int 0))", "(eq int (rem int x (const int 8)) (const int 0))"},
      // Two constant steps from one base are one.
      {"int", "(add int (add int (mul int x x) (const int 30000)) (const int 30000))",
       "(add int (mul int x x) (const int -5536))"},
      {"uchar", "(add uchar (add uchar (not uchar x) (const uchar 200)) (const uchar 56))", "(not uchar x)"},
      {"int*", "(addradd int* (addradd int* x (const int 4)) (const int 6))", "(addradd int* x (const int 10))"},
      {"int*", "(addradd int* (addradd int* x (const int -2)) (const int 2))", "(addradd int* x (const int 0))"},
      // An and whose kept bits the constant operations below it decide is that constant;
      // where a signed operand's sign reaches the kept bits it stays.
      {"uchar", "(and uchar (shl uchar x (const uchar 4)) (const uchar 15))", "(const uchar 0)"},
      {"uchar", "(and uchar (add uchar (shl uchar x (const uchar 4)) (const uchar 3)) (const uchar 15))", "(const uchar 3)"},
      {"uint", "(and uint (shr uint (shl uint x (const uchar 8)) (const uchar 8)) (const uint 65280))", "(const uint 0)"},
      {"int", "(and int (shr int (shl int x (const uchar 8)) (const uchar 8)) (const int -256))",
       "(and int (shr int (shl int x (const uchar 8)) (const uchar 8)) (const int -256))"},
      {"long", "(and long (conv long (shl uint (conv uint x) (const uchar 15))) (const long -65536))", "(const long 0)"},
      {"long", "(and long (conv long (shl int (conv int x) (const uchar 15))) (const long -65536))",
       "(and long (conv long (shl int (conv int x) (const uchar 15))) (const long -65536))"},
  };
  for (const Rule& rule : rules) Check(rule);
}

// A load whose number is an and or an or with constants has the bits those fix, which an and
// of the load (through constant operations) may keep alone.
TEST_F(ValueNumberRules, AnAndKeepingOnlyTheKnownBitsOfALoadIsTheirConstant) {
  const struct {
    Rule rule;
    const char* held;
  } rules[] = {
      {{"uchar", "(and uchar y (const uchar 15))", "(const uchar 0)"}, "(and uchar x (const uchar 240))"},
      {{"uchar", "(and uchar y (const uchar 15))", "(const uchar 5)"},
       "(or uchar (and uchar x (const uchar 240)) (const uchar 5))"},
      {{"uchar", "(and uchar y (const uchar 31))", "(and uchar y (const uchar 31))"},
       "(or uchar (and uchar x (const uchar 240)) (const uchar 5))"},
      // A carry into the kept bits comes from the bits below them.
      {{"int", "(and int (shr int (add int y (const int 7)) (const uchar 1)) (const int 7))", "(const int 0)"},
       "(or int (and int x (const int -16)) (const int 9))"},
      {{"long", "(and long (conv long (conv int y)) (const long 65280))", "(const long 0)"}, "(and long x (const long 255))"},
      {{"uint", "(and uint (shl uint y (const uchar 4)) (const uint 240))", "(and uint (shl uint y (const uchar 4)) (const uint 240))"},
       "(and uint x (const uint 15))"},
  };
  for (const auto& [rule, held] : rules) Check(rule, held);
}

// A jump on ~a != y of bools jumps on a != y the other way; a compare that no closing jump
// follows stays.
TEST_F(ValueNumberRules, AJumpOnAComplementedBoolTakesTheOtherWay) {
  const std::string a = Load("bool", 70), y = Load("bool", 71);
  auto arms = [](const std::string& test, const char* taken, const char* other) {
    return "enter\njumpt " + std::string(taken) + " " + test + "\njump " + other + "\nlabel L1\n" +
           Store("int", 1, "(const int 1)") + "jump L3\nlabel L2\n" + Store("int", 1, "(const int 2)") +
           "jump L3\nlabel L3\nleave 2\n";
  };
  const std::string expected = Built(arms("(ne bool " + a + " " + y + ")", "L2", "L1"));
  Number(arms("(ne bool (not bool " + a + ") " + y + ")", "L1", "L2"), 1);
  EXPECT_EQ(Result(), expected);
  const std::string stored = "enter\n" + Store("bool", 71, "(ne bool (not bool " + a + ") " + y + ")") + "leave 2\n";
  const std::string unchanged = Built(stored);
  Number(stored, 1);
  EXPECT_EQ(Result(), unchanged);
}

// A target whose shifts are cheap lets every integer operation use them.
class ShiftingTarget final : public GoTargetControl {
public:
  bool IsMulOrUnsignedDiv(GoCvmAdapter node) override { return GoIsIntegerType(node.Type()); }
};

// Shifts for the compares only: a signed remainder stays for the compare's own rule to see.
class ComparingTarget final : public GoTargetControl {
public:
  bool IsMulOrUnsignedDiv(GoCvmAdapter node) override {
    return GoIsIntegerType(node.Type()) && (node.Operator() == go_op_eq || node.Operator() == go_op_ne);
  }
};

TEST_F(ValueNumberRules, ASignedRemainderComparedWithZeroShiftsWhereTheTargetAllows) {
  ScopedTargetControl control(new ComparingTarget, &Shared());
  Shared().SetEntryInfo(nullptr, {}, GoOptimizeSettings{}, nullptr, {}, 0, {});
  const Rule rules[] = {
      {"int", "(eq int (rem int x (const int 8)) (const int 0))", "(eq int (shl int x (const uchar 13)) (const int 0))"},
      {"long", "(ne long (rem long x (const long 2)) (const long 0))", "(ne long (shl long x (const uchar 31)) (const long 0))"},
      {"uchar", "(ne uchar (rem uchar (conv uchar x) (const uchar 16)) (const uchar 0))",
       "(ne uchar (and uchar (conv uchar x) (const uchar 15)) (const uchar 0))"},
      {"int", "(eq int (rem int x (const int 6)) (const int 0))", "(eq int (rem int x (const int 6)) (const int 0))"},
      {"int", "(eq int (rem int x (const int 8)) (const int 1))", "(eq int (rem int x (const int 8)) (const int 1))"},
      {"int", "(eq int (rem int x (const int -32768)) (const int 0))", "(eq int (rem int x (const int -32768)) (const int 0))"},
  };
  for (const Rule& rule : rules) Check(rule);
}

// A signed quotient by 2^k rounds toward zero: x >> k alone is wrong for a negative x, which is
// biased by 2^k - 1 first. The sequence reads x twice, so only a load of a variable takes it,
// and only at mode 3; a remainder becomes x minus the quotient's multiple at every mode.
TEST_F(ValueNumberRules, ASignedQuotientByAPowerOfTwoShiftsWhereTheTargetAllows) {
  ScopedTargetControl control(new ShiftingTarget, &Shared());
  Shared().SetEntryInfo(nullptr, {}, GoOptimizeSettings{}, nullptr, {}, 0, {});
  const std::string half = "(shr int (conv int (add uint (shr uint (conv uint x) (const uchar 15)) (conv uint x))) (const uchar 1))";
  const std::string eighth =
      "(shr int (conv int (add uint (shr uint (conv uint (shr int x (const uchar 2))) (const uchar 13)) (conv uint x))) "
      "(const uchar 3))";
  const std::string rules[][3] = {
      {"int", "(div int x (const int 2))", half},
      {"int", "(div int x (const int 8))", eighth},
      {"int", "(div int x (const int -2))", "(neg int " + half + ")"},
      {"long", "(div long x (const long 1024))",
       "(shr long (conv long (add ulong (shr ulong (conv ulong (shr long x (const uchar 9))) (const uchar 22)) "
       "(conv ulong x))) (const uchar 10))"},
      {"int", "(rem int x (const int 8))", "(sub int x (shl int " + eighth + " (const uchar 3)))"},
      {"int", "(div int x (const int -32768))", "(div int x (const int -32768))"},
  };
  for (const auto& [type, in, out] : rules) Check({type, in.c_str(), out.c_str(), false, 3});
  // Below mode 3 the quotient stays a division, and so does the remainder's.
  Check({"int", "(div int x (const int 8))", "(div int x (const int 8))"});
  Check({"int", "(rem int x (const int 8))", "(sub int x (shl int (div int x (const int 8)) (const uchar 3)))"});
}

// A dividend that is no plain load is stored into a temporary before its statement, and the
// shifts read the temporary; where the statement writes before the division, the dividend
// cannot move ahead of that and the division stays.
TEST_F(ValueNumberRules, ADividendThatIsNoLoadIsDividedFromATemporary) {
  ScopedTargetControl control(new ShiftingTarget, &Shared());
  Shared().SetEntryInfo(nullptr, {}, GoOptimizeSettings{}, nullptr, {}, 0, {});
  auto eighth = [](const std::string& x) {
    return "(shr int (conv int (add uint (shr uint (conv uint (shr int " + x + " (const uchar 2))) (const uchar 13)) (conv uint " +
           x + "))) (const uchar 3))";
  };
  const std::string sum = "(add int " + Load("int", 1) + " (const int 3))";
  Build("enter\n" + Store("int", 2, "(div int " + sum + " (const int 8))") + "leave 2\n");
  const int temporary = static_cast<int>(Shared().VarTab().ByCreation().size()) + 1;
  GoValueNumbering::Run(Shared(), 3);
  const std::string result = Result();
  EXPECT_EQ(result, Built("enter\n" + Store("int", temporary, sum) + Store("int", 2, eighth(Load("int", temporary))) +
                          "leave 2\n"));

  const std::string written = "enter\n" +
                              Store("int", 2,
                                    "(add int (store int var=v3 off=0 (varaddr int* v3) (const int 5)) (div int (add int " +
                                        Load("int", 3) + " (const int 3)) (const int 8)))") +
                              "leave 2\n";
  const std::string unchanged = Built(written);
  Number(written, 3);
  EXPECT_EQ(Result(), unchanged);
}

}  // namespace
