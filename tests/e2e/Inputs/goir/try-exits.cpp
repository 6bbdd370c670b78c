// Returns and jumps out of try blocks and handlers, past objects built before the try.
struct T {
  T();
  ~T();
};
void g();

int leave(int c) {
  T outer;
  try {
    T inner;
    if (c) return 1;
    g();
  } catch (...) {
    return 2;
  }
  return 0;
}

void looped(int n) {
  T outer;
  for (int i = 0; i < n; ++i) {
    try {
      T inner;
      try {
        if (i) break;
        g();
      } catch (...) {
        T caught;
        continue;
      }
    } catch (...) {
    }
  }
}
