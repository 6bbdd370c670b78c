/*
 * Adds this unit's results to those of one(); separate statements fix the counter order, giving 11
 * and 13.
 */
#include "units.h"

// 16 + 5 + 7 + 11 + (9 + 5 + 3) + 13 + 3 = 72 (0x48).
int main() {
  Square square(4);
  Shape& shape = square;
  Holder holder;
  Keyed keyed;
  keyed.v = 6;
  int first = counter();
  int middle = one();
  int last = counter();
  return shape.area() + holder.p.v + keyed.get() + first + middle + last + local_value();
}
