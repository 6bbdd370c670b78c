// Class results through a hidden pointer: routines, returns and calls.
struct Box {
  int v;
  Box(int x) : v(x) {}
  // Adding 1 makes each copy that is really performed visible in v.
  Box(const Box& o) : v(o.v + 1) {}
  ~Box() {}
  Box grown(int by) const { return Box(v + by); }
};
struct Tag {
  int n;
  Tag(int x) : n(x) {}
  Tag(const Tag& o) : n(o.n * 10) {}
};

Box make(int x);
Tag tag(int x);

Box built(int x) { return Box(x); }
// b refers to the caller's object, so a copy is unavoidable and the result's v is one higher.
Box copied(const Box& b) { return b; }
Box passed_on(int x) { return make(x + 1); }
Box local_copy(int x) {
  Box b(x);
  if (x) return b;
  return Box(0);
}
int declared() {
  Box b = make(3);
  return b.v;
}
int temporaries() { return tag(4).n + tag(5).n; }
int member() {
  Box b(1);
  Box c = b.grown(2);
  // v is 1 + 2 = 3, plus 1 for each copy not elided.
  return c.v;
}
Box kept = make(9);
