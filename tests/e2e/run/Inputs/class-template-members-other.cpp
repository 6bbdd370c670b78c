/* The second unit: its Box<int> members are defined here too, and the link keeps one of each. */
#include "class-template-members.h"

int from_other_unit() {
  Box<int> c;
  c.set(5);
  return c.padded() ? c.get() : 2000;
}
