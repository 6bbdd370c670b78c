/* peer: none (C++) */
// A function-local static whose construction calls its own function again, built with the
// guard calls (--guard_calls): the second entry finds the construction under way, which one
// thread can never finish, and aborts instead of looping or using the half-built object.
#include "harness.h"

int Again();

class Loop {
public:
  Loop() : value_(Again() + 1) {}
  int value_;
};

int Again() {
  static Loop loop;
  printf("entered ");
  return loop.value_;
}

int main(void) {
  printf("start ");
  printf("%d\n", Again());
  return 0;
}
