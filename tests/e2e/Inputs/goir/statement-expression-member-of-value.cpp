// A member of a GNU statement expression's class value: a temporary holds the value (built by
// the call ending the statement expression, or a copy of the object it ends in), its member is
// read, and the full expression destroys it.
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

int member_of_call(int n) { return ({ int i = n; make(); }).v; }

int member_with_temporary(int n) { return ({ int i = n; make_from(T(i)); }).v; }

int member_of_named(int n) {
  S x(n);
  return ({ x; }).v;
}
