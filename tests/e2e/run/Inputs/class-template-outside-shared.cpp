/*
 * Returns 170 * 10 + 103 = 1803, where each sum includes the base of 100.
 */
#include "class-template-outside-shared.h"

int main() {
  Pair<int> p(30, 40);
  return p.sum() * 10 + from_other_unit();
}
