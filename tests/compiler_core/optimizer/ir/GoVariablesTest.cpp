// The variable model and the variable table: identity by symbol and sub-key, compaction and
// parking, the kinds' answers, the in-use mark, clusters, and the addressed variable.
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using Variables = IrFixture;

// The pair of symbol and sub-key is the identity: asking again with the same pair returns the same
// variable and uses up no number, while another sub-key makes a new one.
TEST_F(Variables, ASymbolAndSubKeyGiveOneVariable) {
  GoVarTab table;
  NamedVariableSymbol x("x", true, sint);
  GoVar::Common* first = table.CreateVariable(&x, 0);
  EXPECT_EQ(table.CreateVariable(&x, 0), first);
  GoVar::Common* other = table.CreateVariable(&x, 5);
  EXPECT_NE(other, first);
  EXPECT_EQ(table.Find(&x, 5), other);
  // Find only looks and does not create, so an unknown sub-key gives null.
  EXPECT_EQ(table.Find(&x, 6), nullptr);
  EXPECT_EQ(first->Number(), 0);
  EXPECT_EQ(other->Number(), 1);
  // Two variables are live with numbers 0 and 1, so the index 2 is the first one out of range.
  EXPECT_THAT(StopReport([&] { table.At(table.LiveCount()); }), testing::HasSubstr("GoVarTab index out of range"));
  NamedSymbol routine("f");
  EXPECT_THAT(StopReport([&] { table.CreateVariable(&routine); }), testing::HasSubstr("Not a variable"));
}

TEST_F(Variables, CompactionParksTheUnmarkedOnlyAboveNinetySixAndAParkedOneComesBack) {
  GoVarTab table;
  NamedVariableSymbol kept("kept", true, sint);
  GoVar::Common* symbolVariable = table.CreateVariable(&kept);
  std::vector<GoVar::Common*> temporaries;
  while (table.LiveCount() < 96) temporaries.push_back(table.NewTemporary(sint));
  // The symbol's variable and 95 temporaries make 96. Clearing the even positions 0 to 94 unmarks
  // 48 of the temporaries.
  for (size_t i = 0; i < temporaries.size(); i += 2) temporaries[i]->SetInUse(false);
  symbolVariable->SetInUse(false);
  table.Compact();
  // With exactly 96 live variables nothing is parked, even though 49 are unmarked. The temporary
  // added next makes 97 and lets the compaction run.
  EXPECT_EQ(table.LiveCount(), 96);
  GoVar::Common* last = table.NewTemporary(sint);
  last->SetInUse(false);
  table.Compact();
  // The symbol's variable, every other temporary and the last are parked.
  EXPECT_EQ(table.LiveCount(), 47);
  // Of 97 variables, 1 + 48 + 1 = 50 are parked, which leaves 47. These are renumbered from 0
  // without gaps, so a number taken before Compact must not be used after it.
  for (int32_t i = 0; i < table.LiveCount(); ++i) EXPECT_EQ(table.At(i)->Number(), i);
  EXPECT_EQ(symbolVariable->Number(), -1);
  // Asking for a parked symbol brings back the same object rather than a new one. It gets the next
  // free number, 47, and the parked count drops from 50 to 49.
  EXPECT_EQ(table.CreateVariable(&kept), symbolVariable);
  EXPECT_EQ(symbolVariable->Number(), 47);
  EXPECT_TRUE(symbolVariable->TableMark());
  EXPECT_EQ(table.ParkedCount(), 49u);
}

TEST_F(Variables, ASymbolVariableAnswersWithItsSymbolUntilThePassesSetItsFlags) {
  GoVarTab table;
  NamedVariableSymbol x("x", true, sint);
  GoVar::Common* variable = table.CreateVariable(&x);
  EXPECT_FALSE(variable->UseFlag(true));
  EXPECT_FALSE(variable->IsPinned());
  EXPECT_FALSE(variable->KindMark1());
  // The flags are set on the symbol after its variable was made, and the variable follows them. It
  // asks its symbol each time instead of keeping a copy from creation.
  x.useFlag = x.pinned = x.adapterEntry = true;
  EXPECT_TRUE(variable->UseFlag(false));
  EXPECT_TRUE(variable->IsPinned());
  EXPECT_TRUE(variable->KindMark1());
  EXPECT_FALSE(variable->KindMark2());
  // Use flags set by the passes are the variable's own, until the table is asked for the
  // symbol's variable again.
  variable->SetUseFlags(false, true);
  EXPECT_FALSE(variable->UseFlag(false));
  EXPECT_TRUE(variable->UseFlag(true));
  // Looking up the existing variable has a side effect: it drops the flags set above, so the
  // symbol's useFlag answers again.
  EXPECT_EQ(table.CreateVariable(&x), variable);
  EXPECT_TRUE(variable->UseFlag(false));
}

TEST_F(Variables, TheKindsAnswerForThemselvesOrTheirEnclosingVariable) {
  GoVarTab table;
  GoVar::Common* temporary = table.NewTemporary(sint);
  EXPECT_TRUE(temporary->IsTemporary());
  EXPECT_TRUE(temporary->IsLocal());
  EXPECT_EQ(temporary->Symbol(), nullptr);
  EXPECT_FALSE(temporary->UseFlag(false));
  EXPECT_FALSE(temporary->UseFlag(true));
  EXPECT_FALSE(temporary->IsPinned());

  GoVar::Common* part = table.NewSubVariable(temporary, uchar, "", 1);
  // A part made with an empty name reports a placeholder name instead of the empty text.
  EXPECT_EQ(part->AsSub()->Name(), "???");
  EXPECT_EQ(part->EnclosingVariable(), temporary);
  EXPECT_TRUE(part->IsTemporary());
  // A sub-variable has no parts of its own.
  GoVar::Common* inner = table.NewSubVariable(part, uchar, "inner", 0);
  EXPECT_FALSE(part->HasSubVariables());
  table.AdmitPending();
  EXPECT_TRUE(temporary->HasSubVariables());
  // The set has a single bit, at the number of the part. The inner one is not in it, although it
  // was made from that part.
  EXPECT_EQ(temporary->SubVariableNumbers(), SmallBitSet::FromWord(64, 0, 1u << part->Number(), false));

  // The in-use mark climbs when set and stays put when cleared.
  temporary->SetInUse(false);
  part->SetInUse(false);
  EXPECT_TRUE(temporary->InUse() == false && part->InUse() == false);
  // Both marks were cleared before, so the mark on the enclosing temporary can only have come up
  // from its part.
  part->SetInUse(true);
  EXPECT_TRUE(temporary->InUse());
  inner->SetInUse(false);
  EXPECT_TRUE(part->InUse());

  temporary->RemoveSubVariable(part->AsSub());
  EXPECT_FALSE(temporary->HasSubVariables());
}

TEST_F(Variables, ARealVariableKeepsItsLargestAlignmentAndKnowsItsCluster) {
  GoVarTab table;
  GoVar::Real* base = table.NewTemporary(slong)->AsReal();
  GoVar::Real* member = table.NewTemporary(sint)->AsReal();
  // The alignment is taken while the type is still slong. Changing to the smaller uchar must not
  // lower it.
  const uint32_t alignment = base->Alignment();
  base->SetType(uchar);
  EXPECT_EQ(base->Alignment(), alignment);
  // A variable without members is no cluster base, so asking it for an offset stops. Once there
  // are members, a variable outside them stops with a different text, and the base does not count
  // as its own member.
  EXPECT_THAT(StopReport([&] { member->ClusterOffset(base); }), testing::HasSubstr("Not cluster base!"));
  base->AddClusterMember(member, 4, 2);
  EXPECT_EQ(base->ClusterOffset(member), 4);
  EXPECT_TRUE(base->IsClusterMember(member));
  EXPECT_EQ(member->ClusterBase(), base);
  EXPECT_THAT(StopReport([&] { base->ClusterOffset(base); }), testing::HasSubstr("variable not in cluster"));
}

TEST_F(Variables, TheAddressedVariableSumsConstantsAndClearsExactnessOtherwise) {
  GoVar* v = temporary();
  GoVar* index = temporary();
  // The address is (v + 4) plus a value loaded from index. The constant adds 4 to the offset,
  // while the loaded value adds nothing and clears the exact flag. An offset is therefore complete
  // only while the flag is still true.
  std::unique_ptr<GoExprCvm> address(maker.MakeBinary59(maker.MakeBinary59(address_of(v), constant(4, sint)),
                                                        maker.MakeLoad(sint, address_of(index), nullptr)));
  bool exact = true;
  int32_t offset = 0;
  EXPECT_EQ(GoAddressedVariableAndOffset(address.get(), &exact, &offset), v);
  EXPECT_EQ(offset, 4);
  EXPECT_FALSE(exact);
}

}  // namespace
