// Calls through a second base reach their overriders through thunks: one that moves `this`
// back to the whole object, and a covariant one that also moves the returned pointer to the
// base the caller asked for: (4 + 5 + 3) * 100, then 7 + 5 + 3 through the returned pointer
// and the whole object's own 30 (1245, 0x4DD).
struct Left {
  virtual int f(int x) { return x + 1; }
  int l;
};
struct Right {
  virtual int g(int x) { return x + 2; }
  virtual Right* self() { return this; }
  int r;
};
struct Both : Left, Right {
  int g(int x) { return x + r + 3; }
  Both* self() { return this; }
  int extra;
};
static int through(Right* right, int x) { return right->g(x); }
static Both object;
int main() {
  object.r = 5;
  object.extra = 30;
  Right* right = &object;
  Right* again = right->self();
  return through(right, 4) * 100 + through(again, 7) + static_cast<Both*>(again)->extra;
}
