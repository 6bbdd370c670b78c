/*
 * Supplies seed and Keyed::get, and computes one unit's share of the sum.
 */
#include "units.h"

int seed() { return 10; }

int Keyed::get() const { return v + 1; }

int one() {
  Square square(3);
  Shape& shape = square;
  Holder holder;
  // Only the increment matters: the shared count goes from 11 to 12.
  counter();
  return shape.area() + holder.p.v + local_value();
}
