// The control flow's output does not depend on where nodes and blocks live: the same function
// built, cleaned up, tail-merged and laid out under an allocator that hands out addresses in a
// different order each time comes out the same. Its own program: it replaces operator new.
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"

#include <cstdlib>
#include <new>
#include <sstream>
#include <vector>

namespace {

// While shuffling, every allocation is padded by a random amount and may leave a random block
// held back, to be freed at a random later allocation: addresses then come in no fixed order.
struct Shuffler {
  bool on = false;
  uint64_t state = 0;
  std::vector<void*> held;

  uint64_t Next() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 33;
  }
};

Shuffler& TheShuffler() {
  static Shuffler* shuffler = static_cast<Shuffler*>(std::malloc(sizeof(Shuffler)));
  static bool made = (new (shuffler) Shuffler(), true);
  (void)made;
  return *shuffler;
}

constexpr size_t kHeader = 16;

void* Allocate(size_t size) {
  Shuffler& shuffler = TheShuffler();
  size_t pad = 0;
  if (shuffler.on) {
    shuffler.on = false;
    pad = (shuffler.Next() % 8) * kHeader;
    if (shuffler.Next() % 2) shuffler.held.push_back(std::malloc(1 + shuffler.Next() % 200));
    if (!shuffler.held.empty() && shuffler.Next() % 3 == 0) {
      const size_t at = shuffler.Next() % shuffler.held.size();
      std::free(shuffler.held[at]);
      shuffler.held[at] = shuffler.held.back();
      shuffler.held.pop_back();
    }
    shuffler.on = true;
  }
  auto* raw = static_cast<char*>(std::malloc(size + pad + kHeader));
  if (!raw) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(raw + pad) = pad;
  return raw + pad + kHeader;
}

void Release(void* pointer) {
  if (!pointer) return;
  char* user = static_cast<char*>(pointer);
  const size_t pad = *reinterpret_cast<size_t*>(user - kHeader);
  std::free(user - kHeader - pad);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Release(pointer); }

namespace {

// Loops with shared tails, a switch and branches out of them.
std::string Function() {
  const std::string load = "(load int var=v1 off=0 (varaddr int* v1))";
  const std::string store = "expr (store int var=v2 off=0 (varaddr int* v2) (const int 7))\n";
  std::ostringstream text;
  text << "enter\njump L1\n";
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t base = 1 + i * 6;
    auto l = [&](int32_t k) { return "L" + std::to_string(base + k); };
    text << "label " << l(0) << "\nswitch " << l(1) << ' ' << load << " case 1 " << l(2) << " case 2 " << l(3) << '\n'
         << "label " << l(2) << '\n' << store << "jump " << l(4) << "\nlabel " << l(3) << '\n' << store << "jump "
         << l(4) << "\nlabel " << l(4) << "\njumpt " << l(0) << ' ' << load << "\njump " << l(5) << "\nlabel " << l(1)
         << "\nleave 2\nlabel " << l(5) << '\n' << store << "jump " << l(6) << '\n';
  }
  text << "label L37\nleave 3\n";
  return text.str();
}

class Determinism : public FlowFixture {
protected:
  std::string LaidOut(uint64_t seed) {
    Reset();
    Shuffler& shuffler = TheShuffler();
    shuffler.state = seed;
    shuffler.on = seed != 0;
    Settings(go_level_high, go_goal_size);
    GoCtrlFlow& flow = Cleaned(Function());
    flow.MergeTails();
    function.SetControlFlowChanged(true);
    function.UpdateControlFlow(false);
    const std::string blocks = Blocks();
    flow.Linearize(function.RootList(), true, false);
    shuffler.on = false;
    return blocks + Statements();
  }
};

TEST_F(Determinism, TheLayoutIsTheSameWhereverTheNodesLive) {
  const std::string plain = LaidOut(0);
  for (uint64_t seed : {1u, 7u, 103u}) EXPECT_EQ(LaidOut(seed), plain) << "seed " << seed;
}

}  // namespace
