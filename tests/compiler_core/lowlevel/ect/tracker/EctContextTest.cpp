// Contexts over T8 functions at complexity 3: reads and writes through the chains, virtual
// resources with their gap, contexts without a node, and the chain cache behind EctContext.
#include "compiler_core/lowlevel/ect/tracker/EctContext.h"

#include "compiler_core/lowlevel/ect/tracker/EctDUChainCache.h"
#include "tests/compiler_core/lowlevel/ect/tracker/ChainFixture.h"
#include "tests/support/ConsoleStop.h"

using testing::HasSubstr;

namespace {

// Reads and writes resource values through contexts set before, after or at a node, and checks
// what that leaves on the chains. DataFlow and Data give the analyzer and the node record that a
// context is built from, so Chains has to run first. Values are compared by the pointer Get
// returns, which shows that two reads gave the same object and not merely similar ones.
class EctContextTest : public ChainFixture {
protected:
  EctDataFlowAnalyzer& DataFlow() { return *tracker_->DataFlow(); }
  EctDataFlowNode& Data(const std::string& text) { return *Node(text).DataFlow(); }
  static EctValueNumberRef Constant(uint64_t value) { return EctValueNumberRef::FromConstant(value); }
};

// Takes the chain analyzer through the inherited constructor and counts the value changes it
// reports, which tells a write that altered a chain from one that did not.
class ValueCounter final : public EctDUChainCallback {
public:
  using EctDUChainCallback::EctDUChainCallback;
  void ValueChanged(EctDUChain&) override { ++changes; }
  int changes = 0;
};

TEST_F(EctContextTest, AnInputContextReadsWhatTheNodeReadsAndAContextAnyResource) {
  Chains({"LD A, #1", "LD ?b0, A", "RET"});
  EctInputContext input(&DataFlow(), &Data("LD ?b0, A"));
  // LD ?b0, A does not read ?b1, and an input context refuses what its node does not read.
  EXPECT_THAT(StopReport([&] { input.GetValue(kB0 + 1); }),
              HasSubstr(GraphFixture::At("EctContextBase::GetValue", "Illegal read from context!")));
  // The last argument picks the side of the node: true looks before it, false after it. Such a
  // context follows the chain of any resource, here back to the entry because nothing writes ?b1.
  EctContext before(&DataFlow(), &Data("LD ?b0, A"), true);
  const EctValueNumberRef unread = before.GetValue(kB0 + 1);
  EXPECT_TRUE(unread.IsUnknown());
  EXPECT_EQ(before.Chain(kB0 + 1)->Definer()->NodeKind(), EctBlockNode::kEntry);
}

TEST_F(EctContextTest, AnUnevaluatedReadKeepsOneUnknownOfTheResourcesWidth) {
  Chains({"LDW X, #1", "LDW ?w0, X", "RET"});
  EctInputContext input(&DataFlow(), &Data("LDW ?w0, X"));
  const EctValueNumberRef first = input.GetValue(T8EctHandler::kXL);
  EXPECT_TRUE(first.IsUnknown());
  // The node reads the 16-bit X, but the unknown made for XL has the 8 bits of the half.
  EXPECT_EQ(first->Size(), 8u);
  EXPECT_EQ(input.GetValue(T8EctHandler::kXL).Get(), first.Get());
  // The first read left its unknown on the chain. If each read made a new one, two reads of the
  // same register would not compare equal.
  EXPECT_EQ(Use(Node("LDW ?w0, X"), T8EctHandler::kXL)->PeekValue().Get(), first.Get());
}

TEST_F(EctContextTest, AVirtualResourceIsItsPartsShiftedIntoPlaceWithUnknownBitsAtTheGap) {
  Chains({"NOP", "RET"});
  // The entry defines every resource: write the flags there, read them after it.
  EctDataFlowNode& entry = *DataFlow().EntryNode()->DataFlow();
  EctOutputContext output(&DataFlow(), &entry);
  ValueCounter counter(*DataFlow().Chains());
  // 0x81 has bits 0 and 7 set. The write splits it among the flags: kC and kV each get 1, and kZ
  // lies on a clear bit and gets 0.
  output.SetValue(T8EctHandler::kCC, Constant(0x81));
  EXPECT_EQ(entry.DefChain(T8EctHandler::kC)->PeekValue().Get(), Constant(1).Get());
  EXPECT_EQ(entry.DefChain(T8EctHandler::kZ)->PeekValue().Get(), Constant(0).Get());
  EXPECT_EQ(entry.DefChain(T8EctHandler::kV)->PeekValue().Get(), Constant(1).Get());
  const int changes = counter.changes;
  EXPECT_EQ(changes, 7) << "one per flag";
  output.SetValue(T8EctHandler::kCC, Constant(0x81));
  EXPECT_EQ(counter.changes, changes) << "the same values again notify nobody";
  EctContext after(&DataFlow(), &entry, false);
  const EctValueNumberRef flags = after.GetValue(T8EctHandler::kCC);
  EXPECT_FALSE(flags.IsConstant()) << "bit 6 is no flag's";
  // 0xBF clears only bit 6. With that unknown bit masked away the other seven are known again, and
  // 0x81 & 0xBF folds to the constant 0x81.
  EXPECT_EQ((flags & Constant(0xBF)).Get(), Constant(0x81).Get());
  // X is built from its halves: each is widened to 16 bits and XH moves up by 8, so 0x12 and 0x34
  // would give 0x1234. Neither was written here, so this compares expressions over unknowns.
  EXPECT_EQ(after.GetValue(T8EctHandler::kX).Get(),
            (after.GetValue(T8EctHandler::kXH).Cast(16, 8, false) << Constant(8) |
             after.GetValue(T8EctHandler::kXL).Cast(16, 8, false))
                .Get());
}

TEST_F(EctContextTest, AContextWithoutANodeWritesNothingAndReadsNothing) {
  Chains({"NOP", "RET"});
  EctOutputContext output(&DataFlow(), nullptr);
  // The write is dropped without a stop; only the read that follows stops.
  output.SetValue(kA, Constant(3));
  EXPECT_THAT(StopReport([&] { output.GetValue(kA); }),
              HasSubstr(GraphFixture::At("EctContextBase::GetValue", "Reading from an uninitialized context!")));
  EctInputContext input(&DataFlow(), nullptr);
  // Without a node the context hands out the default memory, and the stop comes at the first load.
  // An input context with a node stops at Memory itself, as the last check shows.
  EctMemoryInterface* memory = input.Memory(0);
  EXPECT_EQ(memory, &EctPluggedMemory::Default());
  EXPECT_THAT(StopReport([&] { memory->LoadInd(1, Constant(0x10), false); }),
              HasSubstr("Reading from uninitialized context"));
  EctInputContext plain(&DataFlow(), &Data("NOP"));
  EXPECT_THAT(StopReport([&] { plain.Memory(0); }), HasSubstr("Illegal memory access from input context!"));
}

TEST_F(EctContextTest, TheCacheAnswersTheNodesOwnChainsAndFollowsItsReferences) {
  Chains({"LD A, #1", "INC A", "LD ?b0, A", "RET"});
  EctDataFlowNode& increment = Data("INC A");
  // The flag runs the other way from EctContext's: true is after the node and answers its
  // definitions, false is before it and answers its uses.
  EctDUChainCacheConcrete after(DataFlow(), increment, true);
  EctDUChainCacheConcrete before(DataFlow(), increment, false);
  EXPECT_EQ(after.Entry(kA), increment.DefChain(kA));
  EXPECT_EQ(before.Entry(kA), increment.UseChain(kA));
  EXPECT_EQ(before.Entry(kB0), nullptr);
  // A use of ?b0 at INC A appears and goes.
  EctDUChain& entry = *before.Chain(kB0);
  before.ReferenceRemoved(kB0, entry, increment.Owner());
  EXPECT_EQ(before.Entry(kB0), nullptr);
  entry.AddReference(increment.Owner(), kB0);
  // The reference is changed first and the callbacks are told second, both when adding and when
  // removing; the cache follows what it is told.
  DataFlow().Chains()->TellAdded(kB0, entry, increment.Owner());
  EXPECT_EQ(before.Entry(kB0), &entry);
  entry.RemReference(increment.Owner(), kB0);
  DataFlow().Chains()->TellRemoved(kB0, entry, increment.Owner());
  EXPECT_EQ(before.Entry(kB0), nullptr);
  EXPECT_EQ(before.Chain(kB0), &entry) << "asked again";
}

TEST_F(EctContextTest, TheOutputFillerLeavesAValueInEveryPartItHasNoneFor) {
  Chains({"ADD A, #3", "RET"});
  EctDataFlowNode& add = Data("ADD A, #3");
  EctOutputContext output(&DataFlow(), &add);
  output.SetValue(kA, Constant(7));
  // Only kA has been given a value, so the filler has to supply the flags that ADD also defines.
  EctOutputFiller filler(output, DataFlow().ResourceRules());
  EXPECT_EQ(filler.Value(kA).Get(), Constant(7).Get());
  EXPECT_TRUE(filler.Value(kZ).IsUnknown());
  EXPECT_FALSE(add.DefChain(kZ)->PeekValue().IsEmpty());
  // This replaces known values as well: the 7 in kA becomes unknown with the rest.
  filler.SetAllUnknown();
  for (uint32_t r : add.DefSet()) EXPECT_TRUE(add.DefChain(r)->PeekValue().IsUnknown()) << r;
}

}  // namespace
