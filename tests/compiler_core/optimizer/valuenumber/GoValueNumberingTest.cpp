// Value numbering over whole functions of the IR text form: what the contents of the
// variables let a run replace or remove, block by block, and what they must not.
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"
#include "tests/support/ConsoleStop.h"

namespace {

const std::string kEnter = "enter\n";
const std::string kLeave = "leave 2\n";
const std::string kFive = "(const int 5)";
std::string Call(const std::string& argument) {
  return "expr (fcall int (funcaddr int* g) " +
         (argument.empty() ? std::string("(argend void)") : "(arg int (argend void) " + argument + ")") + ")\n";
}
std::string AddressOf(int v) { return "(varaddr int* v" + std::to_string(v) + ")"; }
std::string Branch(const std::string& test) { return "jumpt L1 " + test + "\njump L2\n"; }

struct Case {
  const char* what;
  std::string in;
  int32_t mode;
  std::string out;
};

class ValueNumbering : public ValueNumberFixture {};

TEST_F(ValueNumbering, ContentsReplaceAndRemoveOnlyWhatTheyKnow) {
  const std::string x = Load("int", 1);
  const std::string exposeV1 = Store("int*", 60, AddressOf(1));
  const Case cases[] = {
      {"a stored constant is what the next load reads, folded on",
       kEnter + Store("int", 1, kFive) + Store("int", 2, "(add int " + x + " (const int 1))") + kLeave, 1,
       kEnter + Store("int", 1, kFive) + Store("int", 2, "(const int 6)") + kLeave},
      {"mode 0 only folds", kEnter + Store("int", 1, kFive) + Store("int", 2, x) + kLeave, 0,
       kEnter + Store("int", 1, kFive) + Store("int", 2, x) + kLeave},
      {"storing the value held goes in mode 1",
       kEnter + Store("int", 1, kFive) + Store("int", 1, kFive) + kLeave, 1, kEnter + Store("int", 1, kFive) + kLeave},
      {"and in mode 3", kEnter + Store("int", 1, kFive) + Store("int", 1, kFive) + kLeave, 3,
       kEnter + Store("int", 1, kFive) + kLeave},
      {"but stays in mode 2", kEnter + Store("int", 1, kFive) + Store("int", 1, kFive) + kLeave, 2,
       kEnter + Store("int", 1, kFive) + Store("int", 1, kFive) + kLeave},
      {"a value loaded and stored back is the value held",
       kEnter + Store("int", 2, x) + Store("int", 1, Load("int", 2)) + kLeave, 1, kEnter + Store("int", 2, x) + kLeave},
      {"a byte stored into an int leaves its value unknown",
       kEnter + Store("int", 1, kFive) + "expr (store uchar var=v1 off=0 (varaddr uchar* v1) (const uchar 1))\n" +
           Store("int", 2, x) + kLeave,
       1,
       kEnter + Store("int", 1, kFive) + "expr (store uchar var=v1 off=0 (varaddr uchar* v1) (const uchar 1))\n" +
           Store("int", 2, x) + kLeave},
      {"a call that may write the variable kills it",
       kEnter + Store("int", 1, kFive) + Call(AddressOf(1)) + Store("int", 2, x) + kLeave, 1,
       kEnter + Store("int", 1, kFive) + Call(AddressOf(1)) + Store("int", 2, x) + kLeave},
      {"a call that cannot reach a temporary keeps it, and its arguments read before it",
       kEnter + Store("int", 1, kFive) + Call(x) + Store("int", 2, x) + kLeave, 1,
       kEnter + Store("int", 1, kFive) + Call(kFive) + Store("int", 2, kFive) + kLeave},
      {"a call inside the expression may run before the load",
       kEnter + exposeV1 + Store("int", 1, kFive) +
           Store("int", 2, "(add int " + x + " (fcall int (funcaddr int* g) (argend void)))") + kLeave,
       1,
       kEnter + exposeV1 + Store("int", 1, kFive) +
           Store("int", 2, "(add int " + x + " (fcall int (funcaddr int* g) (argend void)))") + kLeave},
      {"a store through a pointer stays and kills what it may touch",
       kEnter + exposeV1 + Store("int", 1, kFive) +
           "expr (store int (load int* var=v60 off=0 (varaddr int** v60)) (const int 5))\n" +
           "expr (store int (load int* var=v60 off=0 (varaddr int** v60)) (const int 5))\n" + Store("int", 2, x) +
           kLeave,
       1,
       kEnter + exposeV1 + Store("int", 1, kFive) +
           "expr (store int (load int* var=v60 off=0 (varaddr int** v60)) (const int 5))\n" +
           "expr (store int (load int* var=v60 off=0 (varaddr int** v60)) (const int 5))\n" + Store("int", 2, x) +
           kLeave},
  };
  for (const Case& c : cases) {
    const std::string expected = Built(c.out);
    Number(c.in, c.mode);
    EXPECT_EQ(Result(), expected) << c.what;
  }
}

// The parts of v50 (a long): an int or a byte at a known offset.
std::string PartAddress(const std::string& type, int offset) {
  return "(addradd " + type + "* (conv " + type + "* (varaddr long* v50)) (const int " + std::to_string(offset) + "))";
}
std::string LoadPart(const std::string& type, int offset) {
  return "(load " + type + " var=v50 off=" + std::to_string(offset) + " " + PartAddress(type, offset) + ")";
}
std::string StorePart(const std::string& type, int offset, const std::string& value) {
  return "expr (store " + type + " var=v50 off=" + std::to_string(offset) + " " + PartAddress(type, offset) + " " +
         value + ")\n";
}

TEST_F(ValueNumbering, PartsAtKnownOffsetsHoldTheirOwnValues) {
  const std::string six = "(const int 6)";
  const std::string parts = StorePart("int", 0, kFive) + StorePart("int", 2, six);
  const std::string readBoth = Store("int", 1, LoadPart("int", 0)) + Store("int", 2, LoadPart("int", 2));
  const Case cases[] = {
      {"each part reads what was stored into it", kEnter + parts + readBoth + kLeave, 1,
       kEnter + parts + Store("int", 1, kFive) + Store("int", 2, six) + kLeave},
      {"storing a part's value again goes", kEnter + parts + StorePart("int", 2, six) + kLeave, 1,
       kEnter + parts + kLeave},
      {"a byte store kills only the part it overlaps",
       kEnter + parts + StorePart("uchar", 1, "(const uchar 1)") + readBoth + kLeave, 1,
       kEnter + parts + StorePart("uchar", 1, "(const uchar 1)") + Store("int", 1, LoadPart("int", 0)) +
           Store("int", 2, six) + kLeave},
      {"a load of another type at a part's offset is not its value",
       kEnter + parts + Store("int", 3, LoadPart("uchar", 0)) + kLeave, 1,
       kEnter + parts + Store("int", 3, LoadPart("uchar", 0)) + kLeave},
      {"a store of the whole variable kills every part",
       kEnter + parts + Store("long", 50, "(const long 7)") + readBoth + kLeave, 1,
       kEnter + parts + Store("long", 50, "(const long 7)") + readBoth + kLeave},
      {"a store through a pointer kills every part of what it may reach",
       kEnter + "expr (store int* var=v61 off=0 (varaddr int** v61) (conv int* (varaddr long* v50)))\n" + parts +
           "expr (store int (load int* var=v60 off=0 (varaddr int** v60)) (const int 5))\n" + readBoth + kLeave,
       1,
       kEnter + "expr (store int* var=v61 off=0 (varaddr int** v61) (conv int* (varaddr long* v50)))\n" + parts +
           "expr (store int (load int* var=v60 off=0 (varaddr int** v60)) (const int 5))\n" + readBoth + kLeave},
  };
  for (const Case& c : cases) {
    const std::string expected = Built(c.out);
    Number(c.in, c.mode);
    EXPECT_EQ(Result(), expected) << c.what;
  }
}

// An int of v50 at the index v3 or v4 holds.
std::string IndexedAddress(int index) {
  return "(addradd int* (conv int* (varaddr long* v50)) " + Load("int", index) + ")";
}
std::string LoadIndexed(int index) { return "(load int var=v50 " + IndexedAddress(index) + ")"; }
std::string StoreIndexed(int index, const std::string& value) {
  return "expr (store int var=v50 " + IndexedAddress(index) + " " + value + ")\n";
}

TEST_F(ValueNumbering, APartAtAnAddressOfAKnownNumberHoldsWhatWasStoredThere) {
  const std::string six = "(const int 6)";
  const std::string stored = StoreIndexed(3, kFive);
  const std::string read = Store("int", 1, LoadIndexed(3));
  const Case cases[] = {
      {"the element at i reads what was stored there", kEnter + stored + read + kLeave, 1,
       kEnter + stored + Store("int", 1, kFive) + kLeave},
      {"storing it again goes", kEnter + stored + StoreIndexed(3, kFive) + kLeave, 1, kEnter + stored + kLeave},
      {"a store at j may write it", kEnter + stored + StoreIndexed(4, six) + read + kLeave, 1,
       kEnter + stored + StoreIndexed(4, six) + read + kLeave},
      {"once i changes the address is another", kEnter + stored + Store("int", 3, Load("int", 5)) + read + kLeave, 1,
       kEnter + stored + Store("int", 3, Load("int", 5)) + read + kLeave},
      {"a store at a known offset may write it", kEnter + stored + StorePart("int", 0, six) + read + kLeave, 1,
       kEnter + stored + StorePart("int", 0, six) + read + kLeave},
      {"and it may write a part at a known offset",
       kEnter + StorePart("int", 0, six) + stored + Store("int", 1, LoadPart("int", 0)) + kLeave, 1,
       kEnter + StorePart("int", 0, six) + stored + Store("int", 1, LoadPart("int", 0)) + kLeave},
  };
  for (const Case& c : cases) {
    const std::string expected = Built(c.out);
    Number(c.in, c.mode);
    EXPECT_EQ(Result(), expected) << c.what;
  }
}

// An int through the pointer in v60 or v61, `offset` bytes on.
std::string Through(int pointer, int offset) {
  const std::string base = "(load int* var=v" + std::to_string(pointer) + " off=0 (varaddr int** v" +
                           std::to_string(pointer) + "))";
  return offset == 0 ? base : "(addradd int* " + base + " (const int " + std::to_string(offset) + "))";
}
std::string LoadThrough(int pointer, int offset) { return "(load int " + Through(pointer, offset) + ")"; }
std::string StoreThrough(int pointer, int offset, const std::string& value) {
  return "expr (store int " + Through(pointer, offset) + " " + value + ")\n";
}

TEST_F(ValueNumbering, WhatAPointerReadsHoldsUntilAWriteThatMayReachIt) {
  const std::string six = "(const int 6)";
  const std::string stored = StoreThrough(60, 0, kFive);
  const std::string read = Store("int", 1, LoadThrough(60, 0));
  const std::string readFive = Store("int", 1, kFive);
  const std::string exposeV2 = Store("int*", 62, AddressOf(2));
  const Case cases[] = {
      {"a load through the pointer reads what was stored through it", kEnter + stored + read + kLeave, 1,
       kEnter + stored + readFive + kLeave},
      {"another part of the same object does not touch it",
       kEnter + stored + StoreThrough(60, 2, six) + read + kLeave, 1,
       kEnter + stored + StoreThrough(60, 2, six) + readFive + kLeave},
      {"another pointer may point at it, at any offset", kEnter + stored + StoreThrough(61, 2, six) + read + kLeave,
       1, kEnter + stored + StoreThrough(61, 2, six) + read + kLeave},
      {"a call may write it", kEnter + stored + Call("") + read + kLeave, 1, kEnter + stored + Call("") + read + kLeave},
      {"a variable whose address escaped may be it",
       kEnter + exposeV2 + stored + Store("int", 2, six) + read + kLeave, 1,
       kEnter + exposeV2 + stored + Store("int", 2, six) + read + kLeave},
      {"a variable no pointer reaches is not", kEnter + stored + Store("int", 2, six) + read + kLeave, 1,
       kEnter + stored + Store("int", 2, six) + readFive + kLeave},
      {"once the pointer changes it points elsewhere",
       kEnter + stored + Store("int*", 60, Load("int*", 61)) + read + kLeave, 1,
       kEnter + stored + Store("int*", 60, Load("int*", 61)) + read + kLeave},
  };
  for (const Case& c : cases) {
    const std::string expected = Built(c.out);
    Number(c.in, c.mode);
    EXPECT_EQ(Result(), expected) << c.what;
  }
}

TEST_F(ValueNumbering, BlocksStartFromWhatAllTheirPredecessorsAgreeOn) {
  const std::string x = Load("int", 1);
  const std::string y = Store("int", 2, x);
  const std::string test = Load("int", 3);
  auto diamond = [&](const std::string& left, const std::string& right, const std::string& join) {
    return kEnter + Branch(test) + "label L1\n" + left + "jump L3\nlabel L2\n" + right + "jump L3\nlabel L3\n" + join +
           kLeave;
  };
  const Case cases[] = {
      {"a join of equal stores keeps the number", diamond(Store("int", 1, kFive), Store("int", 1, kFive), y), 1,
       diamond(Store("int", 1, kFive), Store("int", 1, kFive), Store("int", 2, kFive))},
      {"a join of unequal ones does not", diamond(Store("int", 1, kFive), Store("int", 1, "(const int 6)"), y), 1,
       diamond(Store("int", 1, kFive), Store("int", 1, "(const int 6)"), y)},
      {"a loop entry starts with nothing known",
       kEnter + Store("int", 1, kFive) + "jump L1\nlabel L1\n" + y + "jumpt L1 " + test + "\njump L2\nlabel L2\n" +
           kLeave,
       1,
       kEnter + Store("int", 1, kFive) + "jump L1\nlabel L1\n" + y + "jumpt L1 " + test + "\njump L2\nlabel L2\n" +
           kLeave},
      {"x == 5 holds where its jump leads",
       kEnter + Branch("(eq int " + x + " " + kFive + ")") + "label L1\n" + y + kLeave + "label L2\n" + y + kLeave, 1,
       kEnter + Branch("(eq int " + x + " " + kFive + ")") + "label L1\n" + Store("int", 2, kFive) + kLeave +
           "label L2\n" + y + kLeave},
      {"x != 5 holds where it does not jump",
       kEnter + Branch("(ne int " + x + " " + kFive + ")") + "label L1\n" + y + kLeave + "label L2\n" + y + kLeave, 1,
       kEnter + Branch("(ne int " + x + " " + kFive + ")") + "label L1\n" + y + kLeave + "label L2\n" +
           Store("int", 2, kFive) + kLeave},
      {"a case of a switch on x gives x its value, the default nothing",
       kEnter + "switch L3 " + x + " case 5 L1 case 6 L2\nlabel L1\n" + y + kLeave + "label L2\n" + y + kLeave +
           "label L3\n" + y + kLeave,
       1,
       kEnter + "switch L3 " + x + " case 5 L1 case 6 L2\nlabel L1\n" + Store("int", 2, kFive) + kLeave +
           "label L2\n" + Store("int", 2, "(const int 6)") + kLeave + "label L3\n" + y + kLeave},
      {"two cases into one block give nothing",
       kEnter + "switch L3 " + x + " case 5 L1 case 6 L1\nlabel L1\n" + y + kLeave + "label L3\n" + y + kLeave, 1,
       kEnter + "switch L3 " + x + " case 5 L1 case 6 L1\nlabel L1\n" + y + kLeave + "label L3\n" + y + kLeave},
  };
  for (const Case& c : cases) {
    const std::string expected = Built(c.out);
    Number(c.in, c.mode);
    EXPECT_EQ(Result(), expected) << c.what;
  }
}

// A variable its predecessors hold different values of comes into the join as its merge
// definition there: every read of it before a write shares that number, so a sum of two such
// values is one number whichever order its operands come in.
TEST_F(ValueNumbering, AJoinOfUnequalValuesReadsTheMergeDefinition) {
  const std::string a = Load("int", 1), b = Load("int", 2);
  Build(kEnter + Branch(Load("int", 3)) + "label L1\n" + Store("int", 1, kFive) + Store("int", 2, kFive) +
        "jump L3\nlabel L2\n" + Store("int", 1, "(const int 6)") + Store("int", 2, "(const int 7)") +
        "jump L3\nlabel L3\n" + Store("int", 4, "(add int " + a + " " + b + ")") +
        Store("int", 5, "(add int " + b + " " + a + ")") + Store("int", 6, a) + kLeave);
  GoValueNumberImpl run(Shared(), 0);
  run.Run();
  const std::vector<GoPhiCvm*>& phis = Shared().DataFlow()->MergeTable().At(4);
  auto phiOf = [&](int32_t variable) -> const GoExprCvm* {
    for (const GoPhiCvm* phi : phis)
      if (phi->VariableNumber() == variable) return phi->Op1();
    return nullptr;
  };
  const ValueNumberDictionary& numbers = run.Dictionary();
  const GoExprCvm* merge = phiOf(Statement(4, 3).Op1()->Op2()->AsIndExpr(go_load)->VariableNumber());
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(numbers.RecordOf(NumberAt(run, 4, 3)).kind, go_phi);
  EXPECT_EQ(numbers.RecordOf(NumberAt(run, 4, 3)).node, merge);
  EXPECT_EQ(NumberAt(run, 4, 1), NumberAt(run, 4, 2));
}

// What global CSE's numbering lets a block inherit from its immediate dominator: x keeps the
// 5 stored in front of a loop nest or a tangle of two blocks entering each other unless some
// block on the way around writes it, however deep inside the loops.
TEST_F(ValueNumbering, AWriteAnywhereOnTheWayAroundIsSeenByTheBlockAfterTheDominator) {
  const std::string test = Load("int", 3);
  const std::string write = Store("int", 1, Load("int", 6));
  const std::string other = Store("int", 7, Load("int", 6));
  // Block 2 (L1, y = x) heads the outer loop, block 3 the inner one (body `inner`, block 4);
  // block 5 (`latch`) jumps back to L1.
  auto nest = [&](const std::string& inner, const std::string& latch) {
    return kEnter + Store("int", 1, kFive) + "jump L1\nlabel L1\n" + Store("int", 2, Load("int", 1)) + "jumpt L9 " +
           test + "\njump L4\nlabel L4\njumpt L7 " + Load("int", 4) + "\njump L5\nlabel L5\n" + inner +
           "jump L4\nlabel L7\n" + latch + "jump L1\nlabel L9\n" + kLeave;
  };
  // Blocks 2 (L1) and 3 (L2) are both entered from block 1 and jump into each other; block 4
  // (L3, y = x) follows them.
  auto tangle = [&](const std::string& first, const std::string& second) {
    return kEnter + Store("int", 1, kFive) + "jumpt L1 " + test + "\njump L2\nlabel L1\n" + first + "jumpt L2 " +
           Load("int", 4) + "\njump L3\nlabel L2\n" + second + "jumpt L1 " + Load("int", 5) +
           "\njump L3\nlabel L3\n" + Store("int", 2, Load("int", 1)) + kLeave;
  };
  const struct {
    const char* what;
    std::string text;
    int32_t block;
    bool inherits;
  } cases[] = {
      {"nothing in the nest writes x", nest(other, other), 2, true},
      {"the inner loop writes x", nest(write, other), 2, false},
      {"the outer latch writes x", nest(other, write), 2, false},
      {"neither block of the tangle writes x", tangle(other, other), 4, true},
      {"the first block of the tangle writes x", tangle(write, other), 4, false},
      {"the second block of the tangle writes x", tangle(other, write), 4, false},
  };
  for (const auto& c : cases) {
    Build(c.text);
    GoValueNumberImpl run(Shared(), 0);
    run.InheritAcrossBlocks();
    run.Run();
    EXPECT_EQ(NumberAt(run, c.block, 1) == NumberAt(run, 1, 1), c.inherits) << c.what;
  }
}

// The numbers themselves: one for equal values, whatever order commutative operands that the
// dictionary knows something of come in.
TEST_F(ValueNumbering, EqualValuesShareANumber) {
  const std::string a = Load("int", 1), b = Load("int", 2);
  const std::string na = "(neg int " + a + ")", nb = "(neg int " + b + ")";
  const std::string f = "(neg float " + Load("float", 40) + ")", g = "(neg float " + Load("float", 41) + ")";
  Build(kEnter + Store("int", 3, "(add int " + na + " " + nb + ")") + Store("int", 4, "(add int " + nb + " " + na + ")") +
             Store("int", 5, "(eq int " + na + " " + nb + ")") + Store("int", 6, "(eq int " + nb + " " + na + ")") +
             Store("int", 7, "(eq int " + f + " " + g + ")") + Store("int", 8, "(eq int " + g + " " + f + ")") +
             Store("long", 50, "(conv long " + a + ")") + Store("long", 51, "(conv long " + a + ")") +
             Store("int", 9, "(sub int " + a + " " + b + ")") + Store("int", 10, "(sub int " + b + " " + a + ")") +
             Store("int", 11, "(add int " + a + " (const int 1))") + Store("int", 12, a) +
             Store("int", 13, "(add int " + a + " (const int 2))") + Store("int", 14, "(add int " + a + " (const int 0))") +
             Store("int*", 61, "(conv int* " + a + ")") + Store("int*", 62, "(conv uint* " + a + ")") +
             Store("int*", 63, "(const int* 0)") + Store("int*", 64, "(const uint* 0)") +
             Store("int", 15, "(const int 0)") + Store("int", 16, "(const uint 0)") +
             Store("int", 17, "(conv int " + Load("uint", 30) + ")") +
             Store("int", 18, "(conv uint " + Load("uint", 30) + ")") +
             kLeave);
  GoValueNumberImpl run(Shared(), 0);
  run.Run();
  EXPECT_EQ(NumberAt(run, 1, 1), NumberAt(run, 1, 2));
  EXPECT_EQ(NumberAt(run, 1, 3), NumberAt(run, 1, 4));
  EXPECT_NE(NumberAt(run, 1, 5), NumberAt(run, 1, 6));
  EXPECT_EQ(NumberAt(run, 1, 7), NumberAt(run, 1, 8));
  EXPECT_NE(NumberAt(run, 1, 9), NumberAt(run, 1, 10));
  EXPECT_NE(NumberAt(run, 1, 1), 0u);
  // Pointer types of one target code are one value to the dictionary: the conversions of a to
  // int* and uint* share a number, and so do the two null constants.
  EXPECT_EQ(NumberAt(run, 1, 15), NumberAt(run, 1, 16));
  EXPECT_NE(NumberAt(run, 1, 15), 0u);
  EXPECT_EQ(NumberAt(run, 1, 17), NumberAt(run, 1, 18));
  // Types of two codes stay apart: a signed and an unsigned zero, a conversion to each.
  EXPECT_NE(NumberAt(run, 1, 19), NumberAt(run, 1, 20));
  EXPECT_NE(NumberAt(run, 1, 21), NumberAt(run, 1, 22));
  // x + 1 and x + 2 differ from each other and from x; x + 0 is not known to differ from x.
  const ValueNumberDictionary& numbers = run.Dictionary();
  const uint32_t plusOne = NumberAt(run, 1, 11), x = NumberAt(run, 1, 12), plusTwo = NumberAt(run, 1, 13);
  EXPECT_TRUE(numbers.KnownDifferent(plusOne, x));
  EXPECT_TRUE(numbers.KnownDifferent(plusOne, plusTwo));
  EXPECT_FALSE(numbers.KnownDifferent(NumberAt(run, 1, 14), x));
  // Number 0 and fresh numbers (the loads of a and b) answer no, to every query.
  EXPECT_FALSE(numbers.KnownDifferent(0, x));
  const uint32_t fresh = numbers.NumberOf(Statement(1, 1).Op1()->Op2()->Op2()->Op1());
  EXPECT_FALSE(numbers.KnownDifferent(x, fresh));
  for (const uint32_t none : {0u, fresh}) {
    EXPECT_EQ(numbers.RecordOf(none).node, nullptr) << none;
    EXPECT_EQ(numbers.ConstantOf(none), nullptr) << none;
    EXPECT_EQ(numbers.UnaryOperand(none, go_negate), 0u) << none;
    EXPECT_FALSE(numbers.HasOperand(none, go_add, x)) << none;
    EXPECT_FALSE(numbers.IsComplementPair(none, fresh)) << none;
    EXPECT_FALSE(numbers.IsComplementPair(0, none)) << none;
  }
  // An operand number 0 is no operand, even of a sum that has a record.
  EXPECT_FALSE(numbers.HasOperand(NumberAt(run, 1, 1), go_add, 0));
}

// A load has no structural number (its contents give it one): asking the dictionary for one
// is a misuse that ends the compilation.
TEST_F(ValueNumbering, ANodeWithoutAStructuralNumberStops) {
  Build(kEnter + Store("int", 2, Load("int", 1)) + kLeave);
  GoExprCvm* load = const_cast<GoExprCvm*>(Statement(1, 1).Op1()->Op2());
  EXPECT_EXIT(RunAsTheCompiler([load] { ValueNumberDictionary().Lookup(load); }), testing::ExitedWithCode(3),
              "\\[ValueNumberDictionary::Lookup\\]: bad CVM");
}

// A tree as deep as a 20,000-term source line is numbered without recursing on its depth:
// the difference of two such sums of x is 0.
TEST_F(ValueNumbering, ATwentyThousandTermSumIsNumberedWithoutRecursion) {
  Build(kEnter + Store("int", 2, "(const int 0)") + kLeave);
  GoMakerBase& maker = Universe().Maker();
  PaType* type = Universe().TypeNamed("int");
  GoVar* x = Shared().VarTab().BySerial(1);
  auto sum = [&] {
    GoExprCvm* value = maker.MakeLoad(type, maker.MakeVarAddr(x, Universe().TypeNamed("int*")), nullptr);
    for (int i = 1; i < 10'000; ++i)
      value = maker.MakeBinaryTyped(go_add, type, value,
                                    maker.MakeLoad(type, maker.MakeVarAddr(x, Universe().TypeNamed("int*")), nullptr));
    return value;
  };
  GoExprCvm* store = const_cast<GoRootCvm&>(Statement(1, 1)).Op1();
  delete store->Op2()->ReplaceWith(maker.MakeBinaryTyped(go_sub, type, sum(), sum()));
  GoValueNumbering::Run(Shared(), 1);
  EXPECT_EQ(Statement(1, 1).Op1()->Op2()->Kind(), go_const);
}

}  // namespace
