// GNU statement expressions ending in an object that is no temporary of its own, bound to a
// reference: the reference binds a copy of that object, which the copy constructor builds
// inside the statement expression.
struct T {
  int v;
  T(int x) : v(x) {}
  ~T();
};

struct S {
  int v;
  S(int x) : v(x) {}
  S(const S& o) : v(o.v) {}
  ~S();
};

// A class holding one of the value's class.
struct P {
  int k;
  S s;
  P(int x);
  ~P();
};

P make_holder(int x);
int read(const S& s);

int bound_named(int n) {
  S x(n);
  const S& r = ({ x; });
  return read(r);
}

int argument_named(int n) {
  S x(n);
  return read(({ x; }));
}

// The copy is built before the temporary a reference of the block keeps dies.
int bound_after_kept(int n) {
  S x(n);
  const S& r = ({ const T& t = T(n); x; });
  return read(r);
}

int bound_member(int n) {
  const S& r = ({ int i = n; make_holder(i).s; });
  return read(r);
}

#ifdef INACCESSIBLE
struct H {
  int v;
  H(int x) : v(x) {}
  ~H();

private:
  H(const H& o);
};

int read_hidden(const H& h);

int bound_hidden(int n) {
  H x(n);
  return read_hidden(({ x; }));
}
#endif
