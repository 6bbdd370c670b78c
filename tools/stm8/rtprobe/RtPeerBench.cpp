// Not measured yet.
#include "tools/stm8/rtprobe/RtPeerBench.h"

int RtPeerBench(std::ostream& out) {
  out << "rtprobe --bench: not built yet\n";
  return 2;
}
