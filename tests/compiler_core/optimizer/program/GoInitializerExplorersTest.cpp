// The program object's visitors of static initializers: the first marks the symbols of both
// kinds of stored address, the second notes only an address stored in a pointer, and only
// for a data object of the unit.
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/TestSymbols.h"

#include <gmock/gmock.h>

namespace {

class Explorers : public IlMemoryFixture {
protected:
  // Every piece that is not a symbol's address, with `symbol` where a piece names one.
  static void OtherPieces(PaInitializerBasicType& visitor) {
    const uint8_t bytes[] = {1, 2};
    visitor.Begin();
    visitor.Uninitialized(2);
    visitor.Zeros(2);
    visitor.Bytes(2, bytes, 8);
    visitor.WideBytes(1, bytes, 2, 1);
    visitor.Integer(nullptr, zero);
    visitor.Float(nullptr, zero);
    visitor.FixedPoint(nullptr, zero);
    visitor.IntegerAsPointer(nullptr, zero);
    EXPECT_EQ(visitor.End(), 0u);
  }

  static inline const SsIntegralType word{16, false};
  static inline const SsValue zero = SsValue::Zero(word);
  GoCallGraphObjects program;
  PaSymbol* variable = VariableSymbolFor(alloc_variable(1));
  PaSymbol* otherVariable = VariableSymbolFor(alloc_variable(1));
  TestFunction function{TestSymbolFacts{}};
};

TEST_F(Explorers, AnAddressInAPointerMarksItsObjectAsReachedThroughAnInitializer) {
  GoDataObject* object = program.AddDataObject(variable);
  EXPECT_EQ(program.AddDataObject(variable), object);
  GoCallGraphObjects::InitializerExplorer2 explorer(program);
  OtherPieces(explorer);
  // An address stored in an integer, a function's address, no symbol, a variable of no
  // data object of the unit: none of them counts.
  explorer.SymbolAddress(nullptr, variable, zero);
  explorer.SymbolAddressOffset(nullptr, &function, zero);
  explorer.SymbolAddressOffset(nullptr, nullptr, zero);
  explorer.SymbolAddressOffset(nullptr, otherVariable, zero);
  EXPECT_EQ(object->addressInInitializer, 0);
  EXPECT_EQ(program.DataObject(otherVariable), nullptr);
  explorer.SymbolAddressOffset(nullptr, variable, zero);
  EXPECT_EQ(object->addressInInitializer, 1);
}

TEST_F(Explorers, EitherKindOfAddressMarksItsSymbol) {
  GoDataObject* object = program.AddDataObject(variable);
  GoCallGraphObjects::InitializerExplorer explorer(program);
  OtherPieces(explorer);
  // No symbol, and a function the unit has no object of: nothing to mark.
  explorer.SymbolAddress(nullptr, nullptr, zero);
  explorer.SymbolAddressOffset(nullptr, nullptr, zero);
  explorer.SymbolAddressOffset(nullptr, &function, zero);
  EXPECT_EQ(object->referenced, 0);
  for (bool inPointer : {false, true}) {
    object->referenced = 0;
    if (inPointer)
      explorer.SymbolAddressOffset(nullptr, variable, zero);
    else
      explorer.SymbolAddress(nullptr, variable, zero);
    EXPECT_EQ(object->referenced, 1) << inPointer;
  }
}

}  // namespace
