// Calls through a pointer to member function whose class result comes back through the hidden
// pointer.
struct Box {
  int v;
  Box(int x) : v(x) {}
  ~Box() {}
};
struct Maker {
  Box made(int x) const { return Box(x); }
};
Box (Maker::*member)(int) const = &Maker::made;
int through_member(const Maker& m) { return (m.*member)(6).v; }
int declared(const Maker& m) {
  Box b = (m.*member)(7);
  return b.v;
}
