/* Instances whose arguments point to members: each reads or calls the member it was given. */
struct S {
  int m;
  int n;
  int f() { return n + 1; }
  int g() { return m * 2; }
};
template<int S::*P> struct Field { static int get(S& s) { return s.*P; } };
template<int (S::*F)()> struct Call { static int call(S& s) { return (s.*F)(); } };

int main() {
  S s;
  s.m = 20;
  s.n = 300;
  return Field<&S::n>::get(s) + Field<&S::m>::get(s) + Call<&S::f>::call(s) + Call<&S::g>::call(s);
}
