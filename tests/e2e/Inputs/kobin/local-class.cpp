// A class declared in an inner block of an inline function: its name hangs under the block's
// entry, the block's under the function's.
inline int twice(int v) {
  if (v) {
    struct Step {
      static int next(int x) { return x + 1; }
    };
    return Step::next(v);
  }
  return 0;
}
int (*keep)(int) = twice;
