// The object a GNU statement expression's last call builds is in place before that statement's
// temporaries and the block's own objects are destroyed: a destructor that throws there
// destroys it first.
struct T {
  int v;
  T(int x) : v(x) {}
  ~T();
};

struct S {
  int v;
  S() : v(1) {}
  S(int x) : v(x) {}
  S(const S& o) : v(o.v) {}
  S& operator=(const S& o);
  ~S();
};

// A class holding one of the value's class.
struct P {
  int k;
  S s;
  P(int x);
  ~P();
};

S make();
P make_holder(int x);
S make_from(const T& t);
S make_two(const T& a, const T& b);
int use(S s);
int read(const S& s);
int use2(const T& t, S s);
S pass(const T& t, S s);

int declared(int n) {
  S s = ({ int i = n; make_from(T(i)); });
  return s.v;
}

int argument(int n) { return use(({ int i = n; make_from(T(i)); })); }

// A temporary the block's reference keeps, then one of the last statement.
int kept_and_last(int n) {
  S s = ({ const T& r = T(n); make_from(T(2)); });
  return s.v;
}

int two_in_last(int n) {
  S s = ({ int i = n; make_two(T(1), T(i)); });
  return s.v;
}

// A value its constructor builds as a temporary: the constructor builds the receiving object.
int constructed(int n) {
  S s = ({ int i = n; S(i + 1); });
  return s.v;
}

int constructed_argument(int n) { return use(({ int i = n; S(i + 1); })); }

// The statement's temporary dies after the object is built: its destructor throwing destroys it.
int constructed_with_temporary(int n) {
  S s = ({ int i = n; S(T(i).v); });
  return s.v;
}

// A named object as the value: its copy constructor builds the receiving object inside the
// statement expression, before the temporary the block's reference keeps dies.
int copied(int n) {
  S x(n);
  S s = ({ const T& r = T(n); x; });
  return s.v;
}

int copied_argument(int n) {
  S x(n);
  return use(({ x; }));
}

// Evaluated after its full expression built a temporary: an exception inside it destroys that
// temporary too, after its own.
int argument_after(int n) { return use2(T(5), ({ int i = n; make_from(T(i)); })); }

// The temporary a reference of the block keeps dies before the earlier temporary.
int kept_after(int n) {
  int k = use2(T(5), ({ const T& r = T(n); make_from(T(2)); }));
  return k;
}

// The declared object is built once the full expression's temporaries are destroyed.
int declared_after(int n) {
  S s = pass(T(5), ({ int i = n; make_from(T(i)); }));
  return s.v;
}

// Bound to a reference: the value is built in an object the reference keeps until its block ends.
int bound(int n) {
  const S& r = ({ int i = n; make(); });
  return read(r);
}

int bound_with_temporary(int n) {
  const S& r = ({ int i = n; make_from(T(i)); });
  return read(r);
}

int bound_constructed(int n) {
  const S& r = ({ int i = n; S(i + 1); });
  return read(r);
}

// A member of a temporary of the last statement as the value: it is copied into the receiving
// object before that temporary dies.
int member_of_temporary(int n) {
  S s = ({ int i = n; make_holder(i).s; });
  return s.v;
}

int member_argument(int n) { return use(({ int i = n; make_holder(i).s; })); }

// Left by a return before its value is built: the return destroys the temporary built before the
// statement expression, not the parameter the value would have been built in.
int left_before_value(int n) { return use2(T(5), ({ if (n) return 0; make_from(T(n)); })); }

// Bound to a reference parameter (the assignment operator's too): the object the value is built
// in lives until the full expression ends.
int bound_argument(int n) { return read(({ int i = n; make(); })); }

int assigned(int n) {
  S s;
  s = ({ int i = n; make(); });
  return s.v;
}
