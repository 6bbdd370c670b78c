// GNU statement expressions whose value is another one's: the call or copy ending the innermost
// builds the value in the object receiving the outermost.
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

S make();
S make_from(const T& t);
int read(const S& s);
int use(S s);

int declared(int n) {
  S s = ({ ({ int i = n; make(); }); });
  return read(s);
}

// The temporary the outer block's reference keeps dies after the value is built.
int declared_after_kept(int n) {
  S s = ({ const T& t = T(n); ({ int i = n; make_from(T(i)); }); });
  return read(s);
}

int argument(int n) { return use(({ ({ int i = n; make_from(T(i)); }); })); }

int bound(int n) {
  const S& r = ({ ({ int i = n; make(); }); });
  return read(r);
}

int copied(int n) {
  S x(n);
  S s = ({ ({ int i = n; x; }); });
  return read(s);
}
