// The alias answers for one function's variables: which variables an access through a pointer
// may touch with type-based aliasing off and on, what a call nobody describes and an assembly
// statement clobbering memory read and write.
#include "compiler_core/optimizer/dataflow/GoAliasInfo.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "tests/compiler_core/optimizer/ir/AsmOperands.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int32_t kTypeBased = 25;

class AliasInfo : public IrFixture {
protected:
  AliasInfo() {
    x = Exposed(sint);
    u = Exposed(uint);
    c = Exposed(uchar);
    l = Exposed(slong);
    f = Exposed(of(cached_float_type(fk_float)));
    y = function.VarTab().NewTemporary(sint);
  }
  GoVar::Common* Exposed(PaType* type) {
    GoVar::Common* variable = function.VarTab().NewTemporary(type);
    variable->SetUseFlags(true, true);
    return variable;
  }
  void TypeBased(bool on) {
    GoOptimizeSettings settings;
    if (on) settings.Enable(kTypeBased);
    function.SetSettings(settings);
  }
  // The numbers of the set by the names the fixture gives them.
  std::string Names(const SmallBitSet& set) const {
    std::string text;
    const GoVar::Common* named[] = {x, u, c, l, f, y, global, memory};
    const char* names[] = {"x", "u", "c", "l", "f", "y", "global", "memory"};
    for (size_t i = 0; i < std::size(named); ++i)
      if (named[i] && set.Contains(static_cast<uint32_t>(named[i]->Number())))
        text += (text.empty() ? "" : " ") + std::string(names[i]);
    return text;
  }
  // A load of `type` through a pointer that names no variable.
  std::unique_ptr<GoIndExprCvm> PointerLoad(PaType* type) {
    GoExprCvm* pointer = maker.MakeLoad(intPointer, address_of(y), nullptr);
    return std::unique_ptr<GoIndExprCvm>(maker.MakeLoad(type, pointer, nullptr));
  }

  GoVar::Common *x, *u, *c, *l, *f, *y;
  GoVar::Common* global = nullptr;
  GoVar::Common* memory = nullptr;
};

TEST_F(AliasInfo, AccessesThroughPointers) {
  struct Case {
    const char* name;
    bool typeBased;
    PaType* type;
    const char* touched;
  };
  const Case cases[] = {
      {"off: every address-exposed variable", false, sint, "x u c l f"},
      {"on: an int access touches int and unsigned int", true, sint, "x u"},
      {"on: an unsigned int access touches an int", true, uint, "x u"},
      {"on: a character access touches everything exposed", true, uchar, "x u c l f"},
      {"on: a long access touches only the long", true, slong, "l"},
  };
  for (const Case& k : cases) {
    TypeBased(k.typeBased);
    GoAliasInfo info(function);
    SmallBitSet observable;
    info.CollectStaticReferences(observable, false);
    SmallBitSet touched;
    info.ExpressionAccess(touched, nullptr, PointerLoad(k.type).get());
    EXPECT_EQ(Names(touched), k.touched) << k.name;
  }
}

TEST_F(AliasInfo, TypesThatMayAlias) {
  PaType* floating = of(cached_float_type(fk_float));
  struct Case {
    PaType *object, *access;
    bool alias;
  };
  const Case cases[] = {{sint, sint, true}, {uint, sint, true},     {sint, uint, true},   {slong, sint, false},
                        {floating, sint, false}, {sint, floating, false}, {floating, floating, true}};
  for (const Case& k : cases) EXPECT_EQ(GoAliasTypesMayAlias(k.object, k.access), k.alias);
}

TEST_F(AliasInfo, ACallNobodyDescribesTouchesWhatIsObservableAndExposed) {
  NamedVariableSymbol symbol("counter", false, sint);
  global = function.VarTab().CreateVariable(&symbol);
  memory = function.VarTab().NewIndirectVariable(y, sint, false);
  function.VarTab().AdmitPending();
  GoAliasInfo info(function);
  SmallBitSet observable;
  info.CollectStaticReferences(observable, false);
  EXPECT_EQ(Names(observable), "global memory");
  EXPECT_EQ(Names(info.Visible()), "global");
  EXPECT_EQ(Names(info.IndirectlyObservable()), "memory");

  // Through a function pointer.
  GoExprCvm* pointer = maker.MakeLoad(intPointer, address_of(y), nullptr);
  std::unique_ptr<GoFCallCvm> call(maker.MakeFCallPlain(nullptr, sint, pointer, maker.MakeLeaf(), nullptr));
  SmallBitSet reads, writes;
  uint8_t clobber = 0;
  info.CallEffects(call.get(), reads, writes, clobber);
  EXPECT_EQ(Names(reads), "x u c l f global memory");
  EXPECT_EQ(Names(writes), "x u c l f global memory");
  EXPECT_EQ(clobber, 1);
}

TEST_F(AliasInfo, AssemblyClobberingMemoryTouchesEverythingExposed) {
  NamedVariableSymbol symbol("counter", false, sint);
  global = function.VarTab().CreateVariable(&symbol);
  GoAliasInfo info(function);
  SmallBitSet observable;
  info.CollectStaticReferences(observable, false);

  GoAsmOperand memoryClobber;
  memoryClobber.clobber = true;
  memoryClobber.constraint = "memory";
  GoAsmOperand registerClobber = memoryClobber;
  registerClobber.constraint = "a";
  struct Case {
    const char* name;
    GoAsmOperand operand;
    GoVar* value;
    const char *reads, *writes;
    uint8_t clobber;
  };
  const Case cases[] = {
      {"memory clobber", memoryClobber, nullptr, "x u c l f global", "x u c l f global", 1},
      {"register clobber", registerClobber, nullptr, "", "", 0},
      {"input in memory", AsmOperand(true, false, true), y, "y", "", 0},
      {"output in memory", AsmOperand(false, true, true), y, "", "y", 0},
  };
  for (const Case& k : cases) {
    GoExprCvm* value = k.value ? static_cast<GoExprCvm*>(address_of(k.value)) : constant(0, sint);
    std::unique_ptr<GoAsmArgCvm> argument(maker.MakeAsmArg(intPointer, maker.MakeAsmListEnd(), value, k.operand));
    SmallBitSet reads(info.AddressExposed().UpperBound() + 8), writes(info.AddressExposed().UpperBound() + 8);
    uint8_t clobber = 0;
    info.AsmArgumentEffect(*argument, reads, writes, clobber);
    EXPECT_EQ(Names(reads), k.reads) << k.name;
    EXPECT_EQ(Names(writes), k.writes) << k.name;
    EXPECT_EQ(clobber, k.clobber) << k.name;
  }
}

}  // namespace
