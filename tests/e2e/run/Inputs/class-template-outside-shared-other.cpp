/* The second unit: its Pair<int> members are defined here too, and the link keeps one of each. */
#include "class-template-outside-shared.h"

int from_other_unit() {
  Pair<int> q(1, 2);
  return q.sum();
}
