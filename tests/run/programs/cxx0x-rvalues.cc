/* peer: none (C++0x) */
// nullptr, auto variables and rvalue references in a C++0x unit: nullptr against pointers
// and zero, auto variables of the types their values have, an rvalue reference bound to a
// temporary that lives as long as it, the object a cast to an rvalue reference (or a call
// returning one) designates bound and changed through the reference, and the overload of
// const T& and T&& each argument picks.
#include "harness.h"

struct Box {
  int v;
};
int copies, moves;
int take(const Box& b) { ++copies; return b.v; }
int take(Box&& b) { ++moves; b.v += 100; return b.v; }
Box&& moved(Box& b) { return static_cast<Box&&>(b); }
Box make(int v) { Box b = {v}; return b; }
int twice(int&& r) { r *= 2; return r; }

int* none() { return nullptr; }

int main(void) {
  int i = 5;
  int* p = &i;
  int* q = 0;
  printf("null %d %d %d %d\n", none() == nullptr, p != nullptr, nullptr == 0, q == 0);
  auto a = i * 3L;
  auto b = p;
  auto& c = i;
  c = 6;
  printf("auto %ld %d %d %d\n", a, *b, i, (int)sizeof(a));
  int&& t = i + 1;
  t += 10;
  int&& u = static_cast<int&&>(i);
  u = 9;
  int kept = i;
  int doubled = twice(static_cast<int&&>(i));
  printf("refs %d %d %d %d\n", t, kept, doubled, i);
  Box box = {1};
  int r1 = take(box);
  int r2 = take(make(2));
  int r3 = take(moved(box));
  int r4 = take((Box&&)box);
  printf("box %d %d %d %d %d %d %d\n", r1, r2, r3, r4, box.v, copies, moves);
  return 0;
}
