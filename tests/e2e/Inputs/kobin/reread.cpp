// A C++ module whose assembler file names its labels' entities: a namespace member, and the
// statics of an inline function's blocks, the inner block's under a BLOCK line. One function
// only: the declarations hold one FUNCTION line.
namespace counters {
int total = 1;
}
inline int tally(int v) {
  if (v) {
    static int hits;
    return ++hits;
  }
  static int misses;
  return ++misses + counters::total;
}
int (*keep)(int) = tally;
