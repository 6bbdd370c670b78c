// Class values of GNU statement expressions, received by an object: the call that ends the
// statement expression builds the value in that object.
int built, destroyed, copied;

struct T {
  int v;
  T(int x) : v(x) { ++built; }
  ~T() { ++destroyed; }
};

// Copied by a constructor of its own.
struct S {
  int v;
  S() : v(1) { ++built; }
  S(const S& o) : v(o.v) { ++copied; }
  ~S() { ++destroyed; }
};

// Copied bitwise, destroyed by a destructor.
struct B {
  int v;
  ~B() { ++destroyed; }
};

S make();
S make_from(const T& t);
B make_b();
int use(S s);

int declared(int n) {
  S s = ({ int i = n; make(); });
  return s.v;
}

int argument(int n) { return use(({ int i = n; make(); })); }

int temporary_in_last(int n) {
  S s = ({ int i = n; make_from(T(i)); });
  return s.v;
}

int object_in_block(int n) {
  S s = ({ const T& r = T(n); make(); });
  return s.v;
}

int bitwise(int n) {
  B b = ({ int i = n; make_b(); });
  return b.v;
}

// Bound to a reference, which keeps it; passed to a reference parameter.
int bitwise_kept(int n) {
  const B& r = ({ int i = n; make_b(); });
  return r.v;
}
int take(const B& b);
int bitwise_argument(int n) { return take(({ int i = n; make_b(); })); }

void discarded() { ({ make(); }); }

#ifdef MEMBER
// The value only a member is read from: a temporary holds it.
int member() { return ({ make(); }).v; }
#endif
