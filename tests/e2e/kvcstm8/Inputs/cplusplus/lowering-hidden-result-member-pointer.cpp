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
// A parameter's type is lowered to the structure before the body: the call is still known by
// its pointer to member's form.
int through_parameter(const Maker& m, Box (Maker::*pm)(int) const) { return (m.*pm)(8).v; }
