// The value of a static initializer at an offset: each case walks a few pieces in address order
// and asks one offset with one type; only a piece holding the whole value of exactly that type
// answers.
#include "compiler_core/optimizer/valuenumber/GoInitializerExplorer.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <functional>
#include <memory>

namespace {

// An explorer is given one offset and one type, is walked over initializer pieces in address
// order, and then yields an expression or null. The first test compares the printed results of
// many small walks; the second hands single address pieces straight to the explorer and inspects
// the nodes it builds.
class InitializerExplorer : public ValueNumberFixture {
protected:
  PaType* Type(const char* name) { return Universe().TypeNamed(name); }
  // The value is made in the named type's own scalar type, so it has the width of the piece it is
  // passed with.
  SsValue Value(const char* type, int32_t value) { return SsValue::FromInt(*Type(type)->SsType(), value); }
  // What the walk of `pieces` gives at `offset` as `type`: the expression's text, or "null".
  std::string Explore(const std::function<void(PaInitializerBasicType&)>& pieces, uint32_t offset, const char* type) {
    // Offset and type are fixed at construction, so every question needs an explorer and a walk of
    // its own.
    GoInitializerExplorer explorer(offset, Type(type), Shared().SimpleMaker());
    explorer.Begin();
    pieces(explorer);
    explorer.End();
    // The caller owns the resulting expression; holding it here frees it once its text is made.
    std::unique_ptr<GoExprCvm> result(explorer.Result());
    return result ? GoIrPrintExpr(result.get(), Universe()) : "null";
  }
};

TEST_F(InitializerExplorer, OnlyAPieceHoldingTheWholeValueOfThatTypeAnswers) {
  // The byte 0xff at offset 2 tells signed from unsigned reading: as schar it must come out as -1.
  const uint8_t ab[] = {'a', 'b', 0xff, 0};
  auto integer = [&](PaInitializerBasicType& walk) { walk.Integer(Type("int"), Value("int", 7)); };
  auto string = [&](PaInitializerBasicType& walk) { walk.Bytes(4, ab, 8); };
  // With a 16-bit int the pieces cover bytes 0-1, 2-4 and 5-6. An int at 2 takes bytes 2 and 3,
  // both zero, and gives 0; at 4 it would take the last zero and the first byte of the 9, so
  // nothing answers; at 5 it is the 9.
  auto integerThenZeros = [&](PaInitializerBasicType& walk) {
    walk.Integer(Type("int"), Value("int", 5));
    walk.Zeros(3);
    walk.Integer(Type("int"), Value("int", 9));
  };
  struct Case {
    const char* what;
    std::function<void(PaInitializerBasicType&)> pieces;
    uint32_t offset;
    const char* type;
    const char* value;
  } cases[] = {
      {"a 16-bit integer at its offset", integer, 0, "int", "(const int 7)"},
      {"asked with an 8-bit type", integer, 0, "uchar", "null"},
      {"asked inside it", integer, 1, "uchar", "null"},
      {"a character of a string", string, 1, "uchar", "(const uchar 98)"},
      {"read as a signed byte", string, 2, "schar", "(const schar -1)"},
      {"the terminating zero", string, 3, "uchar", "(const uchar 0)"},
      {"a string asked with a 16-bit type", string, 0, "int", "null"},
      {"inside the zeros after an integer", integerThenZeros, 2, "int", "(const int 0)"},
      {"zeros that hold only part of the value", integerThenZeros, 4, "int", "null"},
      {"the integer after the zeros", integerThenZeros, 5, "int", "(const int 9)"},
      {"an object without initializer", [](PaInitializerBasicType& walk) { walk.Uninitialized(4); }, 0, "int",
       "null"},
      {"a wide string",
       [&](PaInitializerBasicType& walk) {
         // If the wide string were counted as 4 bytes, the integer behind it would start at offset
         // 4 and answer 3. The expected null rules that out.
         walk.WideBytes(4, ab, 2, 16);
         walk.Integer(Type("int"), Value("int", 3));
       },
       4, "int", "null"},
      {"a string of 16-bit characters", [&](PaInitializerBasicType& walk) { walk.Bytes(4, ab, 16); }, 0, "uchar",
       "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(Explore(c.pieces, c.offset, c.type), c.value) << c.what;
}

TEST_F(InitializerExplorer, APointerToAVariablePlusAnOffsetIsItsAddressAdvanced) {
  PaType* pointer = Type("int*");
  // The shared function's variable table keeps the variable made for the symbol.
  static NamedVariableSymbol v("v", false, pointer->PointedToType());
  // Until an integer type indexes the pointer, the offset cannot be added.
  GoInitializerExplorer unindexed(0, pointer, Shared().SimpleMaker());
  // This has to run before an index type is registered below, as the same call then succeeds.
  unindexed.SymbolAddressOffset(pointer, &v, Value("int", 4));
  EXPECT_EQ(unindexed.Result(), nullptr);
  // Registered under the memory attribute of the type pointed to, which is how an int becomes
  // usable as an index for this pointer.
  PaPointerType::InsertIndexType(pointer->PointedToType()->MemoryAttribute(), Type("int"));
  GoInitializerExplorer explorer(0, pointer, Shared().SimpleMaker());
  explorer.SymbolAddressOffset(pointer, &v, Value("int", 4));
  std::unique_ptr<GoExprCvm> result(explorer.Result());
  ASSERT_NE(result, nullptr);
  // Stops the test on any other kind, since the lines below follow both operands of the sum.
  ASSERT_EQ(result->Kind(), go_addr_add);
  EXPECT_EQ(result->Op1()->Kind(), go_var_addr);
  EXPECT_EQ(result->Op1()->AsVarAddr()->Symbol(), &v);
  ASSERT_NE(result->Op2()->AsConst(), nullptr);
  // The offset arrives as the 4 passed in, not scaled down to 2 elements of a 16-bit int.
  EXPECT_EQ(result->Op2()->AsConst()->ValueStorage().ToValue(0), 4u);
  // Without an offset, the address itself.
  GoInitializerExplorer plain(0, pointer, Shared().SimpleMaker());
  // A plain address must give the variable's address alone, with no addition of zero around it.
  plain.SymbolAddress(pointer, &v, Value("int", 0));
  std::unique_ptr<GoExprCvm> address(plain.Result());
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address->Kind(), go_var_addr);
  // Index types belong to the pointer class and not to this fixture, so they are cleared to keep
  // later tests from seeing them.
  PaPointerType::ClearIndexTypes();
}

}  // namespace
