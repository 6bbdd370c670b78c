// The alias answers for one function's variables: which variables an access through a pointer
// may touch with type-based aliasing off and on, what a call nobody describes, a call of a
// routine whose effects a pragma describes and an assembly statement clobbering memory read and
// write.
#include "compiler_core/optimizer/dataflow/GoAliasInfo.h"

#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAliasGroup.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRoutinePragmas.h"
#include "tests/compiler_core/optimizer/ir/AsmOperands.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/TestSymbols.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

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
    const GoVar::Common* named[] = {x, x2, u, c, l, f, y, global, other, memory, errno_, outer, inner};
    const char* names[] = {"x",      "x2",     "u",   "c",     "l",     "f",    "y",
                           "global", "other", "memory", "errno", "outer", "inner"};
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
  // What such a load of the alias group may touch, by name.
  std::string Touched(bool typeBased, GoAliasGroup* group, PaType* type) {
    TypeBased(typeBased);
    GoAliasInfo info(function);
    SmallBitSet observable;
    info.CollectStaticReferences(observable, false);
    SmallBitSet touched;
    info.ExpressionAccess(touched, group, PointerLoad(type).get());
    return Names(touched);
  }

  // A direct call of the routine with the argument list reads and writes the variables named
  // and says whether it clobbers memory no variable names.
  void ExpectCall(GoAliasInfo& info, PaSymbol& routine, GoExprCvm* arguments, const char* reads, const char* writes,
                  uint8_t clobber, const char* name) {
    std::unique_ptr<GoFCallCvm> call(
        maker.MakeFCallPlain(nullptr, sint, maker.MakeFuncAddr(&routine, intPointer), arguments, nullptr));
    SmallBitSet read, written;
    uint8_t flag = 2;
    info.CallEffects(call.get(), read, written, flag);
    EXPECT_EQ(Names(read), reads) << name;
    EXPECT_EQ(Names(written), writes) << name;
    EXPECT_EQ(flag, clobber) << name;
  }

  GoVar::Common *x, *u, *c, *l, *f, *y;
  GoVar::Common* x2 = nullptr;
  GoVar::Common* global = nullptr;
  GoVar::Common* other = nullptr;
  GoVar::Common* memory = nullptr;
  GoVar::Common* errno_ = nullptr;
  GoVar::Common* outer = nullptr;
  GoVar::Common* inner = nullptr;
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
  for (const Case& k : cases) EXPECT_EQ(Touched(k.typeBased, nullptr, k.type), k.touched) << k.name;
}

// One set of answers serves accesses of several types in turn, and variables of one type go
// together: what was found for one access type must not leak into the next.
TEST_F(AliasInfo, AccessesOfSeveralTypesAskedOfOneAnswerSet) {
  x2 = Exposed(sint);
  TypeBased(true);
  GoAliasInfo info(function);
  SmallBitSet observable;
  info.CollectStaticReferences(observable, false);
  const std::pair<PaType*, const char*> asked[] = {{sint, "x x2 u"}, {slong, "l"}, {uint, "x x2 u"}, {sint, "x x2 u"}};
  for (const auto& [type, touched] : asked) {
    SmallBitSet set;
    info.ExpressionAccess(set, nullptr, PointerLoad(type).get());
    EXPECT_EQ(Names(set), touched);
  }
}

// An access of an alias group touches the exposed variables of that group, of the groups
// enclosing it and of no group; one of no group, or of a group no variable belongs to, touches
// every exposed variable. A structure access takes its group's answer whole, whatever the types.
TEST_F(AliasInfo, AnAccessOfAGroupTouchesItsGroupAndTheGroupsAroundIt) {
  GoAliasGroup outerGroup, innerGroup(&outerGroup), emptyGroup;
  NamedVariableSymbol outerSymbol("outer", true, sint), innerSymbol("inner", true, slong);
  outer = function.VarTab().CreateVariable(&outerSymbol);
  inner = function.VarTab().CreateVariable(&innerSymbol);
  for (GoVar::Common* member : {outer, inner}) member->SetUseFlags(true, true);
  outer->SetAliasGroup(&outerGroup);
  inner->SetAliasGroup(&innerGroup);
  PaType* pair = of(structure_of(tk_struct, 4, 2, {cached_integer_type(ik_int), cached_integer_type(ik_int)}));
  struct Case {
    const char* name;
    bool typeBased;
    GoAliasGroup* group;
    PaType* type;
    const char* touched;
  };
  const Case cases[] = {
      {"the inner group: its own, the outer's, the ungrouped", false, &innerGroup, sint, "x u c l f outer inner"},
      {"the outer group: not the inner's", false, &outerGroup, sint, "x u c l f outer"},
      {"a group nobody belongs to: every exposed variable", false, &emptyGroup, sint, "x u c l f outer inner"},
      {"no group: every exposed variable", false, nullptr, sint, "x u c l f outer inner"},
      {"type-based, an int access of the inner group", true, &innerGroup, sint, "x u outer"},
      {"type-based, a long access of the outer group", true, &outerGroup, slong, "l"},
      {"type-based, a structure access of the inner group", true, &innerGroup, pair, "x u c l f outer inner"},
      {"type-based, a structure access of the outer group", true, &outerGroup, pair, "x u c l f outer"},
  };
  for (const Case& k : cases) EXPECT_EQ(Touched(k.typeBased, k.group, k.type), k.touched) << k.name;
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

// Memory tied to a local lies in it: nothing outside the function reaches it, and whatever may
// touch the local may touch it, also where the type-based answer leaves it out.
TEST_F(AliasInfo, MemoryTiedToALocalIsTouchedWithIt) {
  TypeBased(true);
  memory = function.VarTab().NewIndirectVariable(function.VarTab().NewTemporary(intPointer), sint, false);
  function.VarTab().AdmitPending();
  memory->SetRelatedVariable(x);
  GoAliasInfo info(function);
  SmallBitSet observable;
  info.CollectStaticReferences(observable, false);
  EXPECT_EQ(Names(info.IndirectlyObservable()), "");
  SmallBitSet set;
  info.ExpressionAccess(set, nullptr, PointerLoad(sint).get());
  EXPECT_EQ(Names(set), "x u");
  info.AddTiedMemory(set);
  EXPECT_EQ(Names(set), "x u memory");
  SmallBitSet untouched;
  info.ExpressionAccess(untouched, nullptr, PointerLoad(slong).get());
  info.AddTiedMemory(untouched);
  EXPECT_EQ(Names(untouched), "l");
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

// "#pragma function_effects" with no_state: the routine reads and writes only what its arguments
// point at, and errno unless no_errno says otherwise. Without no_state nothing is described,
// whatever else the pragma says; only the first two parameters can be left alone.
TEST_F(AliasInfo, ADescribedRoutineTouchesOnlyErrnoAndWhatItsArgumentsPointAt) {
  NamedVariableSymbol counter("counter", false, slong), errnoSymbol("errno", false, sint);
  global = function.VarTab().CreateVariable(&counter);
  errno_ = function.VarTab().CreateVariable(&errnoSymbol);
  GoVar* pointer = temporary();
  PaType* longPointer = slong->WithMemoryAttribute(near_memory)->PointerToAsIs();
  PaType* charPointer = uchar->WithMemoryAttribute(near_memory)->PointerToAsIs();
  constexpr uint8_t none = 0, state = pa_effect_no_state, neither = pa_effect_no_state | pa_effect_no_errno;
  struct Case {
    const char* name;
    uint8_t notRead, others;
    bool typeBased;
    PaType* second;  // the type of the pointer passed second
    bool third;      // x's address passed third
    const char *reads, *writes;
    uint8_t clobber;
  };
  const Case cases[] = {
      {"no state: the first argument's variable, what a long may be, errno", none, state, true, longPointer, false,
       "l y global", "l y global errno", 0},
      {"no errno either", none, neither, true, longPointer, false, "l y global", "l y global", 0},
      {"first not read, second not written", pa_effect_not_read(0), state | pa_effect_not_written(1), true,
       longPointer, false, "l global", "y errno", 0},
      {"a character pointer may point at anything exposed", none, neither, true, charPointer, false,
       "x u c l f y global errno", "x u c l f y global errno", 0},
      {"without type-based answers any pointer may", none, neither, false, longPointer, false,
       "x u c l f y global errno", "x u c l f y global errno", 0},
      {"the third argument is read and written whatever the pragma says", pa_effect_not_read(2),
       neither | pa_effect_not_written(2), true, longPointer, true, "x l y global", "x l y global", 0},
      {"parameters left alone without no_state describe nothing", pa_effect_not_read(0),
       pa_effect_no_errno | pa_effect_not_written(1), true, longPointer, false, "x u c l f global errno",
       "x u c l f global errno", 1},
  };
  for (const Case& k : cases) {
    TypeBased(k.typeBased);
    TestSymbolFacts facts;
    facts.name = "described";
    facts.effects = {k.notRead, k.others};
    TestFunction routine(facts);
    GoAliasInfo info(function);
    SmallBitSet observable;
    info.CollectStaticReferences(observable, false);
    // Arguments are chained last first: the outermost cell holds the first.
    GoExprCvm* arguments = maker.MakeLeaf();
    if (k.third) arguments = maker.MakeBinary48(arguments, address_of(x));
    arguments = maker.MakeBinary48(arguments, maker.MakeLoad(k.second, address_of(pointer), nullptr));
    arguments = maker.MakeBinary48(arguments, maker.MakeUnary(address_of(y), charPointer, 0));
    ExpectCall(info, routine, arguments, k.reads, k.writes, k.clobber, k.name);
  }
}

// A direct call of a routine summarised from its code touches the globals the summary names,
// with the memory behind the caller's pointers beside them, or everything when the summary
// says the routine reaches memory no variable names; a summary that is only a placeholder, of
// a routine calling unknown code or of a weak routine (another unit's may replace it) says
// nothing.
TEST_F(AliasInfo, ACallOfASummarisedRoutineTouchesWhatTheSummaryNames) {
  NamedVariableSymbol counter("counter", false, sint), limit("limit", false, slong);
  global = function.VarTab().CreateVariable(&counter);
  other = function.VarTab().CreateVariable(&limit);
  memory = function.VarTab().NewIndirectVariable(y, sint, false);
  function.VarTab().AdmitPending();
  constexpr uint8_t reads = GoFunctionEffects::kReadsMemory, unknown = GoFunctionEffects::kCallsUnknown;
  const char* everything = "x u c l f global other memory";
  struct Case {
    const char* name;
    bool placeholder, weak;
    uint8_t flags;
    std::vector<PaSymbol*> read, written;
    const char *reads, *writes;
    uint8_t clobber;
  };
  const Case cases[] = {
      {"one global read and written", false, false, 0, {&counter}, {&counter}, "global memory", "global memory", 0},
      {"reads only", false, false, 0, {&counter, &limit}, {}, "global other memory", "", 0},
      {"memory nobody names read", false, false, reads, {}, {&limit}, everything, "other memory", 1},
      {"a callee of unknown effects", false, false, unknown, {&counter}, {&counter}, everything, everything, 1},
      {"not summarised yet", true, false, 0, {}, {}, everything, everything, 1},
      {"weak", false, true, 0, {&counter}, {&counter}, everything, everything, 1},
  };
  for (const Case& k : cases) {
    GoFunctionEffectsTable::Instance().Clear();
    TestSymbolFacts facts;
    facts.name = "summarised";
    facts.weak = k.weak;
    TestFunction routine(facts);
    GoFunctionEffects& entry = GoFunctionEffectsTable::Instance().Entry(&routine);
    if (!k.placeholder) entry = {k.flags, k.read, k.written};
    GoAliasInfo info(function);
    SmallBitSet observable;
    info.CollectStaticReferences(observable, false);
    ExpectCall(info, routine, maker.MakeLeaf(), k.reads, k.writes, k.clobber, k.name);
  }
  GoFunctionEffectsTable::Instance().Clear();
}

}  // namespace
