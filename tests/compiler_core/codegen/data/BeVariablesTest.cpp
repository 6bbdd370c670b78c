// Data generation of symbols and clusters: the storage kind each variable gets, alignment by
// reserved space or zeros, the parts and their flags, aliases, clusters and the references into
// them, and what a target without segments, a wrong mix and an impossible address give.
#include "compiler_core/codegen/base/BeClusterGenerator.h"
#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/parser/tqf_specific/hooks/PaInstallHooks.h"
#include "tests/compiler_core/codegen/data/DataFixture.h"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<std::string>;

class DataGeneration : public DataFixture {};

TEST_F(DataGeneration, EachStorageKindGoesToItsSegment) {
  struct Case {
    PaVariableSymbol* variable;
    const char* part;
    bool writable;
    Events events;
  } cases[] = {
      {&Variable("zeroed"), "ZEROED", true, {"label zeroed", "        DS8 2|2"}},
      {&Initialized("initialized", 5), "INITIALIZED", true, {"label initialized", "        DC16 5|2"}},
      {&NoInit("noinit"), "NOINIT", true, {"label noinit", "        DS8 2|2"}},
      {&Variable("constant", of(cached_integer_type(ik_int))->AddConst()->FrontEndType()),
       "CONSTANT",
       false,
       {"label constant", "        DC8 0, 0|2"}},
  };
  for (const Case& c : cases) {
    const size_t before = output.PartCount();
    EXPECT_TRUE(variables.Generate(*c.variable, nullptr, {}));
    ASSERT_EQ(output.PartCount(), before + 1) << c.part;
    RecordingPart& part = output.Part(before);
    EXPECT_EQ(part.Name(), c.part);
    EXPECT_EQ(part.Writable(), c.writable) << c.part;
    EXPECT_TRUE(part.WritableSet() && part.ExecutableSet()) << c.part;
    EXPECT_EQ(part.Events(), c.events) << c.part;
  }
  EXPECT_EQ(output.log.back(), "SetSymbolSize constant 2");
}

TEST_F(DataGeneration, AVariableAtAnAddressGetsAPartOfItsOwnThere) {
  PaVariableSymbol& port = NoInit("port");
  Locate(port, 0x5000);
  EXPECT_TRUE(variables.Generate(port, nullptr, {}));
  EXPECT_EQ(output.Part(0).Description(), "absolute at=20480 kind=6 flag=0");
  EXPECT_EQ(output.Part(0).Events(), (Events{"label port", "        DS8 2|2"}));
}

TEST_F(DataGeneration, AliasesStandWhereTheLabelStands) {
  PaVariableSymbol& value = Initialized("value", 7);
  PaVariableSymbol& alias = Variable("alias");
  EXPECT_TRUE(variables.Generate(value, nullptr, {&alias}));
  EXPECT_EQ(output.Part(0).Events(), (Events{"label value", "label alias", "        DC16 7|2"}));
}

TEST_F(DataGeneration, AVariableNamingASegmentGetsThatSegmentOfItsDefaultsKind) {
  PaVariableSymbol& named = Variable("named");
  records[&named]->default_segment = "FAST";
  EXPECT_TRUE(variables.Generate(named, nullptr, {}));
  EXPECT_EQ(output.Part(0).Name(), "FAST");
  EXPECT_EQ(output.Part(0).Description(), "relocatable align=1 kind=0 type=2 flag=0");
}

TEST_F(DataGeneration, SegmentPragmasNameTheSegmentsOfTheirMemory) {
  constexpr uint8_t kNear = 5;
  const SegmentRecord data{"PRAGMA_DATA", false, kNear};
  const SegmentRecord constants{"PRAGMA_CONST", true, kNear};
  const SegmentPragmaState pragmas{&data, &constants};
  type_entry* near = integer(ik_int)->WithMemoryAttribute(kNear)->FrontEndType();
  struct Case {
    PaVariableSymbol* variable;
    const char* part;
  } cases[] = {
      {&NoInit("noinit", near), "PRAGMA_DATA"},
      {&Variable("constant", of(near)->AddConst()->FrontEndType()), "PRAGMA_CONST"},
      // Another memory, or a kind the pragma does not place: the target's segment.
      {&NoInit("elsewhere"), "NOINIT"},
      {&Initialized("initialized", 1), "INITIALIZED"},
  };
  for (const Case& c : cases) {
    const size_t before = output.PartCount();
    EXPECT_TRUE(variables.Generate(*c.variable, &pragmas, {}));
    EXPECT_EQ(output.Part(before).Name(), c.part);
  }
}

TEST_F(DataGeneration, ClusterMembersAreAlignedWithReservedSpace) {
  // A zero-initialised three-byte object aligned to two, after a one-byte member.
  PaVariableSymbol& byte = Variable("byte", cached_integer_type(ik_char));
  PaVariableSymbol& triple = Variable("triple", structure_of(tk_struct, 3, 2, {}));
  std::unique_ptr<BeClusterGenerator> cluster = variables.CreateClusterGenerator();
  cluster->Add(&byte, nullptr, 0, {});
  cluster->Add(&triple, nullptr, 2, {});
  cluster->Generate(2);
  ASSERT_EQ(output.PartCount(), 1u);
  EXPECT_EQ(output.Part(0).Events(),
            (Events{"label byte", "        DS8 1|1", "        DS8 1|1", "label triple", "        DS8 3|3"}));
  // A reference through the first member beyond it resolves to the member covering the offset.
  using Place = std::pair<PaSymbol*, uint64_t>;
  EXPECT_EQ(variables.ResolveClusterReference(byte, 3), Place(&triple, 1));
  EXPECT_EQ(variables.ResolveClusterReference(byte, 0), Place(&byte, 0));
  EXPECT_EQ(variables.ResolveClusterReference(triple, 1), Place(&triple, 1));
}

TEST_F(DataGeneration, ZeroedAndInitialisedMembersShareTheInitialisedGenerator) {
  PaVariableSymbol& zero = Variable("zero");
  PaVariableSymbol& five = Initialized("five", 5);
  std::unique_ptr<BeClusterGenerator> cluster = variables.CreateClusterGenerator();
  cluster->Add(&zero, nullptr, 0, {});
  cluster->Add(&five, nullptr, 2, {});
  cluster->Generate(1);
  ASSERT_EQ(output.PartCount(), 1u);
  EXPECT_EQ(output.Part(0).Name(), "INITIALIZED");
  EXPECT_EQ(output.Part(0).Events(), (Events{"label zero", "        DC8 0, 0|2", "label five", "        DC16 5|2"}));
}

TEST_F(DataGeneration, KindsThatNeedOtherGeneratorsDoNotMix) {
  struct Case {
    PaVariableSymbol* first;
    PaVariableSymbol* second;
  } cases[] = {
      {&NoInit("a"), &Initialized("b", 1)},
      {&Variable("c", of(cached_integer_type(ik_int))->AddConst()->FrontEndType()), &Variable("d")},
  };
  for (const Case& c : cases) {
    std::unique_ptr<BeClusterGenerator> cluster = variables.CreateClusterGenerator();
    cluster->Add(c.first, nullptr, 0, {});
    cluster->Add(c.second, nullptr, 2, {});
    EXPECT_EQ(Stopped([&] { cluster->Generate(1); }),
              "Internal error: [BeVariablesClusterGenerator - Generate]: Bad mix of variables Fatal error detected, "
              "aborting.");
  }
}

TEST_F(DataGeneration, AnAddressBeyondThirtyTwoBitsIsAnErrorAtTheSymbol) {
  PaInstallFrontEndHooks();  // the message names the symbol as the front end does
  PaVariableSymbol& far = NoInit("far");
  Locate(far, 0x100000000);
  EXPECT_FALSE(variables.Generate(far, nullptr, {}));
  const std::string report = FoldedText(printed.str());
  EXPECT_NE(report.find("Error[Be020]: illegal location address for variable \"int <unnamed> @ 0x100000000\""),
            std::string::npos)
      << report;
  EXPECT_EQ(output.PartCount(), 0u);
}

TEST_F(DataGeneration, ASymbolNotDefinedHereIsSkipped) {
  PaVariableSymbol& declared = Variable("declared");
  records[&declared]->storage_kind = stk_declared_only;
  EXPECT_FALSE(variables.Generate(declared, nullptr, {}));
  EXPECT_EQ(output.PartCount(), 0u);
}

class WithoutSegments : public DataFixture {
 protected:
  // A target whose only segment is the plain one of not-initialised variables.
  class NoInitOnly final : public BeVariablesTargetDependent {
   public:
    const BeSegment* UninitializedSegment(PaVariableSymbol&) override { return &noInit; }
    BeSegment noInit{"NOINIT", 1, 3, 2, 0};
  };
  WithoutSegments() : DataFixture(std::make_unique<NoInitOnly>()) {}
};

TEST_F(WithoutSegments, AVariableWithoutAddressNeedsTheTargetsSegments) {
  EXPECT_EQ(Stopped([&] { variables.Generate(Variable("plain"), nullptr, {}); }),
            "Internal error: [BeVariablesTargetDependent - SetSegment]: Must override this method Fatal error "
            "detected, aborting.");
  // At an address the kind's plain segment serves.
  PaVariableSymbol& port = NoInit("port");
  Locate(port, 0x10);
  EXPECT_TRUE(variables.Generate(port, nullptr, {}));
  EXPECT_EQ(output.Part(0).Name(), "NOINIT");
  EXPECT_EQ(output.Part(0).Description(), "absolute at=16 kind=3 flag=0");
}

}  // namespace
