// A million makes and releases of value numbers in a generated order: once the last handle is
// gone every kind's pool holds as many objects as before (the byte constants, kept for the run,
// made before counting). And a run that ends while static handles still hold numbers ends
// cleanly.
#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <random>

namespace {

using Impl = EctValueNumberFactory::Impl;

std::vector<size_t> LiveObjects() {
  return {Impl::Unknown::Pool().LiveCount(),
          Impl::Top::Pool().LiveCount(),
          Dictionary<Impl::ConstValue>::Instance().Pool().LiveCount(),
          Dictionary<Impl::StrValue>::Instance().Pool().LiveCount(),
          Dictionary<Impl::Add>::Instance().Pool().LiveCount(),
          Dictionary<Impl::Sub>::Instance().Pool().LiveCount(),
          Dictionary<Impl::Mul>::Instance().Pool().LiveCount(),
          Dictionary<Impl::And>::Instance().Pool().LiveCount(),
          Dictionary<Impl::Cmp>::Instance().Pool().LiveCount(),
          Dictionary<Impl::Neg>::Instance().Pool().LiveCount(),
          Dictionary<Impl::UCast>::Instance().Pool().LiveCount(),
          Dictionary<Impl::CustomBinary>::Instance().Pool().LiveCount()};
}

TEST(EctValueStressTest, AMillionMakesAndReleasesLeaveEveryPoolAsItWas) {
  for (uint64_t value = 0; value < 256; ++value) Constant(value);
  const std::vector<size_t> before = LiveObjects();
  std::mt19937 random(89);
  std::vector<Ref> held;
  const int kOperators[] = {Op::kAdd, Op::kSub, Op::kMul, Op::kAnd, Op::kCmpLt, Op::kUCast};
  auto pick = [&]() -> const Ref& { return held[random() % held.size()]; };
  for (int step = 0; step < 1000000; ++step) {
    const unsigned choice = random() % 16;
    if (held.size() > 2000 || (choice < 6 && !held.empty())) {
      // Release a random handle (swapped to the end first).
      std::swap(held[random() % held.size()], held.back());
      held.pop_back();
    } else if (choice < 8 || held.size() < 2) {
      held.push_back(choice % 2 ? Unknown(16) : Top(8));
    } else if (choice < 10) {
      // Kept byte constants and constants that go with their last handle.
      held.push_back(Constant(choice % 2 ? random() % 64 : 0x100 + random() % 64));
    } else if (choice == 10) {
      held.push_back(Ref::MakeString(16, "?routine" + std::to_string(random() % 8), true));
    } else if (choice == 11) {
      held.push_back(Node(Op::kNeg, 16, pick()));
    } else if (choice == 12) {
      Ref first = pick();
      held.push_back(Ref::MakeCustomBinary(16, 2, first, pick()));
    } else {
      Ref first = pick();
      held.push_back(Node(kOperators[random() % 6], 16, first, pick()));
    }
  }
  held.clear();
  EXPECT_EQ(LiveObjects(), before);
}

TEST(EctValueExitTest, NumbersStillHeldAtExitAreLeftAlone) {
  EXPECT_EXIT(
      {
        static Ref kept = Node(Op::kAdd, 16, Unknown(16), Ref::LowMask(7));
        static Ref alsoKept = kept;
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
