#include "class-template-dynamic-statics.h"

int calls = 0;
int made() { return ++calls; }

// Each initializer ran once although both units run their own: made() was called twice, gave
// the members 1 and 2, and both units read the same objects.
int main() {
  int same = Box<int>::first == other_first() && Box<int>::tally.v == other_tally();
  return calls * 1000 + (Box<int>::first + Box<int>::tally.v) * 10 + same;
}
