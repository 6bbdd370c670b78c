// GNU statement expressions in a constructor's initializers of its members: the call ending one
// builds the member itself, the temporaries of its statements die inside it, and an exception
// there destroys the members built before.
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

S make_from(const T& t);
S pass(const T& t, S s);

struct U {
  S a;
  S s;
  U(int n);
  U(int n, int m);
  U(const T& t, int n);
  U(int n, long m);
};

U::U(int n) : a(n), s(({ int i = n; make_from(T(i)); })) {}

// Evaluated after a temporary of its initializer: an exception inside destroys that one too.
U::U(int n, int m) : a(m), s(pass(T(5), ({ int i = n; make_from(T(i)); }))) {}

// The temporary a reference of its block keeps dies at its end, before the member is built.
U::U(const T& t, int n) : a(({ const T& r = T(n); r.v; })), s(t.v) {}

#ifndef NO_EXCEPTIONS
// In a function try block an exception goes to the handlers once the members built are destroyed.
U::U(int n, long m) try : a(n), s(({ int i = n; make_from(T(i)); })) {} catch (...) {}
#endif
