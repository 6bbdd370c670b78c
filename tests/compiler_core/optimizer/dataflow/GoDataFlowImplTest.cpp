// The data flow of small functions of the IR text form: what each block reads, writes and
// writes first, which variables are dead at its ends, what calls and indirect accesses are
// taken to touch, and how a block uses and defines what a pointer points to.
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// New memory m that the pointer v6 points to, with a statement loading it and one storing it.
struct PointedMemory {
  const GoVar::Common* memory;
  std::string m, load, store;
};

class DataFlow : public DataFlowFixture {
protected:
  static PointedMemory MakePointedMemory() {
    Var(6, "int*");
    Var(7);
    GoVarTab& table = Shared().VarTab();
    const GoVar::Common* memory = table.NewIndirectVariable(&Var(6), Universe().TypeNamed("int"), false);
    table.AdmitPending();
    const std::string m = "v" + std::to_string(memory->Serial());
    const std::string pointer = "(load int* var=v6 off=0 (varaddr int** v6))";
    return {memory, m, "expr (load int var=" + m + " off=0 " + pointer + ")\n",
            "expr (store int var=" + m + " off=0 " + pointer + " (const int 4))\n"};
  }
};

using ir_text::Load;
using ir_text::Store;
std::string Use(int v) { return "expr " + Load(v) + "\n"; }
const std::string kOne = "(const int 1)";
const std::string kLeave = "leave 2\n";
const std::string kCall = "expr (fcall int (funcaddr int* g) (argend void))\n";
std::string Escape(int v) {
  return "expr (fcall int (funcaddr int* g) (arg int* (argend void) (varaddr int* v" + std::to_string(v) + ")))\n";
}
const std::string kPointerStore = "expr (store int (load int* var=v5 off=0 (varaddr int** v5)) (const int 3))\n";

TEST_F(DataFlow, OneBlockLocalSets) {
  struct Case {
    const char* name;
    std::string statements;
    const char *read, *write, *first;
    bool v1DeadAtEntry;
  };
  const Case cases[] = {
      {"written whole, then read: dead at entry", Store(1, kOne) + Use(1), "{v1}", "{v1}", "{v1}", true},
      {"read, then written", Use(1) + Store(1, kOne), "{v1}", "{v1}", "{}", false},
      {"the stored value reads the variable first", Store(1, "(add int " + Load(1) + " " + kOne + ")"), "{v1}", "{v1}",
       "{}", false},
      {"a byte stored into it is no whole write",
       "expr (store uchar var=v1 off=0 (varaddr uchar* v1) (const uchar 1))\n" + Use(1), "{v1}", "{v1}", "{}", false},
      {"a copy reads one and defines the other", Store(2, Load(1)), "{v1}", "{v2}", "{v2}", false},
      {"neither read nor written", Use(2), "{v2}", "{}", "{}", true},
  };
  for (const Case& c : cases) {
    GoDataFlowImpl& data = Compute("enter\n" + c.statements + kLeave);
    const GoBasicBlock& block = *Shared().Blocks().First();
    EXPECT_EQ(Names(data.MayRead()[block.Number()]), c.read) << c.name;
    EXPECT_EQ(Names(data.MayWrite()[block.Number()]), c.write) << c.name;
    EXPECT_EQ(Names(data.DefinedFirst()[block.Number()]), c.first) << c.name;
    EXPECT_EQ(data.IsDeadAtEntry(block, Var(1)), c.v1DeadAtEntry) << c.name;
    // Nothing a temporary holds is observed after the return.
    EXPECT_EQ(data.DeadAtExit()[block.Number()].Count(), data.Universe()) << c.name;
  }
}

TEST_F(DataFlow, DeadAtTheEndsOfBlocks) {
  // 1: v1 = 1; if (v2) goto 2 else goto 3.  2: read v1, v3 = 1.  3: return.
  GoDataFlowImpl& data = Compute("enter\n" + Store(1, kOne) + "jumpt L1 " + Load(2) + "\njump L2\nlabel L1\n" +
                                 Use(1) + Store(3, kOne) + "jump L2\nlabel L2\n" + kLeave);
  const GoBasicBlock& entry = *Shared().Blocks().First();
  EXPECT_FALSE(data.IsDeadAtExit(entry, Var(1)));  // one path still reads it
  EXPECT_TRUE(data.IsDeadAtExit(entry, Var(2)));
  EXPECT_TRUE(data.IsDeadAtEntry(entry, Var(1)));  // defined first
  EXPECT_FALSE(data.IsDeadAtEntry(entry, Var(2)));
  const GoBasicBlock& arm = *entry.NextBlock();
  EXPECT_TRUE(data.IsDeadAtExit(arm, Var(1)));
  EXPECT_FALSE(data.IsDeadAtEntry(arm, Var(1)));
  SmallBitSet deadAtEntry;
  data.DeadAtEntrySet(deadAtEntry, arm);
  EXPECT_FALSE(deadAtEntry.Contains(Number(1)));
  EXPECT_TRUE(deadAtEntry.Contains(Number(3)));
}

TEST_F(DataFlow, ALoopCarriesAReadBackToItsHead) {
  // 1: jump 2.  2: read v1; v1 = 1; if (v2) goto 2.  3: return.
  GoDataFlowImpl& data = Compute("enter\njump L1\nlabel L1\n" + Use(1) + Store(1, kOne) + "jumpt L1 " + Load(2) +
                                 "\njump L2\nlabel L2\n" + kLeave);
  const GoBasicBlock& body = *Shared().Blocks().First()->NextBlock();
  EXPECT_FALSE(data.IsDeadAtExit(body, Var(1)));
  EXPECT_FALSE(data.IsDeadAtExit(body, Var(2)));
  EXPECT_FALSE(data.IsDeadAtExit(*Shared().Blocks().First(), Var(1)));
}

TEST_F(DataFlow, AMergeDefinitionIsMadeOnlyForAVariableLiveAtItsBlock) {
  // 1: goto 2.  2 (outer head): v1 = 1.  3 (inner head): read v1 and v3; v2 = 1; if (v4) goto 3.
  // 4: v3 = 1; if (v4) goto 2.  5: return. The outer head merges what both loops write: v1 is
  // written there first and v2 never read, so neither is live; v3 is read only further on in
  // the loop, before the write that comes round to it.
  GoDataFlowImpl& data = Compute("enter\njump L1\nlabel L1\n" + Store(1, kOne) + "jump L2\nlabel L2\n" + Use(1) +
                                 Use(3) + Store(2, kOne) + "jumpt L2 " + Load(4) + "\njump L3\nlabel L3\n" +
                                 Store(3, kOne) + "jumpt L1 " + Load(4) + "\njump L4\nlabel L4\n" + kLeave);
  auto merged = [&](const GoBasicBlock& block) {
    SmallBitSet set;
    for (const GoPhiCvm* phi : data.MergeTable().At(block.Number()))
      set.Insert(static_cast<uint32_t>(phi->VariableNumber()));
    return Names(set) + " dead " + Names(data.MergeTable().DeadAt(block.Number()));
  };
  const GoBasicBlock& outer = *Shared().Blocks().First()->NextBlock();
  const GoBasicBlock& inner = *outer.NextBlock();
  EXPECT_EQ(merged(outer), "{v3} dead {v1 v2}");
  EXPECT_EQ(merged(inner), "{} dead {v2}");
  EXPECT_EQ(merged(*inner.NextBlock()), "{} dead {}");
}

TEST_F(DataFlow, CallsAndPointerAccessesTouchTheAddressExposedVariables) {
  // The first block lets v3's address out; the second holds the statements.
  const std::string escape = "enter\n" + Escape(3) + "jump L1\nlabel L1\n";
  struct Case {
    const char* name;
    std::string statements;
    const char *read, *write, *first;
  };
  const Case cases[] = {
      {"a call", kCall, "{v3}", "{v3}", "{}"},
      {"a store through a pointer is no whole write", kPointerStore + Use(3), "{v3 v5}", "{v3}", "{}"},
      {"a load through a pointer", "expr (load int (load int* var=v5 off=0 (varaddr int** v5)))\n", "{v3 v5}", "{}",
       "{}"},
      {"a direct store before the call defines it first", Store(3, kOne) + kCall, "{v3}", "{v3}", "{v3}"},
      {"an address passed to a call", Escape(4), "{v3 v4}", "{v3 v4}", "{}"},
  };
  for (const Case& c : cases) {
    GoDataFlowImpl& data = Compute(escape + c.statements + kLeave);
    const int32_t b = Shared().Blocks().First()->NextBlock()->Number();
    EXPECT_EQ(Names(data.MayRead()[b]), c.read) << c.name;
    EXPECT_EQ(Names(data.MayWrite()[b]), c.write) << c.name;
    EXPECT_EQ(Names(data.DefinedFirst()[b]), c.first) << c.name;
  }
}

TEST_F(DataFlow, OnlySetjmpKeepsTheWritesOutsideItsBlocksReach) {
  TestFunction setjmp(Named("setjmp"));
  Universe().NameFunction("setjmp", &setjmp);
  // Memory reached through a pointer that this function never accesses directly: a call may
  // write it, but nothing in the function can observe it through its own accesses.
  Var(40);
  GoVarTab& table = Shared().VarTab();
  GoVar::Common* memory = table.NewIndirectVariable(&Var(39), Universe().TypeNamed("int"), false);
  table.AdmitPending();
  const std::string setjmpCall = "expr (fcall int (funcaddr int* setjmp) (argend void))\n";
  GoDataFlowImpl& data = Compute("enter\n" + kCall + setjmpCall + kLeave);
  const uint32_t number = static_cast<uint32_t>(memory->Number());
  EXPECT_FALSE(data.IsIndirectlyReachable(*Shared().Blocks().First(), number));
  for (int32_t index : {1, 2}) {
    const GoCallCvm* call = Statement(Shared().Blocks().First()->Number(), index).Op1()->AsCall(go_any_kind);
    SmallBitSet read, write;
    uint8_t clobber = 0;
    data.CallEffect(call, read, write, clobber);
    EXPECT_TRUE(read.Contains(number)) << index;
    EXPECT_EQ(write.Contains(number), index == 2) << index;
    EXPECT_EQ(clobber, 1) << index;
  }
  Universe().NameFunction("setjmp", nullptr);
}

TEST_F(DataFlow, AnAccessThroughAPointerIsCertainOnlyWhenNothingComesBetween) {
  const auto [memory, m, load, store] = MakePointedMemory();
  // 1: <before>; if (v2) goto 3.  2: <arm>.  3: <after>; return: every path runs "after".
  struct Case {
    const char* name;
    std::string before, arm, after;
    bool atEntryEnd;  // certain on every path from the end of block 1
  };
  const Case cases[] = {
      {"loaded on every path", "", "", load, true},
      {"stored on every path", "", "", store, true},
      {"accessed on one path only", "", load, "", false},
      {"accessed before the branch, nothing between", load, "", "", true},
      {"a call before the access on the way", "", "", kCall + load, false},
      {"a call after the access", "", "", load + kCall, true},
      {"a call between the earlier access and the branch", load + kCall, "", "", false},
      {"a store of another variable changes nothing", "", "", Store(3, kOne) + load, true},
  };
  for (const Case& c : cases) {
    GoDataFlowImpl& data =
        Compute("enter\n" + c.before + "jumpt L1 " + Load(2) + "\n" + c.arm + "jump L1\nlabel L1\n" + c.after + kLeave);
    GoBitSetArray certain;
    data.ComputeAccessCertainty(certain);
    const GoBasicBlock* entry = Shared().Blocks().First();
    EXPECT_EQ(certain[entry->Number()].Contains(static_cast<uint32_t>(memory->Number())), c.atEntryEnd) << c.name;
    const GoBasicBlock* last = entry;
    while (last->NextBlock()) last = last->NextBlock();
    // Nothing follows the last block: nothing is certain at its end.
    EXPECT_TRUE(certain[last->Number()].Empty()) << c.name;
  }
}

// A variable no access names is certain only where every path goes round for ever and never
// calls: a call's effects end the certainty of everything, leaving the function ends it too.
TEST_F(DataFlow, AVariableNoAccessNamesIsCertainOnlyWhereNoPathEndsOrCalls) {
  const auto [memory, m, load, store] = MakePointedMemory();
  struct Case {
    const char* name;
    std::string loop;
    bool leaves;
    bool everything;  // every variable certain at the loop's end, else only what it accesses
  };
  const Case cases[] = {
      {"an endless loop", load, false, true},
      {"an endless loop that calls", load + kCall, false, false},
      {"a loop that may leave", load, true, false},
  };
  for (const Case& c : cases) {
    const std::string exit = c.leaves ? "jumpt L2 " + Load(2) + "\n" : "";
    GoDataFlowImpl& data = Compute("enter\njump L1\nlabel L1\n" + c.loop + exit + "jump L1\n" +
                                   (c.leaves ? "label L2\n" + kLeave : ""));
    GoBitSetArray certain;
    data.ComputeAccessCertainty(certain);
    const GoBasicBlock* loop = Shared().Blocks().First()->NextBlock();
    ASSERT_NE(loop, nullptr) << c.name;
    const SmallBitSet& atEnd = certain[loop->Number()];
    if (c.everything)
      EXPECT_EQ(atEnd.Count(), data.Universe()) << c.name;
    else
      EXPECT_LE(atEnd.Count(), 3u) << c.name << ": " << Names(atEnd);
  }
}

// Changing a pointer defines what it points to; a call defines everything.
TEST_F(DataFlow, APointersMemoryIsDefinedWhereThePointerChanges) {
  const auto [memory, m, load, store] = MakePointedMemory();
  const std::string repoint = "expr (store int* var=v6 off=0 (varaddr int** v6) (varaddr int* v1))\n";
  const std::string mm = "{" + m + "}";
  // Other tests of the shared universe may have given v6 more memory: changing v6 defines all.
  const SmallBitSet numbers = Var(6).IndirectVariableNumbers();
  const std::string pointed = Names(numbers);
  SmallBitSet others = numbers;
  others.Erase(static_cast<uint32_t>(memory->Number()));
  struct Case {
    const char* name;
    std::string statements;
    std::string usedFirst, used, defined, repointed;
  };
  const Case cases[] = {
      {"a read of the memory", load, mm, mm, "{}", "{}"},
      {"a store of the memory reads through the pointer", store, mm, mm, "{}", "{}"},
      {"read after the pointer changed: no first use", repoint + load, "{}", mm, pointed, Names(others)},
      {"the pointer changed after the last read", load + repoint, mm, mm, pointed, pointed},
      {"a call given the pointer's address", load + Escape(6), mm, mm, "all", pointed},
      {"a call alone", kCall, "{}", "{}", "all", "{}"},
  };
  for (const Case& c : cases) {
    GoDataFlowImpl& data = Compute("enter\n" + c.statements + kLeave);
    const GoBasicBlock* first = Shared().Blocks().First();
    const size_t b = static_cast<size_t>(first->Number());
    const GoUseDefSets sets = GoCollectUseDefSets(first, Shared().Blocks().NumberCount(), Shared().VarTab(), data);
    EXPECT_EQ(Names(sets.usedFirst[b]), c.usedFirst) << c.name;
    EXPECT_EQ(Names(sets.used[b]), c.used) << c.name;
    if (c.defined == "all")
      EXPECT_EQ(sets.defined[b].Count(), data.Universe()) << c.name;
    else
      EXPECT_EQ(Names(sets.defined[b]), c.defined) << c.name;
    EXPECT_EQ(Names(sets.repointed[b]), c.repointed) << c.name;
  }
}

// Effects that name fixed numbers, some of them past the universe the sets are made for (the
// variables made after the data flow was computed).
class FixedEffects final : public GoNodeEffects {
public:
  FixedEffects(std::vector<uint32_t> read, std::vector<uint32_t> write) : read_(std::move(read)), write_(std::move(write)) {}
  void ExpressionAccess(GoVariableSet&, const GoIndExprCvm*, const GoIndExprCvm*) override {}
  void IndirectAliases(GoVariableSet&, const GoVar&) override {}
  void CallEffects(const GoCallCvm*, GoVariableSet& read, GoVariableSet& write) override {
    for (uint32_t number : read_) read.Add(number);
    for (uint32_t number : write_) write.Add(number);
  }
  void AsmEffect(const GoAsmCvm&, SmallBitSet&, SmallBitSet&) override {}

private:
  std::vector<uint32_t> read_, write_;
};

std::vector<uint32_t> Members(const SmallBitSet& set) {
  std::vector<uint32_t> members;
  for (uint32_t number : set) members.push_back(number);
  return members;
}

std::vector<uint32_t> Every(uint32_t step, uint32_t limit) {
  std::vector<uint32_t> numbers;
  for (uint32_t number = 0; number < limit; number += step) numbers.push_back(number);
  return numbers;
}

TEST_F(DataFlow, ACallsEffectsKeepOnlyTheNumbersOfTheUniverse) {
  Compute("enter\n" + kCall + kLeave);
  const GoIndExprCvm& call = *Statement(Shared().Blocks().First()->Number(), 1).Op1()->AsIndExpr(go_any_kind);
  struct Case {
    const char* name;
    std::vector<uint32_t> read, write;
    uint32_t universe;
    std::vector<uint32_t> wantRead, wantWrite;
  };
  // A few members keep the list form, many the bit form; both meet the universe's bounds.
  const Case cases[] = {
      {"few, all inside", {1, 7}, {2}, 100, {1, 7}, {2}},
      {"few, some past the end", {1, 99, 100}, {150}, 100, {1, 99}, {}},
      {"many, all inside", Every(3, 90), Every(5, 90), 100, Every(3, 90), Every(5, 90)},
      {"many, past the end", Every(3, 300), Every(2, 300), 100, Every(3, 100), Every(2, 100)},
      {"past a word boundary", {31, 32, 63, 64, 65}, Every(1, 70), 64, {31, 32, 63}, Every(1, 64)},
  };
  for (const Case& c : cases) {
    FixedEffects effects(c.read, c.write);
    SmallBitSet read(c.universe), write(c.universe);
    GoNodeAccesses(call, effects, c.universe, read, write);
    EXPECT_EQ(Members(read), c.wantRead) << c.name;
    EXPECT_EQ(Members(write), c.wantWrite) << c.name;
  }
}

// The fixture's vN of a named type is refused when vN has another type already, made by the
// fixture or by a text; asked for again under its own type it is the same variable.
TEST_F(DataFlow, AVariableAskedForUnderAnotherTypeIsRefused) {
  GoVar::Common* pointer = &Var(6, "int*");
  EXPECT_NONFATAL_FAILURE(Var(6, "uchar"), "v6 has type int*, asked for as uchar");
  EXPECT_EQ(&Var(6, "int*"), pointer);
  Compute("enter\n" + Store(7, kOne) + kLeave);
  EXPECT_NONFATAL_FAILURE(Var(7, "long"), "v7 has type int, asked for as long");
  EXPECT_EQ(Universe().NameOf(Var(7, "int").Type()), "int");
}

}  // namespace
