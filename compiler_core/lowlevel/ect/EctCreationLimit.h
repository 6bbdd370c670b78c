// How often creation gave up on a request whose rules kept changing it, and the operator
// pair of the last such request; the value made then is right, but its form is not the
// canonical one, so tests treat any count as a failure of the rules.
#pragma once

#include <cstdint>

class EctCreationLimit {
public:
  struct Hits {
    uint64_t count = 0;
    int fromOperator = -1;
    int toOperator = -1;
    void Count(int from, int to) {
      ++count;
      fromOperator = from;
      toOperator = to;
    }
  };
  static Hits Counted();
};
