// The named return value: the local object every return names is built in the result.
struct Box {
  int v;
  Box(int x) : v(x) {}
  Box(const Box& o) : v(o.v + 1) {}
  ~Box() {}
};
void work(Box& b);
Box make(int x);
Box named(int x) {
  Box b(x);
  b.v += 2;
  work(b);
  if (x) return b;
  return b;
}
Box from_call() {
  Box b = make(1);
  return b;
}
// Two objects returned, or one of an inner block: each return copies.
Box either(bool c) {
  Box a(1);
  Box b(2);
  if (c) return a;
  return b;
}
Box inner(bool c) {
  if (c) {
    Box a(1);
    return a;
  }
  return Box(3);
}
// Returned from inside a loop's block: the block's object is destroyed, the result is not.
Box looped(int n) {
  Box b(1);
  for (int i = 0; i < n; ++i) {
    Box c(i);
    if (c.v > 3) return b;
    b.v += c.v;
  }
  return b;
}
// A jump back over the object's declaration ends it before it is built again: no named value.
Box jumped(int n) {
again:
  Box b(n);
  if (--n > 0) goto again;
  return b;
}
