// One routine whose single statement returns an expression over variables of a 4-byte float
// and an 8-byte double type, both IEEE binary formats rounding to nearest, for the
// floating-point rewriting tests.
#pragma once

#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

class FloatRewrites : public IrFixture {
protected:
  FloatRewrites() {
    // The STM8 double is a float; these tests need a wider one too.
    target_types.float_types[fk_double] = {8, 1};
    PaTypeToOther::Instance().RegisterFloat(single, 8, &singleScalar_);
    wide = of(cached_float_type(fk_double));
    PaTypeToOther::Instance().RegisterFloat(wide, 9, &wideScalar_);
    block = function.Blocks().Append(maker.MakeLabel(0));
  }
  GoVar* Variable(PaType* type) { return function.VarTab().NewTemporary(type); }
  GoExprCvm* Load(GoVar* variable) {
    PaType* type = variable->Type();
    return maker.MakeLoad(type, maker.MakeVarAddr(variable, type->WithMemoryAttribute(near_memory)->PointerToAsIs()),
                          nullptr);
  }
  GoExprCvm* Load(PaType* type) { return Load(Variable(type)); }
  GoConstCvm* Float(const char* text) { return maker.CreateConst(SsValue::FromText(singleScalar_, text), single); }
  GoConstCvm* Double(const char* text) { return maker.CreateConst(SsValue::FromText(wideScalar_, text), wide); }
  // The block's one statement then returns the expression.
  void Returned(GoExprCvm* expression) {
    block->Roots().Clear();
    Fill(*block, {maker.MakeReturnValue(expression)});
  }
  GoExprCvm* ReturnedNow() { return block->Roots().First()->Op1(); }

  PaType* single = of(cached_float_type(fk_float));
  PaType* wide = nullptr;
  GoBasicBlock* block = nullptr;
  const SsFloatType singleScalar_{32, 8, true, SsFloatType::kToNearest};
  const SsFloatType wideScalar_{64, 11, true, SsFloatType::kToNearest};
};
