// Overriders returning a class through the hidden pointer, reached from a second base or from
// a virtual base: the thunk takes the result pointer first and passes it on, `this` moved. D's
// overrider is defined after the table that names its thunk.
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
struct D : A, B {
  Box made(int x);
  virtual void key();
};
void D::key() {}
int use(C& c) { return c.made(2).v; }
int use_base(B& b) { return b.made(5).v; }
Box D::made(int x) { return Box(x + 2); }
struct V {
  int v;
  virtual Box made(int x) { return Box(x); }
};
struct W : virtual V {
  int w;
  Box made(int x) { return Box(x + 3); }
};
W w;
