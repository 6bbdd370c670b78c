// Known character data: a static initializer read as a C string, and a string's characters
// asked one position at a time.
#include "compiler_core/optimizer/valuenumber/GoConstantStrings.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"

#include <functional>

namespace {

// Initializer pieces are fed by hand to a string extractor between Begin and End, after which its
// failure state, its string and its single-run answer are read. A second test asks a literal for
// one character at a time, up to one position past its NUL.
class ConstantStrings : public ValueNumberFixture {};

TEST_F(ConstantStrings, AnInitializerIsAStringOnlyWhenItHoldsBytesAndZeros) {
  const uint8_t abc[] = {'a', 'b', 'c'};
  // Two NULs: the string read from these four bytes ends at the first, giving "a", and the 'b'
  // behind it is dropped.
  const uint8_t inner[] = {'a', 0, 'b', 0};
  PaType* integer = Universe().TypeNamed("int");
  const SsValue seven = SsValue::FromInt(*integer->SsType(), 7);
  struct Case {
    const char* what;
    std::function<void(PaInitializerBasicType&)> pieces;
    bool failed;
    // Checked on failure too: bytes taken before the piece that fails stay in the string, so "abc"
    // followed by a float fails and still reads "abc".
    const char* string;
    // True only for one run of bytes starting the object, with or without zeros after it. A second
    // run or zeros in front make it false, though the string is still found.
    bool singleRun;
  } cases[] = {
      {"letters with zero fill", [&](PaInitializerBasicType& w) { w.Bytes(3, abc, 8); w.Zeros(5); }, false, "abc", true},
      {"an inner NUL ends it", [&](PaInitializerBasicType& w) { w.Bytes(4, inner, 8); }, false, "a", true},
      {"a later run replaces an earlier one",
       [&](PaInitializerBasicType& w) { w.Bytes(4, inner, 8); w.Bytes(3, abc, 8); }, false, "abc", false},
      {"zeros before the bytes", [&](PaInitializerBasicType& w) { w.Zeros(2); w.Bytes(3, abc, 8); }, false, "abc",
       false},
      {"an integer", [&](PaInitializerBasicType& w) { w.Integer(integer, seven); }, true, "", false},
      {"an address", [&](PaInitializerBasicType& w) { w.SymbolAddress(integer, nullptr, seven); }, true, "", false},
      {"a float", [&](PaInitializerBasicType& w) { w.Bytes(3, abc, 8); w.Float(integer, seven); }, true, "abc",
       false},
      {"a wide string", [&](PaInitializerBasicType& w) { w.WideBytes(4, inner, 2, 16); }, true, "", false},
      {"characters of 16 bits", [&](PaInitializerBasicType& w) { w.Bytes(4, inner, 16); }, true, "", false},
      {"no initializer", [&](PaInitializerBasicType& w) { w.Uninitialized(4); }, true, "", false},
  };
  for (const Case& c : cases) {
    // A new extractor for each case, so no failure or string carries over from the row before.
    GoInitializerStringExtractor extractor;
    extractor.Begin();
    c.pieces(extractor);
    extractor.End();
    EXPECT_EQ(extractor.Failed(), c.failed) << c.what;
    EXPECT_EQ(extractor.String(), c.string) << c.what;
    EXPECT_EQ(extractor.IsSingleRun(), c.singleRun) << c.what;
  }
}

TEST_F(ConstantStrings, ALiteralKnowsItsCharactersAndItsNulOnly) {
  const LiteralHolder ab("ab");
  // -1 marks a position the literal must not answer for. Position 2 is the NUL and counts as
  // known; position 3 lies past it.
  const int expected[] = {'a', 'b', 0, -1};
  for (uint64_t position = 0; position < 4; ++position) {
    // 0xEE matches no expected character, so an answer of true that leaves the character unwritten
    // fails the comparison below.
    uint8_t character = 0xEE;
    const bool known = ab.CharAt(position, character);
    EXPECT_EQ(known, expected[position] >= 0) << position;
    if (known) {
      EXPECT_EQ(character, expected[position]) << position;
    }
  }
}

}  // namespace
