// Class results through a hidden pointer, with exceptions on.
struct Box {
  int v;
  Box(int x) : v(x) {}
  Box(const Box& o) : v(o.v + 1) {}
  ~Box() {}
};
Box make(int x);
void work(int);
int declared() {
  Box first(1);
  Box b = make(3);
  work(b.v);
  return first.v;
}
// Not every return names b: it is no named return value, and that return copies it.
Box local_copy(int x) {
  Box b(x);
  work(x);
  if (x > 1) return b;
  return Box(x);
}
