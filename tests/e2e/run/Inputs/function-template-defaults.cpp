// Defaults of function template instances at run time: read in the instance's scope (T(2),
// a sizeof of T), from the declaration that gave them when the definition gives none, with
// that declaration's parameter names, and only for the parameters a call leaves to them (one
// ill-formed for int does not matter to a call passing the argument).
template<class T> T step(T x, int n = 1) { return x + n; }
template<class T> T outer(T x) { return step(x); }
template<class T> T scaled(T x, T by = T(2), int plus = sizeof(T[3]) / sizeof(T));
template<class T> T scaled(T x, T by, int plus) { return x * by + plus; }
template<class U> U later(U x, U y = U(7));
template<class T> T later(T x, T y) { return x - y; }
struct Tick { enum { step = 4 }; };
template<class T> int bump(T, int n = T::step) { return n; }
int main() {
  int sum = outer(1) + step('a') + step(5L, 2);  // 2 + 98 + 7
  sum += scaled(3) + scaled(3, 3) + scaled(1L);  // 9 + 12 + 5
  sum += later(10) + later(10, 1);              // 3 + 9
  sum += bump(1, 3) + bump(Tick());             // 3 + 4
  return sum;                                   // 152
}
