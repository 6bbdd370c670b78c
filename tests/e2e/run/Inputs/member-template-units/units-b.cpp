/*
 * Uses the same int and long instantiations as add_elsewhere; total runs 1, 4, 7, 11.
 */
#include "accumulator.h"
int main() {
  Accumulator a = {1};
  a.add(3);
  int r = add_elsewhere(a);
  return r + a.add(4L);
}
