// An overrider returning a class through the hidden pointer, reached from a second base: its
// thunk would have to pass the result pointer on.
struct Box {
  int v;
  Box(int x) : v(x) {}
  ~Box() {}
};
struct A {
  int a;
  virtual ~A() {}
};
struct B {
  int b;
  virtual Box made(int x) { return Box(x); }
};
struct C : A, B {
  Box made(int x) { return Box(x + 1); }
};
int use(C& c) { return c.made(2).v; }
