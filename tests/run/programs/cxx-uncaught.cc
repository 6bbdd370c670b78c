/* peer: none (C++) */
// An exception that no handler catches: the unwinding runs the destructors of the locals on
// its way out, as far as the frames the compiler describes go (the harness that calls main is
// C), then std::terminate aborts the program.
#include "harness.h"

struct Noisy {
  int id;
  Noisy(int i) : id(i) { printf("make %d\n", id); }
  ~Noisy() { printf("drop %d\n", id); }
};

void fail(int v) {
  Noisy inner(v);
  throw v;
}

int main() {
  Noisy outer(1);
  printf("before\n");
  fail(2);
  printf("after\n");
  return 0;
}
