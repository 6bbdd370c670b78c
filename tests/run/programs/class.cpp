/* peer: none (C++) */
// An Embedded C++ unit: a class with a constructor, run for a global object by the start-up's
// dynamic initialisation before main, and a member function that changes the object.
#include "harness.h"

class Counter {
public:
  Counter(int start, int step) : value_(start), step_(step) {}
  int Next() {
    value_ += step_;
    return value_;
  }
  int Value() const { return value_; }

private:
  int value_;
  int step_;
};

Counter counter(40, 2);

int main(void) {
  int first = counter.Value();
  int next = counter.Next();
  printf("%d %d %d\n", first, next, counter.Next());
  return 0;
}
