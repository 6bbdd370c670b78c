// A call's result that a destructor must end: a temporary of its full expression, built by the
// call and destroyed after the statement.
struct Box {
  int v;
  Box(int x) : v(x) {}
  Box(const Box& o) : v(o.v + 1) {}
  ~Box() {}
};
Box make(int x);
void take(Box b);
int read() { return make(1).v; }
void discarded() { make(2); }
int argument() {
  take(make(3));
  return 0;
}
Box nested() { return make(make(4).v); }
Box returned_temporary(int x) { return Box(make(x).v); }
struct Maker {
  virtual Box made(int x) const { return Box(x); }
};
int made_virtually(const Maker& m) { return m.made(5).v; }
// A class whose copy copies its bytes but whose end runs code is assigned to the result.
struct Plain {
  int n;
  ~Plain() {}
};
Plain copied_plain(Plain& p) { return p; }
// A member, a base and a new object are built by the call (or the temporary's constructor)
// in place of the copy, as a declared object is.
struct Holder {
  Box b;
  Holder() : b(make(6)) {}
};
Box* allocated() { return new Box(make(7)); }
struct Derived : Box {
  int w;
  Box m;
  Derived() : Box(make(5)), w(1), m(Box(9)) {}
};
Box* constructed() { return new Box(Box(8)); }
void build_both() { Holder h; Derived d; }
