/* peer: none (C++) */
// A namespace-scope array whose last element's constructor throws while the program starts:
// no handler can catch it, but the unwinding destroys the elements built, the newest first,
// before std::terminate aborts the program (the start-up that runs the initialization is not a
// frame the unwinding passes).
#include "harness.h"

int next = 0;
struct U {
  int n;
  U() {
    if (next == 2) throw next;
    n = ++next;
    printf("+%d", n);
  }
  ~U() { printf("-%d", n); }
};

U built[3];

int main() {
  printf("main\n");
  return 0;
}
