// GNU C++: returns out of statement expressions past objects to destroy.
struct T {
  T();
  ~T();
};
void g();

int early(int c) {
  T outer;
  int x = ({
    if (c) return 3;
    4;
  });
  return x;
}

int guarded(int c) {
  T outer;
  try {
    int x = ({
      if (c) return 3;
      4;
    });
    g();
    return x;
  } catch (...) {
  }
  return 0;
}
