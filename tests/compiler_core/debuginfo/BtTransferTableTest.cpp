// Transfer tables: the default entry and its spreading over threads, the thread edits of the
// graph passes, and the composition of two tables.
#include "compiler_core/debuginfo/BtTransferTable.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "tests/compiler_core/debuginfo/BtCellFixture.h"

#include <gtest/gtest.h>

namespace {

// Members are initialised in the order they are declared: the registry has to precede the threads
// it makes, and `function` the three threads that take it as parent.
struct Threads {
  EbkBtThreadRegistry registry;
  const EbkBtThread* function = registry.Make(EbkBtThread::kFunction, nullptr);
  const EbkBtThread* outline = registry.Make(EbkBtThread::kOutline, function);
  const EbkBtThread* otherOutline = registry.Make(EbkBtThread::kOutline, function);
  const EbkBtThread* returnPoint = registry.Make(EbkBtThread::kReturnPoint, function);
};

// Returns the threads in the table's own iteration order, which the tests compare as it is.
std::vector<const EbkBtThread*> Keys(const BtTransferTable& table) {
  std::vector<const EbkBtThread*> keys;
  for (const auto& entry : table.GetEntries()) keys.push_back(entry.first);
  return keys;
}

TEST(BtTransferTable, EditsMakeADefaultEntryThatSpreadsOverThreads) {
  BtCellFixture f;
  Threads t;
  BtTransferTable table;
  // A table without entries has none that breaks the condition, so the answer is true.
  EXPECT_TRUE(table.AllEntriesAreBareCalls());
  EXPECT_EQ(table.Find(nullptr), nullptr);

  // With no entry to edit, the table makes a default one. It counts for HasDefault() but is not
  // listed by Threads().
  table.AddPair(f.A, f.F(1));
  ASSERT_TRUE(table.HasDefault());
  EXPECT_TRUE(table.Threads().empty());
  table.SpreadDefault({t.returnPoint, t.function});
  // The default has been replaced by one entry for each thread. The keys follow the order in which
  // the registry made the threads, not the order they were passed in.
  EXPECT_EQ(Keys(table), (std::vector<const EbkBtThread*>{t.function, t.returnPoint}));
  EXPECT_EQ(table.Threads(), (BtTransferTable::ThreadSet{t.function, t.returnPoint}));

  // An edit reaches every entry, and the entries no longer share it with each other.
  table.AdjustFrameSize(f.cfa, 2);
  // Only the function's entry loses its pair; the return point's must keep both the pair and the
  // frame change of 2.
  table.Get(t.function).RemovePairsWithValue(f.A);
  EXPECT_EQ(table.Find(t.function)->PairCount(), 0u);
  EXPECT_EQ(table.Find(t.returnPoint)->PairCount(), 1u);
  EXPECT_EQ(table.Find(t.returnPoint)->FrameSizeChange(f.cfa), 2);
  EXPECT_EQ(table.Find(t.outline), nullptr);
  // Get makes an empty entry for a thread that has none, whereas Find only looks. The Find before
  // it must therefore come first to see the thread missing.
  EXPECT_TRUE(table.Get(t.outline).IsEmpty());
  EXPECT_NE(table.Find(t.outline), nullptr);
}

TEST(BtTransferTable, BareCalls) {
  BtCellFixture f;
  Threads t;
  DiCall call(DiCall::unknown, nullptr);
  BtTransferTable table;
  table.Get(t.function).SetCalls(&call);
  EXPECT_TRUE(table.AllEntriesAreBareCalls());
  // Called only for its side effect: the new empty entry has no calls, and one such entry is
  // enough to make the answer false.
  table.Get(t.outline);
  EXPECT_FALSE(table.AllEntriesAreBareCalls());
  table.Get(t.outline).SetCalls(&call);
  // Calls together with a frame change are no longer bare.
  table.Get(t.outline).AdjustFrameSize(f.cfa, 2);
  EXPECT_FALSE(table.AllEntriesAreBareCalls());
}

TEST(BtTransferTable, ThreadEdits) {
  BtCellFixture f;
  Threads t;
  BtTransferTable table;
  table.Get(t.function).AddPair(f.A, f.X);
  table.Get(t.outline).AddPair(f.X, f.A);
  // An empty entry, there to show which edits keep, drop or overwrite it. Each edit below works on
  // its own copy of these three entries.
  table.Get(t.otherOutline);

  BtTransferTable copied = table;
  copied.CopyToThread(t.function, t.outline);
  // Besides giving the outline the function's list, the copy leaves only the source and the
  // target: the entry of `otherOutline` is gone.
  EXPECT_EQ(Keys(copied), (std::vector<const EbkBtThread*>{t.function, t.outline}));
  EXPECT_EQ(*copied.Find(t.outline), *copied.Find(t.function));

  BtTransferTable renamed = table;
  // Threads are matched by position, outline to returnPoint and function to otherOutline. The list
  // that `otherOutline` had before gives way to the function's, whose first value is A.
  renamed.RenameThreads({t.outline, t.function}, {t.returnPoint, t.otherOutline});
  EXPECT_EQ(Keys(renamed), (std::vector<const EbkBtThread*>{t.otherOutline, t.returnPoint}));
  EXPECT_EQ(renamed.Find(t.otherOutline)->GetPair(0).value, f.A);

  BtTransferTable dropped = table;
  // Naming `returnPoint`, which has no entry, does no harm.
  dropped.DropThreads({t.outline, t.returnPoint});
  EXPECT_EQ(Keys(dropped), (std::vector<const EbkBtThread*>{t.function, t.otherOutline}));

  BtTransferTable merged = table;
  BtTransferTable other;
  other.Get(t.function).AddPair(f.SP, f.A);
  other.Get(t.returnPoint);
  merged.Merge(other);
  // For a thread both tables have, the merged-in table's pair now stands first, where A was
  // before.
  EXPECT_EQ(merged.Find(t.function)->GetPair(0).value, f.SP);
  // The three entries of the table plus the return point's, which is added although its list is
  // empty.
  EXPECT_EQ(merged.GetEntries().size(), 4u);
}

TEST(BtTransferTable, Composition) {
  BtCellFixture f;
  Threads t;
  BtTransferTable pushA, popIntoX;
  pushA.AddPair(f.A, f.F(1));
  popIntoX.AddPair(f.F(1), f.X);

  // When both sides have only a default, the result is a default as well, found under the null
  // thread.
  BtTransferTable defaults = BtTransferTable::Compose(pushA, popIntoX);
  ASSERT_TRUE(defaults.HasDefault());
  EXPECT_EQ(defaults.Find(nullptr)->Pairs(), (std::vector<BtTransferList::Pair>{{f.A, f.X}}));

  // A default on one side is spread over the other side's threads.
  BtTransferTable perThread;
  perThread.Get(t.function).AddPair(f.F(1), f.X);
  // An empty list for the outline: composing with it must leave the other side's list as it was.
  perThread.Get(t.outline);
  // Both threads start from the default A->F(1). The function's F(1)->X turns it into A->X; the
  // outline's empty list leaves A->F(1).
  BtTransferTable spread = BtTransferTable::Compose(pushA, perThread);
  EXPECT_EQ(Keys(spread), (std::vector<const EbkBtThread*>{t.function, t.outline}));
  EXPECT_EQ(spread.Find(t.function)->Pairs(), (std::vector<BtTransferList::Pair>{{f.A, f.X}}));
  EXPECT_EQ(spread.Find(t.outline)->Pairs(), (std::vector<BtTransferList::Pair>{{f.A, f.F(1)}}));

  // Without defaults, a thread on one side only keeps its own list.
  BtTransferTable first;
  first.Get(t.function).AddPair(f.A, f.F(1));
  first.Get(t.returnPoint).AddPair(f.SP, f.A);
  BtTransferTable composed = BtTransferTable::Compose(first, perThread);
  // The union of both sides' threads: the function is in both, the return point only in the first
  // and the outline only in the second.
  EXPECT_EQ(Keys(composed), (std::vector<const EbkBtThread*>{t.function, t.outline, t.returnPoint}));
  EXPECT_EQ(composed.Find(t.function)->Pairs(), (std::vector<BtTransferList::Pair>{{f.A, f.X}}));
  EXPECT_EQ(composed.Find(t.returnPoint)->Pairs(), (std::vector<BtTransferList::Pair>{{f.SP, f.A}}));

  // A table without entries changes nothing, on either side.
  EXPECT_EQ(BtTransferTable::Compose(BtTransferTable(), pushA), pushA);
  // The outline's empty entry has to survive too, since equality compares the threads as well as
  // their lists.
  EXPECT_EQ(BtTransferTable::Compose(perThread, BtTransferTable()), perThread);
}

TEST(BtTransferTable, EqualityNeedsTheSameThreads) {
  BtCellFixture f;
  Threads t;
  BtTransferTable a, b;
  a.Get(t.function).AddPair(f.A, f.X);
  b.Get(t.function).AddPair(f.A, f.X);
  EXPECT_EQ(a, b);
  // An empty entry still counts as a thread. Both directions are checked because a comparison that
  // walked only the entries of `a` would miss the extra one in `b`.
  b.Get(t.outline);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(b == a);
  // Now the threads agree again and only the outline's lists differ.
  a.Get(t.outline).AddPair(f.X, f.A);
  EXPECT_FALSE(a == b);
}

}  // namespace
