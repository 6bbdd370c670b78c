// The hash-consing stores: one node per key while it lives, the bucket links as nodes come
// and go, probes that never enter a bucket, a table that grows, and the values without
// information, which are never shared.
#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"
#include "compiler_core/lowlevel/ect/EctLeafKinds.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <vector>

namespace {

using Impl = EctValueNumberFactory::Impl;

// The nodes of an addition bucket from first to last.
std::vector<const EctValueNumber*> BucketOf(const Ref& addition) {
  std::vector<const EctValueNumber*> nodes;
  // The hash alone selects the bucket, so the list may also hold unrelated sums whose hashes fall
  // into the same one.
  const auto& bucket = Dictionary<Impl::Add>::Instance().BucketOf(addition->Hash());
  for (const Impl::Add* node = bucket.First(); node; node = node->Next()) nodes.push_back(node);
  // The walk from First must end at the node the bucket names as Last, or at null when it is
  // empty. Each call thus checks the links too. The pointers returned hold no references and are
  // valid only while handles keep the nodes alive.
  EXPECT_EQ(nodes.empty() ? nullptr : nodes.back(), bucket.Last());
  return nodes;
}

TEST(EctValueStorageTest, TheSameKeyAskedTwiceIsOneNodeWithTwoReferences) {
  Ref first = Constant(0x1234567890);
  Ref second = Ref::FromConstant(int64_t(0x1234567890));
  EXPECT_TRUE(first.SameValue(second));
  // Two handles, one node: the second request added a reference instead of a node.
  EXPECT_EQ(first->RefCount(), 2);
  Ref x = Unknown(16);
  EXPECT_TRUE(Node(Op::kMul, 16, x, first).SameValue(Node(Op::kMul, 16, x, second)));
  // The size belongs to the key, so equal operands at 8 and 16 bits give different nodes.
  EXPECT_FALSE(Node(Op::kMul, 16, x, first).SameValue(Node(Op::kMul, 8, x, first)));
}

TEST(EctValueStorageTest, AConstantFoundByItsBitsIsTheNodeMadeFromItsValue) {
  // Constants are looked up by their bits without building a value first; either maker may
  // come first, and above the byte values nothing is kept for the run.
  auto fromValue = [](uint64_t bits) { return Ref::FromConstant(SsValue::FromU64(Ref::ConstantType(), bits)); };
  for (const uint64_t bits : {uint64_t(0x1234567890), uint64_t(0xFFFFFFFF00000000), ~uint64_t(0), uint64_t(300)}) {
    Ref byBits = Constant(bits);
    EXPECT_TRUE(byBits.SameValue(fromValue(bits))) << byBits.Text();
  }
  // The other order, with the value's maker first. The handle has to stay alive, because the node
  // would otherwise be gone before the lookup by bits.
  Ref madeFirst = fromValue(0xBEEF00000001);
  EXPECT_TRUE(Constant(0xBEEF00000001).SameValue(madeFirst));
  // The halves exchanged: the same hash, another constant.
  EXPECT_FALSE(Constant(0xBEEF00000001).SameValue(Constant(0x000000010000BEEF)));
}

TEST(EctValueStorageTest, OperandOrderIsPartOfTheKeyButNotOfTheHash) {
  Ref a = Unknown(16);
  Ref b = Unknown(16);
  Ref ab = Node(Op::kAdd, 16, a, b);
  Ref ba = Node(Op::kAdd, 16, b, a);
  EXPECT_FALSE(ab.SameValue(ba));
  // Equal hashes put both sums into one bucket, so a lookup has to compare the operands in order
  // to tell them apart.
  EXPECT_EQ(ab->Hash(), ba->Hash());
  const std::vector<const EctValueNumber*> bucket = BucketOf(ab);
  EXPECT_NE(std::find(bucket.begin(), bucket.end(), ab.Get()), bucket.end());
  EXPECT_NE(std::find(bucket.begin(), bucket.end(), ba.Get()), bucket.end());
}

TEST(EctValueStorageTest, TheZeroExtensionFlagKeepsTwoLocationNodesApart) {
  const PaLocation place = PaLocation::ForNamedPlace("flagged", 0, 0);
  // The last argument works the opposite way to the query below: true makes the node that is not
  // zero-extended, which is also the one MakeLocation gives.
  Ref notExtended = Impl::LocValue::Make(24, place, true);
  Ref extended = Impl::LocValue::Make(24, place, false);
  EXPECT_FALSE(notExtended.SameValue(extended));
  EXPECT_TRUE(notExtended.SameValue(Ref::MakeLocation(24, place)));
  EXPECT_FALSE(notExtended->IsZeroExtendAddress());
  EXPECT_TRUE(extended->IsZeroExtendAddress());
  // The flag inverts the hash, so the two nodes differ in every hash bit.
  EXPECT_EQ(notExtended->Hash(), ~extended->Hash());
}

TEST(EctValueStorageTest, AKeyAskedAgainAfterItsNodeWasFreedIsANewNode) {
  Ref x = Unknown(16);
  Ref sum = Node(Op::kAdd, 16, x, Constant(0x7E57));
  const uint32_t hash = sum->Hash();
  // After the release this pointer may only be compared, never followed. The hash and the Id are
  // copied beforehand for the same reason.
  const EctValueNumber* freed = sum.Get();
  const uint32_t id = sum->Id();
  sum.Release();
  const auto& bucket = Dictionary<Impl::Add>::Instance().BucketOf(hash);
  for (const Impl::Add* node = bucket.First(); node; node = node->Next()) EXPECT_NE(node, freed);
  Ref again = Node(Op::kAdd, 16, x, Constant(0x7E57));
  // The new node may be given the address of the freed one, so the Ids are compared instead of the
  // pointers. A later make has a higher Id.
  EXPECT_GT(again->Id(), id);
}

TEST(EctValueStorageTest, RemovalKeepsTheBucketsEndsRight) {
  // Three sums that land in one bucket which nothing else uses.
  const Dictionary<Impl::Add>& additions = Dictionary<Impl::Add>::Instance();
  Ref base = Constant(0x6B1D0000);
  Ref only = Node(Op::kAdd, 16, base, Constant(0x6B1D0001));
  // The rest of the test relies on this bucket having held nothing before.
  ASSERT_EQ(BucketOf(only), (std::vector<const EctValueNumber*>{only.Get()}));
  std::vector<Ref> sums{only};
  // Tries one constant after another until two more sums fall into the bucket of only. A candidate
  // that does not match is freed at the end of its round. Counting starts at 2 because only
  // already uses the constant ending in 1.
  for (uint64_t i = 2; sums.size() < 3; ++i) {
    Ref candidate = Node(Op::kAdd, 16, base, Constant(0x6B1D0000 + i));
    if (candidate->Hash() % additions.BucketCount() == only->Hash() % additions.BucketCount())
      sums.push_back(candidate);
  }
  Ref second = sums[1];
  Ref third = sums[2];
  // The vector's handles must go, or the releases below would lower the counts without freeing the
  // nodes. One handle per sum remains.
  sums.clear();
  // New nodes are added at the end of the bucket, so the order is that of their making.
  ASSERT_EQ(BucketOf(only), (std::vector<const EctValueNumber*>{only.Get(), second.Get(), third.Get()}));

  const uint32_t hash = only->Hash();
  // The removals cover the last node, then the first, then the sole one. Last must move back to
  // second, First must move on to second, and finally both must become null.
  third.Release();
  EXPECT_EQ(BucketOf(only), (std::vector<const EctValueNumber*>{only.Get(), second.Get()}));
  only.Release();
  EXPECT_EQ(BucketOf(second), (std::vector<const EctValueNumber*>{second.Get()}));
  second.Release();
  // No node is left to ask for its hash, so the bucket is found by the saved one.
  const auto& bucket = additions.BucketOf(hash);
  EXPECT_EQ(bucket.First(), nullptr);
  EXPECT_EQ(bucket.Last(), nullptr);
}

TEST(EctValueStorageTest, AProbeThatIsNeverStoredLeavesItsBucketAlone) {
  Ref stored = Node(Op::kAdd, 16, Constant(0x51AB0000), Constant(0x51AB0001));
  const std::vector<const EctValueNumber*> before = BucketOf(stored);
  {
    // A key built on the stack, equal to the stored node but never entered in the table. Its
    // destruction must not touch the bucket's links.
    const Impl::Add probe(Op::kAdd, 16, stored->FirstOperand(), stored->SecondOperand());
    EXPECT_EQ(Dictionary<Impl::Add>::Instance().Find(probe), stored.Get());
  }
  EXPECT_EQ(BucketOf(stored), before);
  // The probe has returned whatever it held on the operands, so only the stored sum still refers
  // to this constant.
  EXPECT_EQ(stored->FirstOperand()->RefCount(), 1);
}

TEST(EctValueStorageTest, TheTableGrowsAndStillFindsEveryNode) {
  Dictionary<Impl::ConstValue>& constants = Dictionary<Impl::ConstValue>::Instance();
  const size_t bucketsBefore = constants.BucketCount();
  std::vector<Ref> held;
  // Eight different constants for each bucket the table started with, all held so that none is
  // freed before the table has to grow.
  for (uint64_t i = 0; i < 8 * bucketsBefore; ++i) held.push_back(Constant(0xC0DE000000000000 + i * 977));
  EXPECT_GT(constants.BucketCount(), bucketsBefore);
  // Asking again gives the held node only if growing moved it to the bucket where its hash is now
  // looked up.
  for (uint64_t i = 0; i < held.size(); ++i) EXPECT_TRUE(held[i].SameValue(Constant(0xC0DE000000000000 + i * 977)));
}

TEST(EctValueStorageTest, ValuesWithoutInformationAreNeverShared) {
  for (auto make : {&Ref::MakeUnknown, &EctValueNumberFactory::MakeTop}) {
    Ref a = make(16);
    Ref b = make(16);
    EXPECT_FALSE(a.SameValue(b));
    EXPECT_FALSE(a->Equals(*b));
    // One handle, one reference: nothing else holds on to the node.
    EXPECT_EQ(a->RefCount(), 1);
  }
  // Each kind counts its own nodes.
  Ref unknown = Unknown(8);
  Ref top = Top(8);
  Ref nextUnknown = Unknown(8);
  // The Top made in between does not advance the unknowns' counter, so the two serials are
  // neighbours.
  EXPECT_EQ(static_cast<const Impl::Unknown&>(*nextUnknown).Serial(),
            static_cast<const Impl::Unknown&>(*unknown).Serial() + 1);
}

TEST(EctValueStorageTest, EveryMakeTakesANewIdEvenWhenTheNodeExists) {
  Ref x = Unknown(16);
  Ref sum = Node(Op::kAdd, 16, x, x);
  const uint32_t id = sum->Id();
  Ref again = Node(Op::kAdd, 16, x, x);
  EXPECT_EQ(again->Id(), id);
  // If the sum has Id 10, the second request uses up 11 although it returns the existing node, so
  // this unknown gets at least 12.
  EXPECT_GT(Unknown(16)->Id(), id + 1);
  // A constant found by its bits uses up an Id too.
  Ref constant = Constant(0xC0FFEE0000);
  const uint32_t before = Unknown(16)->Id();
  EXPECT_TRUE(Constant(0xC0FFEE0000).SameValue(constant));
  // With before at 20, the lookup that finds the constant takes 21 and this unknown gets 22.
  EXPECT_EQ(Unknown(16)->Id(), before + 2);
}

}  // namespace
